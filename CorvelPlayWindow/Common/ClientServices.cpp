/*
 * Gives the play window one set of calls into the hosting client, built against one of two client
 * libraries chosen by LW_PLAYWINDOW_PLUGIN: the Datawick classes when it is set, the ParkingLot
 * classes otherwise. Permission checks, error text, operation logs, free-space checks and the
 * record-space signal are forwarded per build, adapting argument types and function names where
 * the two libraries differ. Callers pass plain ints for permission, display way and log type, and
 * each build turns them into what its library takes. The Show* calls are written once for both
 * builds and go through whichever information manager Information() returns.
 */
#include <CorvelPlayWindow/Common/ClientServices.h>

#include <CorvelPlayWindow/Common/PlayWindowBuild.h>

#include <tessel/Types.h>

#if LW_PLAYWINDOW_PLUGIN
#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModels.h>
#include <Datawick/SystemStatusMonitor.h>
#else
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/SystemStatusMonitor.h"
#endif

namespace CorvelPlayWindow {

#if LW_PLAYWINDOW_PLUGIN

namespace {
using Client = Datawick::CPublicClientController;
using Log = tessel::OperationLogStruct::LogType;
// The Datawick information manager singleton behind the shared Show* calls.
Datawick::CInformationMgr* Information()
{
    return Datawick::CInformationMgr::Instance();
}
} // namespace

bool CClientServices::CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName,
                                           QWidget* parent, int way)
{
    // The ints are cast to tessel::Permission enum values, so callers' numbers must follow those
    // enums.
    return Client::CheckCameraOperRight(static_cast<tessel::Permission::Type>(right), cameraId, cameraName, parent,
                                        static_cast<tessel::Permission::ShowNoPrivilegeWay>(way));
}

QString CClientServices::GetErrorInfo()
{
    return Client::GetErrorInfo();
}

void CClientServices::GetErrorCode(int& module, int& code)
{
    Client::GetErrorCode(module, code);
}

QString CClientServices::GetErrorInfoByCode(int module, int code)
{
    return Client::GetErrorInfoByCode(module, code);
}

void CClientServices::WriteLiveViewLog(int logType, const tessel::CameraStruct& camera)
{
    // logType is cast to tessel::OperationLogStruct::LogType, so callers' ints must follow that
    // enum.
    Client::WriteLiveViewLog(static_cast<Log>(logType), camera);
}

void CClientServices::WriteSnapshotLog(int logType, const tessel::CameraStruct& camera,
                                       const std::string& picturePath)
{
    Client::WriteSnapshotLog(static_cast<Log>(logType), camera, picturePath);
}

void CClientServices::WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                                    const std::string& videoPath, const std::string& picturePath,
                                    std::int64_t begin, std::int64_t end)
{
    Client::WriteVideoLog(static_cast<Log>(logType), time, camera, videoPath, picturePath, begin, end);
}

void CClientServices::WritePlaybackLog(int logType, const tessel::CameraStruct& camera)
{
    Client::WritePlaybackLog(static_cast<Log>(logType), camera);
}

void CClientServices::WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera)
{
    Client::WritePlayBackTagOperateLog(static_cast<Log>(logType), camera);
}

bool CClientServices::IsRecordSpaceEnough()
{
    return Datawick::CSystemStatusMonitor::IsRecordSapceEnough();
}

bool CClientServices::IsSnapshotSpaceEnough()
{
    return Datawick::CSystemStatusMonitor::IsSnapshotSpaceEnough();
}

QMetaObject::Connection CClientServices::ConnectRecordSpaceNotEnough(QObject* receiver,
                                                                     const std::function<void()>& slot)
{
    // The returned connection lets the caller disconnect; as with any functor connect, the slot is
    // dropped when `receiver` is destroyed.
    return QObject::connect(Datawick::CSystemStatusMonitor::Instance(),
                            &Datawick::CSystemStatusMonitor::SignalRecordSpaceNotEnough, receiver, slot);
}

#else

namespace {
using Client = ParkingLot::CPublicClientController;
// The ParkingLot information manager singleton, used by the shared Show* calls.
ParkingLot::CInformationMgr* Information()
{
    return ParkingLot::CInformationMgr::Instance();
}
} // namespace

bool CClientServices::CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName,
                                           QWidget* parent, int way)
{
    // This library takes the camera id as int and the permission and way as plain ints, so only
    // the id is converted.
    return Client::CheckCameraOperRight(right, static_cast<int>(cameraId), cameraName, parent, way);
}

QString CClientServices::GetErrorInfo()
{
    // This build takes error text from the ParkingLot error manager rather than from the
    // controller.
    return ParkingLot::CErrorInfoMgr::Instance()->GetErrorInfo();
}

void CClientServices::GetErrorCode(int& module, int& code)
{
    Client::GetErrorCode(module, code);
}

QString CClientServices::GetErrorInfoByCode(int module, int code)
{
    return ParkingLot::CErrorInfoMgr::Instance()->GetErrorInfoByCode(module, code);
}

void CClientServices::WriteLiveViewLog(int logType, const tessel::CameraStruct& camera)
{
    Client::WriteLiveViewLog(logType, camera);
}

void CClientServices::WriteSnapshotLog(int logType, const tessel::CameraStruct& camera,
                                       const std::string& picturePath)
{
    Client::WriteSnapshotLog(logType, camera, picturePath);
}

void CClientServices::WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                                    const std::string& videoPath, const std::string& picturePath,
                                    std::int64_t begin, std::int64_t end)
{
    // The video log is written as this library's clip log, with the same arguments.
    Client::WriteClipLog(logType, time, camera, videoPath, picturePath, begin, end);
}

void CClientServices::WritePlaybackLog(int logType, const tessel::CameraStruct& camera)
{
    Client::WritePlaybackLog(logType, camera);
}

void CClientServices::WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera)
{
    Client::WritePlayBackTagOperateLog(logType, camera);
}

bool CClientServices::IsRecordSpaceEnough()
{
    return ParkingLot::CSystemStatusMonitor::IsRecordSpaceEnough();
}

bool CClientServices::IsSnapshotSpaceEnough()
{
    // Snapshot space is checked as this library's picture space.
    return ParkingLot::CSystemStatusMonitor::IsPictureSpaceEnough();
}

QMetaObject::Connection CClientServices::ConnectRecordSpaceNotEnough(QObject* receiver,
                                                                     const std::function<void()>& slot)
{
    ParkingLot::CSystemStatusMonitor* monitor = ParkingLot::CSystemStatusMonitor::Instance();
    // Without a monitor instance nothing is connected and an empty connection is returned, which
    // tests false.
    if (!monitor)
        return QMetaObject::Connection();
    return QObject::connect(monitor, &ParkingLot::CSystemStatusMonitor::SignalRecordSpaceNotEnough, receiver, slot);
}

#endif

void CClientServices::ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                        const QString& operationText, QWidget* parent)
{
    // Both builds' managers offer the same Show* signatures, so these forwards are written once,
    // after the #endif.
    Information()->ShowLastErrorInfo(errorText, resourceName, operationText, parent);
}

void CClientServices::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    Information()->ShowInformationAtScreenRightBottom(text, parent, keep);
}

void CClientServices::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent)
{
    Information()->ShowInfoAtRightBottomANDAddEvent(text, parent);
}

void CClientServices::ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    Information()->ShowSnapshotAtScreenRightBottom(path, parent);
}

void CClientServices::ShowEventInformation(const QString& text)
{
    Information()->ShowEventInformation(text);
}

void CClientServices::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    Information()->ShowMessageInfo(title, text, parent);
}

} // namespace CorvelPlayWindow
