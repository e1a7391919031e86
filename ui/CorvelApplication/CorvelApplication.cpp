#include "ui/CorvelApplication/CorvelApplication.h"

#include "ui/CorvelApplication/AppSetup.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/CorvelApplication/InitAfterDownloadResourceObject.h"
#include "ui/CorvelApplication/InitGuiObject.h"
#include "ui/CorvelApplication/InitLogicalObject.h"
#include "ui/CorvelApplication/ResourceDownloadObject.h"
#include "ui/CorvelApplication/SignalQuit.h"
#include "ui/CorvelApplication/SplashScreenManager.h"
#include "ui/CorvelApplication/StartUpLinks.h"
#include "ui/CorvelApplication/StartUpObject.h"
#include "controller/DBOperation/DBCheckImpl.h"
#include "controller/DBOperation/DBCheckOperation.h"
#include "controller/Public/DeviceLoginWaitManager.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowHelpDocEvent.h"
#include "controller/Public/ISystemStatusSource.h"
#include "controller/Public/SystemStatusMonitor.h"
#include "controller/Public/UserEvent.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/ParkingLot/About/AboutDialog.h"

#include <CorvelGUIToolkit/GuiHandOff.h>
#include <Datawick/DeviceLoginWaitManager.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/Wait.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <libxml/parser.h>

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QToolTip>
#include <QVariant>

#include <chrono>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ParkingLot {

namespace {

const char kCorvelApplicationLogger[] = "CorvelApplication";

// The download's records are parsed on its worker thread, whose allocator
// arena keeps their pages once the GUI thread has freed them; the GUI thread
// never reuses them. With a large site that is megabytes held for nothing.
void ReleaseFreedMemory()
{
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

// The work loops' last requests before a quit may each wait for one
// event-server exchange (3 s to connect, 5 s for the answer): the work asked
// last gets that long in all; what is still waiting then is dropped, and
// what is still running is abandoned, its call aborted; both logged.
constexpr std::chrono::milliseconds kWorkLoopDrainBound(8000);
std::chrono::milliseconds g_workLoopDrainBound = kWorkLoopDrainBound;

constexpr int kMinWidth = 1280;
constexpr int kMinHeight = 800;
constexpr int kDownloadHigh = 75;

QString StartText()
{
    return CCorvelApplication::translate("ParkingLot::CCorvelApplication", "Initializing, please wait.");
}

// Qt's headless screen is 800x600 and nobody could answer the question there.
bool OnHeadlessScreens(const QList<QRect>& screens)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    QList<QRect> qtScreens;
    for (const QScreen* screen : QGuiApplication::screens())
        qtScreens.append(screen->geometry());
    return qtScreens == screens;
}

} // namespace

CCorvelApplication::CCorvelApplication(const QString& id, int& argc, char** argv)
    : SharedTools::QtSingleApplication(id, argc, argv)
{
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    setQuitOnLastWindowClosed(false);
    xmlInitParser();
    addLibraryPath(QStringLiteral("%1/plugins").arg(QCoreApplication::applicationDirPath()));
    QFont font(QStringLiteral("Segoe UI"), 10);
    font.setStyleStrategy(QFont::PreferAntialias);
    setFont(font);
    connect(this, &QGuiApplication::lastWindowClosed, this, &CCorvelApplication::OnLastWindowClosed);
    connect(this, &QCoreApplication::aboutToQuit, this, &CCorvelApplication::OnAboutToQuit);
    Plinth::FileUtil::InitCurExeDirUtf8(CorvelGUIToolkit::GetTargetPath().toUtf8().toStdString());
    installEventFilter(this);
}

CCorvelApplication::~CCorvelApplication()
{
    // Nothing from another thread reaches this object while it goes.
    CorvelGUIToolkit::CloseGuiHandOff();
    xmlCleanupParser();
    PLINTH_LOG_INFO(kCorvelApplicationLogger, "UninitLibxml2 Success.");
    CSplashScreenManager::Instance()->CloseSplash();
    delete m_pInitGuiObject.data();
    delete m_pInitAfterDownloadObject.data();
    delete m_pStartUpObject.data();
    delete m_pInitLogicalObject.data();
}

