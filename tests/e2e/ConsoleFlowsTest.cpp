// The console's main window against the simulated central server: log-in,
// the permitted module tabs, lock, user switch, configuration change with
// re-log-in, forced log-out and quitting; the System page's log search.
#include "LoginSite.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogWorkThread.h"
#include "logical/ParkingLot/Ramp/RampFactory.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/User/UserManager.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchObject.h"
#include "logical/SPM/SPM.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/GuiLifecycle.h"
#include "ui/MainWindow/MainWindow.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/Title/WindowTitle.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "logical/log/AlarmSearchObject.h"
#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"
#include "ui/ParkingLot/LogSearch/LogSearchSystemResultModel.h"
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"
#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"
#include "ui/ParkingLot/SystemSetting/SystemFrameWidget.h"
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"
#include "ui/ParkingLot/ParkingLotBar/LCDNumber.h"
#include "ui/ParkingLot/ParkingLotBar/LCDNumberFrame.h"
#include "ui/ParkingLot/ParkingLotBar/ParkingLotBarWidget.h"
#include "ui/CorvelPlayWindow/PlayControllBar.h"
#include "ui/CorvelPlayWindow/PlaybackWnd.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/PictureBrowse.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/Vehicle.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleMonitoringWidget.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/UserManage/LockDialog.h"
#include "ui/UserManage/LockWnd.h"
#include "ui/UserManage/QuillonSwitchWidget.h"
#include "ui/UserManage/SPMInfoWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"
#include "ui/UserManage/UpdateInfoWarnWnd.h"
#include "ui/UserManage/BasicLoginWidget.h"

#include "ui/UserManage/ImproveComboBox.h"

#include "DownloadTestSupport.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>
#include <sitesim/site/DemoPassages.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>
#include <sitesim/pictures/PictureMaker.h>

#include <CorvelGUIToolkit/CommandButton.h>
#include <CorvelGUIToolkit/Label.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/PlayLocalFile.h>
#include <Rewindle/Rewindle.h>
#include <CorvelGUIToolkit/IConButton.h>
#include <CorvelGUIToolkit/TabWidget.h>
#include <CorvelGUIToolkit/LineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/PseudoTerminal.h>
#include <Glowpanel/Glowpanel.h>
#include <Portwain/Portwain.h>
#include <CorvelGUIToolkit/TabScene.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <tessel/IAbstractWidget.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace ParkingLot;
using CorvelGUIToolkit::CModalScript;

namespace {

// The main window's own parts: title bar and tab column. Each module page is
// looked at by its own widget test.
lwtest::LookOptions FrameOnly()
{
    // Object names of the module pages, left out of ExpectLooksRight's comparison.
    lwtest::LookOptions options;
    options.skip = QStringList{"pPageVehicleMonitoringWidget", "pPagePLSearchWidget", "pAlarmWidget",
                               "pStatusDetectonWidget", "pSystemSetting", "pLPRWidget"};
    return options;
}

class ConsoleFlowsTest : public lwtest::LoginSiteTest {
protected:
    void SetUp() override
    {
        // The skin is loaded before the base fixture sets up. ASSERT_TRUE leaves SetUp at once if
        // loading fails.
        ASSERT_TRUE(lwtest::LoadSkin());
        LoginSiteTest::SetUp();
        CInterfaceSet::Instance().Init();
        CPublicClientController::CreateInstance(nullptr)->Init();
        // Called only to create the log-in manager before any test connects to its signals.
        CUiSPMLoginManager::Instance();
        // The window's download step becomes a lambda that sets the user list from the simulated
        // server's site users, then fetches and applies the current user's rights. It returns
        // false at the first step that fails.
        LoginServices& services = CMainWindowManager::Instance()->GetLoginServices();
        // The site's users, as the resource download would bring them.
        services.downloadResource = [] {
            std::vector<tessel::UserStruct> users;
            for (const sitesim::SiteUser& siteUser : s_server->Site().Index()->Site().users) {
                tessel::UserStruct user;
                user.id = siteUser.id;
                user.name = siteUser.name;
                users.push_back(user);
            }
            // And the user's rights, which the download fetches too.
            UserInfoStruct current;
            // SetUserList must succeed and a current user must exist before the rights can be
            // requested for that user.
            if (!CUserManager::Instance().SetUserList(users) || !CUserManager::Instance().GetCurrentUser(current))
                return false;
            QUILLON_VUZI_INTERFACE::GetUserPermissionReq request;
            request.set_user_id(current.userId);
            rpc_protobuf::SPMDataList<rpc_protobuf::SPMPermission> rights(nullptr);
            // A non-zero answer or an empty permission list fails the download. Only the first
            // permission set is applied, under the current server's id.
            if (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetUserPermission(request, rights) != 0 ||
                rights.m_vecData.empty())
                return false;
            return CUserManager::Instance().SetUserPermission(
                static_cast<unsigned>(CSPMManager::Instance().GetCurrentSPMId()), rights.m_vecData.front());
        };
        // The title bar's lock runs the real lock window and lock dialog through exec. TearDown
        // clears both.
        CWindowTitle::SetLockForms([](QWidget* parent) { return CLockWnd(parent).exec(); },
                                   [](QWidget* parent) { return CLockDialog(parent).exec(); });
    }

    void TearDown() override
    {
        // Undone in reverse order of SetUp, with the base fixture last.
        CWindowTitle::SetLockForms(nullptr, nullptr);
        CPublicClientController::DeleteInstance();
        CInterfaceSet::Instance().Uninit();
        CMainWindowManager::Instance()->GetLoginServices().downloadResource = nullptr;
        CUserManager::Instance().SetUserList({});
        LoginSiteTest::TearDown();
    }

    // The key of every tab in the scene, in tab order. Tests compare these lists to see which
    // modules the user may open.
    static QStringList TabKeys(CParkingLotWidget* host)
    {
        QStringList keys;
        CorvelGUIToolkit::CTabScene* scene = host->GetTabWidget()->GetTabScene();
        for (int i = 0; i < scene->AllTabCount(); ++i)
            keys << scene->TabData(i).toString();
        return keys;
    }

