/*
 * Keeps the GUI-side state behind the main window: guarded pointers to the main window and tab
 * widget, the log-in services filled in by outer layers, and a map of detached page frames by page
 * key. Views come from CViewStoregeManager and frames from CClientRestoreManager; ShowView reaches
 * a frame through a synchronous show-view event. The log-in flows show dialogs and waits that run
 * the event loop, so m_iFlowDepth and m_bAwaitingLogin make EnterFlow refuse a new flow while one
 * runs. ReLogin ends by connecting for one log-in result, and OnLoginResult then loads the new
 * user's data or falls back to the switch dialog.
 */
#include "ui/MainWindow/MainWindowManager.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkEventServerComm/InspectionDeviceMgr.h"
#include "logical/ParkEventServerComm/PESInspection.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMInfoStruct.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "controller/Public/InformationMgr.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/CustomEvent.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/TabWidget/AuxiliaryDragFrame.h"
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"

#include <CorvelGUIToolkit/ScreenPlacement.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/Wait.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <Datawick/LogicModels.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <tessel/IAbstractWidget.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QVector>

namespace ParkingLot {

namespace {

// Logger name used by EnterFlow's refusal warning.
constexpr const char* kMainWindowManagerLogger = "MainWindowManager";

// Leaves a flow on every way out.
class FlowScope {
public:
    // Nested flows stack: RunLoadNewUserData called from RunSwitchUser sees depth 2, and depth
    // returns to 0 only when the outermost flow returns, by any path.
    explicit FlowScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~FlowScope() { --m_depth; }
    FlowScope(const FlowScope&) = delete;
    FlowScope& operator=(const FlowScope&) = delete;

private:
    int& m_depth;
};

} // namespace

CMainWindowManager::CMainWindowManager()
{
    // However the program quits, its detached frames go while the
    // application still lives (the GUI's shut-down closes them first).
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CMainWindowManager::CloseAuxiliaryFrames);
}

CMainWindowManager::~CMainWindowManager()
{
    // Destroyed with the program's statics, after the application: frames
    // left then are not touched (they were closed at quit, while it lived).
    if (!QCoreApplication::instance()) {
        // clear() only drops the guarded pointers; no frame is deleted here.
        m_auxFrames.clear();
        return;
    }
    CloseAuxiliaryFrames();
}

void CMainWindowManager::SetMainWindow(QWidget* mainWindow)
{
    // Held by QPointer, so GetMainWindow returns null once the window is destroyed.
    m_pMainWindow = mainWindow;
}

QWidget* CMainWindowManager::GetMainWindow() const
{
    return m_pMainWindow.data();
}

void CMainWindowManager::SetTabWidget(QWidget* tabWidget)
{
    m_pTabWidget = tabWidget;
}

QWidget* CMainWindowManager::GetTabWidget() const
{
    return m_pTabWidget.data();
}

void CMainWindowManager::SetLoginServices(const LoginServices& services)
{
    m_services = services;
}

void CMainWindowManager::ShowView(const QString& name, const QString& pluginName)
{
    if (!CViewStoregeManager::Instance()->GetView(name, pluginName))
        return;
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    QWidget* frame = restore->FindFrameOfPage(name, pluginName);
    if (!frame)
        frame = restore->GetFirstFrame();
    if (!frame)
        return;
    CCustomEvent event(static_cast<QEvent::Type>(CCustomEvent::ShowViewEventType));
    event.InsertPairData(CCustomEvent::ViewNameKey, name);
    event.InsertPairData(CCustomEvent::PluginNameKey, pluginName);
    // sendEvent delivers synchronously, so the frame has handled the stack-allocated event before
    // ShowView returns.
    QCoreApplication::sendEvent(frame, &event);
}

