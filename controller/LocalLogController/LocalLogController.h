#pragma once

#include <QObject>

#include <cstdint>
#include <string>

namespace tessel {
class ILogManager;
class IUserManager;
struct CameraStruct;
struct OperationLogStruct;
} // namespace tessel

namespace ParkingLot {

// Turns an operator's action on a screen into a log record for the log
// manager interface. WriteOperateLog's record is saved on the central server
// as an operation or system log; the generic records go to the interface's
// generic slots, which the console's adapter accepts and drops. GUI thread.
class CLocalLogController : public QObject {
    Q_OBJECT

public:
    explicit CLocalLogController(QObject* parent = nullptr);
    ~CLocalLogController() override;

    // Neither is owned.
    void SetInterfaces(tessel::ILogManager* pLogManager, tessel::IUserManager* pUserManager);
    void ResetInterfaces();

    // Log type and the four texts: log id, element id, element name, text.
    // Nothing is written without a logged-in user or a current central server.
    virtual void WriteOperateLog(int logType, const std::string& logId, const std::string& elementId,
                                 const std::string& elementName, const std::string& text);

    // Generic records about a camera.
    void WriteLiveViewLog(int logType, const tessel::CameraStruct& camera);
    void WritePlaybackLog(int logType, const tessel::CameraStruct& camera);
    // A snapshot (206, 806): the camera fields and the picture's path as the
    // third text.
    void WriteSnapshotLog(int logType, const tessel::CameraStruct& camera, std::string filePath);
    // A recording's start or end (207, 208, 807, 808) at `time`: the camera
    // fields and the video's path as the third text.
    void WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera, std::string videoPath,
                       std::string picturePath, std::int64_t startTime, std::int64_t endTime);

    // Further generic writers; the console's screens do not call them.
    void WriteTextLog(int logType, const std::string& text);       // first text, category 10001
    void WriteSecondTextLog(int logType, const std::string& text); // second text
    void WriteThirdTextLog(int logType, const std::string& text);  // third text
    void WriteFourthTextLog(int logType, const std::string& text); // fourth text, resource kind 3
    void WriteCommonTextLog(int logType, const std::string& text); // as WriteTextLog
    void WriteCategoryLog(int logType, const std::string& text, int category);
    void WriteSecondTextIdLog(int logType, const std::string& text, int id); // resource kind 10
    void WriteThirdTextIdLog(int logType, const std::string& text, int id);  // resource kind 11
    void WriteFourthTextIdLog(int logType, const std::string& text, int id); // resource kind 9
    void WriteSystemTextLog(const std::string& text, int category);          // log type 610
    // Skipped for camera id -1.
    void WriteCameraSystemLog(const tessel::CameraStruct& camera);    // log type 610
    void WriteCameraOperationLog(const tessel::CameraStruct& camera); // log type 601
    void WriteCameraTypeLog(int logType); // resource kind 0
    void WriteDeviceTypeLog(int logType); // resource kind 1
    void WriteTypeLog(int logType);
    // The short record, to the interface's short-record slot.
    void WriteBriefLog(int logType);

    // The current user's id and name; false without a user manager or a
    // logged-in user.
    bool GetCurrentUser(int& userId, std::string& userName) const;

private:
    // Builds the generic record with the local time and the current user,
    // lets `fill` set its fields and hands it over; nothing without the
    // interfaces or a current user.
    template <class Fill>
    void WriteGeneric(int logType, Fill fill);
    static void SetCameraFields(tessel::OperationLogStruct& log, const tessel::CameraStruct& camera);

    tessel::ILogManager* m_pLogManager = nullptr;
    tessel::IUserManager* m_pUserManager = nullptr;
};

} // namespace ParkingLot
