/*
 * Builds log records from the current user and hands them to ILogManager. WriteOperateLog fills an
 * operation record whose element type and log kind are derived from the log type, and stamps it
 * with a server-adjusted time and the local address. Most other writers go through WriteGeneric,
 * which sets user, type and local time, then runs a filler lambda on an OperationLogStruct; the
 * camera writers share SetCameraFields. WriteBriefLog sends the short record separately. Every
 * writer does nothing until SetInterfaces has supplied both managers and a user is logged in;
 * ResetInterfaces clears them again.
 */
#include "controller/LocalLogController/LocalLogController.h"

#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"

#include <tessel/ILogManager.h>
#include <tessel/IUserManager.h>
#include <tessel/Types.h>

#include <QDateTime>

#include <ctime>
#include <utility>

namespace ParkingLot {

namespace {

// Written into logKind by MainTypeOf.
constexpr int kOperationLog = 4;
constexpr int kSystemLog = 6;
constexpr int kDefaultCategory = 10001; // encoding device

// Maps a log type to an element type: 18 gives 31, and 19, 20 or 2300 give 35. Any other type,
// such as 5, gives -1.
int ElementTypeOf(int logType)
{
    switch (logType) {
    case 18: return 31;
    case 19:
    case 20:
    case 2300: return 35;
    default: return -1;
    }
}

int MainTypeOf(int logType)
{
    // Only 10002 and 10003 become system logs. For example, 10001 or 18 gives kOperationLog.
    return logType == 10002 || logType == 10003 ? kSystemLog : kOperationLog;
}

} // namespace

CLocalLogController::CLocalLogController(QObject* parent) : QObject(parent) {}

CLocalLogController::~CLocalLogController() = default;

void CLocalLogController::SetInterfaces(tessel::ILogManager* pLogManager, tessel::IUserManager* pUserManager)
{
    m_pLogManager = pLogManager;
    m_pUserManager = pUserManager;
}

void CLocalLogController::ResetInterfaces()
{
    m_pLogManager = nullptr;
    m_pUserManager = nullptr;
}

bool CLocalLogController::GetCurrentUser(int& userId, std::string& userName) const
{
    if (!m_pUserManager)
        return false;
    // The outputs are reset before the lookup, so a failed lookup leaves -1 and an empty name.
    // Without a user manager they are left untouched.
    userId = -1;
    userName.clear();
    UserInfoStruct user;
    if (!m_pUserManager->GetCurrentUser(user))
        return false;
    userId = user.userId;
    userName = user.userName;
    return true;
}

void CLocalLogController::WriteOperateLog(int logType, const std::string& logId, const std::string& elementId,
                                          const std::string& elementName, const std::string& text)
{
    if (!m_pLogManager || !m_pUserManager)
        return;
    int userId = -1;
    std::string userName;
    if (!GetCurrentUser(userId, userName))
        return;
    // Without a current SPM there is no time difference to apply, so the record is dropped.
    const std::shared_ptr<CSPM> spSPM = CSPMManager::Instance().GetCurrentSPM();
    if (!spSPM)
        return;

    tessel::ParkingLotOperationStruct log;
    log.logId = logId;
    log.elementId = elementId;
    log.elementName = elementName;
    log.elementType = ElementTypeOf(logType);
    // For example, log type 18 gives element type 31, log kind 4 and minor type 18.
    log.logKind = MainTypeOf(logType);
    log.minorType = logType;
    log.text = text;
    // In the central server's time.
    log.time = QDateTime::currentDateTimeUtc().toSecsSinceEpoch() + spSPM->GetTimeDifference();
    log.userId = userId;
    log.userName = userName;
    // The address the log-in of this session sent: the local host's, from its
    // start-up look-up.
    log.address = CSPMManager::Instance().GetLocalAddress();
    m_pLogManager->AddOperationLog(log);
}

template <class Fill>
void CLocalLogController::WriteGeneric(int logType, Fill fill)
{
    // Same gate as WriteOperateLog, but no SPM is needed because the local time is used.
    if (!m_pLogManager || !m_pUserManager)
        return;
    tessel::OperationLogStruct log;
    if (!GetCurrentUser(log.userId, log.userName))
        return;
    log.logType = logType;
    // The time is set before fill runs, so a filler can override it, as WriteVideoLog does.
    log.time = static_cast<std::int64_t>(std::time(nullptr));
    fill(log);
    m_pLogManager->AddLog(&log);
}

void CLocalLogController::SetCameraFields(tessel::OperationLogStruct& log, const tessel::CameraStruct& camera)
{
    // Fills texts 1, 2 and 4 and identifies the camera by kind 0 and its id. Text 3 is left for
    // callers, such as the snapshot and video writers.
    log.text1 = camera.channel.device.deviceName;
    log.category = camera.channel.device.deviceCategory;
    log.text2 = camera.area.name;
    log.text4 = camera.cameraName;
    log.resourceKind = 0;
    log.resourceId = camera.cameraId;
}

void CLocalLogController::WriteLiveViewLog(int logType, const tessel::CameraStruct& camera)
{
    WriteGeneric(logType, [&camera](tessel::OperationLogStruct& log) { SetCameraFields(log, camera); });
}

void CLocalLogController::WritePlaybackLog(int logType, const tessel::CameraStruct& camera)
{
    WriteGeneric(logType, [&camera](tessel::OperationLogStruct& log) {
        // Camera id -1 means no camera: the record gets only kind 0 and the default category.
        if (camera.cameraId != -1) {
            SetCameraFields(log, camera);
            return;
        }
        log.resourceKind = 0;
        log.category = kDefaultCategory;
    });
}

void CLocalLogController::WriteSnapshotLog(int logType, const tessel::CameraStruct& camera, std::string filePath)
{
    WriteGeneric(logType, [&](tessel::OperationLogStruct& log) {
        SetCameraFields(log, camera);
        // filePath is owned by this call, and the lambda runs once inside WriteGeneric, so it is
        // moved into the record just once.
        log.text3 = std::move(filePath);
    });
}

void CLocalLogController::WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                                        std::string videoPath, std::string, std::int64_t, std::int64_t)
{
    // The record has one free text: the clip's file; its picture and span
    // stay with the file.
    WriteGeneric(logType, [&](tessel::OperationLogStruct& log) {
        SetCameraFields(log, camera);
        // Replaces the local time set by WriteGeneric with the caller's time.
        log.time = time;
        log.text3 = std::move(videoPath);
    });
}

