/*
 * Tests CMainWindow against fake views and one fake plug-in. It covers which view the window shows
 * and how show-view requests are routed, where it places itself from a saved layout file, how
 * closing asks, saves and checks rights, and how starting and stopping the services drive the
 * views. The fixture sets up one 1920x1080 screen with a 1040 px high work area, a view factory
 * that keeps the console's own view in `own`, and a plug-in "P" offering the view "Second".
 * TearDown undoes each of these global settings. WriteLayout replaces the restore file and reloads
 * it, so a window built afterwards reads that layout.
 */
#include "FakeUserManager.h"
#include "FakeViews.h"

#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/PublicClientController.h"
#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/CustomEvent.h"
#include "ui/MainWindow/GuiLifecycle.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/MainDragFrame.h"
#include "ui/MainWindow/MainWindow.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/SessionState.h"
#include "ui/MainWindow/ViewStoregeManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ParkingLot;
using CorvelGUIToolkit::CModalScript;
using CorvelGUIToolkit::CScreenProvider;
using CorvelGUIToolkit::ScreenInfo;
using lwtest::FakeAppPlugin;
using lwtest::FakeAppUI;
using lwtest::FakeView;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // The second rect is the work area, 40 px shorter than the screen; the centring and
        // full-screen expectations below are computed from it.
        CScreenProvider::SetScreens({ScreenInfo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});
        CViewStoregeManager::SetOwnViewFactory([this] {
            own = new FakeView(QStringLiteral("Parking Lot"));
            return own;
        });
        CViewStoregeManager::SetPluginSource([this] { return std::vector<tessel::IClientAppPluginAPI*>{&plugin}; });
        CViewStoregeManager::Instance()->Init();
        CViewStoregeManager::Instance()->NotifyViewsStarted();
        // Reports that nobody is logged in, which the logged-out closing test relies on; the
        // rights test switches it to true.
        CSessionState::SetProbe([] { return false; });
        // Clears queued answers and the transcript so that a test only sees its own dialogs.
        CModalScript::Reset();
    }
    void TearDown() override
    {
        CViewStoregeManager::Instance()->UnInit();
        CViewStoregeManager::SetOwnViewFactory(nullptr);
        CViewStoregeManager::SetPluginSource(nullptr);
        CSessionState::SetProbe(nullptr);
        CScreenProvider::ResetScreens();
        CModalScript::Reset();
        // Reloads so that a layout written by one test is not carried into the next.
        CClientRestoreManager::Instance()->Load();
    }

    // On failure the ASSERT only leaves this helper, not the calling test.
    static void WriteLayout(const QByteArray& text)
    {
        QFile file(CClientRestoreManager::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        CClientRestoreManager::Instance()->Load();
    }

    // Declared first, so it is built before the fakes and destroyed after them.
    lwtest::TempProgramFolder folder;
    FakeView second{QStringLiteral("Second")};
    // Members are built in declaration order, so `second` exists before `ui` takes its address,
    // and `ui` exists before `plugin`.
    FakeAppUI ui{&second};
    FakeAppPlugin plugin{"P", &ui};
    FakeView* own = nullptr;
};

// Index 0 is enough because showing a view replaces the stacked page rather than adding one, as
// the count check below confirms.
QWidget* Shown(CMainWindow& window)
{
    return window.GetMainFrame()->GetStackedWidget()->widget(0);
}

TEST_F(MainWindowTest, ShowsTheFirstViewAndRoutesShowViewEvents)
{
    CClientRestoreManager::Instance()->Load();
    CMainWindow window;
    EXPECT_EQ(CMainWindowManager::Instance()->GetMainWindow(), &window);
    QWidget* ownWidget = own->GetWidget();
    ASSERT_EQ(Shown(window), ownWidget);
    EXPECT_TRUE(own->calls.contains(QStringLiteral("shown")));

    // Without the plug-in key only views of the console itself are found.
    CCustomEvent noPlugin(static_cast<QEvent::Type>(CCustomEvent::ShowViewEventType));
    noPlugin.InsertPairData(CCustomEvent::ViewNameKey, QStringLiteral("Second"));
    QCoreApplication::sendEvent(window.GetMainFrame(), &noPlugin);
    EXPECT_EQ(Shown(window), ownWidget);

    CMainWindowManager::Instance()->ShowView(QStringLiteral("Second"), QStringLiteral("P"));
    EXPECT_EQ(Shown(window), second.GetWidget());
    EXPECT_EQ(window.GetMainFrame()->GetStackedWidget()->count(), 1);
    EXPECT_TRUE(ownWidget->isHidden());
    // The restore manager records the shown page together with its plug-in key for this frame.
    EXPECT_EQ(CClientRestoreManager::Instance()->GetPages(window.GetMainFrame()).first(),
              qMakePair(QStringLiteral("Second"), QStringLiteral("P")));

    CMainWindowManager::Instance()->ShowView(QStringLiteral("Parking Lot"), QString());
    EXPECT_EQ(Shown(window), ownWidget);
    // An unknown name leaves the current page in place.
    CMainWindowManager::Instance()->ShowView(QStringLiteral("Unknown"), QString());
    EXPECT_EQ(Shown(window), ownWidget);
    lwtest::ExpectLooksRight(&window, QStringLiteral("MainWindow"));
}