CInitLogicalObject* CCorvelApplication::GetInitLogicalObject() const
{
    return m_pInitLogicalObject.data();
}

CStartUpObject* CCorvelApplication::GetStartUpObject() const
{
    return m_pStartUpObject.data();
}

CInitGuiObject* CCorvelApplication::GetInitGuiObject() const
{
    return m_pInitGuiObject.data();
}

CInitAfterDownloadResourceObject* CCorvelApplication::GetInitAfterDownloadObject() const
{
    return m_pInitAfterDownloadObject.data();
}

void CCorvelApplication::ShowBox(const QString& text)
{
    CorvelGUIToolkit::CWarningDlg::ShowMessageInfo(GetClientTitle(), text, nullptr);
}

bool CCorvelApplication::ResolutionFits(const QList<QRect>& screens)
{
    bool wide = false;
    bool high = false;
    for (const QRect& screen : screens) {
        wide = wide || screen.right() + 1 >= kMinWidth;
        high = high || screen.bottom() + 1 >= kMinHeight;
    }
    return wide && high;
}

void CCorvelApplication::SetWorkLoopDrainBound(std::chrono::milliseconds bound)
{
    g_workLoopDrainBound = bound.count() > 0 ? bound : kWorkLoopDrainBound;
}

void CCorvelApplication::LetGoOfPeers()
{
    // Refused while the SDK is not initialised: nothing can wait on it then.
    (void)VNS_AbortAll();
    rpc_protobuf::HttpBeginQuit();
}

bool CCorvelApplication::Init()
{
    // A start after a quit in the same process (tests) waits for the
    // central server as usual again.
    rpc_protobuf::HttpEndQuit();
    InitConfig();
    LoadSkin();
    LoadStyle();
    LoadLanguage();
    CAppSetup::InitLanguage();

    // The About dialog's version line, read without building the dialog.
    PLINTH_LOG_INFO(kCorvelApplicationLogger, "Control Client version is %s", CAboutDialog::ClientVersionText().toUtf8().constData());

    if (!CClientConfigManager::Instance()->IsRunMoreClient() && isRunning()) {
        ShowBox(tr("Client is already running."));
        return false;
    }
    if (!CheckResolution())
        return false;

    StartMessageLoops();
    if (!InitDatabase())
        return false;
    if (!InitLogical())
        return false;
    InitUiPreLogin();

    CSplashScreenManager* splash = CSplashScreenManager::Instance();
    // A SIGTERM or SIGINT during start-up ends it at the next step: the rest
    // (plug-ins, pages) would only be built to be torn down, and on a busy
    // machine that outlasts the time a service manager grants.
    const auto signalled = [splash] {
        if (!CSignalQuit::WasRequested())
            return false;
        PLINTH_LOG_INFO(kCorvelApplicationLogger, "Start-up ended by a signal.");
        splash->CloseSplash();
        QGuiApplication::restoreOverrideCursor();
        return true;
    };
    for (;;) {
        if (signalled())
            return false;
        if (!ShowLogin()) {
            PLINTH_LOG_INFO(kCorvelApplicationLogger, "ShowLogin Failed.");
            return false;
        }
        tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
        const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
        splash->ShowSplash(StartText());
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        const int start = splash->ShowSplashWithRandomProgress(1, 10, StartText());
        if (!spm)
            break;
        if (!DownloadResource(start + 1, kDownloadHigh)) {
            CSPMManager::Instance().Logout(spm->GetID());
            CMainWindowManager::Instance()->ClearAllData();
            splash->CloseSplash();
            QGuiApplication::restoreOverrideCursor();
            ShowBox(tr("Resource download failed."));
            if (config) {
                config->SetEnableAutoLogin(false);
                config->Save();
            }
            continue;
        }
        // The event server's answer is not waited for here.
        const StartUpLinks& links = GetStartUpLinks();
        if (links.openAlarmLinks)
            links.openAlarmLinks(static_cast<int>(spm->GetID()));
        break;
    }

    if (signalled())
        return false;
    (void)InitAfterDownloadResource();
    if (signalled())
        return false;
    InitPlugins(50, 90);
    if (signalled())
        return false;
    splash->ShowProgress(80, StartText());
    InitGui();
    splash->ShowProgress(100, StartText());
    CorvelGUIToolkit::qWait(20);
    splash->CloseSplash();
    QGuiApplication::restoreOverrideCursor();
    return !signalled();
}

