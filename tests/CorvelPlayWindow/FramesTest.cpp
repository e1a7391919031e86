// Play-window frames and display windows: fitting the display window, the
// hover bars, double clicks, and the draw delegates a display window runs.
#include "PlayWindowFakes.h"

#include <CorvelPlayWindow/ui/PlayWnd/AbstractDrawDelegate.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWnd.h>
#include <CorvelPlayWindow/ui/PlayWnd/DigitalZoomDelegate.h>
#include <CorvelPlayWindow/ui/PlayWnd/SingleStreamPlayWnd.h>

#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/PlayWndToolBar.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace CorvelPlayWindow;
using lwtest::CFakeController;
using lwtest::CFakeMenu;
using lwtest::CScopedCursor;
using lwtest::CTestStreamWnd;

TEST(PlayWndFrame, FitsTheDisplayWindowInsideItsMarginsAtTheRatio)
{
    // Each row gives a frame size, its margins, a ratio and the rectangle FitDisplayWnd must
    // return. A ratio of -1, or one with a 0 part, fills the space inside the margins.
    struct Row {
        const char* name;
        QSize frame;
        QMargins margins;
        int ratioWidth;
        int ratioHeight;
        QRect expected;
    };
    const QMargins one(1, 1, 1, 1);
    // The first row: 1-pixel margins leave 98 x 58 of a 100 x 60 frame, and 98 * 9 / 16 = 55.125
    // keeps 55 rows. The 3 spare rows put y at 1 + 1 = 2. The second row: 198 x 98 is left, 98 * 4
    // / 3 gives 130 wide, and (198 - 130) / 2 = 34 puts x at 35. Frames smaller than their margins
    // come back with negative sizes, not clamped.
    const Row rows[] = {
        {"16:9 in a wide frame: full width, centred vertically", {100, 60}, one, 16, 9, {1, 2, 98, 55}},
        {"4:3 in a wide frame: full height, centred across", {200, 100}, one, 4, 3, {35, 1, 130, 98}},
        {"no ratio fills the margins", {100, 60}, one, -1, -1, {1, 1, 98, 58}},
        {"a ratio with a part of 0 fills them too", {100, 60}, one, 4, 0, {1, 1, 98, 58}},
        {"uneven margins", {200, 100}, {5, 10, 15, 20}, -1, -1, {5, 10, 180, 70}},
        {"a frame smaller than its margins", {1, 1}, one, -1, -1, {1, 1, -1, -1}},
        {"smaller than its margins, with a ratio", {1, 1}, one, 16, 9, {1, 1, -1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CBasePlayWnd::FitDisplayWnd(row.frame, row.margins, row.ratioWidth, row.ratioHeight), row.expected);
    }

    // The same fit through a live frame. SetDisplayWnd reparents the widget and places it at once,
    // and later ratio or margin changes place it again.
    CBasePlayWnd frame;
    auto* display = new QWidget;
    frame.resize(100, 60);
    frame.show();
    frame.SetDisplayWnd(display);
    EXPECT_EQ(display->parentWidget(), &frame);
    EXPECT_EQ(display->geometry(), QRect(1, 1, 98, 58));
    frame.SetDisplayRatio(16, 9);
    EXPECT_EQ(display->geometry(), QRect(1, 2, 98, 55));
    // AddMargins adds to the 1-pixel margins, giving 2, 1, 2, 1. That leaves 96 x 58, 96 * 9 / 16
    // = 54 rows, and (58 - 54) / 2 = 2 puts y at 3.
    frame.AddMargins(1, 0, 1, 0);
    EXPECT_EQ(display->geometry(), QRect(2, 3, 96, 54));
    // Smaller than its margins: the fit is handed over as it is, an empty
    // rectangle at the margins' corner. Qt keeps its negative size, or makes
    // it 0 x 0 once a style sheet is loaded (as with the skin), so only the
    // place and the emptiness are checked.
    frame.resize(1, 1);
    // x 2 and y 1 are the left and top margins after AddMargins.
    EXPECT_EQ(display->pos(), QPoint(2, 1));
    EXPECT_TRUE(display->geometry().isEmpty()) << display->width() << " x " << display->height();

    // other is a plain QWidget, not a CBasePlayDisplayWnd, so the frame hosts it but GetDisplayWnd
    // has nothing to return.
    auto* other = new QWidget(&frame);
    frame.SetDisplayWnd(other);
    EXPECT_TRUE(display->isHidden()) << "the old display window is hidden, not deleted";
    EXPECT_EQ(frame.GetDisplayWnd(), nullptr) << "not a play display window";
}

TEST(PlayWndFrame, PaintsBorderBackgroundAndSelection)
{
    // The frame is grabbed without being shown. Its 1-pixel border takes the border colour at both
    // corners and the inside takes the background colour.
    CBasePlayWnd frame;
    frame.resize(40, 30);
    frame.SetBorderColor(Qt::gray);
    frame.SetFocusOutSelectedBorderColor(Qt::red);
    frame.SetBackgroundColor(Qt::black);
    QImage normal = frame.grab().toImage();
    EXPECT_EQ(normal.pixelColor(0, 0), QColor(Qt::gray));
    EXPECT_EQ(normal.pixelColor(39, 29), QColor(Qt::gray));
    EXPECT_EQ(normal.pixelColor(20, 15), QColor(Qt::black));
    // Selected while the frame has no focus, the border takes the focus-out selected colour,
    // checked on the right edge.
    frame.SetSelected(true);
    EXPECT_EQ(frame.grab().toImage().pixelColor(39, 15), QColor(Qt::red));
}

// A stream frame of 300 x 200 with bars of 26 and 20 pixels.
struct StreamFixture {
    // Either bar can be left out, to try the hover band with one bar or none. The frame keeps each
    // bar's height and sets its place and width itself.
    explicit StreamFixture(bool toolBar = true, bool stateBar = true)
    {
        frame.resize(300, 200);
        if (toolBar) {
            tool = new CorvelGUIToolkit::CPlayWndToolBar;
            tool->resize(10, 26);
            frame.SetToolBar(tool);
        }
        if (stateBar) {
            state = new QWidget;
            state->resize(10, 20);
            frame.SetStateBar(state);
        }
        frame.show();
    }
    // The faked cursor moves first, so code that reads the global cursor position agrees with the
    // event's local position.
    void MoveTo(int x, int y)
    {
        cursor.pos = frame.mapToGlobal(QPoint(x, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &move);
    }
    CScopedCursor cursor;
    CTestStreamWnd frame;
    CorvelGUIToolkit::CPlayWndToolBar* tool = nullptr;
    QWidget* state = nullptr;
};

TEST(StreamPlayWnd, LaysItsBarsAlongTheBottomEdge)
{
    StreamFixture f;
    // The tool bar sits on the bottom border, 200 - 1 - 26 = 173, across the 298 pixels inside the
    // 1-pixel side borders. The state bar stacks right above it at 173 - 20 = 153.
    EXPECT_EQ(f.tool->geometry(), QRect(1, 173, 298, 26));
    EXPECT_EQ(f.state->geometry(), QRect(1, 153, 298, 20));
    EXPECT_TRUE(f.tool->isHidden() && f.state->isHidden()) << "bars start hidden";

    // Resizing the frame places the bars again: 300 - 1 - 26 = 273.
    f.frame.resize(400, 300);
    EXPECT_EQ(f.tool->geometry(), QRect(1, 273, 398, 26));
    f.state->show();
    // A bar that changes its own size is placed again once its resize event is processed: 300 - 1
    // - 26 - 30 = 243.
    f.state->resize(398, 30);
    QApplication::processEvents();
    EXPECT_EQ(f.state->geometry(), QRect(1, 243, 398, 30)) << "a resized bar is placed again after its event";
}

TEST(StreamPlayWnd, ShowsItsBarsWhileTheCursorIsInTheBottomBand)
{
    struct Row {
        const char* name;
        bool toolBar;
        bool stateBar;
        int band; // height of the band above the bottom row
    };
    // The band is twice a single bar's height, or the two heights added when both are set: 26 + 26
    // = 52, 20 + 20 = 40, 26 + 20 = 46. With both bars, y = 199 - 46 = 153 is the state bar's top
    // row.
    const Row rows[] = {
        {"tool bar only: twice its height", true, false, 52},
        {"state bar only: twice its height", false, true, 40},
        {"both: the two heights", true, true, 46},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StreamFixture f(row.toolBar, row.stateBar);
        // SignalMoveOrLeave carries true for a move inside the frame and false for a leave. It
        // fires on a move even while the bars are disabled.
        QSignalSpy moves(&f.frame, &CBaseStreamPlayWnd::SignalMoveOrLeave);
        // A missing bar counts as both shown and hidden, so one pair of checks serves every row.
        auto shown = [&f] { return (!f.tool || f.tool->isVisible()) && (!f.state || f.state->isVisible()); };
        auto hidden = [&f] { return (!f.tool || f.tool->isHidden()) && (!f.state || f.state->isHidden()); };

        f.MoveTo(150, 199 - row.band);
        EXPECT_TRUE(hidden()) << "bars are disabled until the owner enables them";
        EXPECT_EQ(moves.count(), 1);
        EXPECT_TRUE(moves.at(0).at(0).toBool());

        f.frame.SetToolBarEnabled(true);
        f.MoveTo(150, 199 - row.band);
        EXPECT_TRUE(shown()) << "the band's top edge is inside";
        // One row above the band the bars hide again.
        f.MoveTo(150, 198 - row.band);
        EXPECT_TRUE(hidden());
        // The bottom row at the left edge is still inside the band.
        f.MoveTo(0, 199);
        EXPECT_TRUE(shown());

        // A leave hides the bars and emits false.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&f.frame, &leave);
        EXPECT_TRUE(hidden());
        EXPECT_FALSE(moves.last().at(0).toBool());
    }
    // With no bars there is no band, even on the bottom row with the bars enabled.
    StreamFixture none(false, false);
    none.frame.SetToolBarEnabled(true);
    none.MoveTo(150, 199);
    EXPECT_FALSE(none.frame.IsInHoverBand(none.cursor.pos));
}

TEST(StreamPlayWnd, LeavingIntoTheExtendWindowKeepsTheBars)
{
    StreamFixture f;
    f.frame.SetToolBarEnabled(true);
    // Buttons that do not fit put the rest into the extend window.
    QList<QWidget*> buttons;
    // Thirty 20-pixel buttons need far more than the tool bar's 298 pixels.
    for (int i = 0; i < 30; ++i) {
        auto* button = new QWidget(f.tool);
        button->setFixedSize(20, 20);
        buttons << button;
    }
    f.tool->AddWidgets(CorvelGUIToolkit::CPlayWndToolBar::Left, buttons);
    // y 195 lies inside the 46-pixel band, so the bars show.
    f.MoveTo(150, 195);
    ASSERT_TRUE(f.tool->isVisible());
    f.tool->ShowExtendWnd();
    ASSERT_TRUE(f.tool->IsExtendWndVisible());
    // The cursor is put over the extend window, a top-level window of its own, before the frame is
    // told it was left.
    f.cursor.pos = buttons.last()->window()->frameGeometry().center();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&f.frame, &leave);
    EXPECT_TRUE(f.tool->isVisible());
    EXPECT_TRUE(f.state->isVisible());

    f.frame.SetToolBarEnabled(false);
    EXPECT_TRUE(f.tool->isHidden()) << "switched off: the tool bar goes at once";
    EXPECT_TRUE(f.state->isVisible()) << "the state bar keeps its visibility";
}

TEST(StreamPlayWnd, ADoubleClickAsksForMaxNormalOnlyWhilePlaying)
{
    CTestStreamWnd frame;
    QStringList order;
    // The connections record the order in which one event emits the signals.
    QObject::connect(&frame, &CBasePlayWnd::SignalShowMaxMin, [&order] { order << "max/normal"; });
    QObject::connect(&frame, &CBasePlayWnd::SignalMouseButtonDblClick, [&order] { order << "double click"; });
    QObject::connect(&frame, &CBasePlayWnd::SignalMousePress, [&order] { order << "press"; });
    auto doubleClick = [&frame] {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &event);
    };
    doubleClick();
    EXPECT_EQ(order, QStringList{"double click"});
    order.clear();
    // playing is a field of the test stream window. Once it is set, the double click asks for
    // max/normal before it is reported as a double click.
    frame.playing = true;
    doubleClick();
    EXPECT_EQ(order, (QStringList{"max/normal", "double click"}));
    order.clear();
    // A right-button press still emits SignalMousePress.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &press);
    EXPECT_EQ(order, QStringList{"press"}) << "any button";
}

