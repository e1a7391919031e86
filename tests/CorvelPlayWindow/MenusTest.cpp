// The live-view and playback context menus, in the build this executable
// links (the plug-in build's playback menu offers fewer entries and other
// texts). Entry lists are read as the scripted menu shows them: visible
// entries in order, sub-menu entries as "Parent/Child", separators "-".
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>
#include <CorvelPlayWindow/ui/Playback/PrecisePositionMenuWidget.h>

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/CalendarTimeWidget.h>
#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/ToolButton.h>

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include "tests/logical/PhysicalResource/LogCapture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using CorvelGUIToolkit::CMenuScript;
using namespace CorvelPlayWindow;
using Kind = CLiveViewMenuMgr::LiveViewActionType;

// Screenshot reference names end in this suffix, so each build compares against its own picture of
// the menus.
const QString kBuild = kPluginBuild ? QStringLiteral("plugin") : QStringLiteral("console");
// Kinds 10 and 19 are left out, so a menu built from this list has no action for either, as the
// first live-menu test checks.
const QList<int> kAllLiveKinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20};

// The icon path is read from the "lwIconPath" property rather than from QIcon. A null action gives
// an empty string, so a missing action fails the comparison instead of crashing the test.
QString IconOf(const QAction* action)
{
    return action ? action->property("lwIconPath").toString() : QString();
}

QStringList Entries(QMenu* menu)
{
    return CMenuScript::Entries(menu);
}

// Builds a live-view menu manager from the given kinds. Each SignalLiveViewActionTriggered is
// stored as a tuple of plain ints (kind, value, stream), so table rows can compare against
// literals.
struct LiveFixture {
    explicit LiveFixture(const QList<int>& kinds = kAllLiveKinds)
    {
        // The script is reset here and again in the destructor, so every fixture starts and ends
        // with an empty script and no transcript.
        CMenuScript::Reset();
        menus.BuildMenu(kinds);
        QObject::connect(&menus, &CLiveViewMenuMgr::SignalLiveViewActionTriggered,
                         [this](Kind kind, int value, tessel::Stream::StreamType stream) {
                             emitted.append(std::make_tuple(int(kind), value, int(stream)));
                         });
    }
    ~LiveFixture() { CMenuScript::Reset(); }
    // Queues the entry path first and then pops the menu up, so the scripted popup picks that
    // entry as if a user had clicked it.
    void Pick(const QString& path)
    {
        CMenuScript::PushChoice(path);
        menus.PopupMenu(QPoint(10, 10));
    }
    // The pane is declared before the manager that uses it as parent. It is therefore constructed
    // first and destroyed last.
    QWidget pane;
    CLiveViewMenuMgr menus{&pane};
    QList<std::tuple<int, int, int>> emitted;
};

