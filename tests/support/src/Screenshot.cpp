#include <TestSupport/Screenshot.h>

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace lwtest {

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget)
        return QString();
    const QString folder = QStringLiteral(LW_TEST_OUTPUT_DIR "/screenshots");
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(path) ? path : QString();
}

} // namespace lwtest