    // The first card whose ten seconds around the passage were recorded
    // (recordings have gaps): double-clicked, its dialog's Playback tab
    // plays, and its export writes the clip.
    static void PlayAndExportFromACard(CVehicleBrowse* browse, sitesim::CWholeSite& site)
    {
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        CVehicle* card = nullptr;
        for (CVehicle* each : browse->GetCards()) {
            const DetailVehicleInfoStruct& info = each->GetVehicleInfo();
            // Cards without a camera, or whose ten-second window around the passage is not wholly
            // in the past, are skipped.
            if (info.nCameraId < 0 || info.tmPassTime + 5 > now)
                continue;
            // A card qualifies only when a single recorded file covers the whole window, from five
            // seconds before the passage to five seconds after it.
            for (const sitesim::RecordSegment& file :
                 sitesim::CRecorderIndex::Files(info.nCameraId, info.tmPassTime - 5, info.tmPassTime + 5, now))
                if (file.begin <= info.tmPassTime - 5 && file.end >= info.tmPassTime + 5)
                    card = each;
            // The first qualifying card wins.
            if (card)
                break;
        }
        ASSERT_NE(nullptr, card) << "a card with a recorded passage";
        const std::int64_t passTime = card->GetVehicleInfo().tmPassTime;
        // Format and request log are reset just before playback, so the final request check sees
        // only this card's traffic.
        site.Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});
        site.Media()->ClearRequests();
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString clip = folder.filePath(QStringLiteral("card.mp4"));
        QStringList notices;
        // sink is declared after notices, so it is destroyed first and the connection ends before
        // the list it appends to.
        QObject sink;
        QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom, &sink,
                         [&notices](const QString& text, QWidget*, bool) { notices << text; });
        bool played = false;
        bool exported = false;
        // The detail dialog's handler. The zero-delay timer fires once the dialog's own event loop
        // runs; it drives playback and export from inside that loop and then rejects the dialog.
        CModalScript::PushHandler([&](QDialog* dialog) {
            QTimer::singleShot(0, dialog, [&, dialog] {
                auto* detail = dialog->findChild<CDetailVehicleInfoWidget*>();
                CVehiclePass* pass = detail ? detail->GetVehiclePass() : nullptr;
                if (pass) {
                    // Index 1 is the Playback tab. Playback counts as started once export is
                    // enabled and the slider has moved past its minimum.
                    pass->GetTabWidget()->setCurrentIndex(1);
                    CPlaybackWnd* wnd = pass->GetPlaybackWnd();
                    CPlayControllBar* bar = wnd->GetControlBar();
                    played = lwtest::WaitUntil([&] {
                        return bar->IsExportBtnEnabled() && bar->GetSliderPosition() > bar->GetSliderMinimum();
                    }, std::chrono::seconds(20));
                    // The slider's minimum is where the played span begins.
                    EXPECT_EQ(passTime - 5, bar->GetSliderMinimum()) << "from five seconds before the passage";
                    lwtest::SaveScreenshot(dialog, QStringLiteral("console_vehicle_tracking_detail_playback"));
                    // "Save as" answered with the clip's path; the wait runs until the download ends it.
                    CModalScript::PushHandler([&clip](QDialog* files) {
                        auto* chooser = qobject_cast<QFileDialog*>(files);
                        if (!chooser)
                            return int(QDialog::Rejected);
                        chooser->selectFile(clip);
                        files->accept();
                        return files->result();
                    });
                    // Handlers for the save-as dialog and the waiting box are in place before the
                    // click that opens them.
                    PushWaitingBox();
                    // The click returns only after the waiting box closes, so the export's outcome
                    // can be read right after it.
                    bar->findChild<QPushButton*>(QStringLiteral("m_pExPortBtn"))->click();
                    exported = !wnd->IsExporting() && QFile::exists(clip);
                }
                dialog->reject();
            });
            QTimer::singleShot(60000, dialog, [dialog] { dialog->reject(); }); // never hang on a failure
            // The qualified call runs QDialog's own exec, not an override. It returns when either
            // timer rejects the dialog.
            return dialog->QDialog::exec();
        });
        QLabel* picture = card->findChild<CorvelGUIToolkit::CLabel*>();
        ASSERT_NE(nullptr, picture);
        // The double-click returns only after the handler has run and rejected the dialog, so
        // played and exported are already set.
        QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
        // The information manager's notices are printed with any failure, to show what the console
        // reported.
        EXPECT_TRUE(played) << notices.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(exported) << notices.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(notices.contains(QStringLiteral("Export successful."))) << notices.join(QLatin1Char('|')).toStdString();
        Mediafen::CPlayLocalFile file;
        // The saved clip is opened with the local-file player. It must begin five seconds before
        // the passage and end no earlier than four seconds after it, one second short of the
        // requested window.
        ASSERT_TRUE(file.StartPlayLocalFile(clip.toStdString(), nullptr));
        EXPECT_EQ(passTime - 5, file.GetBegTime());
        EXPECT_GE(file.GetEndTime(), passTime + 4);
        file.StopPlay();
        bool fromRecorder = false;
        // A successful download request for the card's camera shows the clip was fetched from that
        // camera's recorder.
        for (const sitesim::MediaRequest& request : site.Media()->Requests())
            fromRecorder = fromRecorder || (request.what == "download" && request.outcome == "ok" &&
                                            request.cameraId == card->GetVehicleInfo().nCameraId);
        EXPECT_TRUE(fromRecorder);
    }

    // The main window's car-park pages.
    static CParkingLotWidget* ParkingLotHost()
    {
        // qobject_cast yields null when the stored view's widget is not a CParkingLotWidget, and
        // callers check for that.
        return qobject_cast<CParkingLotWidget*>(
            CViewStoregeManager::Instance()->GetView(QStringLiteral("Parking Lot"), QString())->GetWidget());
    }

    // The page of the tab `key`, made the current tab first.
    template <class Page>
    static Page* OpenPage(CParkingLotWidget* host, const QString& key)
    {
        // The tab is made current before its widget is fetched. The cast returns null when the
        // key's page is of another type.
        host->GetTabWidget()->SetCurrentIndex(host->GetTabWidget()->IndexByKey(key));
        return qobject_cast<Page*>(host->GetTabWidget()->WidgetByKey(key));
    }

    // A waiting box runs as it would; closed after 20 s should the work never end.
    static void PushWaitingBox()
    {
        CModalScript::PushHandler([](QDialog* wait) {
            // The dialog is the timer's context, so if the box is destroyed earlier the timer does
            // nothing.
            QTimer::singleShot(20000, wait, [wait] { wait->done(QDialog::Rejected); });
            return wait->QDialog::exec();
        });
    }

    // The administrator logs in on the central server at that port.
    static ::testing::AssertionResult LogIn(const char* name, std::uint16_t port)
    {
        // Adds the server entry, then starts the administrator's log-in in mode 2. The outcome
        // arrives later as a signal.
        auto spm = CSPMManager::Instance().AddSPM(name, "127.0.0.1", port);
        QSignalSpy results(CUiSPMLoginManager::Instance(), &CUiSPMLoginManager::SignalLoginResult);
        if (!spm || !CUiSPMLoginManager::Instance()->Login(spm->GetID(), QStringLiteral("admin"),
                                                           QStringLiteral("Admin12345"), 2, QString()))
            return ::testing::AssertionFailure() << "the log-in did not start";
        // The first SignalLoginResult carries the outcome as its second argument, and anything
        // other than 0 fails.
        if (!Await([&] { return !results.isEmpty(); }))
            return ::testing::AssertionFailure() << "no log-in result";
        if (const int result = results[0].at(1).toInt(); result != 0)
            return ::testing::AssertionFailure() << "log-in result " << result;
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult LogInAdmin() { return LogIn("site", Port()); }

    static ::testing::AssertionResult LogInDemo(sitesim::CWholeSite& site)
    {
        // The demo site's central server listens on its own port, narrowed to 16 bits for AddSPM.
        return LogIn("demo", static_cast<std::uint16_t>(site.Central().Port()));
    }

    // The administrator on the test site, its resources downloaded and the
    // main window open: `body` gets the window and its car-park pages; the
    // window's services stop again after it.
    template <class Body>
    static void InAdminConsole(Body body)
    {
        // This download is the SetUp lambda, which loads the users and the logged-in
        // administrator's rights.
        ASSERT_TRUE(LogInAdmin());
        ASSERT_TRUE(CMainWindowManager::Instance()->GetLoginServices().downloadResource());
        // An invalid QSize leaves the window at its own size.
        InConsole(QSize(), body);
    }

    // The main window (of that size, if valid) open with its services:
    // `body` gets the window and its car-park pages; the services stop
    // again after it.
    template <class Body>
    static void InConsole(const QSize& size, Body body)
    {
        // The window lives in an inner scope so it is destroyed before the services stop. body
        // runs only when the car-park host exists.
        StartMainWindowServices();
        {
            CMainWindow window;
            if (size.isValid())
                window.resize(size);
            window.show();
            CParkingLotWidget* host = ParkingLotHost();
            EXPECT_NE(nullptr, host);
            if (host)
                body(window, host);
        }
        StopMainWindowServices();
    }

    // The resources of the site logged in to, downloaded as start-up does.
    static ::testing::AssertionResult DownloadSite()
    {
        // RunDownload performs the start-up download and returns its notices. The download counts
        // as done only when the notices are not empty and end in '0', and a failure message shows
        // them all.
        lwtest::CNoticeRecorder download;
        bool started = false;
        const std::string notices = lwtest::RunDownload(download, started);
        if (notices.empty() || notices.back() != '0')
            return ::testing::AssertionFailure() << "download notices: " << notices;
        return ::testing::AssertionSuccess();
    }

    // The log searches' worker and their log manager, as the logical layer
    // starts them; stopped again at the end of the scope.
    struct LogSearches {
        // Started in this order. The destructor stops the worker before it uninitialises the
        // manager.
        LogSearches()
        {
            CLogWorkThread::Instance().Start();
            CLogManager::Instance().Init();
        }
        ~LogSearches()
        {
            CLogWorkThread::Instance().Stop();
            CLogManager::Instance().Uninit();
        }
        // Copying would stop the worker and uninitialise the manager twice.
        LogSearches(const LogSearches&) = delete;
        LogSearches& operator=(const LogSearches&) = delete;
    };
};