void CCorvelApplication::UnInit()
{
    LetGoOfPeers();
    UnInitGui();
    UnInitPlugins();
    // The status download (with the keep-alive and its re-log-in) and the
    // client alarm listener stop before the logical layer empties the
    // managers they answer into.
    UnInitAfterDownloadResource();
    DrainWorkLoops();
    if (m_pInitLogicalObject) {
        UnInitLogical();
        PLINTH_LOG_INFO(kCorvelApplicationLogger, "UnititLogical Success.");
    }
    StopMessageLoops();
}

bool CCorvelApplication::InitUiPreLogin()
{
    if (!CSystemStatusMonitor::Instance()) {
        CSystemStatusMonitor::CreateInstance(m_pInitLogicalObject.data());
    }
    PLINTH_LOG_INFO(kCorvelApplicationLogger, "CSystemStatusMonitor Create Instance.");
    if (!CPublicClientController::Instance()) {
        CPublicClientController::CreateInstance(this);
        CPublicClientController::Instance()->Init();
    }
    return true;
}

void CCorvelApplication::InitConfig()
{
    CAppSetup::InitConfig();
}

void CCorvelApplication::LoadSkin()
{
    (void)CAppSetup::LoadSkin();
}

void CCorvelApplication::LoadStyle()
{
    CAppSetup::LoadStyle();
}

void CCorvelApplication::LoadLanguage()
{
    (void)CAppSetup::LoadLanguage();
}

bool CCorvelApplication::CheckResolution()
{
    QList<QRect> screens;
    for (const CorvelGUIToolkit::ScreenInfo& screen : CorvelGUIToolkit::CScreenProvider::Screens())
        screens.append(screen.geometry);
    if (ResolutionFits(screens))
        return true;
    if (OnHeadlessScreens(screens)) {
        PLINTH_LOG_INFO(kCorvelApplicationLogger,
                        "Display resolution less than 1280*800 on the headless platform; starting anyway.");
        return true;
    }
    const QString question = tr("Display resolution less than %1,are you sure to start the program?")
                                 .arg(QStringLiteral("1280*800"));
    return CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(GetClientTitle(), question, nullptr) != 0;
}

void CCorvelApplication::StartMessageLoops()
{
    Plinth::CMessageLoopForCleanup::Instance().Start();
    Plinth::CMessageLoopForNetSDK::Instance().Start();
    Plinth::CMessageLoopForNotify::Instance().Start();
    Plinth::StartWorkLoops();
}

void CCorvelApplication::DrainWorkLoops()
{
    // What the pages and plug-ins asked before the quit (a module's closing,
    // an acknowledgement, a recording's finishing) is done while the link
    // and multimedia libraries still stand; its results are taken here
    // while the managers they answer into are there.
    // At the bound the quit lets go of the event servers as it let go of
    // the devices and the central server: the exchanges the loops still
    // wait in end at once.
    const auto abortLinks = [] { Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().AbortAll(); };
    if (!Plinth::DrainWorkLoops(g_workLoopDrainBound, abortLinks))
        PLINTH_LOG_WARN(kCorvelApplicationLogger, "Work asked before the quit was not all done.");
    CorvelGUIToolkit::RunGuiHandOffs();
}

void CCorvelApplication::StopMessageLoops()
{
    // The work loops were drained and stopped before the logical layer went.
    Plinth::CMessageLoopForCleanup::Instance().Stop();
    Plinth::CMessageLoopForNetSDK::Instance().Stop();
    Plinth::CMessageLoopForNotify::Instance().Stop();
}

bool CCorvelApplication::InitDatabase()
{
    CDBCheckOperation check(new CDBCheckImpl);
    if (check.Execute() != 0) {
        PLINTH_LOG_INFO(kCorvelApplicationLogger, "InitDatabase Failed.");
        ShowBox(tr("Initialize the database failed."));
        return false;
    }
    return true;
}

