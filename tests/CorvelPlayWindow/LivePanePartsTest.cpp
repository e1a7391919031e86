// The live pane's small parts in the build this executable links: title,
// event tip, state icons and tool buttons, their edge cases, and the look of
// a pane-sized frame carrying them in live and playback modes.
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewTitleWnd.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayStateBar.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayToolBar.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/PushButton.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using CorvelPlayWindow::CStreamPlayStateBar;
using Bar = CStreamPlayStateBar;

class LivePanePartsTest : public ::testing::Test {
protected:
    // Each test gets a 480 x 270 pane with the skin and the component's style sheet. A dark
    // background rule is added that only the pane's object name matches.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        pane.resize(480, 270);
        // The component's sheet, as the hosts set it on their views.
        QFile sheet(QStringLiteral(":/ParkingLot/Qss/CorvelPlayWindow/CorvelPlayWindow.qss"));
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
        pane.setObjectName(QStringLiteral("LivePaneFrame"));
        pane.setStyleSheet(QString::fromUtf8(sheet.readAll()) +
                           QStringLiteral("QWidget#LivePaneFrame { background-color: #1e1e1e; }"));
    }
    // Label finds one of the bar's labels by object name. Shown reads the explicit hidden flag,
    // which is set even while the pane is not shown.
    QLabel* Label(const char* name) { return bar->findChild<QLabel*>(QLatin1String(name)); }
    bool Shown(const char* name) { return !Label(name)->isHidden(); }

    QWidget pane;
    // bar is a child of pane and is built after it, so the pane deletes it.
    Bar* bar = new Bar(1, &pane, 0);
};

