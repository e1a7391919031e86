/*
 * Reads files as UTF-8 text: a file that cannot be opened yields an empty string, and a list of
 * names in one folder is read and joined in list order.
 */
#include <CorvelGUIToolkit/File.h>

#include <QDir>
#include <QFile>

namespace CorvelGUIToolkit {

QString CFile::ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString CFile::ReadAll(const QStringList& names, const QString& folder)
{
    const QDir dir(folder);
    QString all;
    for (const QString& name : names)
        all += ReadAll(dir.filePath(name));
    return all;
}

} // namespace CorvelGUIToolkit
