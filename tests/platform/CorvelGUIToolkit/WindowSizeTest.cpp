/*
 * Tests window sizing helpers against two screens set through CScreenProvider. The first is
 * 1920x1080 with 1040 rows available; the second is 1280x1024 to its right with a 24 pixel top
 * bar. Window mixes CWidgetSizeFactory into a frameless top-level widget so its size states can be
 * tracked. FancyTitle toggling, placement, CMultiPairData and the base dialog's scripted runs are
 * checked too. TearDown restores the screens and maximize mode, since both are process-wide.
 */
#include <CorvelGUIToolkit/BaseDialogWithBottom.h>
#include <CorvelGUIToolkit/FancyTitle.h>
#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/MultiPairData.h>
#include <CorvelGUIToolkit/ScreenPlacement.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/WidgetMaximizeManager.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <TestSupport/EventLoops.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace CorvelGUIToolkit;

namespace {

class Window : public QWidget, public CWidgetSizeFactory {
public:
    // Passing this lets FromWidget find the factory again from the widget.
    Window() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), CWidgetSizeFactory(this) {}
};

class WindowSizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CScreenProvider::SetScreens({ScreenInfo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                                     ScreenInfo{QRect(1920, 0, 1280, 1024), QRect(1920, 24, 1280, 1000)}});
    }
    void TearDown() override
    {
        CScreenProvider::ResetScreens();
        CWidgetMaximizeManager::SetMaximizeMode(CWidgetMaximizeManager::MaximizeMode);
    }
};

TEST_F(WindowSizeTest, SizeStatesAndTheLastNormalGeometry)
{
    Window window;
    window.setGeometry(2000, 100, 1100, 700);
    // Stores 1100x700 at the current position as the normal geometry that later restores return
    // to.
    window.ShowNormal(1100, 700);
    window.setFixedSize(1100, 700);

    window.ShowMaximized();
    EXPECT_TRUE(window.IsMaximized());
    // The window starts at x 2000, so maximizing fills the second screen's available area, below
    // its top bar.
    EXPECT_EQ(window.geometry(), QRect(1920, 24, 1280, 1000)); // the fixed size was lifted
    // A size of -1 or 0 both restore the stored normal geometry.
    window.ShowNormal(-1, -1);
    EXPECT_FALSE(window.IsMaximized());
    EXPECT_EQ(window.geometry(), QRect(2000, 100, 1100, 700));

    window.ShowFullScreen();
    EXPECT_TRUE(window.IsFullScreen());
    // Full screen takes the whole screen rect, top bar included.
    EXPECT_EQ(window.geometry(), QRect(1920, 0, 1280, 1024));
    window.ShowNormal(0, 0);
    EXPECT_EQ(window.geometry(), QRect(2000, 100, 1100, 700));

    CWidgetMaximizeManager::SetMaximizeMode(CWidgetMaximizeManager::FullScreenMode);
    // In FullScreenMode, Maximize goes full screen, and IsMaximized counts that as maximized.
    CWidgetMaximizeManager::Maximize(&window);
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_TRUE(CWidgetMaximizeManager::IsMaximized(&window));
    EXPECT_EQ(CWidgetSizeFactory::FromWidget(&window), &window);
    QWidget plain;
    EXPECT_EQ(CWidgetSizeFactory::FromWidget(&plain), nullptr);
}

