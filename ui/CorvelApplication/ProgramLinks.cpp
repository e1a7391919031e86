/*
 * Fills the function hooks through which start-up, the main window's log-in flows, the switch-user
 * dialog, the parking-lot pages, the view store, the title bar and the UI data library's client
 * services reach concrete singletons. LinkProgram runs LinkStartUp, LinkMainWindow and
 * LinkClientServices in that order. The alarm helpers queue the opening and the listener
 * registrations on the event-server comm manager. The destroy helpers first drop queued steps and
 * then remove a listener at once. CDownloadRun turns the downloader's observer notices into
 * DownloadNotice callbacks.
 */
#include "ui/CorvelApplication/ProgramLinks.h"

#include "ui/CorvelApplication/ResourceDownloadObject.h"
#include "ui/CorvelApplication/ResourceDownloadRun.h"
#include "ui/CorvelApplication/SplashScreenManager.h"
#include "ui/CorvelApplication/StartUpLinks.h"
#include "controller/Plugin/PluginManager.h"
#include "controller/Public/ClientAlarmListener.h"
#include "controller/Public/ConsoleClientServices.h"
#include "logical/Common/InterfaceSet.h"
#include "controller/Service/DownloadResource/DownloadResource.h"
#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "ui/CorvelPlayWindow/PassageClipDownloader.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/Title/WindowTitle.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"
#include "ui/ParkingLot/SystemSetting/SystemFrameWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleMonitoringWidget.h"
#include "ui/UserManage/LockDialog.h"
#include "ui/UserManage/LockWnd.h"
#include "ui/UserManage/QuillonSwitchWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelPlayWindow/controller/LiveView/RecordFileFinisher.h>
#include <Mediafen/engine/CameraSource.h>
#include <Plinth/Log.h>

#include <memory>