TEST_F(ConsoleFlowsTest, AnOperatorsDayAtTheConsole)
{
    const QString tracking = CViewStoregeManager::GetVehicleTrackingName();
    const QString search = CViewStoregeManager::GetVehicleSearchName();
    const QString alarm = CViewStoregeManager::GetAlarmCenterName();
    const QString health = CViewStoregeManager::GetHealthName();
    const QString system = CViewStoregeManager::GetSystemName();

    // Log in as the administrator; the main window shows every module tab.
    InAdminConsole([&](CMainWindow& window, CParkingLotWidget* host) {
        // The administrator holds every module, so all five tabs appear, in this order.
        EXPECT_EQ((QStringList{tracking, search, alarm, health, system}), TabKeys(host));
        lwtest::ExpectLooksRight(&window, QStringLiteral("console_main_window_admin"), FrameOnly());

        // Lock; a wrong password keeps it locked, the right one unlocks.
        auto* title = window.findChild<CWindowTitle*>();
        ASSERT_NE(nullptr, title);
        int forms = 0;
        // Each call queues a handler for the next modal dialog. The handler counts the form, fills
        // the user name and the given password, presses unlock, and returns the dialog's result as
        // exec would.
        auto unlockWith = [&forms](const QString& password) {
            CModalScript::PushHandler([&forms, password](QDialog* dialog) {
                ++forms;
                auto* form = qobject_cast<CLockWnd*>(dialog);
                if (!form)
                    return int(QDialog::Rejected);
                form->UserNameEdit()->setText(QStringLiteral("admin"));
                form->PasswordEdit()->setText(password);
                form->OnUnLock();
                return dialog->result();
            });
        };
        // Three dialogs come in order: the lock window with the wrong password, then the lock
        // picture answered as clicked, then the lock window with the right password.
        unlockWith(QStringLiteral("wrong"));
        CModalScript::PushAnswer(QDialog::Accepted); // the lock picture, clicked
        unlockWith(QStringLiteral("Admin12345"));
        title->OnLockUser();
        // Exactly two lock windows ran, and the title is unlocked once OnLockUser returns.
        EXPECT_EQ(2, forms);
        EXPECT_FALSE(title->IsLocked());

        // Switch to the operator: fewer tabs.
        CModalScript::PushHandler([](QDialog* dialog) {
            // Fills the switch form with the simulated server and the operator's account in mode
            // 2. The log-in button is clicked once the dialog's event loop runs.
            auto* form = qobject_cast<CQuillonSwitchWidget*>(dialog);
            if (!form)
                return int(QDialog::Rejected);
            form->Form().pServerWidget->AddressBox()->setEditText(QStringLiteral("127.0.0.1"));
            form->Form().pServerWidget->PortEdit()->setText(QString::number(Port()));
            form->SetLoginMode(2);
            form->Form().pBasicLoginWidget->SetLoginInfo(QStringLiteral("operator1"), QStringLiteral("Operator1!"));
            QTimer::singleShot(20000, dialog, &QDialog::reject); // never hang on a failure
            QTimer::singleShot(0, form, [form] { form->Form().m_pBtnLogin->click(); });
            return dialog->QDialog::exec();
        });
        CMainWindowManager::Instance()->SwitchUser(0);
        // The operator lacks the Alarm Center, so its tab is gone.
        EXPECT_EQ((QStringList{tracking, search, health, system}), TabKeys(host));
        lwtest::ExpectLooksRight(&window, QStringLiteral("console_main_window_operator"), FrameOnly());

        // A configuration change: synchronising now logs out and in again.
        auto* prompt = qobject_cast<CUpdateInfoWarnWnd*>(window.GetUpdateInfoWnd());
        ASSERT_NE(nullptr, prompt);
        // Enabled so that the server's configuration change shows the prompt.
        prompt->SetEnabled(true);
        // Earlier requests are cleared so the session list below holds only the re-log-in's.
        s_server->ClearRequests();
        // The QPointer turns null when the tracking page it watches is destroyed, which shows the
        // pages were rebuilt.
        QPointer<QWidget> oldPage = host->GetTabWidget()->WidgetByKey(tracking);
        QSignalSpy finished(CMainWindowManager::Instance(), &CMainWindowManager::SignalUpdateClientFinish);
        CSPMManager::Instance().NotifyServerConfigChanged();
        ASSERT_TRUE(Await([&] { return prompt->isVisible(); }));
        prompt->GetConfirmBtn()->click();
        ASSERT_TRUE(Await([&] { return finished.count() == 1; }));
        std::vector<std::string> session;
        for (const auto& request : s_server->Requests()) {
            if (request.method == "Logout" || request.method == "LoginWithVerifyCode")
                session.push_back(request.method);
        }
        // Exactly one Logout, followed by one LoginWithVerifyCode.
        EXPECT_EQ((std::vector<std::string>{"Logout", "LoginWithVerifyCode"}), session);
        EXPECT_TRUE(oldPage.isNull());
        EXPECT_EQ((QStringList{tracking, search, health, system}), TabKeys(host));

        // Another user forces the operator out: the notice names them and
        // the window stays open, empty.
        QSignalSpy events(CInformationMgr::Instance(), &CInformationMgr::SignalShowEventInfo);
        // A config change with argument 1 on the current server plays the forced log-out. The
        // notice arrives through SignalShowEventInfo.
        CSPMManager::Instance().NotifyConfigChanged(CSPMManager::Instance().GetCurrentSPMId(), std::string(), 1);
        ASSERT_TRUE(Await([&] { return events.count() > 0; }));
        EXPECT_EQ(QStringLiteral("User is forced logout by admin."), events.back().at(0).toString());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(0, host->GetTabWidget()->GetTabCount());
        EXPECT_FALSE(CSPMManager::Instance().GetCurrentSPM()->IsLogin());

        // Quit: no keeps it running, yes writes the layout and quits.
        QFile::remove(CClientRestoreManager::FilePath());
        // Rejected answers the quit question with no: the window stays visible and writes nothing.
        CModalScript::PushAnswer(QDialog::Rejected);
        window.close();
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(QFile::exists(CClientRestoreManager::FilePath()));
        CModalScript::PushAnswer(QDialog::Accepted);
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(QFile::exists(CClientRestoreManager::FilePath()));
    });
}