TEST(StreamPlayWnd, TakesTheDisplayWindowWithItsBarsAndMenu)
{
    CTestStreamWnd frame;
    // The display window holds its bars and menu as children. Handing it to the frame moves the
    // tool bar into the frame, which then reports both bars.
    auto* display = new CBasePlayDisplayWnd;
    auto* tool = new CorvelGUIToolkit::CPlayWndToolBar(display);
    auto* state = new QWidget(display);
    auto* menu = new CFakeMenu(display);
    display->SetToolBar(tool);
    display->SetStateBar(state);
    display->SetMenu(menu);
    frame.SetDisplayWnd(display);
    EXPECT_EQ(frame.GetDisplayWnd(), display);
    EXPECT_EQ(frame.GetToolBar(), tool);
    EXPECT_EQ(tool->parentWidget(), &frame);
    EXPECT_EQ(frame.GetStateBar(), state);

    // A display window without bars leaves the frame with none. The old display and its tool bar
    // are hidden.
    auto* second = new CBasePlayDisplayWnd;
    frame.SetDisplayWnd(second);
    EXPECT_EQ(frame.GetToolBar(), nullptr);
    EXPECT_TRUE(tool->isHidden());
    EXPECT_TRUE(display->isHidden());
}

TEST(SingleStreamPlayWnd, KeepsTheBarsInItsLayoutAndTheInnerHoverOff)
{
    // The single-stream window takes the inner frame's tool bar into its own layout, below the
    // inner frame, and stacks added widgets after it.
    CSingleStreamPlayWnd single;
    auto* inner = new CTestStreamWnd;
    auto* display = new CBasePlayDisplayWnd;
    auto* tool = new CorvelGUIToolkit::CPlayWndToolBar(display);
    tool->setFixedHeight(26);
    display->SetToolBar(tool);
    inner->SetDisplayWnd(display);
    inner->SetToolBarEnabled(true);
    single.SetPlayWnd(inner);
    auto* below = new QWidget;
    below->setFixedHeight(46);
    single.AddWidget(below);
    single.resize(300, 300);
    single.show();
    QApplication::processEvents();
    EXPECT_EQ(tool->parentWidget(), &single);
    EXPECT_TRUE(tool->isVisible());
    // 300 - 26 - 46 = 228 rows for the inner frame. The tool bar starts at 228 and the added
    // widget at 228 + 26 = 254.
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 300, 228));
    EXPECT_EQ(tool->geometry(), QRect(0, 228, 300, 26));
    EXPECT_EQ(below->y(), 254);

    QSignalSpy moves(inner, &CBaseStreamPlayWnd::SignalMoveOrLeave);
    // y 225 would be in the inner frame's bottom band, yet the inner frame emits nothing.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 225), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &move);
    EXPECT_EQ(moves.count(), 0) << "the inner window's hover logic stays out";
    EXPECT_EQ(single.GetPlayWndObject(), inner);
}

