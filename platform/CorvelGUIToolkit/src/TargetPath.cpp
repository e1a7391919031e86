#include <CorvelGUIToolkit/TargetPath.h>

#include <Plinth/FileUtil.h>

namespace CorvelGUIToolkit {

QString GetTargetPath()
{
    return QString::fromStdString(Plinth::FileUtil::GetCurExeDir());
}

QString GetTargetPathFile(const QString& name)
{
    return GetTargetPath() + name;
}

} // namespace CorvelGUIToolkit