namespace ParkingLot {

namespace {

// One run of the site's resource download over the downloader.
class CDownloadRun : public IResourceDownloadRun, public CDownloadResourceObserver {
public:
    // m_notify is initialised before the body registers the observer, so no notice ever finds the
    // callback empty.
    explicit CDownloadRun(std::function<void(const DownloadNotice&)> notify) : m_notify(std::move(notify))
    {
        m_download.AddObserver(this);
    }
    // The wait runs before any member is destroyed, so no callback can reach a half-destroyed
    // object.
    ~CDownloadRun() override
    {
        // No notice reaches this object once the removal returns.
        m_download.RemoveObserverAndWait(this);
    }
    bool Start() override { return m_download.Start(); }
    void Stop() override { m_download.Stop(); }
    // Runs on the downloader's side. nState becomes the notice's kind, and m_notify decides how
    // the notice crosses to the GUI.
    void UpdateDownloadResourceState(const Param& param) override
    {
        DownloadNotice notice;
        notice.kind = param.nState;
        notice.errorCode = param.nErrorCode;
        notice.position = param.nCurrent;
        notice.count = param.nTotal;
        m_notify(notice);
    }

private:
    std::function<void(const DownloadNotice&)> m_notify;
    // Declared after m_notify, so it is destroyed first.
    CDownloadResource m_download;
};

// The event-server link of a central server, shared by start-up, the log-in
// flows and the switch-user dialog. The alarm module opens and closes off the
// GUI thread, each step in the order asked; its listeners are registered
// once the opening asked before them is done, and not at all when a close
// came between (nothing registers for a module closed meanwhile).
const char kAlarmLinksLogger[] = "CorvelApplication";

void InitAlarmComm(int cmsId)
{
    // The id is passed as unsigned. The opening itself runs later, off the GUI thread.
    CEventServerCommMgr::Instance()->InitAlarmCommLater(static_cast<unsigned>(cmsId));
}
void UnitAlarmComm(int cmsId)
{
    CEventServerCommMgr::Instance()->UnitAlarmCommLater(static_cast<unsigned>(cmsId));
}
void CreateAlarmListener(int cmsId)
{
    // AfterAlarmComm queues the registration so that it runs once the opening asked before it is
    // done. A failure is only logged.
    CEventServerCommMgr::Instance()->AfterAlarmComm([cmsId] {
        if (!CAlarmListenerManager::Instance()->CreateAlarmListener(static_cast<unsigned>(cmsId)))
            PLINTH_LOG_ERROR(kAlarmLinksLogger, "Listen Alarm failed");
    });
}
void CreateConfigChangedListener(int cmsId)
{
    CEventServerCommMgr::Instance()->AfterAlarmComm([cmsId] {
        if (!CAlarmListenerManager::Instance()->CreateSPMConfigChangedListener(static_cast<unsigned>(cmsId)))
            PLINTH_LOG_ERROR(kAlarmLinksLogger, "Listen ParkingLot failed");
    });
}
void DestroyAlarmListener(int cmsId)
{
    // DropAlarmSteps discards queued steps first, so a registration still pending cannot run after
    // this removal. The removal's result is ignored.
    CEventServerCommMgr::Instance()->DropAlarmSteps();
    (void)CAlarmListenerManager::Instance()->DestroyAlarmListener(static_cast<unsigned>(cmsId));
}
void DestroyConfigChangedListener(int cmsId)
{
    CEventServerCommMgr::Instance()->DropAlarmSteps();
    (void)CAlarmListenerManager::Instance()->DestroySPMConfigChangedListener(static_cast<unsigned>(cmsId));
}

// Start-up's order: the opening, then the configuration-change listener,
// then the alarm listener.
void OpenAlarmLinks(int cmsId)
{
    // The configuration listener is queued before the alarm listener, so both run after the
    // opening and in this order.
    InitAlarmComm(cmsId);
    CreateConfigChangedListener(cmsId);
    CreateAlarmListener(cmsId);
}

void LinkStartUp()
{
    StartUpLinks& links = GetStartUpLinks();
    links.resourceDownloader = [](std::function<void(const DownloadNotice&)> notify) {
        // The caller owns the run. Destroying it removes the observer and waits.
        return std::unique_ptr<IResourceDownloadRun>(new CDownloadRun(std::move(notify)));
    };
    // The boolean returned here is what CInitLogicalObject keeps to decide whether to remove the
    // observer later.
    links.addPluginObserver = [](tessel::CPluginManagerObserver* observer) {
        return tessel::CPluginManager::Instance().AddObserver(observer);
    };
    links.removePluginObserver = [](tessel::CPluginManagerObserver* observer) {
        // The removal waits, so the observer may be destroyed right after this returns.
        tessel::CPluginManager::Instance().RemoveObserverAndWait(observer);
    };
    links.pluginInit = [] { return tessel::CPluginManager::Instance().Init(); };
    links.pluginUninit = [] { return tessel::CPluginManager::Instance().Uninit(); };
    links.registerClientAlarmListener = [] { CClientAlarmListener::Instance().StartListen(); };
    links.unregisterClientAlarmListener = [] { CClientAlarmListener::Instance().StopListen(); };
    links.statusDownloadInit = [] { return CDownloadStatusManager::Instance().Init(); };
    links.statusDownloadUninit = [] { return CDownloadStatusManager::Instance().Uninit(); };
    links.openAlarmLinks = OpenAlarmLinks;
}

// The event-server link of a central server as the log-in flows and the
// switch-user dialog take it down and bring it back.
void LinkAlarmLinks(LoginServices& services)
{
    services.initAlarmComm = InitAlarmComm;
    services.unitAlarmComm = UnitAlarmComm;
    services.createAlarmListener = CreateAlarmListener;
    services.createConfigChangedListener = CreateConfigChangedListener;
    services.destroyAlarmListener = DestroyAlarmListener;
    services.destroyConfigChangedListener = DestroyConfigChangedListener;

    // The switch-user dialog receives copies of the same function objects, plus a clear step.
    SwitchAlarmLinks links;
    links.destroyAlarmListener = services.destroyAlarmListener;
    links.destroyConfigChangedListener = services.destroyConfigChangedListener;
    links.unitAlarmComm = services.unitAlarmComm;
    // Ignores the id and clears all alarms of the park event-server manager.
    links.clearAlarms = [](int) { CParkEventServerCommMgr::Instance().ClearAlarms(); };
    links.initAlarmComm = services.initAlarmComm;
    links.createAlarmListener = services.createAlarmListener;
    links.createConfigChangedListener = services.createConfigChangedListener;
    CQuillonSwitchWidget::SetAlarmLinks(std::move(links));
}

void LinkMainWindow()
{
    // The services are stored by reference in the main-window manager's own set, so later calls of
    // the hooks use these lambdas.
    LoginServices& services = CMainWindowManager::Instance()->GetLoginServices();
    services.showSplash = [](const QString& text, QWidget* parent) {
        CSplashScreenManager::Instance()->ShowSplash(text, parent);
    };
    services.closeSplash = [] { CSplashScreenManager::Instance()->CloseSplash(); };
    // Each call builds a fresh download object with range 0..100. It blocks while still processing
    // events until the download ends, returns its success, and destroys the object on return.
    services.downloadResource = [] { return CResourceDownloadObject(0, 100).DownloadResource(); };
    services.startClientAlarmListener = [] { CClientAlarmListener::Instance().StartListen(); };
    services.stopClientAlarmListener = [] { CClientAlarmListener::Instance().StopListen(); };
    services.initStatusDownload = [] { CDownloadStatusManager::Instance().Init(); };
    services.uninitStatusDownload = [] { CDownloadStatusManager::Instance().Uninit(); };
    services.startStatusTimer = [] { CDownloadStatusManager::Instance().StartTimer(); };
    services.stopStatusTimer = [] { CDownloadStatusManager::Instance().StopTimer(); };
    services.startCameraWorkStatus = [] { return CDownloadStatusManager::Instance().StartCameraWorkStatus(-1, 2); };
    LinkAlarmLinks(services);

    // Each factory call creates a new page whose parent is the given widget.
    CParkingLotWidget::SetPageFactory(CViewStoregeManager::GetSystemName(),
                                      [](QWidget* parent) -> QWidget* { return new CSystemFrameWidget(parent); });
    CParkingLotWidget::SetPageFactory(CViewStoregeManager::GetVehicleTrackingName(), [](QWidget* parent) -> QWidget* {
        return new CVehicleMonitoringWidget(parent);
    });

    // Passage exports write real clips.
    CPassageClipDownloader::Install();

    // The plug-in list is read from the host at each call, not once here.
    CViewStoregeManager::SetPluginSource([] { return tessel::CPluginManager::Instance().GetPlugins(); });
    // Each lock form runs modally on the stack, and the hook returns exec's result.
    CWindowTitle::SetLockForms([](QWidget* parent) { return CLockWnd(parent).exec(); },
                               [](QWidget* parent) { return CLockDialog(parent).exec(); });
}

// The UI data library's client services answer with the console's own, so
// the plug-ins' play windows share its rights, logs and notices.
void LinkClientServices()
{
    // The services reach the cms and encoder managers through CInterfaceSet at each call, not
    // through pointers captured now.
    CConsoleClientServices::Links links;
    links.cmsManager = [] { return CInterfaceSet::Instance().GetCmsManager(); };
    links.encDeviceManager = [] { return CInterfaceSet::Instance().GetEncDeviceManager(); };
    // Lives to the end of the process: plug-ins may ask until they unload.
    static CConsoleClientServices* services = new CConsoleClientServices(std::move(links));
    Datawick::CClientServiceProvider::Install(services);
}

} // namespace

void LinkProgram()
{
    // The start-up links are filled before the main window's services.
    LinkStartUp();
    LinkMainWindow();
    LinkClientServices();
}

void FinishLeftRecordings()
{
    // The folder live recordings are written to (see the preview's recorder).
    CorvelPlayWindow::CRecordFileFinisher::FinishLeftRecordings(
        Mediafen::engine::VideoFolder(CInterfaceSet::Instance().GetSystemManager()));
}

void LinkMainWindowTitles(QWidget* mainWindow)
{
    // A null window connects nothing.
    if (!mainWindow)
        return;
    CUiSPMLoginManager* relay = CUiSPMLoginManager::Instance();
    // Only title bars existing at this call are connected. Because each lambda's context object is
    // its title, the connection ends when that title is destroyed.
    for (CWindowTitle* title : mainWindow->findChildren<CWindowTitle*>())
        QObject::connect(relay, &CUiSPMLoginManager::SignalSPMLoginManagerState, title,
                         [title](const tessel::ICmsManagerObserver::Param& param) {
                             title->OnUpdateUserLoginState(param.type);
                         });
}

} // namespace ParkingLot