// Checks the full entry list, each action's starting enabled state and icon, and that the
// instant-playback and stream-type sub-menus exist.
TEST(LiveViewMenu, BuildsTheOfferedEntriesInOrderWithTheirGroups)
{
    LiveFixture f;
    EXPECT_EQ(Entries(f.menus.GetMainMenu()),
              (QStringList{"Stop Preview", "-", "Snapshot", "Print Snapshot", "Start Recording",
                           "Open Window PTZ Control", "Open Zoom", "Hide POS Transaction", "Stream Type",
                           "Stream Type/Main Stream", "Stream Type/Sub-Stream", "Stream Type/Third Stream",
                           "Playback", "Playback/30s", "Playback/1min", "Playback/3min", "Playback/5min",
                           "Playback/8min", "Playback/10min", "Switch POS", "-", "Start Talking", "Start IP Talking",
                           "Open Sound", "-", "Camera State", "Synchronize Time", "FishEye Expansion",
                           "Enable Linkage", "Arm Control", "-"}));
    // One expected action: its kind, whether it is enabled right after BuildMenu, and its icon
    // path.
    struct Row {
        int kind;
        bool enabled;
        const char* icon;
    };
    const Row rows[] = {
        {1, false, ":/Tessel/Toolbar/Images/Public/Control/Toolbar/StopSmall.png"},
        {3, false, ":/Tessel/ToolBar/Images/Public/Control/Toolbar/Record.png"},
        {7, false, ":/Tessel/PosLive/Images/POSLiveView/hidepostrasaction.png"},
        {8, true, ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Switch.png"},
        {9, true, ":/Tessel/PosLive/Images/POSLiveView/posswitch.png"},
        {13, false, ":/Tessel/Toolbar/Images/Public/Control/Toolbar/VoiceOffMenu.png"},
        {15, false, ":/Tessel/Menu/Images/System/Menu/Synchronization.png"},
        {16, true, ":/Tessel/Icon/Images/Public/Icon/FishEyeExpansion.png"},
        {17, true, ":/Tessel/Icon/Images/Public/Icon/FishEyeLinkageEnable.png"},
        {18, true, ":/Tessel/Toolbar/Images/Public/Control/Toolbar/Arming.png"},
        {20, true, ":/Tessel/Toolbar/Images/Public/Control/Toolbar/mainstream.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        QAction* action = f.menus.GetAction(Kind(row.kind));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_EQ(IconOf(action), QString::fromLatin1(row.icon));
    }
    // Kinds absent from the built list get no action at all; GetAction returns null for them.
    EXPECT_EQ(f.menus.GetAction(Kind(10)), nullptr);
    EXPECT_EQ(f.menus.GetAction(Kind(19)), nullptr);
    EXPECT_NE(f.menus.GetInstantPlaybackMenu(), nullptr);
    EXPECT_NE(f.menus.GetStreamTypeMenu(), nullptr);
    // The main menu carries a non-empty style sheet as soon as it is built.
    EXPECT_FALSE(f.menus.GetMainMenu()->styleSheet().isEmpty());
}

TEST(LiveViewMenu, AnEmptyOrSmallListOfKinds)
{
    // An empty kind list gives a menu with no entries. The scripted popup then shows nothing and
    // records nothing.
    LiveFixture none(QList<int>{});
    none.Pick(QStringLiteral("Arm Control"));
    EXPECT_TRUE(CMenuScript::Transcript().isEmpty()) << "an empty menu shows nothing";
    EXPECT_EQ(none.menus.GetAction(Kind(18)), nullptr);

    // A single kind still ends with a separator. Without kinds 8 and 20, neither the
    // instant-playback sub-menu nor the stream-type sub-menu is created.
    LiveFixture arm(QList<int>{18});
    EXPECT_EQ(Entries(arm.menus.GetMainMenu()), (QStringList{"Arm Control", "-"}));
    EXPECT_TRUE(arm.menus.GetAction(Kind(18))->isEnabled());
    EXPECT_EQ(arm.menus.GetAction(Kind(8)), nullptr) << "instant playback not offered";
    EXPECT_EQ(arm.menus.GetInstantPlaybackMenu(), nullptr);
    EXPECT_EQ(arm.menus.GetStreamTypeMenu(), nullptr);
}

TEST(LiveViewMenu, PickedEntriesBecomeKindValueAndStream)
{
    LiveFixture f;
    // Two POS sources make "Switch POS" show its sub-entries, and Snapshot (kind 2) is enabled so
    // it can be picked. The shared action is added to check later that picking it emits nothing.
    f.menus.SetPOSList({QStringLiteral("Till 1"), QStringLiteral("Till 2")}, 0);
    f.menus.SetActionEnabled(Kind(2), true);
    QAction shared(QStringLiteral("Shared"));
    f.menus.SetSharedAction(&shared);
    struct Row {
        const char* path;
        std::tuple<int, int, int> emitted;
    };
    // The value carries the playback span in seconds (3min gives 180, 10min gives 600) or the POS
    // index (Till 2 gives 1); otherwise it is -1. The third field is the chosen stream: 1 for
    // Sub-Stream, 2 for Third Stream, and 0 elsewhere.
    const Row rows[] = {
        {"Playback/3min", {8, 180, 0}},     {"Playback/30s", {8, 30, 0}},          {"Playback/10min", {8, 600, 0}},
        {"Stream Type/Sub-Stream", {20, -1, 1}}, {"Stream Type/Third Stream", {20, -1, 2}},
        {"Switch POS/Till 2", {9, 1, 0}},   {"Snapshot", {2, -1, 0}},             {"Arm Control", {18, -1, 0}},
        {"Enable Linkage", {17, -1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // The list is cleared before each pick, so the size check proves that one pick emits
        // exactly one signal.
        f.emitted.clear();
        f.Pick(QString::fromLatin1(row.path));
        ASSERT_EQ(f.emitted.size(), 1);
        EXPECT_EQ(f.emitted.at(0), row.emitted);
    }
    f.emitted.clear();
    f.Pick(QStringLiteral("Shared"));
    EXPECT_TRUE(f.emitted.isEmpty()) << "the shared action is the pane's";
    // Camera State (kind 14) keeps its disabled starting state, so the scripted pick cannot
    // trigger it.
    f.Pick(QStringLiteral("Camera State"));
    EXPECT_TRUE(f.emitted.isEmpty()) << "disabled entries cannot be picked";

    // A linked tool button takes the same path.
    CorvelGUIToolkit::CToolButton button;
    // A tool button linked to the Arm Control action emits the same tuple when clicked as picking
    // the entry does.
    qobject_cast<CorvelGUIToolkit::CAction*>(f.menus.GetAction(Kind(18)))->SetLinkButton(&button);
    button.click();
    ASSERT_EQ(f.emitted.size(), 1);
    EXPECT_EQ(f.emitted.at(0), std::make_tuple(18, -1, 0));
}

TEST(LiveViewMenu, StreamEntriesFollowTheCameraAndLogWhatItDoesNotOffer)
{
    // One case: the camera's ability value, the current stream, which of the three stream entries
    // should be enabled, the expected icon suffix, and the log message expected, or null for none.
    struct Row {
        uchar ability;
        tessel::Stream::StreamType current;
        bool main, sub, third;
        const char* icon;
        const char* logged;
    };
    // In each logged row, the current stream's own entry is disabled. The icon still follows the
    // current stream, and a "not support but set" message is logged for it.
    const Row rows[] = {
        {0x41, tessel::Stream::ThirdStream, true, false, true, "thirdstream.png", nullptr},
        {0, tessel::Stream::SubStream, true, false, false, "substream.png", "SubStream Type not support but set."},
        {0xC1, tessel::Stream::MainStream, true, true, true, "mainstream.png", nullptr},
        {0x80, tessel::Stream::MainStream, false, true, false, "mainstream.png", "MainStream Type not support but set."},
        {0x40, tessel::Stream::ThirdStream, true, false, false, "thirdstream.png", "ThirdStream Type not support but set."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ability);
        // Each row gets a fresh fixture. The log capture is created after it, so messages logged
        // by BuildMenu are not counted and only SetLiveViewStreamType's output is checked.
        LiveFixture f;
        lwtest::CRootLogCapture log;
        f.menus.SetLiveViewStreamType(row.ability, row.current);
        // The first three actions of the sub-menu are Main, Sub and Third, in the order the entry
        // list shows them.
        const QList<QAction*> streams = f.menus.GetStreamTypeMenu()->actions();
        EXPECT_EQ(streams.at(0)->isEnabled(), row.main);
        EXPECT_EQ(streams.at(1)->isEnabled(), row.sub);
        EXPECT_EQ(streams.at(2)->isEnabled(), row.third);
        EXPECT_TRUE(IconOf(f.menus.GetAction(Kind(20))).endsWith(QString::fromLatin1(row.icon)));
        if (row.logged)
            EXPECT_TRUE(log.Contains(std::string("[CLiveViewMenuMgr::SetLiveViewStreamType] ") + row.logged));
        else
            EXPECT_TRUE(log.Messages().empty());
    }
    // SetStreamTypeIcon with FourthStream leaves the icon from the previous call (substream)
    // unchanged.
    LiveFixture f;
    f.menus.SetStreamTypeIcon(tessel::Stream::SubStream);
    EXPECT_TRUE(IconOf(f.menus.GetAction(Kind(20))).endsWith(QStringLiteral("substream.png")));
    f.menus.SetStreamTypeIcon(tessel::Stream::FourthStream);
    EXPECT_TRUE(IconOf(f.menus.GetAction(Kind(20))).endsWith(QStringLiteral("substream.png")));
}

TEST(LiveViewMenu, TogglesPOSListAndSharedAction)
{
    LiveFixture f;
    // One toggled entry: its setter as a member pointer, its kind, its texts in the on and off
    // states, and its icon in the on state.
    struct Row {
        void (CLiveViewMenuMgr::*setter)(bool);
        int kind;
        const char* on;
        const char* off;
        const char* onIcon; // empty: the icon stays
    };
    const Row rows[] = {
        {&CLiveViewMenuMgr::SetPreviewState, 1, "Stop Preview", "Start Preview", "StopSmall.png"},
        {&CLiveViewMenuMgr::SetRecordState, 4, "Stop Recording", "Start Recording", "Recording.png"},
        {&CLiveViewMenuMgr::SetPTZControlActionText, 5, "Close Window PTZ Control", "Open Window PTZ Control", ""},
        {&CLiveViewMenuMgr::SetZoomActionText, 6, "Close Zoom", "Open Zoom", ""},
        {&CLiveViewMenuMgr::SetTalkState, 11, "Stop Talking", "Start Talking", "Talking.png"},
        {&CLiveViewMenuMgr::SetIPTalkState, 12, "Stop IP Talking", "Start IP Talking", "IPTalking.png"},
        {&CLiveViewMenuMgr::SetSoundState, 13, "Close Sound", "Open Sound", "VoiceOnMenu.png"},
        {&CLiveViewMenuMgr::SetFishEyeLinkageState, 17, "Disable Linkage", "Enable Linkage", "FishEyeLinkageDisable.png"},
        {&CLiveViewMenuMgr::SetPOSTransactionState, 7, "Hide POS Transaction", "Show POS Transaction",
         "hidepostrasaction.png"},
    };
    // Each setter is called with true and then false, and the text is checked after each call.
    // Only rows with an icon check the icon.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.on);
        QAction* action = f.menus.GetAction(Kind(row.kind));
        (f.menus.*row.setter)(true);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.on));
        if (*row.onIcon)
            EXPECT_TRUE(IconOf(action).endsWith(QString::fromLatin1(row.onIcon)));
        (f.menus.*row.setter)(false);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.off));
    }
    // Zoom and fish-eye linkage are checkable, so their setters also set the check mark. Snapshot
    // is not checkable.
    f.menus.SetZoomActionText(true);
    EXPECT_TRUE(f.menus.IsActionChecked(Kind(6)));
    f.menus.SetZoomActionText(false);
    EXPECT_FALSE(f.menus.IsActionChecked(Kind(6)));
    f.menus.SetFishEyeLinkageState(true);
    EXPECT_TRUE(f.menus.IsActionChecked(Kind(17)));
    EXPECT_FALSE(f.menus.IsActionChecked(Kind(2))) << "not a toggle";
    // Hiding the POS transaction entry acts on visibility, not on enabled state.
    f.menus.SetPOSTransactionVisible(false);
    EXPECT_FALSE(f.menus.GetAction(Kind(7))->isVisible());

    // With a single source, Switch POS is hidden. With three sources and index 5, it is shown with
    // nothing checked; SetCheckedPOS(-1) unchecks the checked entry.
    QAction* switchPOS = f.menus.GetAction(Kind(9));
    f.menus.SetPOSList({QStringLiteral("Till 1")}, 0);
    EXPECT_FALSE(switchPOS->isVisible()) << "one source: nothing to switch";
    f.menus.SetPOSList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 5);
    EXPECT_TRUE(switchPOS->isVisible());
    QList<QAction*> pos = f.menus.GetPOSMenu()->actions();
    ASSERT_EQ(pos.size(), 3);
    EXPECT_FALSE(pos[0]->isChecked() || pos[1]->isChecked() || pos[2]->isChecked()) << "index 5 checks none";
    f.menus.SetCheckedPOS(1);
    EXPECT_TRUE(pos[1]->isChecked());
    f.menus.SetCheckedPOS(-1);
    EXPECT_FALSE(pos[1]->isChecked());

    // A second SetSharedAction replaces the first action instead of adding to it, and the newest
    // one is the menu's last action.
    QAction first(QStringLiteral("Close Window"));
    QAction second(QStringLiteral("Close Window 2"));
    f.menus.SetSharedAction(&first);
    f.menus.SetSharedAction(&second);
    const QList<QAction*> all = f.menus.GetMainMenu()->actions();
    EXPECT_EQ(all.last(), &second);
    EXPECT_FALSE(all.contains(&first));

    // Without kind 9, no POS sub-menu exists, so SetPOSList has nothing to fill and GetPOSMenu
    // stays null.
    LiveFixture noPOS(QList<int>{1, 2});
    noPOS.menus.SetPOSList({QStringLiteral("A"), QStringLiteral("B")}, 0);
    EXPECT_EQ(noPOS.menus.GetPOSMenu(), nullptr);
}