// The administrator opens the Alarm Center, turns sound and pop-ups on
// and searches today's car-park alarms from the Search tab.
TEST_F(ConsoleFlowsTest, TheAlarmCenterSearchesTheCentralServersAlarmLog)
{
    const QString alarm = CViewStoregeManager::GetAlarmCenterName();
    // Kept alive for the whole test, around the console's lifetime.
    const LogSearches logSearches;
    InAdminConsole([&](CMainWindow& window, CParkingLotWidget* host) {
        auto* page = qobject_cast<CAlarmModuleWidget*>(host->GetTabWidget()->WidgetByKey(alarm));
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(QStringLiteral("pAlarmWidget"), page->objectName());
        // The tab is made current through the tab scene. The module page opens on its first tab.
        host->GetTabWidget()->GetTabScene()->SetCurrentIndex(host->GetTabWidget()->IndexByKey(alarm));
        EXPECT_EQ(0, page->GetCurrentTabIndex());

        // Each click turns its setting on, as both the alarm widget and the button texts show. The
        // pop-up text is matched exactly, including its two trailing spaces.
        page->GetAudioButton()->click();
        page->GetPopupButton()->click();
        EXPECT_TRUE(page->GetRTAlarmWidget()->IsAudioOn());
        EXPECT_TRUE(page->GetRTAlarmWidget()->IsPopupOn());
        EXPECT_EQ(QStringLiteral("Audio On"), page->GetAudioButton()->GetText());
        EXPECT_EQ(QStringLiteral("Pop-up Window Enabled  "), page->GetPopupButton()->GetText());

        page->GetTabWidget()->setCurrentIndex(1);
        CAlarmSearchWidget* search = page->GetAlarmSearchWidget();
        const auto* searching = search->findChild<CAlarmSearchObject*>();
        ASSERT_NE(nullptr, searching);
        s_server->ClearRequests();
        // The search consumes the waiting-box handler, so PendingCount is 0 once the click
        // returns.
        PushWaitingBox();
        search->findChild<QPushButton*>(QStringLiteral("m_pSearchBtn"))->click();
        EXPECT_EQ(0, CModalScript::PendingCount());
        ASSERT_TRUE(Await([searching] { return !searching->IsSearching(); }));
        // Only the alarm-log queries that carried a message are collected, and exactly one is
        // expected.
        std::vector<QUILLON_VUZI_INTERFACE::QueryParkingAlarmLogByPageReq> sent;
        for (const auto& request : s_server->Requests())
            if (request.method == "QueryParkingAlarmLogByPage" && request.message)
                sent.push_back(dynamic_cast<const QUILLON_VUZI_INTERFACE::QueryParkingAlarmLogByPageReq&>(
                    *request.message));
        ASSERT_EQ(1u, sent.size());
        // Beyond searchtype 1, the query must start at today's local midnight and list six minor
        // types.
        EXPECT_EQ(1, sent[0].searchtype());
        EXPECT_EQ(QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch(),
                  qint64(sent[0].logparam().start_time()));
        EXPECT_EQ(6, sent[0].logparam().minor_type_size());
        lwtest::SaveScreenshot(&window, QStringLiteral("console_alarm_center_search"));
    });
}