void CLocalLogController::WriteTextLog(int logType, const std::string& text)
{
    WriteGeneric(logType, [&text](tessel::OperationLogStruct& log) {
        log.text1 = text;
        log.category = kDefaultCategory;
    });
}

void CLocalLogController::WriteSecondTextLog(int logType, const std::string& text)
{
    WriteGeneric(logType, [&text](tessel::OperationLogStruct& log) { log.text2 = text; });
}

void CLocalLogController::WriteThirdTextLog(int logType, const std::string& text)
{
    WriteGeneric(logType, [&text](tessel::OperationLogStruct& log) { log.text3 = text; });
}

void CLocalLogController::WriteFourthTextLog(int logType, const std::string& text)
{
    WriteGeneric(logType, [&text](tessel::OperationLogStruct& log) {
        log.text4 = text;
        log.resourceKind = 3;
    });
}

void CLocalLogController::WriteCommonTextLog(int logType, const std::string& text)
{
    // Same record as WriteTextLog, so its category is also kDefaultCategory.
    WriteTextLog(logType, text);
}

void CLocalLogController::WriteCategoryLog(int logType, const std::string& text, int category)
{
    WriteGeneric(logType, [&](tessel::OperationLogStruct& log) {
        log.text1 = text;
        log.category = category;
    });
}

void CLocalLogController::WriteSecondTextIdLog(int logType, const std::string& text, int id)
{
    WriteGeneric(logType, [&](tessel::OperationLogStruct& log) {
        log.text2 = text;
        log.resourceKind = 10;
        log.resourceId = id;
    });
}

void CLocalLogController::WriteThirdTextIdLog(int logType, const std::string& text, int id)
{
    WriteGeneric(logType, [&](tessel::OperationLogStruct& log) {
        log.text3 = text;
        log.resourceKind = 11;
        log.resourceId = id;
    });
}

void CLocalLogController::WriteFourthTextIdLog(int logType, const std::string& text, int id)
{
    WriteGeneric(logType, [&](tessel::OperationLogStruct& log) {
        log.text4 = text;
        log.resourceKind = 9;
        log.resourceId = id;
    });
}

void CLocalLogController::WriteSystemTextLog(const std::string& text, int category)
{
    // Unlike WriteTextLog's fixed 10001, the category here comes from the caller.
    WriteCategoryLog(610, text, category);
}

void CLocalLogController::WriteCameraSystemLog(const tessel::CameraStruct& camera)
{
    // Checked here so that id -1 writes no record at all, rather than one without camera fields.
    if (camera.cameraId != -1)
        WriteLiveViewLog(610, camera);
}

void CLocalLogController::WriteCameraOperationLog(const tessel::CameraStruct& camera)
{
    if (camera.cameraId != -1)
        WriteLiveViewLog(601, camera);
}

void CLocalLogController::WriteCameraTypeLog(int logType)
{
    // The record carries only user, type, time and resource kind.
    WriteGeneric(logType, [](tessel::OperationLogStruct& log) { log.resourceKind = 0; });
}

void CLocalLogController::WriteDeviceTypeLog(int logType)
{
    WriteGeneric(logType, [](tessel::OperationLogStruct& log) { log.resourceKind = 1; });
}

void CLocalLogController::WriteTypeLog(int logType)
{
    // The empty filler leaves only the user, type and time that WriteGeneric set.
    WriteGeneric(logType, [](tessel::OperationLogStruct&) {});
}

void CLocalLogController::WriteBriefLog(int logType)
{
    if (!m_pLogManager || !m_pUserManager)
        return;
    // Uses its own short struct and AddBriefLog, so it cannot go through WriteGeneric, but it
    // keeps the same user gate.
    tessel::OperationLogBriefStruct log;
    if (!GetCurrentUser(log.userId, log.userName))
        return;
    log.logType = logType;
    log.time = static_cast<std::int64_t>(std::time(nullptr));
    m_pLogManager->AddBriefLog(&log);
}

} // namespace ParkingLot