namespace {

// Closes and deletes a detached frame, its page taken out first.
void DeleteFrame(QWidget* widget)
{
    if (!widget)
        return;
    // Only a CAuxiliaryDragFrame gives back its page and is closed; any other widget is just
    // deleted.
    if (auto* frame = qobject_cast<CAuxiliaryDragFrame*>(widget)) {
        frame->TakePage();
        frame->close();
    }
    delete widget;
}

} // namespace

void CMainWindowManager::CreateAuxiliaryFrame(const QString& name, bool centre)
{
    // take() removes and deletes any earlier frame under the same name, so each name maps to one
    // frame; a missing entry yields null, which DeleteFrame ignores.
    DeleteFrame(m_auxFrames.take(name).data());
    // Created without a parent, as its own top-level window; the map holds it by name.
    auto* frame = new CAuxiliaryDragFrame(name, Qt::Dialog | Qt::FramelessWindowHint);
    m_auxFrames.insert(name, frame);
    if (centre) {
        CorvelGUIToolkit::MoveToScreenCenter(frame);
    } else {
        QPoint point = CorvelGUIToolkit::GetAvailablePoint(QCursor::pos());
        // Example: if GetAvailablePoint returns a cursor at (500,300) unchanged, the frame's
        // corner lands one pixel up and left, at (499,299).
        point = CorvelGUIToolkit::GetAvailablePoint(point - QPoint(1, 1));
        frame->move(point);
    }
    CBaseTabWidget::ShowNormalSize(frame, 1280, 768);
    frame->show();
}

QWidget* CMainWindowManager::GetAuxiliaryFrame(const QString& name) const
{
    // A missing name, or a frame already destroyed, gives null.
    return m_auxFrames.value(name).data();
}

void CMainWindowManager::GetAuxiliaryFrames(QList<QWidget*>& out) const
{
    out.clear();
    // Frames destroyed elsewhere leave null entries in the map; they are skipped here, not
    // removed.
    for (const QPointer<QWidget>& frame : m_auxFrames) {
        if (frame)
            out.append(frame.data());
    }
}

void CMainWindowManager::CloseAuxiliaryFrames()
{
    // The map is copied and cleared before any frame is deleted, so code reached from a frame's
    // close sees an empty map. A second call, as at quit and then in the destructor, finds nothing
    // to delete.
    const QMap<QString, QPointer<QWidget>> frames = m_auxFrames;
    m_auxFrames.clear();
    for (const QPointer<QWidget>& frame : frames)
        DeleteFrame(frame.data());
}

void CMainWindowManager::CloseChildWindows()
{
    if (!m_pMainWindow)
        return;
    // Guarded: closing one dialog may delete others.
    QList<QPointer<QDialog>> dialogs;
    // findChildren searches all descendants. The dialogs are collected into guarded pointers
    // first, so any dialog deleted by an earlier close is skipped.
    for (QDialog* dialog : m_pMainWindow->findChildren<QDialog*>())
        dialogs.append(dialog);
    for (const QPointer<QDialog>& dialog : dialogs) {
        // inherits() matches by meta-object class name, so any dialog whose class derives
        // ParkingLot::CBaseWidget is left open.
        if (dialog && !dialog->inherits("ParkingLot::CBaseWidget"))
            dialog->close();
    }
}

// Collects the busy text of each busy view, each text once, in view order; two views busy with the
// same text give one entry.
QStringList CMainWindowManager::WorkingTexts() const
{
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    QStringList texts;
    for (tessel::IAbstractWidget* view : views) {
        if (view && view->IsBusy()) {
            const QString text = view->GetBusyText();
            if (!texts.contains(text))
                texts.append(text);
        }
    }
    return texts;
}

void CMainWindowManager::StopViews()
{
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    for (tessel::IAbstractWidget* view : views) {
        if (view)
            view->StopWork();
    }
}

bool CMainWindowManager::StopWorking()
{
    // Busyness is judged through WorkingTexts, but StopViews then calls StopWork on every stored
    // view, not only the busy ones.
    if (!WorkingTexts().isEmpty())
        StopViews();
    return true;
}

