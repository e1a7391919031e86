/*
 * Loads skin pictures as pixmaps or icons, and logs each missing path with qWarning only once per
 * process.
 */
#include <CorvelGUIToolkit/SkinPicture.h>

#include <QFileInfo>
#include <QSet>
#include <QtDebug>

#include <mutex>

namespace CorvelGUIToolkit {

void ReportMissingPicture(const QString& path)
{
    static std::mutex lock;
    static QSet<QString> reported;
    {
        std::lock_guard<std::mutex> guard(lock);
        // The check and the insert happen under one lock, so two threads reporting the same path
        // produce one warning.
        if (reported.contains(path))
            return;
        reported.insert(path);
    }
    qWarning("missing picture %s", qUtf8Printable(path));
}

QPixmap SkinPixmap(const QString& path)
{
    QPixmap pixmap;
    if (!pixmap.load(path))
        ReportMissingPicture(path);
    return pixmap;
}

QIcon SkinIcon(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        ReportMissingPicture(path);
        return QIcon();
    }
    return QIcon(path);
}

} // namespace CorvelGUIToolkit