TEST_F(LivePanePartsTest, EventTipElidesKeepsTheWholeTextAndShowsMarkupAsText)
{
    // The tip covers the pane inside a 1-pixel margin, 478 x 268. The long text is elided with an
    // ellipsis while the tool tip keeps all of it.
    CLiveViewEventTip tip(1, &pane);
    tip.SetTipText(QStringLiteral("Connection failed: ") + QString(200, QLatin1Char('x')));
    EXPECT_EQ(tip.geometry(), QRect(1, 1, 478, 268));
    EXPECT_TRUE(tip.text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(tip.toolTip().contains(QString(200, QLatin1Char('x'))));
    EXPECT_TRUE(tip.isHidden()) << "the pane shows it";

    // Empty texts change nothing; the next geometry update hides the tip.
    tip.SetButtonText(QString());
    EXPECT_TRUE(tip.GetButton()->isHidden());
    tip.show();
    const QString shown = tip.text();
    tip.SetTipText(QString());
    EXPECT_EQ(tip.text(), shown);
    tip.UpdateTipGeometry();
    EXPECT_TRUE(tip.isHidden());

    // Markup in a tip is escaped, so the tags appear as text instead of loading an image or
    // setting bold.
    tip.SetTipText(QStringLiteral("<img src=\"file:///etc/hosts\"><b>Gate</b>"));
    EXPECT_FALSE(tip.text().contains(QStringLiteral("<img")));
    EXPECT_TRUE(tip.text().contains(QStringLiteral("&lt;b&gt;")));
    tip.SetButtonText(QStringLiteral("Retry"));
    EXPECT_FALSE(tip.GetButton()->isHidden());
    QSignalSpy clicked(&tip, &CLiveViewEventTip::SignalBtnClicked);
    tip.show();
    tip.GetButton()->click();
    EXPECT_EQ(clicked.count(), 1);
    // ClearTip hides the tip and its button and empties the text and the tool tip.
    tip.ClearTip();
    EXPECT_TRUE(tip.isHidden());
    EXPECT_TRUE(tip.GetButton()->isHidden());
    EXPECT_TRUE(tip.text().isEmpty());
    EXPECT_TRUE(tip.toolTip().isEmpty());
}

TEST_F(LivePanePartsTest, StateBarShowsWhatIsOnInTheParentsCorner)
{
    // The pane is shown, so the bar's visibility follows its states.
    pane.show();
    EXPECT_TRUE(bar->isHidden());
    struct Step {
        const char* name;
        std::function<void()> act;
        bool playback, voice, record, barShown;
    };
    // Each step changes one state and lists the labels that should show, and whether the bar
    // should. Kind 2 changes nothing. A record added as MotionRecord stays after removing
    // AlarmOrMotionRecord but goes with ScheduleRecord. The bar hides once no label shows.
    const Step steps[] = {
        {"playback", [&] { bar->AddState(Bar::PlaybackState); }, true, false, false, true},
        {"voice", [&] { bar->AddState(Bar::VoiceState); }, true, true, false, true},
        {"no kind", [&] { bar->AddState(static_cast<Bar::StateType>(2)); }, true, true, false, true},
        {"motion record", [&] { bar->AddState(Bar::MotionRecord); }, true, true, true, true},
        {"event record kept by its own kind", [&] { bar->RemoveState(Bar::AlarmOrMotionRecord); }, true, true,
         true, true},
        {"record off by schedule kind", [&] { bar->RemoveState(Bar::ScheduleRecord); }, true, true, false, true},
        {"voice off", [&] { bar->RemoveState(Bar::VoiceState); }, true, false, false, true},
        {"playback off", [&] { bar->RemoveState(Bar::PlaybackState); }, false, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Shown("m_pLabPlaybackState"), step.playback);
        EXPECT_EQ(Shown("m_pLabVoiceState"), step.voice);
        EXPECT_EQ(Shown("m_pLabRecordState"), step.record);
        EXPECT_EQ(!bar->isHidden(), step.barShown);
        // The bar's top right sits 1 pixel in from the pane's top and right edges.
        if (step.barShown)
            EXPECT_EQ(bar->geometry().topRight(), QPoint(pane.width() - 1 - 1, 1));
    }
    bar->AddState(Bar::AlarmOrMotionRecord);
    EXPECT_EQ(Label("m_pLabRecordState")->toolTip(), QStringLiteral("Event Record"));
    // After the pane grows, UpdatePosition moves the bar to the new right edge and its height
    // stays 18.
    pane.resize(600, 300);
    bar->UpdatePosition();
    EXPECT_EQ(bar->geometry().right(), 600 - 1 - 1);
    EXPECT_EQ(bar->height(), 18);
    bar->ResetState();
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(LivePanePartsTest, AlarmTextsJoinOncePerTextInKeyOrder)
{
    // Alarm texts are kept per key and joined in ascending key order, each distinct text once.
    // 10000 gives Video loss, and 10001 and 20000 both give Alarm input, so there are two lines.
    bar->SetAlarmInfo(20000, QStringLiteral("Alarm input"));
    bar->SetAlarmInfo(10000, QStringLiteral("Video loss"));
    bar->SetAlarmInfo(10001, QStringLiteral("Alarm input"));
    EXPECT_EQ(Label("m_pLabAlarmState")->toolTip(), QStringLiteral("Video loss\nAlarm input"));
    // Removing 10001 keeps its text, since 20000 still carries it. The label and the bar hide once
    // every key is gone.
    bar->RemoveAlarmInfo(10001);
    EXPECT_TRUE(Shown("m_pLabAlarmState"));
    EXPECT_EQ(Label("m_pLabAlarmState")->toolTip(), QStringLiteral("Video loss\nAlarm input"));
    bar->RemoveAlarmInfo(10000);
    bar->RemoveAlarmInfo(20000);
    EXPECT_FALSE(Shown("m_pLabAlarmState"));
    EXPECT_TRUE(bar->isHidden());
    bar->SetAlarmInfo(1, QStringLiteral("x"));
    bar->ClearAlarmInfo();
    EXPECT_TRUE(Label("m_pLabAlarmState")->toolTip().isEmpty());
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(LivePanePartsTest, SpeedTexts)
{
    // Speeds -3 to 3 give powers of two from 1/8x to 8x. -4 and 4 lie outside that range and hide
    // the speed label.
    const std::pair<int, const char*> cases[] = {{-4, ""},  {-3, "1/8x"}, {-2, "1/4x"}, {-1, "1/2x"}, {0, "1x"},
                                                 {1, "2x"}, {2, "4x"},    {3, "8x"},    {4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        bar->SetPlaySpeed(c.first);
        const QString expected = QString::fromLatin1(c.second);
        EXPECT_EQ(Shown("m_pLabPlaybackSpeed"), !expected.isEmpty());
        if (!expected.isEmpty())
            EXPECT_EQ(Label("m_pLabPlaybackSpeed")->text(), expected);
    }
}

TEST_F(LivePanePartsTest, TitleSwitchesItsButtonAndElidesTheName)
{
    // The switch button's tool tip follows SetSwitchState, and each button click emits its signal
    // once.
    CorvelPlayWindow::CLiveViewTitleWnd title(&pane);
    title.resize(200, 20);
    QSignalSpy switched(&title, &CorvelPlayWindow::CLiveViewTitleWnd::SignalSwitchBtnClicked);
    QSignalSpy closed(&title, &CorvelPlayWindow::CLiveViewTitleWnd::SignalCloseBtnClicked);
    EXPECT_EQ(title.GetSwitchButton()->toolTip(), QStringLiteral("Switch to Picture"));
    title.SetSwitchState(true);
    EXPECT_EQ(title.GetSwitchButton()->toolTip(), QStringLiteral("Switch to Live View"));
    title.GetSwitchButton()->click();
    title.GetCloseButton()->click();
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(title.height(), 20);
    title.show();
    lwtest::ProcessQtEvents();
    // The name carries markup and is too long for 200 pixels. It is shown as plain text and elided
    // with an ellipsis.
    const QString name = QStringLiteral("<b>Gate</b> ") + QString(60, QLatin1Char('y'));
    title.SetTitleText(name);
    EXPECT_EQ(title.GetTitleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(title.GetTitleLabel()->text().endsWith(QChar(0x2026)));
}

class StreamPlayToolBarTest : public LivePanePartsTest {
protected:
    // Builds the live menu from the given kinds and playback actions for a fixed list of types.
    // The tool bar over both then goes along the pane's bottom 30 pixels.
    void Build(const QList<int>& kinds)
    {
        live = new CLiveViewMenuMgr(&pane);
        live->BuildMenu(kinds);
        playback = new CorvelPlayWindow::CPlaybackMenuManager(&pane);
        playback->CreateActions({1, 2, 3, 4, 5, 6, 7, 8, 15, 18, 23});
        tools = new CStreamPlayToolBar(live, playback, &pane);
        tools->setGeometry(0, 240, 480, 30);
    }
    QList<QWidget*> Right() const { return tools->GetWidgets(CorvelGUIToolkit::CPlayWndToolBar::Right); }

    CLiveViewMenuMgr* live = nullptr;
    CorvelPlayWindow::CPlaybackMenuManager* playback = nullptr;
    CStreamPlayToolBar* tools = nullptr;
};

TEST_F(StreamPlayToolBarTest, ModesPutTheirButtonsAndTheLinkageOneOnlyWhenMarked)
{
    Build({CLiveViewMenuMgr::LiveSnapshot, CLiveViewMenuMgr::LiveRecord, CLiveViewMenuMgr::LiveInstantPlayback,
           CLiveViewMenuMgr::LiveFishEyeLinkage, CLiveViewMenuMgr::LiveStreamType});
    QAction* linkage = live->GetAction(CLiveViewMenuMgr::LiveFishEyeLinkage);
    ASSERT_NE(linkage, nullptr);
    struct Case {
        const char* name;
        QVariant property;
        bool shown;
    };
    // The linkage button joins the right group only when the action's property is true. A missing
    // or false property leaves it out, while the snapshot button is there in every case.
    const Case cases[] = {{"no property", QVariant(), false},
                          {"false", QVariant(false), false},
                          {"true", QVariant(true), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        linkage->setProperty("__fisheyelinkage__", c.property);
        tools->SetToolBarMode(0, false);
        EXPECT_EQ(Right().contains(tools->GetLiveButton(CLiveViewMenuMgr::LiveFishEyeLinkage)), c.shown);
        EXPECT_TRUE(Right().contains(tools->GetLiveButton(CLiveViewMenuMgr::LiveSnapshot)));
    }
    // Live buttons keep their sizes: snapshot 20 x 20, instant playback at most 25 x 25.
    EXPECT_EQ(tools->GetLiveButton(CLiveViewMenuMgr::LiveSnapshot)->size(), QSize(20, 20));
    EXPECT_EQ(tools->GetLiveButton(CLiveViewMenuMgr::LiveInstantPlayback)->maximumSize(), QSize(25, 25));

    // Mode 1 with true hides the live actions and fills both groups from the playback buttons. 15,
    // 18 and 23 go on the right and the rest on the left, with 6 ahead of 5. Types without a
    // button are skipped on both sides.
    tools->SetToolBarMode(1, true);
    EXPECT_FALSE(live->GetAction(CLiveViewMenuMgr::LiveSnapshot)->isVisible());
    QList<QWidget*> expectedRight;
    for (int type : {15, 18, 23})
        if (QToolButton* button = tools->GetPlaybackButton(type))
            expectedRight.append(button);
    EXPECT_EQ(Right(), expectedRight);
    QList<QWidget*> expectedLeft;
    for (int type : {1, 2, 3, 4, 6, 5, 7, 8})
        if (QToolButton* button = tools->GetPlaybackButton(type))
            expectedLeft.append(button);
    EXPECT_EQ(tools->GetWidgets(CorvelGUIToolkit::CPlayWndToolBar::Left), expectedLeft);
    // With false, mode 1 leaves out buttons 1 and 7 and keeps the rest in order.
    tools->SetToolBarMode(1, false);
    expectedLeft.removeAll(tools->GetPlaybackButton(1));
    expectedLeft.removeAll(tools->GetPlaybackButton(7));
    EXPECT_EQ(tools->GetWidgets(CorvelGUIToolkit::CPlayWndToolBar::Left), expectedLeft);

    // A press on a button is told; the extend pop-up closes on a mode change only.
    QSignalSpy pressed(tools, &CStreamPlayToolBar::SignalToolButtonPressed);
    QTest::mousePress(tools->GetPlaybackButton(4), Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    pane.show();
    for (int type : {2, 3, 4, 5, 6, 8, 15, 18, 23})
        playback->SetActionVisible(type, true);
    // Narrow: some buttons go to the extend pop-up.
    tools->resize(40, 30);
    tools->LayoutAll();
    ASSERT_FALSE(tools->GetExtendWidgets().isEmpty());
    tools->ShowExtendWnd();
    ASSERT_TRUE(tools->IsExtendWndVisible());
    // Setting mode 1 again keeps the pop-up open. Only switching to mode 0 closes it.
    tools->SetToolBarMode(1, false);
    EXPECT_TRUE(tools->IsExtendWndVisible());
    tools->SetToolBarMode(0, false);
    EXPECT_FALSE(tools->IsExtendWndVisible());
    tools->HideExtendWnd();
}

TEST_F(StreamPlayToolBarTest, WithoutAStreamTypeActionThereIsNoButtonAndNoMenu)
{
    Build({CLiveViewMenuMgr::LiveSnapshot});
    // With only a snapshot kind built, neither a stream-type nor an instant playback button is
    // made.
    EXPECT_EQ(tools->GetLiveButton(CLiveViewMenuMgr::LiveStreamType), nullptr);
    EXPECT_EQ(tools->GetLiveButton(CLiveViewMenuMgr::LiveInstantPlayback), nullptr);
    // Neither menu runs: a run would be in the transcript, scripted or dismissed.
    CorvelGUIToolkit::CMenuScript::Reset();
    tools->OnShowStreamTypeMenu();
    tools->OnShowPlaybackRelayMenu();
    EXPECT_TRUE(CorvelGUIToolkit::CMenuScript::Transcript().isEmpty());
    CorvelGUIToolkit::CMenuScript::Reset();
}

TEST_F(StreamPlayToolBarTest, APaneSizedFrameLooksRightInLiveAndPlaybackModes)
{
    // A full pane: the title on top, a display area carrying the state bar and event tip, and the
    // tool bar at the bottom.
    Build({CLiveViewMenuMgr::LiveSnapshot, CLiveViewMenuMgr::LiveRecord, CLiveViewMenuMgr::LiveInstantPlayback,
           CLiveViewMenuMgr::LiveFishEyeLinkage, CLiveViewMenuMgr::LiveStreamType});
    live->GetAction(CLiveViewMenuMgr::LiveFishEyeLinkage)->setProperty("__fisheyelinkage__", true);
    auto* title = new CorvelPlayWindow::CLiveViewTitleWnd(&pane);
    title->setGeometry(0, 0, 480, 20);
    title->SetTitleText(QStringLiteral("Entrance camera 1"));
    auto* display = new QWidget(&pane);
    display->setGeometry(0, 20, 480, 220);
    auto* states = new Bar(1, display, 0);
    auto* tip = new CLiveViewEventTip(1, display);
    tip->SetTipText(QStringLiteral("Reconnecting. The device did not answer."));
    tip->SetButtonText(QStringLiteral("Retry"));
    pane.show();
    tip->show();
    // The state bar and the tool bar are raised above the tip, which covers the display area.
    states->raise();
    tools->raise();
    states->SetAlarmInfo(10000, QStringLiteral("Video loss"));
    states->AddState(Bar::ManualRecord);
    states->AddState(Bar::VoiceState);
    const char* const modes[] = {"LivePaneParts_Live", "LivePaneParts_Playback"};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Mode 1 also shows four playback buttons, the playback state and speed 1, shown as 2x.
        tools->SetToolBarMode(mode, true);
        if (mode == 1) {
            for (int type : {2, 3, 4, 15})
                playback->SetActionVisible(type, true);
            states->AddState(Bar::PlaybackState);
            states->SetPlaySpeed(1);
        }
        lwtest::ProcessQtEvents();
        lwtest::LookOptions options;
        // The title's text and the tip's message are drawn over video: the
        // frame's own dark background stands in for it.
        lwtest::ExpectLooksRight(&pane, QString::fromLatin1(modes[mode]), options);
    }
}

} // namespace