bool CMainWindowManager::AskStopWorking()
{
    const QStringList texts = WorkingTexts();
    if (texts.isEmpty())
        return true;
    // Example: the texts "A" and "B" give "A,B " followed by the translated question. Any answer
    // other than 1 counts as declining.
    const QString question = texts.join(QLatin1Char(',')) + QLatin1Char(' ') + tr("Stop it now?");
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), question, nullptr) != 1)
        return false;
    StopViews();
    return true;
}

void CMainWindowManager::ClearAllData()
{
    CViewStoregeManager* store = CViewStoregeManager::Instance();
    // Views stop working before the inspection thread stops and before their data are cleared.
    store->StopWorkingViews();
    CInspectionDeviceMgr<CPESInspection>::Instance().StopThread();
    store->ClearViewsData();

    const int cmsId = CSPMManager::Instance().GetCurrentSPMId();
    // -1 means no current session; the per-session alarm and configuration listeners are only torn
    // down when there is a session id.
    if (cmsId != -1) {
        m_services.Run(&LoginServices::destroyAlarmListener, cmsId);
        m_services.Run(&LoginServices::destroyConfigChangedListener, cmsId);
        m_services.Run(&LoginServices::unitAlarmComm, cmsId);
        m_services.Run(&LoginServices::stopClientAlarmListener);
        CParkEventServerCommMgr::Instance().ClearAlarms();
    }

    Datawick::CSimulateLogicModel::ClearData();
    Datawick::CSimulateLogicModel::UnInitSimulateLogicModel();
    Datawick::CPublicClientController::UninitAlarmListener();
    Datawick::CLogicModelDataManager::UnloadAllLogicModelData();
    Datawick::CPhysicalModelDataManager::UnloadAllPhysicalModelData();

    CEncDeviceManager::Instance().Clear();
    CSMSManager::Instance().Clear();
    CStorageServerManager::Instance().Clear();
    CCVRServerManager::Instance().Clear();
    CNVRServerManager::Instance().Clear();
    CParkingMgr::Instance().Clear();
    // The parking data is re-initialised right after clearing, so it ends up initialised rather
    // than empty.
    CParkingMgr::Instance().InitParkingData();
    CPESServerManager::Instance().Clear();
    CAreaManager::Instance().Clear();
    CCameraManager::Instance().Clear();
    CEventManager::Instance().Clear();
    CEventServerManager::Instance().Clear();
    CAlarmInputManager::Instance().Clear();

    m_services.Run(&LoginServices::uninitStatusDownload);
}

// Only checks and logs; the caller's FlowScope is what marks the flow as running.
bool CMainWindowManager::EnterFlow(const char* flow)
{
    if (!IsFlowRunning())
        return true;
    PLINTH_LOG_WARN(kMainWindowManagerLogger, "%s refused: another log-in flow is still running.", flow);
    return false;
}

void CMainWindowManager::EmitUpdateAfterSwitchUser()
{
    emit SignalUpdateAfterSwitchUser();
}

void CMainWindowManager::NotifyLoginState(const tessel::ICmsManagerObserver::Param& param)
{
    emit SignalSPMLoginManagerState(param);
}

void CMainWindowManager::LoadNewUserData()
{
    if (!EnterFlow("LoadNewUserData"))
        return;
    RunLoadNewUserData();
}