// A display window with a controller, a menu and the zoom delegate.
struct DisplayFixture {
    // The controller is set in the body, after every member exists.
    DisplayFixture()
    {
        display.resize(400, 300);
        display.SetMenu(menu);
        display.SetController(&controller);
    }
    // display is declared first, so menu and zoom, built with it as parent, find it constructed.
    // As its children they go when it is deleted.
    CBasePlayDisplayWnd display;
    CFakeMenu* menu = new CFakeMenu(&display);
    CDigitalZoomDelegate* zoom = new CDigitalZoomDelegate(&display);
    CFakeController controller;
};

TEST(PlayDisplayWnd, RunsOneDrawDelegateAtATimeThroughTheController)
{
    DisplayFixture f;
    // CAssertRecorder collects failed assertions instead of stopping the test. The null delegate
    // gives the one expected here.
    lwtest::CAssertRecorder asserts;
    EXPECT_FALSE(f.display.AddDrawDelegate(nullptr)) << "a caller error";
    EXPECT_EQ(asserts.expressions.size(), 1);
    ASSERT_TRUE(f.display.AddDrawDelegate(f.zoom));
    ASSERT_TRUE(f.display.AddDrawDelegate(f.zoom)) << "a second add changes nothing";
    // FindDrawDelegate looks a delegate up by its draw type, and the zoom delegate answers to type
    // 1.
    EXPECT_EQ(f.display.FindDrawDelegate(1), f.zoom);
    EXPECT_EQ(f.display.FindDrawDelegate(2), nullptr);

    // Starting a draw registers the static DrawCallback with the controller. The delegate's
    // address goes along as the user value, so the callback can find it.
    ASSERT_TRUE(f.display.StartDraw(1));
    EXPECT_TRUE(f.display.IsDrawing(1));
    ASSERT_FALSE(f.controller.registrations.empty());
    const auto last = f.controller.registrations.back();
    EXPECT_EQ(last.fun, &CBasePlayDisplayWnd::DrawCallback);
    EXPECT_EQ(last.user, reinterpret_cast<std::intptr_t>(f.zoom));
    EXPECT_EQ(f.menu->zoomStates, std::vector<bool>{true}) << "the zoom entry follows, once per change";

    // Stopping registers a null function with the controller, then switches the zoom entry off.
    f.display.StopDraw(1);
    EXPECT_FALSE(f.display.IsDrawing(1));
    EXPECT_EQ(f.controller.registrations.back().fun, nullptr) << "unregistered before the delegate stops";
    EXPECT_EQ(f.menu->zoomStates, (std::vector<bool>{true, false}));

    // OnCloseAllDraw stops a draw that StartDrawAndNotify began.
    f.display.StartDrawAndNotify(1);
    f.display.OnCloseAllDraw();
    EXPECT_FALSE(f.display.IsDrawing(1));
    EXPECT_FALSE(f.display.StartDraw(2)) << "no delegate of that type";

    // Without SetController, StartDraw fails and the delegate stays off.
    CBasePlayDisplayWnd bare;
    auto* zoom = new CDigitalZoomDelegate(&bare);
    bare.AddDrawDelegate(zoom);
    EXPECT_FALSE(bare.StartDraw(1)) << "no controller";
    EXPECT_FALSE(zoom->IsDrawing());
}