TEST_F(WindowSizeTest, PlacementStaysOnTheScreens)
{
    const struct {
        const char* row;
        QPoint in;
        QPoint out;
    } cases[] = {
        {"inside", QPoint(100, 100), QPoint(100, 100)},
        {"below the first screen's task bar", QPoint(100, 1060), QPoint(100, 1039)},
        {"second screen's top bar", QPoint(2000, 5), QPoint(2000, 24)},
        {"on no screen", QPoint(-50, 3000), QPoint(0, 1039)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // A point is clamped into an available area: y 1060 becomes 1039, the last available row
        // of the first screen; y 5 on the second screen becomes 24, below its bar; a point on no
        // screen is clamped into the first screen's area.
        EXPECT_EQ(GetAvailablePoint(c.in), c.out);
    }
    Window window;
    window.setGeometry(0, 0, 400, 200);
    MoveToScreenCenter(&window);
    EXPECT_EQ(window.geometry().center(), QRect(0, 0, 1920, 1040).center());
    // Index 1 centres the window on the second screen's available area; without an index the
    // window at the origin was centred on the first.
    MoveToScreenCenter(&window, 1);
    EXPECT_EQ(window.geometry().center(), QRect(1920, 24, 1280, 1000).center());
    EXPECT_EQ(CScreenProvider::ScreenNumber(&window), 1);
}

TEST_F(WindowSizeTest, FancyTitleTogglesAndReportsEveryStateChange)
{
    Window window;
    auto* title = new CFancyTitle(&window);
    title->setFixedHeight(30);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(title);
    window.setGeometry(100, 100, 800, 600);
    window.ShowNormal(800, 600);
    QSignalSpy changed(title, &CFancyTitle::SignalWndSizeStatusChanged);

    QTest::mouseDClick(title, Qt::LeftButton);
    // Double clicks are ignored until SetOpenDoubleClickEnable(true).
    EXPECT_FALSE(window.IsMaximized()); // double click not switched on
    title->SetOpenDoubleClickEnable(true);
    QTest::mouseDClick(title, Qt::LeftButton);
    EXPECT_TRUE(window.IsMaximized());
    title->OnImitateDoubleClick();
    EXPECT_FALSE(window.IsMaximized());
    const int toggles = changed.count();
    EXPECT_GE(toggles, 2);
    // A change made elsewhere is reported too.
    window.ShowFullScreen();
    // WaitUntil polls, so a state change made through the window may be reported after the call
    // returns.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return changed.count() > toggles; }));

    // Popup menus are passed over for the window they belong to.
    QMenu menu(&window);
    auto* inMenu = new QWidget(&menu);
    // The QMenu named in the call is passed over while walking up the parents, which leads to the
    // window.
    EXPECT_EQ(GetIndependentWindow(inMenu, "QMenu"), &window);
}

TEST(MultiPairDataTest, KeysKeepTheirOrderAndLastValue)
{
    CMultiPairData data;
    data.InsertPairData(2132, QStringLiteral("Parking Lot"));
    data.InsertPairData(QStringLiteral("k"), 5);
    // Inserting an existing key replaces its value and keeps its place, so the count stays at 2.
    data.InsertPairData(2132, QStringLiteral("Other"));
    EXPECT_EQ(data.PairCount(), 2);
    EXPECT_EQ(data.GetPairData(2132).toString(), QStringLiteral("Other"));
    EXPECT_FALSE(data.GetPairData(2133).isValid());
    // A missing key gives an invalid QVariant, whose string form is empty.
    EXPECT_TRUE(data.GetPairData(2133).toString().isEmpty());
    EXPECT_EQ(data.Keys(), (QList<QVariant>{2132, QStringLiteral("k")}));
    // The copy keeps its own pairs: removing from the original leaves the copy unchanged.
    CMultiPairData copy(data);
    data.RemovePairData(2132);
    EXPECT_TRUE(copy.HasPairData(2132));
    EXPECT_FALSE(data.HasPairData(2132));
}

struct Receiver : QObject {
    int clicks = 0;
    void OnConfirm() { ++clicks; }
};

TEST(BaseDialogTest, ModalRunsAreScriptedAndButtonsCanBeTakenOver)
{
    CModalScript::Reset();
    CBaseDialogWithBottom dialog;
    dialog.SetTitle(QStringLiteral("Exit"));
    dialog.SetContentWnd(new QLabel(QStringLiteral("Sure?")));
    CModalScript::PushAnswer(QDialog::Accepted);
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    ASSERT_EQ(CModalScript::Transcript().size(), 1);
    const ModalRecord record = CModalScript::Transcript().first();
    EXPECT_EQ(record.title, QStringLiteral("Exit"));
    EXPECT_EQ(record.text, QStringLiteral("Sure?"));
    // Confirm and cancel.
    EXPECT_EQ(record.buttons.size(), 2);

    // After ReConnect the confirm button no longer accepts by itself.
    Receiver receiver;
    // After ReConnect a confirm click reaches the receiver and no longer accepts, so the dialog
    // stays open until cancel rejects it.
    dialog.ReConnect(dialog.GetConfirmBtn(), &receiver, &Receiver::OnConfirm);
    CModalScript::PushHandler([&](QDialog* d) {
        static_cast<CBaseDialogWithBottom*>(d)->GetConfirmBtn()->click();
        EXPECT_EQ(receiver.clicks, 1);
        static_cast<CBaseDialogWithBottom*>(d)->GetCancelBtn()->click();
        return d->result();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    dialog.HideTitle();
    EXPECT_TRUE(dialog.GetTitleWidget()->isHidden());
    // Reset so scripted entries do not carry over into other tests.
    CModalScript::Reset();
}

} // namespace
