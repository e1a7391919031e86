// The toolkit parts of play windows: actions linked to buttons, scripted
// menus, the play-window tool bar with its extend window, the layout manager
// and its file, the full-screen part, the calendar with a time, the volume
// button and the parent-window look-up.

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/CalendarTimeWidget.h>
#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/FullScreenWidget.h>
#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelGUIToolkit/PlayWndToolBar.h>
#include <CorvelGUIToolkit/ToolButton.h>
#include <CorvelGUIToolkit/VolumeButton.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace CorvelGUIToolkit;

// The macro must expand to a string literal for QStringLiteral, giving the path of the layout file
// used by the manager tests.
const QString kShippedLayout = QStringLiteral(LW_WIDGET_LAYOUT_FILE);

// A cursor the test moves; Qt's cursor again when it goes.
class ScopedCursor {
public:
    // SetCursorSource returns the source it replaces. The constructor installs a lambda that
    // reports pos, and the destructor puts the old source back, so cursor tests do not depend on
    // the real mouse.
    ScopedCursor() { m_previous = SetCursorSource([this] { return pos; }); }
    ~ScopedCursor() { SetCursorSource(m_previous); }
    QPoint pos;

private:
    CursorSource m_previous;
};

TEST(LinkedAction, TheButtonFollowsTheActionAndTriggersIt)
{
    QWidget bar;
    auto* button = new CToolButton(&bar);
    CAction action(QIcon(), QStringLiteral("Snapshot"), &bar);
    // Linking copies the action's text into the button's tooltip and its enabled state into the
    // button. The steps below check that later changes to enabled, visible, text and icon follow
    // too.
    action.SetLinkButton(button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Snapshot"));
    EXPECT_TRUE(button->isEnabled());

    action.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    action.setEnabled(true);
    action.setVisible(false);
    EXPECT_TRUE(button->isHidden());
    action.setVisible(true);
    EXPECT_FALSE(button->isHidden());
    action.setText(QStringLiteral("Stop Recording"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Stop Recording"));
    QPixmap red(8, 8);
    red.fill(Qt::red);
    action.setIcon(QIcon(red));
    EXPECT_FALSE(button->icon().isNull());

    QSignalSpy triggered(&action, &QAction::triggered);
    button->click();
    EXPECT_EQ(triggered.count(), 1);

    auto* other = new CToolButton(&bar);
    // Relinking detaches the first button, so its clicks stop triggering the action while the new
    // button's clicks do.
    action.SetLinkButton(other);
    button->click();
    EXPECT_EQ(triggered.count(), 1) << "the first button is no longer linked";
    other->click();
    EXPECT_EQ(triggered.count(), 2);
    EXPECT_EQ(action.GetLinkButton(), other);

    // InsertPairData stores a value under a role, and GetPairData reads it back.
    action.InsertPairData(Qt::UserRole, 18);
    EXPECT_EQ(action.GetPairData(Qt::UserRole).toInt(), 18);
}

TEST(MenuScript, PicksEntriesAsTheMouseWouldAndNeverBlocks)
{
    // CMenuScript keeps static queued choices and a transcript, so the test resets it at both ends
    // to keep other tests unaffected.
    CMenuScript::Reset();
    CMenu menu;
    QAction* first = menu.addAction(QStringLiteral("&Snapshot"));
    menu.addSeparator();
    auto* sub = new CMenu(&menu);
    QAction* main = sub->addAction(QStringLiteral("Main Stream"));
    QAction* off = sub->addAction(QStringLiteral("Sub-Stream"));
    off->setEnabled(false);
    QAction* parent = menu.addAction(QStringLiteral("Stream Type"));
    parent->setMenu(sub);
    // A sub-menu that is not a child of the menu that opens it.
    CMenu loose;
    QAction* thirty = loose.addAction(QStringLiteral("30s"));
    menu.addAction(QStringLiteral("Playback"))->setMenu(&loose);

    QSignalSpy topTriggered(&menu, &QMenu::triggered);
    QSignalSpy subTriggered(sub, &QMenu::triggered);
    QSignalSpy mainTriggered(main, &QAction::triggered);

    // PushChoice queues one slash-separated path of entry texts. The next Exec consumes it and
    // returns the action reached.
    CMenuScript::PushChoice(QStringLiteral("Stream Type/Main Stream"));
    EXPECT_EQ(CMenuScript::Exec(&menu, QPoint(5, 5)), main);
    EXPECT_EQ(mainTriggered.count(), 1);
    EXPECT_EQ(subTriggered.count(), 1);
    // One pick emits triggered on the action, on its sub-menu and on the top menu, once each.
    EXPECT_EQ(topTriggered.count(), 1) << "once per menu, as a real menu reports it";

    CMenuScript::PushChoice(QStringLiteral("Playback/30s"));
    EXPECT_EQ(CMenuScript::Exec(&menu, QPoint()), thirty);
    ASSERT_EQ(topTriggered.count(), 2);
    EXPECT_EQ(topTriggered.last().at(0).value<QAction*>(), thirty);

    CMenuScript::PushChoice(QStringLiteral("Stream Type/Sub-Stream"));
    // A path that ends on a disabled entry returns nullptr, and the transcript's third record has
    // an empty choice.
    EXPECT_EQ(CMenuScript::Exec(&menu, QPoint()), nullptr) << "a disabled entry cannot be picked";
    CMenuScript::PushChoice(QStringLiteral("Snapshot"));
    EXPECT_EQ(CMenuScript::Exec(&menu, QPoint()), first) << "'&' marks are ignored";
    // With nothing queued, Exec returns nullptr without waiting. It is recorded as not scripted,
    // with the position it was given.
    EXPECT_EQ(CMenuScript::Exec(&menu, QPoint(7, 8)), nullptr) << "headless without an answer: dismissed";

    const QList<MenuRecord> transcript = CMenuScript::Transcript();
    ASSERT_EQ(transcript.size(), 5);
    EXPECT_EQ(transcript.at(0).chosen, QStringLiteral("Stream Type/Main Stream"));
    EXPECT_TRUE(transcript.at(0).scripted);
    // Five Exec calls leave five records. Each record lists every entry: a separator is "-", and
    // sub-menu entries are prefixed with their parent's text.
    EXPECT_EQ(transcript.at(0).entries,
              (QStringList{"Snapshot", "-", "Stream Type", "Stream Type/Main Stream", "Stream Type/Sub-Stream",
                           "Playback", "Playback/30s"}));
    EXPECT_TRUE(transcript.at(2).chosen.isEmpty());
    EXPECT_FALSE(transcript.at(4).scripted);
    EXPECT_EQ(transcript.at(4).pos, QPoint(7, 8));
    CMenuScript::Reset();
}

// A tool bar of 20-pixel buttons.
struct BarFixture {
    // The bar is 200 by 24 with no spacing and holds six 20 by 20 buttons. b0 and b1 form the left
    // group and b2 to b4 the right group; b5 is kept for the replacement test.
    BarFixture()
    {
        bar.resize(200, 24);
        bar.SetSpacing(0);
        for (int i = 0; i < 6; ++i) {
            auto* button = new CToolButton(&bar);
            button->setFixedSize(20, 20);
            button->setObjectName(QStringLiteral("b%1").arg(i));
            buttons.append(button);
        }
        QList<QWidget*> left{buttons[0], buttons[1]};
        QList<QWidget*> right{buttons[2], buttons[3], buttons[4]};
        bar.AddWidgets(CPlayWndToolBar::Left, left);
        bar.AddWidgets(CPlayWndToolBar::Right, right);
        // The bar is shown so that layout and visibility reflect a real window.
        bar.show();
    }
    CPlayWndToolBar bar;
    QList<QWidget*> buttons;
};

TEST(PlayWndToolBar, GroupsSitAtBothEndsAndTheOverflowGoesToTheExtendWindow)
{
    BarFixture f;
    // With 20-pixel buttons in a 24-pixel bar, y is (24-20)/2 = 2. The right group of three is 60
    // wide, so it starts at 200-60 = 140.
    EXPECT_EQ(f.buttons[0]->geometry(), QRect(0, 2, 20, 20));
    EXPECT_EQ(f.buttons[1]->x(), 20);
    EXPECT_EQ(f.buttons[4]->geometry().right(), 199) << "the right group ends at the right edge";
    EXPECT_EQ(f.buttons[2]->x(), 140);
    EXPECT_FALSE(f.bar.GetExtendButton()->isVisible());

    // A button hidden by its owner takes no room; shown again it comes back.
    f.buttons[3]->hide();
    // Events are processed so the bar can react to the hide. With b3 gone, the right group is 40
    // wide and b2 moves to 160.
    QApplication::processEvents();
    EXPECT_EQ(f.buttons[2]->x(), 160);
    f.buttons[3]->show();
    QApplication::processEvents();
    EXPECT_EQ(f.buttons[2]->x(), 140);

    f.bar.SetToolBarContentsMargins(9, 0, 0, 9);
    // The first margin is the left one, so b0 shifts to x=9.
    EXPECT_EQ(f.buttons[0]->x(), 9);

    // At width 70 only the left group fits. The three right buttons, taken from the end, move to
    // the extend window, and the extend button appears.
    f.bar.resize(70, 24);
    EXPECT_TRUE(f.bar.GetExtendButton()->isVisible());
    const QList<QWidget*> overflow = f.bar.GetExtendWidgets();
    EXPECT_EQ(overflow, (QList<QWidget*>{f.buttons[2], f.buttons[3], f.buttons[4]})) << "taken from the end";
    EXPECT_EQ(f.buttons[0]->parentWidget(), &f.bar);

    // The scoped cursor lets IsMouseEnterExtend read positions set by the test.
    ScopedCursor cursor;
    f.bar.GetExtendButton()->click();
    ASSERT_TRUE(f.bar.IsExtendWndVisible());
    // The overflowed buttons now live in a separate top-level window.
    const QWidget* extend = f.buttons[2]->window();
    EXPECT_NE(extend, f.bar.window());
    cursor.pos = extend->frameGeometry().center();
    EXPECT_TRUE(f.bar.IsMouseEnterExtend());
    cursor.pos = extend->frameGeometry().bottomRight() + QPoint(30, 30);
    EXPECT_FALSE(f.bar.IsMouseEnterExtend());
    f.bar.HideExtendWnd();
    EXPECT_FALSE(f.bar.IsExtendWndVisible());

    // Widening to 300 empties the overflow and returns b2 to the bar, visible again.
    f.bar.resize(300, 24);
    EXPECT_TRUE(f.bar.GetExtendWidgets().isEmpty());
    EXPECT_EQ(f.buttons[2]->parentWidget(), &f.bar);
    EXPECT_TRUE(f.buttons[2]->isVisible());
}

TEST(PlayWndToolBar, ReplacingAGroupPutsTheOldWidgetsOutOfSight)
{
    BarFixture f;
    f.buttons[3]->hide();
    QList<QWidget*> right{f.buttons[5]};
    // AddWidgets replaces the right group rather than appending to it. b2 is hidden, and
    // GetWidgets returns the new list.
    f.bar.AddWidgets(CPlayWndToolBar::Right, right);
    EXPECT_FALSE(f.buttons[2]->isVisible());
    EXPECT_TRUE(f.buttons[5]->isVisible());
    EXPECT_EQ(f.bar.GetWidgets(CPlayWndToolBar::Right), right);

    QList<QWidget*> back{f.buttons[2], f.buttons[3]};
    f.bar.AddWidgets(CPlayWndToolBar::Right, back);
    EXPECT_TRUE(f.buttons[2]->isVisible());
    // b2 is shown again, but b3 stays hidden because its owner hid it before the replacement. b5,
    // dropped from the group, is hidden.
    EXPECT_FALSE(f.buttons[3]->isVisible()) << "its owner's hide stays";
    EXPECT_FALSE(f.buttons[5]->isVisible());

    // AddExtraWidgets appends to the left group without replacing it, so b5 follows b0 and b1 at
    // x=40.
    f.bar.AddExtraWidgets(CPlayWndToolBar::Left, f.buttons[5]);
    EXPECT_EQ(f.bar.GetWidgets(CPlayWndToolBar::Left).last(), f.buttons[5]);
    EXPECT_EQ(f.buttons[5]->x(), 40);
}

// A temporary layout file with the given contents.
QString LayoutFile(QTemporaryDir& dir, const QByteArray& contents)
{
    const QString path = dir.filePath(QStringLiteral("WidgetLayout.xml"));
    QFile file(path);
    // If the file cannot be opened the expectation fails, but the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    return path;
}

TEST(WidgetLayoutFile, RefusesWhatIsNotALayoutFile)
{
    const struct {
        const char* name;
        QByteArray data;
    } rows[] = {
        {"not XML", "<WidgetLayout><Split"},
        {"another root", "<Layouts><Split type=\"1\" rows=\"1\" columns=\"1\"/></Layouts>"},
        {"document type", "<!DOCTYPE WidgetLayout [<!ENTITY e \"x\">]><WidgetLayout>&e;</WidgetLayout>"},
        {"no split", "<WidgetLayout/>"},
        {"type 0", "<WidgetLayout><Split type=\"0\" rows=\"1\" columns=\"1\"/></WidgetLayout>"},
        {"no columns", "<WidgetLayout><Split type=\"1\" rows=\"1\"/></WidgetLayout>"},
        {"grid too large", "<WidgetLayout><Split type=\"1\" rows=\"9\" columns=\"1\"/></WidgetLayout>"},
        {"cell outside", "<WidgetLayout><Split type=\"1\" rows=\"2\" columns=\"2\"><Cell row=\"2\" column=\"0\"/>"
                         "</Split></WidgetLayout>"},
        {"span outside", "<WidgetLayout><Split type=\"1\" rows=\"2\" columns=\"2\"><Cell row=\"1\" column=\"0\" "
                         "rowSpan=\"2\"/></Split></WidgetLayout>"},
        {"overlap", "<WidgetLayout><Split type=\"1\" rows=\"2\" columns=\"2\"><Cell row=\"0\" column=\"0\" "
                    "columnSpan=\"2\"/><Cell row=\"0\" column=\"1\"/></Split></WidgetLayout>"},
        {"twice", "<WidgetLayout><Split type=\"1\" rows=\"1\" columns=\"1\"/><Split type=\"1\" rows=\"2\" "
                  "columns=\"2\"/></WidgetLayout>"},
        {"too large", "<WidgetLayout>" + QByteArray(CWidgetLayoutFile::MaxFileSize, ' ') + "</WidgetLayout>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMap<int, struSplitTypeData> splits;
        QString error;
        // Every row must make Parse return false, leave splits empty and fill in an error. The
        // "too large" row is MaxFileSize spaces plus the root tags, so it exceeds the limit by the
        // length of the tags.
        EXPECT_FALSE(CWidgetLayoutFile::Parse(row.data, splits, &error));
        EXPECT_TRUE(splits.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(WidgetLayoutMgr, TheShippedFileServesThePlaybackGridAndThePlatePanes)
{
    CWidgetLayoutMgr manager;
    QWidget area;
    // Init with no panes and SplitNone returns true when the file loads.
    ASSERT_TRUE(manager.Init(kShippedLayout, &area, {}, struSplitTypeData::SplitNone));
    EXPECT_TRUE(manager.IsLayoutFileLoaded());

    // The plate plug-in's divisions and their window counts.
    const QList<int> plate{1, 60, 61, 2, 4, 8};
    const QList<int> counts{1, 2, 2, 4, 9, 16};
    for (int i = 0; i < plate.size(); ++i)
        EXPECT_EQ(manager.GetWndCountByType(plate.at(i)), counts.at(i)) << "split type " << plate.at(i);
    // A type the file does not define gives a count of 0.
    EXPECT_EQ(manager.GetWndCountByType(9999), 0);

    // The playback grid's choice for 1 to 16 windows among its split types.
    const QList<int> allowed{1, 2, 3, 4, 5, 7, 8, 100, 101, 102, 103, 104, 105, 201, 202, 203, 204, 205};
    // chosen[n] is the type expected for n windows out of the allowed list; entry 0 is unused. For
    // example, n=2 picks 100. Every chosen type must hold at least n windows.
    const int chosen[17] = {0, 1, 100, 101, 2, 205, 3, 5, 5, 4, 201, 105, 105, 7, 203, 203, 8};
    for (int n = 1; n <= 16; ++n) {
        const int type = manager.GetSuitableLayoutType(n, 16, allowed);
        EXPECT_EQ(type, chosen[n]) << n << " windows";
        EXPECT_GE(manager.GetWndCountByType(type), n);
    }
    // Twenty windows exceed every division, so the largest is picked: type 8, which holds 16. A
    // list holding only unknown types yields 0.
    EXPECT_EQ(manager.GetSuitableLayoutType(20, 16, allowed), 8) << "more than any division: the largest";
    EXPECT_EQ(manager.GetSuitableLayoutType(3, 16, {9999}), 0);
}

TEST(WidgetLayoutMgr, ArrangesMaximisesAndFollowsTheArea)
{
    CWidgetLayoutMgr manager;
    QWidget area;
    area.resize(400, 300);
    QList<QWidget*> panes;
    for (int i = 0; i < 5; ++i)
        panes << new QWidget;
    manager.Init(kShippedLayout, &area, panes, 2);
    area.show();
    EXPECT_EQ(panes[0]->parentWidget(), &area);
    // Type 2 holds four windows, so a 400 by 300 area gives 200 by 150 cells, and pane 3 sits at
    // (200,150). The fifth pane has no cell and stays hidden.
    EXPECT_EQ(panes[0]->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(panes[3]->geometry(), QRect(200, 150, 200, 150));
    EXPECT_FALSE(panes[4]->isVisible()) << "beyond the division's windows";

    ASSERT_TRUE(manager.ReDisplay(3, QString()));
    // In type 3 the big cell spans two thirds of each side: 400*2/3 = 266 and 300*2/3 = 200. It
    // has room for the fifth pane.
    EXPECT_EQ(panes[0]->geometry(), QRect(0, 0, 266, 200)) << "the big cell of 1+5";
    EXPECT_TRUE(panes[4]->isVisible());
    // With type 0 and a name, ReDisplay picks the division by that name, giving type 61.
    ASSERT_TRUE(manager.ReDisplay(0, QStringLiteral("2 down")));
    EXPECT_EQ(manager.GetSplitType(), 61) << "a division called by its name";

    manager.ReDisplay(2, QString());
    manager.ShowMaximized(panes[2]);
    EXPECT_TRUE(manager.Maximized(panes[2]));
    EXPECT_FALSE(manager.Maximized(panes[1]));
    // The maximised pane fills the area and the others are hidden. It keeps filling the area after
    // a resize to 800 by 600.
    EXPECT_EQ(panes[2]->geometry(), area.rect());
    EXPECT_FALSE(panes[0]->isVisible());
    area.resize(800, 600);
    EXPECT_EQ(panes[2]->geometry(), QRect(0, 0, 800, 600));
    manager.ShowNormal();
    // ShowNormal returns pane 2 to its cell in the 2 by 2 grid at the new size: bottom-left, at
    // (0,300), 400 by 300.
    EXPECT_EQ(panes[2]->geometry(), QRect(0, 300, 400, 300));
    EXPECT_TRUE(panes[0]->isVisible());
}

TEST(WidgetLayoutMgr, WithoutAUsableFileOrForAnUnknownTypeTheDefaultGridServes)
{
    QTemporaryDir dir;
    struct Row {
        const char* name;
        QString path;
        int type;
    };
    // The three rows are a missing file, a truncated file and a type the shipped file does not
    // define.
    const Row rows[] = {
        {"missing", dir.filePath(QStringLiteral("none.xml")), 2},
        {"broken", LayoutFile(dir, "<WidgetLayout><Split type=\"2\""), 2},
        {"unknown type", kShippedLayout, 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWidgetLayoutMgr manager;
        QWidget area;
        area.resize(300, 300);
        QList<QWidget*> panes;
        for (int i = 0; i < 5; ++i)
            panes << new QWidget;
        // Init returns false in each case, yet it records the requested split type and still
        // arranges the panes.
        EXPECT_FALSE(manager.Init(row.path, &area, panes, row.type));
        EXPECT_EQ(manager.GetSplitType(), row.type);
        // 5 windows: a 3 x 3 grid.
        EXPECT_EQ(panes[0]->geometry(), QRect(0, 0, 100, 100));
        EXPECT_EQ(panes[4]->geometry(), QRect(100, 100, 100, 100));
        manager.ShowMaximized(panes[1]);
        EXPECT_EQ(panes[1]->geometry(), area.rect());
    }
}

TEST(FullScreenWidget, GoesFullScreenAndBackIntoItsPlace)
{
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* before = new QWidget;
    auto* part = new CFullScreenWidget;
    auto* after = new QWidget;
    layout->addWidget(before);
    layout->addWidget(part);
    layout->addWidget(after);
    page.resize(600, 200);
    page.show();
    QSignalSpy changed(part, &CFullScreenWidget::SignalFullScreenChanged);

    // Entering full screen makes the part a top-level window and takes it out of the page's
    // layout.
    part->EnterFullScreen();
    EXPECT_TRUE(part->IsFullScreen());
    EXPECT_TRUE(part->isWindow());
    EXPECT_EQ(layout->indexOf(part), -1);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(part, &escape);
    EXPECT_FALSE(part->IsFullScreen());
    EXPECT_EQ(part->parentWidget(), &page);
    // Escape leaves full screen. The part returns to its page at index 1, between its neighbours,
    // and is visible again.
    EXPECT_EQ(layout->indexOf(part), 1) << "back between its neighbours";
    EXPECT_TRUE(part->isVisible());
    ASSERT_EQ(changed.count(), 2);
    // SignalFullScreenChanged fires on entry and on exit, and the second signal carries false.
    EXPECT_FALSE(changed.at(1).at(0).toBool());
}

// The page's rules for the play area's parts (the panes' black picture
// ground) still hold when the area is a full-screen window of its own, and
// its own sheet is back once it is in its page again.
TEST(FullScreenWidget, KeepsThePagesRulesAsAWindowOfItsOwn)
{
    QWidget page;
    page.setStyleSheet(QStringLiteral("QLabel#pane { background-color: #000000; }"));
    auto* layout = new QHBoxLayout(&page);
    auto* part = new CFullScreenWidget;
    // The part's own sheet is set so that the test can check it is the same string after exit.
    part->setStyleSheet(QStringLiteral("QLabel#other { color: #ffffff; }"));
    auto* partLayout = new QHBoxLayout(part);
    auto* pane = new QLabel;
    pane->setObjectName(QStringLiteral("pane"));
    partLayout->addWidget(pane);
    layout->addWidget(part);
    page.resize(400, 300);
    page.show();
    // The pane sets no colour of its own, so the black at its centre comes only from the page's
    // rule for QLabel#pane.
    const auto paneColour = [pane] {
        const QImage picture = pane->grab().toImage();
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    };
    ASSERT_EQ(QColor(Qt::black), paneColour());

    part->EnterFullScreen();
    ASSERT_TRUE(part->isWindow());
    EXPECT_EQ(QColor(Qt::black), paneColour()) << "the pane lost its page's ground";

    part->ExitFullScreen();
    EXPECT_EQ(QStringLiteral("QLabel#other { color: #ffffff; }"), part->styleSheet());
    EXPECT_EQ(QColor(Qt::black), paneColour());
}

TEST(CalendarTimeWidget, OkReportsTheDayAndTimePicked)
{
    CCalendarTimeWidget calendar;
    QSignalSpy chosen(&calendar, &CCalendarTimeWidget::SignalDateChanged);
    calendar.GetCalendar()->setSelectedDate(QDate(2024, 2, 29));
    calendar.GetTimeEdit()->setTime(QTime(23, 59, 58));
    // Setting the date and time alone emits nothing. Only OK emits SignalDateChanged, carrying the
    // picked date joined with the time edit's time.
    EXPECT_EQ(chosen.count(), 0) << "nothing before OK";
    calendar.GetOkButton()->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
}

TEST(VolumeButton, TheWheelSetsTheVolumeWithinItsRange)
{
    CVolumeButton button;
    QSignalSpy volume(&button, &CVolumeButton::SignalVolumeChanged);
    // Each notch is 120 units of angle delta.
    auto wheel = [&button](int notches) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&button, &event);
    };
    button.SetVolume(50);
    wheel(2);
    // Two notches up from 50 give 60, so each notch is 5. Twenty notches down stop at 0, the
    // bottom of the range.
    EXPECT_EQ(button.GetVolume(), 60);
    wheel(-20);
    EXPECT_EQ(button.GetVolume(), 0);
    wheel(-1);
    // A turn down at 0 changes nothing and emits nothing, so only two signals were sent.
    EXPECT_EQ(volume.count(), 2) << "no signal without a change";
    QPixmap on(4, 4);
    on.fill(Qt::green);
    button.SetSoundIcons(QIcon(on), QIcon());
    // With sound on, the button is expected to show the first icon given to SetSoundIcons.
    button.SetSoundOn(true);
    EXPECT_TRUE(button.IsSoundOn());
    EXPECT_FALSE(button.icon().isNull());
}

TEST(ParentWindow, AControllerFindsTheWindowItWorksFor)
{
    QWidget window;
    auto* child = new QWidget(&window);
    auto* controller = new QObject(child);
    auto* inner = new QObject(controller);
    // The cast selects the QObject overload, which walks up through controller objects that are
    // not widgets to the child's top-level window. A parentless object yields nullptr.
    EXPECT_EQ(GetParentWindow(static_cast<QObject*>(inner)), &window);
    EXPECT_EQ(GetParentWindow(child), &window);
    QObject loose;
    EXPECT_EQ(GetParentWindow(&loose), nullptr);
}

} // namespace