TEST_F(ConsoleFlowsTest, TheSystemPagesLogSearchFindsThisLogIn)
{
    const QString system = CViewStoregeManager::GetSystemName();
    // For this test the System tab builds the real system frame. The factory is reset at the end.
    CParkingLotWidget::SetPageFactory(system, [](QWidget* parent) -> QWidget* { return new CSystemFrameWidget(parent); });
    // The log searches' worker and the user names of the log entries, as
    // the logical layer starts them.
    const LogSearches logSearches;
    // Initialised so the log entries can show user names, and uninitialised after the console
    // closes.
    CUserManager::Instance().Init();
    InAdminConsole([&](CMainWindow&, CParkingLotWidget* host) {
        auto* page = qobject_cast<CSystemFrameWidget*>(host->GetTabWidget()->WidgetByKey(system));
        ASSERT_NE(nullptr, page);
        CLogSearchWidget* logs = page->GetLogSearchWidget();

        // The page's own search of the log-in (today's operation logs) ends
        // first; then today's system logs, every user: the server logged
        // this log-in.
        const auto* search = logs->findChild<CLogSearchObject*>();
        ASSERT_NE(nullptr, search);
        // The page runs a search of its own when it opens, and that search must end before the log
        // type changes.
        ASSERT_TRUE(Await([search] { return !search->IsSearching(); }));
        PushWaitingBox();
        // Changing the log type to index 1 starts the system-log search under the pushed waiting
        // box.
        logs->findChild<QComboBox*>(QStringLiteral("m_pCmbLogType"))->setCurrentIndex(1);
        const auto* rows = logs->findChild<CLogSearchSystemResultModel*>();
        ASSERT_NE(nullptr, rows);
        QStringList shown;
        // Each row becomes "user/operation" from columns 1 and 2, so the failure message lists
        // everything found.
        for (int row = 0; row < rows->rowCount(); ++row)
            shown << rows->index(row, 1).data().toString() + QLatin1Char('/') + rows->index(row, 2).data().toString();
        EXPECT_TRUE(shown.contains(QStringLiteral("admin/User Login"))) << shown.join(QStringLiteral(", ")).toStdString();
        lwtest::SaveScreenshot(page, QStringLiteral("console_system_log_search"));
    });
    CParkingLotWidget::SetPageFactory(system, nullptr);
    CUserManager::Instance().Uninit();
}

TEST_F(ConsoleFlowsTest, TheVehicleSearchFindsTodaysPassagesAndRecognitionsWithPicturesAndDetails)
{
    // The whole demo site, its records ending now, picture servers included.
    sitesim::SiteDescription demo = sitesim::GenerateSite();
    // Records are shifted to end now, so today's searches find them.
    sitesim::MoveRecordsTo(demo, QDateTime::currentSecsSinceEpoch());
    sitesim::CWholeSite site(demo);
    std::string error;
    // On failure, site.Start reports the reason through error.
    ASSERT_TRUE(site.Start(0, error)) << error;
    ASSERT_TRUE(LogInDemo(site));
    ASSERT_TRUE(DownloadSite());
    InConsole(QSize(1600, 900), [&](CMainWindow& window, CParkingLotWidget* host) {
        const QString key = CViewStoregeManager::GetVehicleSearchName();
        auto* page = OpenPage<CPLSearchWidget>(host, key);
        ASSERT_NE(nullptr, page);
        // Lets the page start its first fetch before the first wait.
        lwtest::ProcessQtEvents(50);
        // Waits until the page is no longer fetching.
        const auto fetched = [page] {
            return Await([page] { return !page->IsFetching(); });
        };
        ASSERT_TRUE(fetched());
        auto* view = page->findChild<CMutiPageWidget*>()->GetTreeView();
        auto* panel = page->findChild<CDetailVehicleInfoWidget*>();
        // Clicks the first row at the given plate column, then waits until the detail panel's
        // picture has loaded.
        const auto openDetails = [&](int plateColumn) {
            const QModelIndex plate = view->model()->index(0, plateColumn);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(plate).center());
            return Await([panel] { return !panel->GetVehiclePass()->GetPicture().isNull(); });
        };

        // Today's passages of the demo site, each with its plate picture.
        PushWaitingBox();
        page->findChild<CPlateSearchConditionWidget*>()->findChild<QAbstractButton*>(QStringLiteral("m_pSearchBtn"))->click();
        ASSERT_TRUE(fetched());
        QAbstractItemModel* rows = view->model();
        ASSERT_GT(rows->rowCount(), 0);
        for (int row = 0; row < rows->rowCount(); ++row) {
            // Every plate of the demo site starts with "B-SM ", and each row's picture in column 1
            // is 132 by 28.
            EXPECT_TRUE(rows->index(row, 2).data().toString().startsWith(QStringLiteral("B-SM "))) << row;
            EXPECT_EQ(rows->index(row, 1).data(CorvelGUIToolkit::ItemPixmapRole).value<QPixmap>().size(),
                      QSize(132, 28));
        }
        ASSERT_TRUE(openDetails(2));
        EXPECT_TRUE(page->findChild<QFrame*>(QStringLiteral("m_frameDetailVehicelInfo"))->isVisible());
        lwtest::SaveScreenshot(&window, QStringLiteral("console_vehicle_search_parking_lot"));

        // Today's plate recognitions.
        PushWaitingBox();
        // Switches the search to plate recognitions. The model is fetched again, so rows is read
        // anew.
        page->findChild<QAbstractButton*>(QStringLiteral("m_pBtnVUZISearchUnSel"))->click();
        ASSERT_TRUE(fetched());
        rows = view->model();
        ASSERT_GT(rows->rowCount(), 0);
        EXPECT_EQ(rows->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Enter/Exit Time"));
        ASSERT_TRUE(openDetails(1));
        // The detail panel shows the plate of the row clicked.
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("m_pPlateNum"))->text(), rows->index(0, 1).data().toString());
        lwtest::SaveScreenshot(&window, QStringLiteral("console_vehicle_search_vuzi"));
    });
    lwtest::ClearDownloadedResources();
}