TEST_F(MainWindowTest, PlacesItselfFromTheSavedLayout)
{
    // The expected geometries follow from the 1920x1040 work area. The default 1280x800 window is
    // centred at ((1920-1280)/2, (1040-800)/2) = (320, 120), and a full-screen record fills the
    // work area and maximises.
    const struct {
        const char* row;
        QByteArray xml;
        QRect geometry;
        bool maximized;
    } cases[] = {
        {"no saved layout", QByteArray("<nothing/>"), QRect(320, 120, 1280, 800), false},
        {"normal record",
         R"(<ClientRestoreConfig><Views Screen="0" WindowFullScreen="0" X="100" Y="50" Width="1400" Height="900"><View FrameID="Parking Lot"/></Views></ClientRestoreConfig>)",
         QRect(100, 50, 1400, 900), false},
        {"full-screen record",
         R"(<ClientRestoreConfig><Views Screen="0" WindowFullScreen="1" X="100" Y="50" Width="1400" Height="900"><View FrameID="Parking Lot"/></Views></ClientRestoreConfig>)",
         QRect(0, 0, 1920, 1040), true},
        {"record beyond every screen is centred",
         R"(<ClientRestoreConfig><Views Screen="1" WindowFullScreen="0" X="4000" Y="50" Width="1280" Height="800"><View FrameID="Parking Lot"/></Views></ClientRestoreConfig>)",
         QRect(320, 120, 1280, 800), false},
        {"absurd numbers give a window the screen can show",
         R"(<ClientRestoreConfig><Views Screen="0" WindowFullScreen="0" X="2147483647" Y="-2147483648" Width="2147483647" Height="33554432"><View FrameID="Parking Lot"/></Views></ClientRestoreConfig>)",
         QRect(0, -20, 1920, 1080), false},
    };
    // Each row rewrites the layout and builds a fresh window, which must be visible and show the
    // own view whatever the record says.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        WriteLayout(c.xml);
        CMainWindow window;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), c.geometry);
        EXPECT_EQ(window.IsMaximized(), c.maximized);
        EXPECT_EQ(Shown(window), own->GetWidget());
    }
    // The reader keeps X as read even when the window was moved back.
    WriteLayout(cases[3].xml);
    EXPECT_EQ(CClientRestoreManager::Instance()->GetReaderProperty(0)->GetPos().x(), 4000);
}

TEST_F(MainWindowTest, ClosingLoggedOutAsksAndSavesBeforeHiding)
{
    CClientRestoreManager::Instance()->Load();
    CMainWindow window;
    ASSERT_TRUE(window.isVisible());

    // Answer 0 refuses the quit question, so close returns false and nothing is saved.
    CModalScript::PushAnswer(0);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFile::exists(CClientRestoreManager::FilePath()));
    ASSERT_EQ(CModalScript::Transcript().size(), 1);
    EXPECT_EQ(CModalScript::Transcript().first().dialogClass, QStringLiteral("ParkingLot::CQuitDialog"));
    EXPECT_EQ(CModalScript::Transcript().first().text, QStringLiteral("Exit the parking lot client?"));

    bool savedWhileVisible = false;
    // Runs when the own view is told to quit, and records whether the layout had been saved by
    // then.
    own->onQuit = [&] { savedWhileVisible = QFile::exists(CClientRestoreManager::FilePath()); };
    bool fileBeforeHide = false;
    // Notes whether the restore file exists at the moment the Hide event arrives; returning false
    // lets the event through unchanged.
    struct HideWatch : QObject {
        bool* seen;
        explicit HideWatch(bool* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide)
                *seen = QFile::exists(CClientRestoreManager::FilePath());
            return false;
        }
    } hideWatch(&fileBeforeHide);
    // Installed only after the refused close, so the flag reflects the accepted close.
    window.installEventFilter(&hideWatch);

    CModalScript::PushAnswer(1);
    EXPECT_TRUE(window.close());
    // The layout is saved before the views quit and before the window hides.
    EXPECT_TRUE(fileBeforeHide);
    EXPECT_TRUE(savedWhileVisible);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(own->calls.contains(QStringLiteral("quit")));
    EXPECT_TRUE(second.calls.contains(QStringLiteral("quit")));

    // The quit request waits in the event loop.
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 0);
    window.removeEventFilter(&hideWatch);
}

TEST_F(MainWindowTest, ClosingLoggedInNeedsTheCloseRight)
{
    CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
    ASSERT_TRUE(controller->Init());
    lwtest::FakeUserManager users;
    users.loggedIn = true;
    controller->GetRightController()->SetUserManager(&users);
    // While logged in, closing needs the close right. Without it, the close is refused and no
    // question is asked.
    CSessionState::SetProbe([] { return true; });
    CClientRestoreManager::Instance()->Load();
    {
        // The window lives in its own scope so that it is destroyed before the user manager is
        // detached and the controller deleted.
        CMainWindow window;
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(CModalScript::Transcript().isEmpty());

        // With this right granted the quit question appears, and answer 0 still refuses the close.
        users.rights = {60002};
        CModalScript::PushAnswer(0);
        EXPECT_FALSE(window.close());
        EXPECT_EQ(CModalScript::Transcript().size(), 1);
    }
    controller->GetRightController()->SetUserManager(nullptr);
    CPublicClientController::DeleteInstance();
}

TEST_F(MainWindowTest, StartUpAndShutDownDriveTheViewsInOrder)
{
    // SetUp already initialised the views, so they are released before the services start them
    // again.
    CViewStoregeManager::Instance()->UnInit();
    StartMainWindowServices();
    EXPECT_TRUE(CLayoutManager::Instance()->IsInitialised());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->calls, (QStringList{"create", "update"}));
    // Only the last two calls are checked, because `second` lives for the whole test and SetUp's
    // Init may already have called it.
    EXPECT_EQ(second.calls.mid(second.calls.size() - 2), (QStringList{"create", "update"}));
    StopMainWindowServices();
    EXPECT_FALSE(CLayoutManager::Instance()->IsInitialised());
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    EXPECT_TRUE(views.isEmpty());
}

} // namespace