TEST(PlayDisplayWnd, ARefusedRegionRestoresTheWholePicture)
{
    DisplayFixture f;
    f.display.AddDrawDelegate(f.zoom);
    f.display.StartDraw(1);
    f.display.show();
    auto mouse = [&f](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&f.display, &event);
    };
    // A left-button drag over the middle of the 400 x 300 display: 100 / 400 and 75 / 300 are
    // 0.25, and 300 / 400 and 225 / 300 are 0.75. The controller gets the region as fractions of
    // the picture.
    mouse(QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {300, 225}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {300, 225}, Qt::NoButton);
    ASSERT_EQ(f.controller.regions.size(), 1u);
    EXPECT_EQ(f.controller.regions.back(), QRectF(QPointF(0.25, 0.25), QPointF(0.75, 0.75)));
    EXPECT_EQ(f.zoom->GetZoomRegion().first, QPointF(0.25, 0.25));

    // Once the controller refuses regions, the refused one is followed by one with (-1, -1)
    // corners, so the count goes from 1 to 3. The zoom delegate's own region is reset to the same
    // value.
    f.controller.acceptRegions = false;
    mouse(QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {300, 225}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {300, 225}, Qt::NoButton);
    ASSERT_EQ(f.controller.regions.size(), 3u);
    EXPECT_EQ(f.controller.regions.back(), QRectF(QPointF(-1, -1), QPointF(-1, -1)));
    EXPECT_EQ(f.zoom->GetZoomRegion().first, QPointF(-1, -1)) << "the zoom delegate was reset";
    EXPECT_TRUE(f.zoom->IsDrawing()) << "the zoom mode stays on";
}