TEST_F(ConsoleFlowsTest, VehicleTrackingShowsTheGatewaysTodaysPassagesAndNewOnesOnTheLanes)
{
    const QString key = CViewStoregeManager::GetVehicleTrackingName();
    // For this test the tracking tab builds the real monitoring widget. Screen division 0 shows
    // both lanes, while the later switch to 1 hides the exit lane.
    CParkingLotWidget::SetPageFactory(key, [](QWidget* parent) -> QWidget* { return new CVehicleMonitoringWidget(parent); });
    CSystemManager::Instance().GetSystemConfig()->SetScreenDivision(0);
    sitesim::SiteDescription demo = sitesim::GenerateSite();
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // Records end a minute ago and passages are fitted into today, so the strip's query finds
    // them.
    sitesim::MoveRecordsTo(demo, now - 60);
    sitesim::FitPassagesToToday(demo, now - 60);
    sitesim::CWholeSite site(demo);
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    ASSERT_TRUE(LogInDemo(site));
    // The lanes' screens (every one on the demo's serial port 1) on a
    // pseudo-terminal, ready before the download builds the lanes.
    lwtest::PseudoTerminal screens;
    ASSERT_TRUE(screens.IsOpen());
    // Serial port 1 is mapped to the pseudo-terminal before the serial and LED libraries start, so
    // the lanes' screen output can be read through screens.
    lwtest::MapSerialPort(1, screens.SlavePath());
    ASSERT_EQ(SERIAL_PORT_Init(), 0);
    ASSERT_EQ(LED_Init(), LED_OK);
    // Lane factories and devices are in place before DownloadSite builds the lanes.
    InstallLaneFactories();
    ASSERT_TRUE(DownloadSite());
    const sitesim::SiteParkingLot& lot = demo.parkingLots.front();
    const sitesim::SiteGateway& gateway = lot.gateways.front();
    sitesim::CParkEventServer* pes = site.ParkEventServerOf(lot.indexCode);
    ASSERT_NE(pes, nullptr);
    // The park event servers' link, as the start-up opens it: it hands their pushes on.
    ASSERT_TRUE(CParkEventServerCommMgr::Instance().InitLib());
    // The video libraries, as the logical start-up brings them up.
    CInterfaceSet& console = CInterfaceSet::Instance();
    Mediafen::InitMediafen();
    Rewindle::InitRewindle(console.GetStorageServerManager(), nullptr, console.GetSMSManager(),
                           console.GetSystemManager(), console.GetUserManager(), console.GetCmsManager(),
                           console.GetCVRServerManager(), console.GetNVRServerManager(), nullptr);
    InConsole(QSize(1600, 900), [&](CMainWindow& window, CParkingLotWidget* host) {
        QPointer<CVehicleMonitoringWidget> page = OpenPage<CVehicleMonitoringWidget>(host, key);
        ASSERT_FALSE(page.isNull());
        auto* selector = page->GetBar()->findChild<QComboBox*>(QStringLiteral("m_pComBoxGateWay"));
        auto* spaces = page->GetBar()->findChild<CLCDNumberFrame*>(QStringLiteral("m_pFrameLCDNumber"));

        // Every gateway in the bar, the first current with its car park's spaces.
        std::size_t gateways = 0;
        for (const sitesim::SiteParkingLot& each : demo.parkingLots)
            gateways += each.gateways.size();
        ASSERT_TRUE(Await([&] { return selector->count() == static_cast<int>(gateways); }));
        EXPECT_EQ(page->GetGateWay(), gateway.id);
        EXPECT_TRUE(Await([&] {
            return spaces->GetFreeNumber()->GetValue() == lot.freeSpaces &&
                   spaces->GetTotalNumber()->GetValue() == lot.totalSpaces;
        }));

        // The strip: today's passages of the gateway, with their pictures.
        std::vector<std::string> today;
        // The strip is expected to hold the gateway's passages in site order, up to 20.
        for (const sitesim::SitePassageRecord& record : demo.passageRecords)
            if (record.gatewayId == gateway.id && today.size() < 20)
                today.push_back(record.id);
        ASSERT_FALSE(today.empty());
        const auto strip = [&page] { return page->GetBrowse()->GetVehicleInfos(); };
        ASSERT_TRUE(Await([&] { return !page->IsQueryPending() && strip().size() == static_cast<int>(today.size()); }));
        EXPECT_EQ(strip().front().strGuid, today.front());
        EXPECT_TRUE(Await([&] { return !strip().front().pixVehicle.isNull(); })) << "the picture from the storage server";

        // A card's detail dialog plays the seconds around its passage from
        // the camera's recorder and exports them as an MP4.
        PlayAndExportFromACard(page->GetBrowse(), site);

        // An entry released on arrival, then its exit with the matched entry.
        const auto passage = [&](const std::string& id, const std::string& plate, int direction, int release) {
            // Builds one record for a push. Direction 0 uses the gateway's entry passage and 1 its
            // exit passage, taken by that index, and release goes into extra_value1.
            linkmoor::wire::VehicleRecord r;
            r.set_record_id(id);
            r.set_parking_lot_id(lot.indexCode);
            r.set_lane_id(gateway.passages.at(static_cast<std::size_t>(direction)).id);
            r.set_direction(direction);
            r.set_plate_no(plate);
            r.set_parking_type(2);
            r.set_extra_value1(release);
            // An entry is dated 3700 seconds back, so the later exit has a stay of over an hour to
            // charge.
            r.set_pass_time(QDateTime::currentSecsSinceEpoch() - (direction == 0 ? 3700 : 0));
            r.set_extra_text1("Owner " + plate);
            const sitesim::PassagePictures pictures = sitesim::MakePassagePictures(id, plate);
            r.set_plate_picture(pictures.plate);
            r.set_vehicle_picture(pictures.vehicle);
            return r;
        };
        // The console request log is cleared so the barrier request checked below belongs to this
        // entry.
        pes->Console().Clear();
        const linkmoor::wire::VehicleRecord entry = passage("E2E-IN", "E2E 42", 0, 1);
        ASSERT_EQ(pes->Push(lot.indexCode, gateway.id, sitesim::MakePassagePush({entry})), 1);
        ASSERT_TRUE(Await([&] { return strip().front().strGuid == "E2E-IN"; }));
        EXPECT_EQ(page->GetEntranceLane()->GetLicensePlateData().struPlateBaseInfo.strPlateNo, "E2E 42");
        ASSERT_TRUE(Await([&] { return !pes->Console().Requests("barrier_control").empty(); }));
        // The entry was pushed with release 1, and the console asked the server to open the
        // barrier with command 1.
        EXPECT_EQ(pes->Console().Requests("barrier_control").front().command, 1) << "opened";
        // The exit push carries its matched entry along with it.
        ASSERT_EQ(pes->Push(lot.indexCode, gateway.id,
                            sitesim::MakePassagePush({passage("E2E-OUT", "E2E 42", 1, 0), entry})),
                  1);
        ASSERT_TRUE(Await([&] { return strip().front().strGuid == "E2E-OUT"; }));
        // The exit's screen names the plate (its screens share the port with the entry's).
        std::string shown;
        // Reads the shared serial output for up to five seconds, until the plate followed by a
        // space appears.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (shown.find("E2E 42 ") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            shown += screens.ReadAvailable(std::chrono::milliseconds(50));
            lwtest::ProcessQtEvents(10);
        }
        EXPECT_NE(shown.find("E2E 42 "), std::string::npos) << "the exit lane's screen";
        // Letting the exit pass sends a vehicle_update for it with a non-empty charge.
        page->GetExitLane()->findChild<QPushButton*>(QStringLiteral("m_pBtnPass"))->click();
        ASSERT_TRUE(Await([&] {
            for (const auto& update : pes->Console().Requests("vehicle_update"))
                if (update.recordId == "E2E-OUT" && !update.charge.empty())
                    return true;
            return false;
        }));
        lwtest::ProcessQtEvents(50);
        lwtest::SaveScreenshot(&window, QStringLiteral("console_vehicle_tracking_two_lanes"));

        // The demo's own traffic. A lane's screen shows each text for 10 s;
        // the demo gives a lane one passage per 12 s whatever its period, so
        // the exit screen shows each exit before the next one comes: with
        // the screen busy when the demo's first exit arrives, that exit's
        // text still comes before the second exit. The first exit comes
        // with its matched entry, whose picture loads from the address the
        // push names.
        shown.clear();
        // E2E-BUSY occupies the exit screen, so the demo's first exit arrives while the screen is
        // busy.
        ASSERT_EQ(pes->Push(lot.indexCode, gateway.id, sitesim::MakePassagePush({passage("E2E-BUSY", "E2E 43", 1, 0)})),
                  1);
        // Appends serial output to shown while processing events, until done() holds or the bound
        // runs out. It returns done() as it stands at the end.
        const auto readUntil = [&](const std::function<bool()>& done, std::chrono::seconds bound) {
            const auto until = std::chrono::steady_clock::now() + bound;
            while (!done() && std::chrono::steady_clock::now() < until) {
                shown += screens.ReadAvailable(std::chrono::milliseconds(20));
                lwtest::ProcessQtEvents(10);
            }
            return done();
        };
        // (after the text of the exit before it, which may still be on the screen)
        ASSERT_TRUE(readUntil([&] { return shown.find("E2E 43 ") != std::string::npos; }, std::chrono::seconds(15)))
            << "the screen is busy";
        // Lists the demo generator's exits at this gateway from the central server's current
        // records, reversing their stored order.
        const auto demoExits = [&site, &gateway] {
            std::vector<sitesim::SitePassageRecord> exits; // oldest first
            const auto now = site.Central().Site().Index();
            for (auto it = now->Site().passageRecords.rbegin(); it != now->Site().passageRecords.rend(); ++it)
                if (it->gatewayId == gateway.id && it->passageType == 1 && it->id.rfind("DEMO-PS-", 0) == 0)
                    exits.push_back(*it);
            return exits;
        };
        // (the form's picture browser; its class is the lanes library's own)
        auto* entryPicture = static_cast<CPictureBrowse*>(
            page->GetExitLane()->findChild<QWidget*>(QStringLiteral("m_pWidgetEntrancePic")));
        ASSERT_NE(nullptr, entryPicture);
        // From here on, demo names the passage generator and hides the site description of the
        // same name.
        sitesim::CDemoPassages demo(site);
        ASSERT_TRUE(demo.Start(1000));
        ASSERT_TRUE(readUntil([&] { return demoExits().size() >= 1; }, std::chrono::seconds(10)));
        // The length of shown when each exit arrives marks where that exit's text may begin.
        const std::size_t firstArrived = shown.size();
        const std::string firstPlate = demoExits().front().plate;
        bool entryPictureShown = false;
        ASSERT_TRUE(readUntil([&] {
            entryPictureShown = entryPictureShown || !entryPicture->GetPixmap().isNull();
            return demoExits().size() >= 2;
        }, std::chrono::seconds(30)));
        const std::size_t secondArrived = shown.size();
        const std::string secondPlate = demoExits().at(1).plate;
        // Checked once the second exit has arrived: the first exit's plate appeared after its own
        // arrival.
        EXPECT_NE(shown.find(firstPlate + " ", firstArrived), std::string::npos)
            << "the first exit's text before the second exit";
        EXPECT_TRUE(entryPictureShown) << "the matched entry's picture";
        ASSERT_TRUE(readUntil([&] { return shown.find(secondPlate + " ", secondArrived) != std::string::npos; },
                              std::chrono::seconds(12)));
        // After the second exit's arrival, the first exit's text does not come again.
        EXPECT_EQ(shown.find(firstPlate + " ", secondArrived), std::string::npos) << "nothing older after it";
        demo.Stop();

        // Another gateway: the lanes follow and the strip holds its passages.
        selector->setCurrentIndex(1);
        // The item data under Qt::UserRole holds the gateway id. Both the page and the exit lane
        // follow the selection.
        const std::string second = selector->itemData(1, Qt::UserRole).toString().toStdString();
        EXPECT_EQ(page->GetGateWay(), second);
        EXPECT_EQ(page->GetExitLane()->GetGateWay(), second);
        ASSERT_TRUE(Await([&] { return !page->IsQueryPending(); }));
        // Every record in the strip now belongs to the second gateway.
        for (const DetailVehicleInfoStruct& record : strip())
            EXPECT_EQ(record.strGatewayId, second) << record.strGuid;

        // The entry lane alone, after the setting changed.
        CSystemManager::Instance().GetSystemConfig()->SetScreenDivision(1);
        // Hiding and showing the page applies the changed screen division.
        page->hide();
        page->show();
        ASSERT_TRUE(Await([&] { return !page->IsQueryPending(); }));
        EXPECT_TRUE(page->GetExitLane()->isHidden());
        lwtest::ProcessQtEvents(50);
        lwtest::SaveScreenshot(&window, QStringLiteral("console_vehicle_tracking_one_lane"));
        // Set back to 0 once the one-lane screenshot is taken.
        CSystemManager::Instance().GetSystemConfig()->SetScreenDivision(0);

        // A user switch replaces the page while its work may still run.
        CModalScript::PushHandler([&site](QDialog* dialog) {
            auto* form = qobject_cast<CQuillonSwitchWidget*>(dialog);
            if (!form)
                return int(QDialog::Rejected);
            form->Form().pServerWidget->AddressBox()->setEditText(QStringLiteral("127.0.0.1"));
            form->Form().pServerWidget->PortEdit()->setText(QString::number(site.Central().Port()));
            form->SetLoginMode(2);
            form->Form().pBasicLoginWidget->SetLoginInfo(QStringLiteral("operator1"), QStringLiteral("Operator1!"));
            QTimer::singleShot(20000, dialog, &QDialog::reject); // never hang on a failure
            QTimer::singleShot(0, form, [form] { form->Form().m_pBtnLogin->click(); });
            return dialog->QDialog::exec();
        });
        CMainWindowManager::Instance()->SwitchUser(0);
        lwtest::ProcessQtEvents(100);
        // The QPointer is null once the old page has been destroyed.
        EXPECT_TRUE(page.isNull()) << "the pages are made anew for the operator";
    });
    // Shut down in reverse order of start-up.
    Rewindle::UninitRewindle();
    Mediafen::UninitMediafen();
    CParkEventServerCommMgr::Instance().UninitLib();
    CParkingLotWidget::SetPageFactory(key, nullptr);
    LED_Cleanup();
    SERIAL_PORT_Cleanup();
    lwtest::ClearDownloadedResources();
}