bool CCorvelApplication::InitLogical()
{
    if (!m_pInitLogicalObject)
        m_pInitLogicalObject = new CInitLogicalObject(this);
    if (!m_pInitLogicalObject->InitLogical()) {
        PLINTH_LOG_INFO(kCorvelApplicationLogger, "InitLogical Failed.");
        ShowBox(tr("Initialize the logical failed."));
        return false;
    }
    return true;
}

void CCorvelApplication::UnInitLogical()
{
    if (m_pInitLogicalObject)
        m_pInitLogicalObject->UnInitLogical();
}

bool CCorvelApplication::ShowLogin()
{
    if (!m_pStartUpObject)
        m_pStartUpObject = new CStartUpObject(this);
    return m_pStartUpObject->ShowLogin();
}

bool CCorvelApplication::DownloadResource(int low, int high)
{
    bool done = false;
    {
        CResourceDownloadObject download(low, high);
        connect(&download, &CResourceDownloadObject::SignalDownloadProgress, this,
                &CCorvelApplication::OnDownloadProgress);
        done = download.DownloadResource();
    }
    ReleaseFreedMemory();
    return done;
}

bool CCorvelApplication::InitAfterDownloadResource()
{
    if (!m_pInitAfterDownloadObject)
        m_pInitAfterDownloadObject = new CInitAfterDownloadResourceObject(this);
    return m_pInitAfterDownloadObject->Init();
}

void CCorvelApplication::UnInitAfterDownloadResource()
{
    if (m_pInitAfterDownloadObject)
        m_pInitAfterDownloadObject->UnInit();
}

void CCorvelApplication::InitPlugins(int low, int high)
{
    if (m_pInitLogicalObject)
        m_pInitLogicalObject->InitPlugins(low, high);
}

void CCorvelApplication::UnInitPlugins()
{
    if (m_pInitLogicalObject)
        m_pInitLogicalObject->UnInitPlugins();
}

void CCorvelApplication::InitGui()
{
    if (!m_pInitGuiObject)
        m_pInitGuiObject = new CInitGuiObject(this);
    m_pInitGuiObject->Init();
}

void CCorvelApplication::UnInitGui()
{
    if (m_pInitGuiObject)
        m_pInitGuiObject->UnInit();
}

void CCorvelApplication::GiveUpWaits()
{
    Datawick::CDeviceLoginWaitManager::AbandonWaits();
    CDeviceLoginWaitManager::AbandonWaits();
    LetGoOfPeers();
}

void CCorvelApplication::QuitWithoutWaiting()
{
    GiveUpWaits();
    QCoreApplication::quit();
}

void CCorvelApplication::OnLastWindowClosed() {}

void CCorvelApplication::OnAboutToQuit()
{
    // The peers may be let go already (a signal): the GUI work still
    // pending (pictures to decode and show) is not run for a closing window.
    CSplashScreenManager::Instance()->ShowClosingSplash(tr("Closing Parking Lot..."));
    UnInit();
    CSplashScreenManager::Instance()->CloseSplash();
}

void CCorvelApplication::OnDownloadProgress(int percent)
{
    CSplashScreenManager::Instance()->ShowProgress(percent, StartText());
}

bool CCorvelApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ApplicationFontChange)
        return true;
    if (event->type() == QEvent::ToolTip && receiver && receiver->property("toolTip").isNull() &&
        !receiver->inherits("QLineEdit")) {
        const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
        const QVariant text = receiver->property("text");
        if (!text.isNull()) {
            QToolTip::showText(at, text.toString());
            return true;
        }
        const QVariant current = receiver->property("currentText");
        if (!current.isNull()) {
            QToolTip::showText(at, current.toString());
            return true;
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        PLINTH_LOG_ERROR(kCorvelApplicationLogger, "Exception while delivering event %d: %s",
                         static_cast<int>(event->type()), e.what());
    } catch (...) {
        PLINTH_LOG_ERROR(kCorvelApplicationLogger, "Unknown exception while delivering event %d",
                         static_cast<int>(event->type()));
    }
    return false;
}

bool CCorvelApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key press travels up the parents; only its first receiver counts.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() && watched == first)
            CPublicClientController::PostEvent(new CUserEvent<CShowHelpDocEvent>(nullptr));
    }
    return SharedTools::QtSingleApplication::eventFilter(watched, event);
}

} // namespace ParkingLot