// Records each draw and marks the picture's centre.
class CRecordingDrawDelegate : public CAbstractDrawDelegate {
public:
    // Every state method is inert and IsDrawing always answers true. Only Draw does work.
    int GetDrawType() override { return 7; }
    bool StartDraw(QWidget*) override { return true; }
    void StopDraw() override {}
    bool IsDrawing() override { return true; }
    void OnDrawStarted() override {}
    void ResetDraw() override {}
    // Records the arguments. Given a painter, it paints one white pixel at (10, 10), so the test
    // sees the painter reached the picture.
    void Draw(long port, QPainter* painter, std::intptr_t user) override
    {
        draws.push_back({port, painter, user});
        if (painter)
            painter->fillRect(QRect(10, 10, 1, 1), Qt::white);
    }

    struct Call {
        long port;
        QPainter* painter;
        std::intptr_t user;
    };
    std::vector<Call> draws;
};

TEST(PlayDisplayWnd, TheDrawCallbackReachesTheDelegateAndIgnoresANullUser)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    CRecordingDrawDelegate delegate;
    // The user value is the delegate's address, as StartDraw registers it.
    const auto user = reinterpret_cast<std::intptr_t>(&delegate);
    QPainter painter(&picture);
    CBasePlayDisplayWnd::DrawCallback(3, &painter, user);
    ASSERT_EQ(delegate.draws.size(), 1u);
    EXPECT_EQ(delegate.draws[0].port, 3);
    EXPECT_EQ(delegate.draws[0].painter, &painter);
    EXPECT_EQ(delegate.draws[0].user, user);
    // A user of 0 is dropped before any delegate is reached, with or without a painter.
    CBasePlayDisplayWnd::DrawCallback(4, &painter, 0);
    CBasePlayDisplayWnd::DrawCallback(4, nullptr, 0);
    EXPECT_EQ(delegate.draws.size(), 1u) << "no user, no delegate";
    // The painter ends before the picture's pixels are read.
    painter.end();
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white)) << "drawn on the frame's picture";
}