void CMainWindowManager::RunLoadNewUserData()
{
    // Every return path of this function, including the nested call below, lowers the depth again.
    FlowScope scope(m_iFlowDepth);
    m_services.Run(&LoginServices::showSplash, tr("Loading new user data..."), m_pMainWindow.data());
    // Spins the event loop for about 20 ms after the splash request, before the blocking download.
    CorvelGUIToolkit::qWait(20);

    // A missing downloadResource step counts as a failed download.
    const bool downloaded = m_services.downloadResource && m_services.downloadResource();
    if (!downloaded) {
        m_services.Run(&LoginServices::closeSplash);
        CorvelGUIToolkit::CWarningDlg::ShowMessageInfo(GetClientTitle(), tr("Resource download failed."),
                                                       m_pMainWindow.data());
        CSPMManager& spm = CSPMManager::Instance();
        const int cmsId = spm.GetCurrentSPMId();
        if (cmsId != -1) {
            m_services.Run(&LoginServices::stopStatusTimer);
            spm.Logout(static_cast<unsigned>(cmsId));
        }
        EmitUpdateAfterSwitchUser();
        // A missing runSwitchDialog gives 0, which ends the flow here.
        const int result =
            m_services.runSwitchDialog ? m_services.runSwitchDialog(m_pMainWindow.data(), 0, 0) : 0;
        if (result != 1)
            return;
        // Retries the whole load when the dialog returns 1, so each failed download brings the
        // dialog back. After a nested load that finished, m_bUserDataLoaded is set and the check
        // below returns at once.
        RunLoadNewUserData();
    }

    // The log-in's listeners, threads and timers start once per load; RunSwitchUser, ReLogin and
    // the failure path's logout come before the flag is cleared again.
    if (m_bUserDataLoaded)
        return;
    m_bUserDataLoaded = true;
    const int cmsId = CSPMManager::Instance().GetCurrentSPMId();
    m_services.Run(&LoginServices::initAlarmComm, cmsId);
    m_services.Run(&LoginServices::createAlarmListener, cmsId);
    m_services.Run(&LoginServices::createConfigChangedListener, cmsId);
    m_services.Run(&LoginServices::startClientAlarmListener);
    m_services.Run(&LoginServices::initStatusDownload);
    CInspectionDeviceMgr<CPESInspection>::Instance().StartThread();
    Datawick::CLogicModelDataManager::LoadAllLogicModelData();
    Datawick::CLogicModelDataManager::SwitchSite();

    CViewStoregeManager* store = CViewStoregeManager::Instance();
    store->UpdateViewsAfterLogin();
    EmitUpdateAfterSwitchUser();

    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    Datawick::CPublicClientController::InitAlarmListenerPark(
        interfaces.GetEncDeviceManager(), interfaces.GetSMSManager(), interfaces.GetStorageServerManager(),
        interfaces.GetCVRServerManager(), interfaces.GetNVRServerManager());
    Datawick::CSimulateLogicModel::InitSimulateLogicModel(interfaces.GetCmsManager());
    m_services.Run(&LoginServices::closeSplash);
    m_services.Run(&LoginServices::startCameraWorkStatus);
    m_services.Run(&LoginServices::startStatusTimer);

    QVector<tessel::IAbstractWidget*> views;
    store->GetViews(views);
    // An empty view store, or a null first entry, asserts and leaves no view shown, although the
    // services above have already started.
    if (views.isEmpty() || !views.front()) {
        PLINTH_ASSERT(0);
        return;
    }
    // Shows the first stored view under an empty plugin name.
    ShowView(views.front()->GetKey(), QString());
}

void CMainWindowManager::SwitchUser(int code)
{
    if (!EnterFlow("SwitchUser"))
        return;
    RunSwitchUser(0, code);
}

void CMainWindowManager::RunSwitchUser(int module, int code)
{
    FlowScope scope(m_iFlowDepth);
    m_bUserDataLoaded = false;
    if (m_pMainWindow) {
        QList<QPointer<QDialog>> dialogs;
        for (QDialog* dialog : m_pMainWindow->findChildren<QDialog*>()) {
            // Only the CBaseWidget dialogs are closed here, the opposite choice to
            // CloseChildWindows.
            if (dialog->inherits("ParkingLot::CBaseWidget"))
                dialogs.append(dialog);
        }
        for (const QPointer<QDialog>& dialog : dialogs) {
            if (dialog)
                dialog->close();
        }
    }
    // The status timer stays stopped while the dialog is up. It restarts here when the result is
    // not 1; on 1, the load restarts it once it finishes.
    m_services.Run(&LoginServices::stopStatusTimer);
    const int result = m_services.runSwitchDialog ? m_services.runSwitchDialog(m_pMainWindow.data(), module, code) : 0;
    if (result == 1)
        RunLoadNewUserData();
    else
        m_services.Run(&LoginServices::startStatusTimer);
}