// The administrator searches the demo site's car-park alarms of today on
// the Alarm Center's Search tab, turns a page, opens an alarm in the
// information window and exports the result as a CSV file.
TEST_F(ConsoleFlowsTest, TheAlarmCenterSearchesPagesAndExportsTheDemosAlarmLog)
{
    sitesim::SiteDescription demo = sitesim::GenerateSite();
    // The demo records are moved to end at 23:00 today, so today's alarm search covers them.
    sitesim::MoveRecordsTo(demo, QDateTime(QDate::currentDate(), QTime(23, 0)).toSecsSinceEpoch());
    sitesim::CWholeSite site(demo);
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    const LogSearches logSearches;
    ASSERT_TRUE(LogInDemo(site));
    ASSERT_TRUE(DownloadSite());
    QTemporaryDir folder;
    InConsole(QSize(1600, 900), [&](CMainWindow& window, CParkingLotWidget* host) {
        const QString key = CViewStoregeManager::GetAlarmCenterName();
        auto* alarmPage = OpenPage<CAlarmModuleWidget>(host, key);
        ASSERT_NE(nullptr, alarmPage);
        alarmPage->GetTabWidget()->setCurrentIndex(1);
        CAlarmSearchWidget* search = alarmPage->GetAlarmSearchWidget();
        const auto* searching = search->findChild<CAlarmSearchObject*>();
        CMutiPageWidget* pager = search->GetPager();
        // Five items per page, so a result of more than five spans at least two pages.
        pager->GetTreeView()->SetItemsPerPage(5);
        // Waits until the search ends, then processes events so the view shows the page. The comma
        // makes the result true once those events are handled.
        const auto waitForPage = [searching] {
            return Await([searching] { return !searching->IsSearching(); }) && (lwtest::ProcessQtEvents(), true);
        };

        PushWaitingBox();
        search->findChild<QPushButton*>(QStringLiteral("m_pSearchBtn"))->click();
        ASSERT_TRUE(waitForPage());
        ASSERT_GT(search->GetResultTotal(), 5) << "today's car-park alarms of the demo";
        ASSERT_EQ(5, pager->GetTreeView()->model()->rowCount());
        pager->OnNextBtnClicked();
        ASSERT_TRUE(waitForPage());
        EXPECT_EQ(2, pager->GetCurrentPage());
        ASSERT_GT(pager->GetTreeView()->model()->rowCount(), 0);
        lwtest::SaveScreenshot(&window, QStringLiteral("console_alarm_search_results"));

        QString opened;
        // The double-clicked alarm opens a dialog. The handler records its class and saves a
        // picture, then rejects it without running it.
        CModalScript::PushHandler([&](QDialog* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            lwtest::SaveScreenshot(dialog, QStringLiteral("console_alarm_search_details"));
            return int(QDialog::Rejected);
        });
        search->findChild<CFilterTreeViewEx*>()->doubleClicked(pager->GetTreeView()->model()->index(0, 0));
        EXPECT_EQ(QStringLiteral("ParkingLot::CALarmInfoWidget"), opened) << "the information window opened";

        auto* exportButton = search->GetToolBar()->findChild<QWidget*>(QStringLiteral("m_pBtnExport"));
        // The export button must be present and not hidden, which needs the export right.
        ASSERT_TRUE(exportButton && !exportButton->isHidden()) << "the administrator holds the export right";
        // Three handlers, one for each dialog of the export: the file dialog picks the temporary
        // folder, then the waiting box, then the progress dialog, which is shown first if hidden
        // and closed after 20 s at the latest.
        CModalScript::PushHandler([&folder](QDialog* dialog) {
            qobject_cast<QFileDialog*>(dialog)->selectFile(folder.path());
            dialog->accept();
            return dialog->result();
        });
        PushWaitingBox();
        CModalScript::PushHandler([](QDialog* progress) {
            if (progress->isHidden())
                progress->show();
            QTimer::singleShot(20000, progress, [progress] { progress->done(QDialog::Rejected); });
            return progress->QDialog::exec();
        });
        emit search->GetToolBar()->SignalExportRecord();
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("Alarm Log_*.csv")}, QDir::Files);
        ASSERT_EQ(1, files.size());
        QFile csv(QDir(folder.path()).filePath(files[0]));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        // Every line ends in CRLF, so the count is the header plus one line per result item.
        EXPECT_EQ(search->GetResultTotal() + 1, QString::fromUtf8(csv.readAll()).count(QStringLiteral("\r\n")))
            << "the header and every item of the result";
        // Reset drops any handler left unused, so none carries over into the next test.
        CModalScript::Reset();
    });
    lwtest::ClearDownloadedResources();
}

} // namespace
