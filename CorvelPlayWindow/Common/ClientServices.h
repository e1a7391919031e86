#pragma once

// The client services of the component's host as the component calls them:
// in the console build the console's own services, in the plug-in build the
// UI data library's (which answers through the provider its host installed).
// The services only a plug-in host offers (camera and device look-ups,
// display settings, voice-talk reports, log-in waits, ...) are called on
// Datawick::CPublicClientController and its neighbours in both builds.

#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QObject;
class QWidget;

namespace tessel {
struct CameraStruct;
}

namespace CorvelPlayWindow {

class CClientServices {
public:
    // Rights: way 1 lets the host tell the operator of a refusal.
    static bool CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName, QWidget* parent,
                                     int way);
    // The calling thread's last error of the outside libraries: worded, and
    // as its pair. Right after the refused call, on its thread.
    static QString GetErrorInfo();
    static void GetErrorCode(int& module, int& code);
    static QString GetErrorInfoByCode(int module, int code);

    static void WriteLiveViewLog(int logType, const tessel::CameraStruct& camera);
    static void WriteSnapshotLog(int logType, const tessel::CameraStruct& camera, const std::string& picturePath);
    static void WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                              const std::string& videoPath, const std::string& picturePath, std::int64_t begin,
                              std::int64_t end);
    static void WritePlaybackLog(int logType, const tessel::CameraStruct& camera);
    static void WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera);

    // The information manager's notices.
    static void ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                  const QString& operationText, QWidget* parent);
    static void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep);
    static void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent);
    static void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    static void ShowEventInformation(const QString& text);
    static void ShowMessageInfo(const QString& title, const QString& text, QWidget* parent);

    // The system status monitor's disk-space state (true without a monitor)
    // and its warning that the recording disk ran short.
    static bool IsRecordSpaceEnough();
    static bool IsSnapshotSpaceEnough();
    static QMetaObject::Connection ConnectRecordSpaceNotEnough(QObject* receiver, const std::function<void()>& slot);
};

} // namespace CorvelPlayWindow