// Same pattern as LiveFixture for the playback menu. It pops up through OnPopupMenu and stores
// each emitted PlaybackMenuParam.
struct PlaybackFixture {
    PlaybackFixture()
    {
        CMenuScript::Reset();
        QObject::connect(&menu, &CPlaybackMenuManager::SignalPlaybackMenuTriggered,
                         [this](const PlaybackMenuParam& param) { emitted.append(param); });
    }
    ~PlaybackFixture() { CMenuScript::Reset(); }
    void Pick(const QString& path)
    {
        CMenuScript::PushChoice(path);
        menu.OnPopupMenu();
    }
    // The owner is declared before the menu, so it outlives the menu during destruction.
    QWidget owner;
    CPlaybackMenuManager menu{&owner};
    QList<PlaybackMenuParam> emitted;
};

// The entries come out in a fixed order, not in the order the types are passed (1, 3, 2, ...), and
// a second CreateActions call appends after the first. The plug-in build keeps only two of the
// first call's entries.
TEST(PlaybackMenu, ThePlaybackWindowsMenuInThisBuild)
{
    PlaybackFixture f;
    f.menu.CreateActions({1, 3, 2, 4, 6, 5, 7, 8, 9});
    f.menu.CreateActions({10, 14, 15, 16, 18, 20});
    const QStringList tail{"Open Zoom", "-", "Tag Control", "Tag Control/" + QString(kPluginBuild ? "Quick Add Tag" : "Add Default Tag"),
                           "Tag Control/" + QString(kPluginBuild ? "Custom Add Tag" : "Add Customized Tag"),
                           "Tag Control/Edit Tag", "-", "Precise Position", "Snapshot", "Print Snapshot",
                           "Start Recording", "Open Sound", "-"};
    const QStringList head = kPluginBuild
        ? QStringList{"Stop", "Reverse Single Frame"}
        : QStringList{"Reverse Play", "Sequence Play", "Pause", "Stop", "Fast", "Slow", "Single Frame play", "Reverse Frame"};
    EXPECT_EQ(Entries(&f.menu), head + tail);
    // Probes every type from 1 to 23; each action that was created starts disabled.
    for (int type = 1; type <= 23; ++type) {
        if (QAction* action = f.menu.FindAction(type))
            EXPECT_FALSE(action->isEnabled()) << type << " starts disabled";
    }
    // The Fast action exists only in the console build.
    EXPECT_EQ(f.menu.FindAction(MenuFast) == nullptr, kPluginBuild);
    EXPECT_EQ(IconOf(f.menu.FindAction(MenuRecord)), QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/Record.png"));
}

TEST(PlaybackMenu, EdgeCasesOfCreateActions)
{
    // An empty type list adds nothing, not even a separator.
    PlaybackFixture empty;
    empty.menu.CreateActions({});
    EXPECT_TRUE(empty.menu.actions().isEmpty()) << "no separators either";

    PlaybackFixture preview;
    // Preview on its own gives one entry and, unlike the other types, starts enabled.
    preview.menu.CreateActions({23});
    ASSERT_EQ(preview.menu.actions().size(), 1);
    EXPECT_EQ(preview.menu.actions().at(0)->text(), QStringLiteral("Preview"));
    EXPECT_TRUE(preview.menu.actions().at(0)->isEnabled());

    PlaybackFixture tags;
    // Type 10 creates the Tag Control entry with a three-entry sub-menu for types 11, 12 and 13,
    // all disabled. The custom-add text differs by build.
    tags.menu.CreateActions({10});
    QAction* tagControl = tags.menu.FindAction(MenuTagControl);
    ASSERT_NE(tagControl, nullptr);
    ASSERT_NE(tagControl->menu(), nullptr);
    EXPECT_EQ(tagControl->menu()->actions().size(), 3);
    for (int type : {11, 12, 13}) {
        ASSERT_NE(tags.menu.FindAction(type), nullptr) << type;
        EXPECT_FALSE(tags.menu.FindAction(type)->isEnabled());
    }
    EXPECT_EQ(tags.menu.FindAction(MenuCustomAddTag)->text(),
              kPluginBuild ? QStringLiteral("Custom Add Tag") : QStringLiteral("Add Customized Tag"));

    PlaybackFixture consoleOnly;
    // These six types exist only in the console build; the plug-in build creates no entry for any
    // of them.
    consoleOnly.menu.CreateActions({1, 2, 3, 5, 6, 8});
    EXPECT_EQ(consoleOnly.menu.actions().isEmpty(), kPluginBuild);
    EXPECT_EQ(consoleOnly.menu.FindAction(MenuReversePlay) == nullptr, kPluginBuild);
    if (!kPluginBuild)
        EXPECT_EQ(Entries(&consoleOnly.menu),
                  (QStringList{"Reverse Play", "Sequence Play", "Pause", "Fast", "Slow", "Single Frame play", "-"}));

    // Creating all 23 types twice never puts two separators in a row or a separator first. Each
    // call appends its own Preview, so "Preview" appears twice.
    PlaybackFixture all;
    QList<int> every;
    for (int type = 1; type <= 23; ++type)
        every << type;
    all.menu.CreateActions(every);
    all.menu.CreateActions(every);
    const QStringList entries = Entries(&all.menu);
    for (int i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(entries.at(i) == "-" && entries.at(i - 1) == "-") << "two separators in a row at " << i;
    EXPECT_NE(entries.first(), QStringLiteral("-"));
    // The Switch channel text differs only in letter case between the builds.
    EXPECT_TRUE(entries.contains(kPluginBuild ? QStringLiteral("Switch Channel") : QStringLiteral("Switch channel")));
    EXPECT_EQ(entries.count(QStringLiteral("Preview")), 2) << "every call appends";
}

TEST(PlaybackMenu, ChosenActionsBecomeOneCommandEach)
{
    PlaybackFixture f;
    f.menu.CreateActions({4, 9, 10, 14, 18, 20, 23});
    for (int type : {4, 9, 11, 18})
        f.menu.SetActionEnabled(type, true);
    // Type 11 is a Tag Control sub-entry and can be enabled by type like the rest. Type 19 was not
    // created, so it reports not visible.
    EXPECT_TRUE(f.menu.IsActionEnabled(11));
    EXPECT_FALSE(f.menu.IsActionEnabled(12));
    EXPECT_FALSE(f.menu.IsActionVisible(19)) << "no such action";

    const QString quickAdd = kPluginBuild ? QStringLiteral("Quick Add Tag") : QStringLiteral("Add Default Tag");
    // A tag pick emits a param with an invalid time; only the precise-position widget fills in a
    // time, as checked below.
    f.Pick(QStringLiteral("Tag Control/") + quickAdd);
    ASSERT_EQ(f.emitted.size(), 1);
    EXPECT_EQ(f.emitted.at(0).type, MenuQuickAddTag);
    EXPECT_FALSE(f.emitted.at(0).time.isValid());

    f.Pick(QStringLiteral("Stop"));
    ASSERT_EQ(f.emitted.size(), 2);
    EXPECT_EQ(f.emitted.at(1).type, MenuStop);

    // A tool button linked to an action takes the same path.
    CorvelGUIToolkit::CToolButton button;
    // A tool button linked to the Record action emits the same command as picking the entry.
    qobject_cast<CorvelGUIToolkit::CAction*>(f.menu.FindAction(MenuRecord))->SetLinkButton(&button);
    button.click();
    ASSERT_EQ(f.emitted.size(), 3);
    EXPECT_EQ(f.emitted.at(2).type, MenuRecord);

    // A moment picked in the precise-position widget.
    auto* position = qobject_cast<CPrecisePositionMenuWidget*>(f.menu.FindAction(MenuPrecisePosition)->menu());
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->objectName(), QStringLiteral("CPrecisePositionMenuWidgetClassUi"));
    EXPECT_EQ(position->GetCalendarTimeWidget()->objectName(), QStringLiteral("m_pCalendarTimeWidget"));
    const QDateTime moment(QDate(2024, 5, 17), QTime(8, 30, 15));
    position->GetCalendarTimeWidget()->SetDateTime(moment);
    position->GetCalendarTimeWidget()->GetOkButton()->click();
    ASSERT_EQ(f.emitted.size(), 4);
    EXPECT_EQ(f.emitted.at(3).type, MenuPrecisePosition);
    EXPECT_EQ(f.emitted.at(3).time, moment);

    // A foreign action emits nothing.
    QAction foreign(QStringLiteral("Close"));
    // The extra action belongs to the caller, so picking it adds no fourth-plus param.
    f.menu.SetExtraAction(&foreign);
    f.Pick(QStringLiteral("Close"));
    EXPECT_EQ(f.emitted.size(), 4);
}

TEST(PlaybackMenu, StatesExtraActionAndVisibility)
{
    PlaybackFixture f;
    f.menu.CreateActions({4, 9, 15, 18, 20, 23});
    // Unlike the live rows, these rows also check the tooltip and the icon in the off state. Zoom
    // keeps the same icon in both states.
    struct Row {
        void (CPlaybackMenuManager::*setter)(bool);
        int type;
        const char* on;
        const char* off;
        const char* onIcon;
        const char* offIcon;
    };
    const Row rows[] = {
        {&CPlaybackMenuManager::SetDigitalZoomState, MenuZoom, "Close Zoom", "Open Zoom", "EZoom.png", "EZoom.png"},
        {&CPlaybackMenuManager::SetRecordState, MenuRecord, "Stop Recording", "Start Recording", "Recording.png", "Record.png"},
        {&CPlaybackMenuManager::SetSoundState, MenuSound, "Close Sound", "Open Sound", "VoiceOnMenu.png", "VoiceOffMenu.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.on);
        QAction* action = f.menu.FindAction(row.type);
        (f.menu.*row.setter)(true);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.on));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(row.on));
        EXPECT_TRUE(IconOf(action).endsWith(QString::fromLatin1(row.onIcon)));
        (f.menu.*row.setter)(false);
        EXPECT_EQ(action->text(), QString::fromLatin1(row.off));
        EXPECT_TRUE(IconOf(action).endsWith(QString::fromLatin1(row.offIcon)));
    }

    // Setting the same extra action twice leaves one copy at the end, after a separator. A
    // different extra action replaces it.
    QAction first(QStringLiteral("Close Window"));
    f.menu.SetExtraAction(&first);
    f.menu.SetExtraAction(&first);
    QStringList entries = Entries(&f.menu);
    EXPECT_EQ(entries.count(QStringLiteral("Close Window")), 1);
    EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"-", "Close Window"}));
    QAction second(QStringLiteral("Close Pane"));
    f.menu.SetExtraAction(&second);
    entries = Entries(&f.menu);
    EXPECT_FALSE(entries.contains(QStringLiteral("Close Window")));
    EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"-", "Close Pane"}));

    // Hiding the typed actions leaves the extra action as the only non-separator entry. The
    // pattern keeps entries that do not start with "-".
    f.menu.SetTypedActionsVisible(false);
    EXPECT_EQ(Entries(&f.menu).filter(QRegularExpression(QStringLiteral("^[^-]"))), QStringList{"Close Pane"});
    f.menu.SetTypedActionsVisible(true);
    // Visibility can also be set per type, apart from the group switch.
    f.menu.SetActionVisible(MenuPreview, false);
    EXPECT_FALSE(f.menu.IsActionVisible(MenuPreview));
}