TEST(PlayDisplayWnd, APopupRunsTheMenuAtTheCursor)
{
    DisplayFixture f;
    f.menu->addAction(QStringLiteral("Stop"));
    CScopedCursor cursor;
    // The faked cursor sets where the popup runs. The transcript records that position and the
    // entry texts.
    cursor.pos = QPoint(120, 80);
    CorvelGUIToolkit::CMenuScript::Reset();
    // One scripted choice is queued for the one expected run.
    CorvelGUIToolkit::CMenuScript::PushChoice(QString());
    f.display.OnPopupMenu();
    const auto transcript = CorvelGUIToolkit::CMenuScript::Transcript();
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript.at(0).pos, QPoint(120, 80));
    EXPECT_EQ(transcript.at(0).entries, QStringList{"Stop"});
    // Reset again, so no script or transcript carries into other tests.
    CorvelGUIToolkit::CMenuScript::Reset();
}

TEST(PlayWndMenu, AddsASeparatorOnlyWhereOneIsNeeded)
{
    CFakeMenu menu(nullptr);
    // An empty menu gets no separator. After an entry it gets one, however many calls follow.
    menu.AddSeparatorIfNeeded();
    EXPECT_TRUE(menu.actions().isEmpty());
    menu.addAction(QStringLiteral("Stop"));
    menu.AddSeparatorIfNeeded();
    menu.AddSeparatorIfNeeded();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_TRUE(menu.actions().last()->isSeparator());
}

} // namespace
