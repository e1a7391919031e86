/*
 * Implements the client-wide controller. Its constructor makes the log, rights and keyboard parts
 * and registers the object in a process-wide hub guarded by a mutex, which the destructor clears.
 * Most class operations reach the instance through Instance() and forward to a part, answering
 * false or doing nothing when it is absent. PostEvent and IsRealTimeAlarmPageReady go through the
 * hub under its lock instead, so other threads only ever see a registered controller or null. Init
 * must run after construction to hand the parts their interfaces.
 */
#include "controller/Public/PublicClientController.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/PCKeyboardController.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemManager.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/HandOff.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <mutex>

namespace ParkingLot {

namespace {

// The hub as worker threads see it: set and cleared under the lock, so a
// post never races the controller's destruction.
struct Hub {
    // Taken by the constructor, the destructor and every hub reader; PostEvent holds it across the
    // post, so the destructor cannot clear the pointer and finish in the middle of a post.
    std::mutex mutex;
    // Set only by a controller's constructor and cleared only by that same object's destructor;
    // null while no controller exists.
    CPublicClientController* controller = nullptr;
};

// A function-local static, so the hub is built on first use from whichever thread comes first and
// exists before any controller registers.
Hub& TheHub()
{
    static Hub hub;
    return hub;
}

// The current instance's rights part, or null when either is missing; each of the six rights
// operations goes through it.
CClientUserRightController* Rights()
{
    CPublicClientController* controller = CPublicClientController::Instance();
    return controller ? controller->GetRightController() : nullptr;
}

} // namespace

CPublicClientController::CPublicClientController(QObject* parent) : QObject(parent)
{
    // With a parent the parts belong to it and may outlive the controller; the QPointer members
    // turn null once the parts are deleted. Without a parent the controller deletes them along
    // with itself.
    QObject* owner = parent ? parent : this;
    m_pLocalLogController = new CLocalLogController(owner);
    m_pRightController = new CClientUserRightController(owner);
    m_pKeyboardController = new CPCKeyboardController(owner);
    // The keyboard part's joystick command is re-emitted signal to signal, so receivers connect to
    // the controller and never need the part itself.
    connect(m_pKeyboardController.data(), &CPCKeyboardController::SignalJoystickKeyboardCtrlType, this,
            &CPublicClientController::SignalJoystickKeyboardCtrlType);

    Hub& hub = TheHub();
    // Registration happens under the lock, so a PostEvent on another thread finds either null or
    // this object.
    std::lock_guard<std::mutex> lock(hub.mutex);
    (void)PLINTH_ASSERT(!hub.controller);
    // The newest controller takes the hub; the assertion before it expects no other controller to
    // be registered.
    hub.controller = this;

    // Under ThreadSanitizer the hub sees each event before the filters on
    // it do (see eventFilter).
    if (Plinth::kHandOffAnnotated)
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
}

CPublicClientController::~CPublicClientController()
{
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> lock(hub.mutex);
    // The pointer is cleared only when it still names this object, so destroying an older
    // controller leaves a later registration in place.
    if (hub.controller == this)
        hub.controller = nullptr;
}

bool CPublicClientController::Init()
{
    // The log and rights parts get the shared interfaces when present; the result reflects only
    // the keyboard part, false when it is gone or rejects the keyboard configuration.
    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    if (m_pLocalLogController)
        m_pLocalLogController->SetInterfaces(interfaces.GetLogManager(), interfaces.GetUserManager());
    if (m_pRightController)
        m_pRightController->SetUserManager(interfaces.GetUserManager());
    if (!m_pKeyboardController)
        return false;
    return m_pKeyboardController->SetKeyboardConfig(CSystemManager::Instance().GetKeyboardConfig());
}

void CPublicClientController::PostEvent(QEvent* event)
{
    // A null event is ignored; any other event is either posted or deleted, so the caller never
    // keeps it.
    if (!event)
        return;
    Hub& hub = TheHub();
    // A unique_lock so the lock can be released before deleting an event that has no receiver.
    std::unique_lock<std::mutex> lock(hub.mutex);
    if (hub.controller) {
        // Qt owns the event from here and deletes it after delivery, or with
        // the controller when it is never delivered. Its payload was built
        // on this thread: ordered before the GUI thread's reads (eventFilter).
        Plinth::HandOffRelease(event);
        // Posting while still holding the lock keeps the destructor, which takes the same lock,
        // from completing between the check and the post.
        QCoreApplication::postEvent(hub.controller, event);
        return;
    }
    lock.unlock();
    // Runs outside the lock; the event is discarded because no controller exists to receive it.
    delete event;
}

bool CPublicClientController::eventFilter(QObject* watched, QEvent* event)
{
    // An application filter, installed only under ThreadSanitizer: an event
    // posted to the hub from another thread is received here, before any
    // filter on the hub reads it.
    if (watched == this)
        Plinth::HandOffAcquire(event);
    // The base implementation answers false, so the filter never consumes an event and delivery
    // continues to the hub and the filters installed on it.
    return QObject::eventFilter(watched, event);
}

// Synchronous delivery to the instance; the caller keeps ownership of the event, and a missing
// controller or null event answers false without sending anything.
bool CPublicClientController::SendEvent(QEvent* event)
{
    CPublicClientController* controller = Instance();
    return controller && event ? QCoreApplication::sendEvent(controller, event) : false;
}

bool CPublicClientController::KeyEventFilter(QEvent* event, const QList<int>& allowed)
{
    CPublicClientController* controller = Instance();
    CPCKeyboardController* keyboard = controller ? controller->GetKeyboardController() : nullptr;
    // Without the controller or its keyboard part the event counts as not a keyboard event.
    return keyboard ? keyboard->KeyEventFilter(event, allowed) : false;
}

bool CPublicClientController::CheckCameraOperRight(int permission, int cameraId, const std::string& cameraName,
                                                   QWidget* parent, int way)
{
    CClientUserRightController* rights = Rights();
    return rights ? rights->CheckCameraRight(permission, cameraId, cameraName, parent, way) : false;
}

bool CPublicClientController::CheckOtherOperRight(int permission, QWidget* workWidget, int way)
{
    CClientUserRightController* rights = Rights();
    return rights ? rights->CheckOtherRight(permission, workWidget, way) : false;
}

bool CPublicClientController::CheckResourceOperRight(int permission, const std::string& resourceCode,
                                                     QWidget* caller, int way)
{
    CClientUserRightController* rights = Rights();
    return rights ? rights->CheckResourceRight(permission, resourceCode, caller, way) : false;
}

bool CPublicClientController::CheckResourceOperRightEx(int permission, const QString& resourceCode, QWidget* caller,
                                                       int way)
{
    CClientUserRightController* rights = Rights();
    // Converts the text to the std::string form the rights part takes, then checks exactly as
    // CheckResourceOperRight does.
    return rights ? rights->CheckResourceRight(permission, CorvelGUIToolkit::ConvertFromUnicode(resourceCode),
                                               caller, way)
                  : false;
}

bool CPublicClientController::HasOtherOperRight(int permission, QWidget* caller, int way)
{
    CClientUserRightController* rights = Rights();
    return rights ? rights->HasOtherRight(permission, caller, way) : false;
}

bool CPublicClientController::CheckCloseRight(int permission, QWidget* mainWindow, int way)
{
    CClientUserRightController* rights = Rights();
    return rights ? rights->CheckCloseRight(permission, mainWindow, way) : false;
}

// The log forwarders do nothing without the controller or its log part.
CLocalLogController* CPublicClientController::LogPart()
{
    CPublicClientController* controller = Instance();
    // Read through the QPointer, which yields null once the part has been deleted by its owner.
    return controller ? controller->m_pLocalLogController : nullptr;
}

void CPublicClientController::WriteLiveViewLog(int logType, const tessel::CameraStruct& camera)
{
    if (CLocalLogController* log = LogPart())
        log->WriteLiveViewLog(logType, camera);
}

void CPublicClientController::WritePlaybackLog(int logType, const tessel::CameraStruct& camera)
{
    if (CLocalLogController* log = LogPart())
        log->WritePlaybackLog(logType, camera);
}

void CPublicClientController::WriteSnapshotLog(int logType, const tessel::CameraStruct& camera,
                                               const std::string& filePath)
{
    if (CLocalLogController* log = LogPart())
        log->WriteSnapshotLog(logType, camera, filePath);
}

void CPublicClientController::WriteClipLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                                           const std::string& text1, const std::string& text2,
                                           std::int64_t startTime, std::int64_t endTime)
{
    if (CLocalLogController* log = LogPart())
        log->WriteVideoLog(logType, time, camera, text1, text2, startTime, endTime);
}