// After the skin loads, each menu is popped up and events are processed so it is laid out and
// painted before its picture is compared with the build's reference.
TEST(PlayWindowMenus, Screenshots)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    LiveFixture live;
    live.menus.SetPreviewState(true);
    for (int kind : {1, 2, 4, 13})
        live.menus.SetActionEnabled(Kind(kind), true);
    CorvelGUIToolkit::CMenu* liveMenu = live.menus.GetMainMenu();
    liveMenu->popup(QPoint(0, 0));
    QApplication::processEvents();
    lwtest::ExpectLooksRight(liveMenu, "playwindow_live_menu_" + kBuild);
    liveMenu->hide();

    PlaybackFixture playback;
    playback.menu.CreateActions({1, 3, 2, 4, 6, 5, 7, 8, 9});
    playback.menu.CreateActions({10, 14, 15, 16, 18, 20, 23});
    for (int type : {2, 4, 9, 15, 18})
        playback.menu.SetActionEnabled(type, true);
    playback.menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    lwtest::ExpectLooksRight(&playback.menu, "playwindow_playback_menu_" + kBuild);
    playback.menu.hide();
}

} // namespace

#ifdef LW_PLUGIN_PROBE
#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <QLibrary>

namespace {

// Loads a module built as the plug-in build next to this console-build process and resolves two
// exported probe functions from it.
TEST(PlayWindowBuilds, TheConsoleAndThePlugInBuildLiveInOneProcess)
{
    QLibrary probe(QStringLiteral(LW_PLUGIN_PROBE));
    ASSERT_TRUE(probe.load()) << probe.errorString().toStdString();
    using Entries = int (*)(char*, int);
    using EventType = int (*)();
    auto entries = reinterpret_cast<Entries>(probe.resolve("ProbePlaybackMenuEntries"));
    auto eventType = reinterpret_cast<EventType>(probe.resolve("ProbeLiveViewEventType"));
    ASSERT_TRUE(entries && eventType);

    // The module writes its playback entries into the zeroed buffer, separated by '|', and returns
    // 1 as the test requires.
    char plugin[2048] = {};
    EXPECT_EQ(entries(plugin, sizeof plugin), 1) << "the module runs the plug-in build";
    const QStringList pluginEntries = QString::fromUtf8(plugin).split(QLatin1Char('|'));
    EXPECT_EQ(pluginEntries.first(), QStringLiteral("Stop"));
    EXPECT_FALSE(pluginEntries.contains(QStringLiteral("Reverse Play")));
    EXPECT_TRUE(pluginEntries.contains(QStringLiteral("Tag Control/Quick Add Tag")));

    // This process's own build still has its own menu.
    PlaybackFixture console;
    // In this process the same menu class still produces the console texts.
    console.menu.CreateActions({1, 4, 11, 10});
    EXPECT_EQ(CMenuScript::Entries(&console.menu).first(), QStringLiteral("Reverse Play"));
    EXPECT_TRUE(CMenuScript::Entries(&console.menu).contains(QStringLiteral("Tag Control/Add Default Tag")));

    // One event type for both: the events live in the shared library.
    CorvelPlayWindow::CLiveViewEvent event;
    // The module and this process report the same metatype id for CLiveViewEvent, so events pass
    // between the two builds.
    EXPECT_EQ(eventType(), qMetaTypeId<CorvelPlayWindow::CLiveViewEvent>());
}

} // namespace
#endif