void CMainWindowManager::ReLoginFailed(const QString& text)
{
    m_services.Run(&LoginServices::closeSplash);
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(text, m_pMainWindow.data(), false);
}

void CMainWindowManager::ReLogin()
{
    if (!EnterFlow("ReLogin"))
        return;
    // Depth stays raised until ReLogin returns; after a log-in starts, m_bAwaitingLogin keeps
    // IsFlowRunning true until OnLoginResult.
    FlowScope scope(m_iFlowDepth);
    m_bUserDataLoaded = false;
    if (!AskStopWorking()) {
        // When the operator declines, no log-out happens and only the signal reports the refusal.
        emit SignalsStopWorking(false);
        return;
    }
    m_services.Run(&LoginServices::showSplash, tr("Logging in..."), m_pMainWindow.data());
    CorvelGUIToolkit::qWait(20);
    CloseChildWindows();

    CSPMManager& spm = CSPMManager::Instance();
    UserInfoStruct user;
    CUserManager::Instance().GetCurrentUser(user);
    // The server's name, address and port are copied out before Logout and Clear, because AddSPM
    // needs them after the old entry is gone.
    const std::shared_ptr<CSPM> current = spm.GetCurrentSPM();
    if (!current) {
        ReLoginFailed(tr("Logins failed."));
        return;
    }
    SPMInfoStruct info;
    current->GetSPMInfo(info);
    info.id = static_cast<int>(current->GetID());
    if (!spm.Logout(current->GetID())) {
        ReLoginFailed(tr("Logout failed."));
        return;
    }
    m_services.Run(&LoginServices::stopStatusTimer);
    ClearAllData();
    spm.Clear();

    const std::shared_ptr<CSPM> added = spm.AddSPM(info.name, info.address, info.port);
    if (!added) {
        ReLoginFailed(tr("Logins failed."));
        return;
    }
    if (m_services.connectLoginResult) {
        // Any earlier result connection is dropped before the new one, so a single connection to
        // OnLoginResult exists per log-in.
        QObject::disconnect(m_loginResult);
        m_loginResult = m_services.connectLoginResult();
    }
    // The password stays in memory: it is handed to the log-in and never logged.
    const bool started =
        m_services.login && m_services.login(added->GetID(), CorvelGUIToolkit::ConvertToUnicode(user.userName),
                                             CorvelGUIToolkit::ConvertToUnicode(user.password), user.loginMode,
                                             QString(), 0);
    if (!started) {
        // A log-in that fails to start leaves no result connection behind.
        QObject::disconnect(m_loginResult);
        ReLoginFailed(tr("Logins failed."));
        return;
    }
    // Set only once the log-in has started; OnLoginResult clears it.
    m_bAwaitingLogin = true;
}

void CMainWindowManager::OnLoginResult(int module, int code)
{
    // Disconnected first, so only this result is handled.
    QObject::disconnect(m_loginResult);
    m_bAwaitingLogin = false;
    if (code == 0) {
        CSPMManager::Instance().ReloadSPM();
        CLoggedUserManager& logged = CLoggedUserManager::Instance();
        LoggedUserStruct record;
        if (logged.GetCurrentLoggedUser(record))
            logged.AddLoggedUser(record);
        RunLoadNewUserData();
        // The finish signal follows only a load that completed; a failed download the operator did
        // not retry leaves the flag false.
        if (m_bUserDataLoaded)
            emit SignalUpdateClientFinish();
        return;
    }
    m_services.Run(&LoginServices::closeSplash);
    // A non-zero code opens the switch dialog primed with that module and code.
    RunSwitchUser(module, code);
}

} // namespace ParkingLot