void CPublicClientController::WriteOperateLog(int logType, const std::string& text1, const std::string& text2,
                                              const std::string& text3, const std::string& text4)
{
    if (CLocalLogController* log = LogPart())
        log->WriteOperateLog(logType, text1, text2, text3, text4);
}

void CPublicClientController::WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera)
{
    // The same record about a camera as a playback's.
    if (CLocalLogController* log = LogPart())
        log->WritePlaybackLog(logType, camera);
}

void CPublicClientController::GetErrorCode(int& module, int& code)
{
    // Both outputs are always written, taken from the library's last error record on the calling
    // thread.
    const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
    module = error.module;
    code = error.code;
}

void CPublicClientController::SetLocalLogController(CLocalLogController* pLogController)
{
    // Replacing the pointer does not delete the previous part; it stays with whoever owns it.
    m_pLocalLogController = pLogController;
}

void CPublicClientController::SetRealTimeAlarmReady(bool ready)
{
    // An atomic store, because the alarm centre's thread reads the flag without a lock.
    m_bRealTimeAlarmReady = ready;
}

bool CPublicClientController::IsRealTimeAlarmReady() const
{
    return m_bRealTimeAlarmReady;
}

bool CPublicClientController::IsRealTimeAlarmPageReady()
{
    Hub& hub = TheHub();
    // The destructor clears the hub pointer under this same lock before the object goes away, so
    // the read finds either a live controller or null.
    std::lock_guard<std::mutex> lock(hub.mutex);
    return hub.controller && hub.controller->m_bRealTimeAlarmReady;
}

void CPublicClientController::SetUpdateInfoWarnWnd(QWidget* pWnd)
{
    m_pUpdateInfoWarnWnd = pWnd;
}

QWidget* CPublicClientController::GetUpdateInfoWarnWnd() const
{
    // The QPointer turns null once the registered window is destroyed, with no call needed to
    // unregister it.
    return m_pUpdateInfoWarnWnd.data();
}

CLocalLogController* CPublicClientController::GetLocalLogController() const
{
    return m_pLocalLogController.data();
}

CClientUserRightController* CPublicClientController::GetRightController() const
{
    return m_pRightController.data();
}

CPCKeyboardController* CPublicClientController::GetKeyboardController() const
{
    return m_pKeyboardController.data();
}

} // namespace ParkingLot
