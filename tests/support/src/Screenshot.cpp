/*
 * Brings a widget to its final skinned look and layout, grabs it into an image and writes it as a
 * PNG under the test output's screenshots folder. SaveScreenshot returns the saved path, or an
 * empty string for a null widget or a failed write. GrabScreenshot returns the image even when
 * saving fails.
 */
#include <TestSupport/Screenshot.h>

#include <TestSupport/Skin.h>

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace lwtest {

namespace {

void ActivateLayouts(QWidget* widget)
{
    // Depth-first: each direct child's subtree is activated before the widget's own layout.
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        ActivateLayouts(child);
    if (QLayout* layout = widget->layout())
        layout->activate();
}

} // namespace

void SettleLook(QWidget* widget)
{
    LoadSkin();
    // A style sheet applied after the widget was built posts re-layouts.
    QCoreApplication::sendPostedEvents();
    widget->ensurePolished();
    ActivateLayouts(widget);
    // Delivers the events that the layout activation posted, before any grab.
    QCoreApplication::sendPostedEvents();
}

namespace {

QString Save(const QImage& image, const QString& name)
{
    const QString folder = QStringLiteral(LW_TEST_OUTPUT_DIR "/screenshots");
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path) ? path : QString();
}

} // namespace

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget)
        return QString();
    SettleLook(widget);
    return Save(widget->grab().toImage(), name);
}

QImage GrabScreenshot(QWidget* widget, const QString& name)
{
    if (!widget)
        return QImage();
    SettleLook(widget);
    const QImage image = widget->grab().toImage();
    Save(image, name);
    return image;
}

} // namespace lwtest
