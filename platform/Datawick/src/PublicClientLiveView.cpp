// The client controller's services of the live views: camera rights through
// the console's user interface, the addressed play window and the stream
// switching setting.
#include "ConsoleInterfaces.h"

#include <Datawick/ClientServiceProvider.h>
#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModels.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IUserManager.h>

#include <QCoreApplication>

#include <atomic>

namespace Datawick {

namespace {

std::atomic<tessel::IUserManager*> g_users{nullptr};
std::atomic<int> g_controlWindowIndex{-1};
std::atomic<bool> g_autoSwitchStreamType{true};

// The console's refusal texts of the camera rights (translation keys of the
// "QObject" context, as the console words them).
struct Refusal {
    int right;
    const char* text;
};

const Refusal kRefusals[] = {
    {10001, QT_TRANSLATE_NOOP("QObject", "No preview privilege.")},
    {10002, QT_TRANSLATE_NOOP("QObject", "No record privilege.")},
    {10003, QT_TRANSLATE_NOOP("QObject", "No PTZ control privilege.")},
    {10004, QT_TRANSLATE_NOOP("QObject", "No remote playback privilege.")},
    {10005, QT_TRANSLATE_NOOP("QObject", "No remote download privilege.")},
    {10006, QT_TRANSLATE_NOOP("QObject", "No voice talk privilege.")},
    {10010, QT_TRANSLATE_NOOP("QObject", "No snapshot privilege.")},
    {10011, QT_TRANSLATE_NOOP("QObject", "No camera configure privilege.")},
};

QString RefusalText(int right)
{
    for (const Refusal& refusal : kRefusals)
        if (refusal.right == right)
            return QCoreApplication::translate("QObject", refusal.text);
    return QString();
}

} // namespace

namespace details {

tessel::IUserManager* GetControllerUserManager()
{
    return g_users.load();
}

void SetControllerUserManager(tessel::IUserManager* users)
{
    g_users.store(users);
}

} // namespace details

bool CPublicClientController::CheckCameraOperRight(tessel::Permission::Type right, unsigned int cameraId,
                                                   const std::string& cameraName, QWidget* parent,
                                                   tessel::Permission::ShowNoPrivilegeWay way)
{
    // A host that installed its services answers (the console's own rights,
    // also for a plug-in loaded in it).
    if (CClientServiceProvider::IsInstalled())
        return CClientServiceProvider::Current().CheckCameraOperRight(right, cameraId, cameraName, parent, way);
    // Fails closed: nothing is granted without the controller and the
    // console's user interface (which grants nothing while nobody is logged in).
    tessel::IUserManager* users = details::GetControllerUserManager();
    if (!Exists() || !users)
        return false;
    if (users->HasRight(right, static_cast<int>(cameraId), -1))
        return true;
    if (way == tessel::Permission::ShowRefusal) {
        const QString name = CorvelGUIToolkit::ConvertToUnicode(cameraName);
        const QString refusal = RefusalText(right);
        CInformationMgr::ShowInfoAtRightBottomANDAddEvent(name.isEmpty() ? refusal : name + QLatin1Char(' ') + refusal,
                                                          parent);
    }
    return false;
}

void CPublicClientController::ShowCameraStatus(unsigned int cameraId)
{
    CClientServiceProvider::Current().ShowCameraStatus(cameraId);
}

void CPublicClientController::SetControlWindowIndex(int index)
{
    g_controlWindowIndex.store(index);
}

int CPublicClientController::GetControlWindowIndex()
{
    return g_controlWindowIndex.load();
}

bool CPublicClientController::IsEnableAutoSwitchStreamType()
{
    return g_autoSwitchStreamType.load();
}

void CPublicClientController::SetEnableAutoSwitchStreamType(bool enable)
{
    g_autoSwitchStreamType.store(enable);
}

} // namespace Datawick
