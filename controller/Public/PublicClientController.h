#pragma once

#include "controller/Public/OuterDeviceControlType.h"

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <string>

class QEvent;
class QWidget;

namespace tessel {
struct CameraStruct;
}

namespace ParkingLot {

class CLocalLogController;
class CClientUserRightController;
class CPCKeyboardController;

// The console's client-wide controller on the GUI thread: one object for the
// rights checks, the keyboard controller and the local operation log, and the
// hub every custom event is posted to (widgets filter events on it). The
// forwarders are class operations that check that the controller and its
// part exist, so screens may call them before it is made or after it is gone.
class CPublicClientController : public QObject, public CorvelGUIToolkit::CObjectSingleton<CPublicClientController> {
    Q_OBJECT

public:
    // The parts are made with the same parent (the application object), which
    // owns them; without a parent the controller owns them.
    explicit CPublicClientController(QObject* parent = nullptr);
    ~CPublicClientController() override;

    // Hands the parts the interfaces they work with. Once, after creation.
    bool Init();

    // Event hub. PostEvent takes the event from any thread: posted to the
    // controller when it exists, otherwise deleted with its payload.
    static void PostEvent(QEvent* event);
    static bool SendEvent(QEvent* event);
    static bool KeyEventFilter(QEvent* event, const QList<int>& allowed);

    // Rights. False when the controller or its rights part does not exist:
    // without them nobody can have been granted anything.
    static bool CheckCameraOperRight(int permission, int cameraId, const std::string& cameraName, QWidget* parent,
                                     int way);
    static bool CheckOtherOperRight(int permission, QWidget* workWidget, int way);
    static bool CheckResourceOperRight(int permission, const std::string& resourceCode, QWidget* caller, int way);
    static bool CheckResourceOperRightEx(int permission, const QString& resourceCode, QWidget* caller, int way);
    static bool HasOtherOperRight(int permission, QWidget* caller, int way);
    static bool CheckCloseRight(int permission, QWidget* mainWindow, int way);

    // Operation log; nothing happens when the controller or its log part
    // does not exist.
    static void WriteLiveViewLog(int logType, const tessel::CameraStruct& camera);
    static void WritePlaybackLog(int logType, const tessel::CameraStruct& camera);
    static void WriteSnapshotLog(int logType, const tessel::CameraStruct& camera, const std::string& filePath);
    static void WriteClipLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                             const std::string& text1, const std::string& text2, std::int64_t startTime,
                             std::int64_t endTime);
    static void WriteOperateLog(int logType, const std::string& text1, const std::string& text2,
                                const std::string& text3, const std::string& text4);
    // A tag inserted, renamed or deleted in a camera's recordings (809 to 811).
    static void WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera);

    // The calling thread's last error of the outside libraries as its pair;
    // call it right after the failed operation, on the same thread.
    static void GetErrorCode(int& module, int& code);

    // Set while the real-time alarm page exists; read by the alarm centre's thread.
    void SetRealTimeAlarmReady(bool ready);
    bool IsRealTimeAlarmReady() const;
    // The flag as other threads read it: false without a controller, and
    // safe while the GUI thread destroys it.
    static bool IsRealTimeAlarmPageReady();

    // The main window's configuration-change prompt; null until registered.
    void SetUpdateInfoWarnWnd(QWidget* pWnd);
    QWidget* GetUpdateInfoWarnWnd() const;

    // Replaces the controller's operation-log part (owned by the caller); null
    // removes it.
    void SetLocalLogController(CLocalLogController* pLogController);

    CLocalLogController* GetLocalLogController() const;

    CClientUserRightController* GetRightController() const;
    CPCKeyboardController* GetKeyboardController() const;

Q_SIGNALS:
    // Re-emitted from the keyboard controller.
    void SignalJoystickKeyboardCtrlType(OuterDeviceControlType type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static CLocalLogController* LogPart();

    QPointer<CLocalLogController> m_pLocalLogController;
    QPointer<CClientUserRightController> m_pRightController;
    QPointer<CPCKeyboardController> m_pKeyboardController;
    QPointer<QWidget> m_pUpdateInfoWarnWnd;
    std::atomic<bool> m_bRealTimeAlarmReady{false};
};

} // namespace ParkingLot
