#include <CorvelGUIToolkit/TargetPath.h>

#include <Plinth/FileUtil.h>

#include <QDir>

namespace CorvelGUIToolkit {

QString GetTargetPath()
{
    return QString::fromStdString(Plinth::FileUtil::GetCurExeDir());
}

QString GetTargetPathFile(const QString& name)
{
    // A file the operator picked elsewhere (a whole path) is taken as it is.
    if (QDir::isAbsolutePath(name))
        return name;
    return GetTargetPath() + name;
}

} // namespace CorvelGUIToolkit
