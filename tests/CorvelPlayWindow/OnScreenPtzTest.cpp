// The on-screen control of a live pane: direction cells, mouse PTZ starts
// and stops, zoom drags with nesting and the 4-pixel floor, wheel zoom at
// the borders, 3D frames, mode changes with the 3D switch and the panel's
// signals, the cursors, and the frame's pixels.
#include <CorvelPlayWindow/controller/PTZ/OnScreenPtzController.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <TestSupport/Skin.h>

#include <QAction>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Panel = CorvelPlayWindow::CBasePTZControlWnd;
using Type = Panel::PtzControlType;
using Log = std::vector<std::string>;

// Formats with three significant digits ('g', 3), so 10/300 prints as "0.0333", 35/300 as "0.117"
// and 1.0 as "1". The expected logs in the tables depend on this rounding.
std::string Num(double value)
{
    return QString::number(value, 'g', 3).toStdString();
}

// A controller over a display area, with everything it emits written to a
// log: "ptz <type> start|stop", "zoom l t r b", "3d xs ys xe ye",
// "band x,y x,y" (one rectangle shape), "clear" (no shapes), "cursor".
struct Rig {
    // A null accept rectangle means presses are accepted over the whole display area. The signals
    // are connected only after the first SetCtrlMode call, so anything emitted while entering the
    // starting mode stays out of the log. No menu manager is passed, so no action texts are
    // touched.
    Rig(const QRect& display, int mode, const QRect& accept = QRect()) : ctl(&pane, nullptr)
    {
        ctl.SetDisplayRect(display);
        ctl.SetAcceptRect(accept.isNull() ? display : accept);
        ctl.SetCtrlMode(mode, true);
        // The command type is logged as its integer value, so the tables read "ptz 12 start" for a
        // cell and "ptz 10 stop" for every stop.
        QObject::connect(&ctl, &COnScreenPtzController::SignalOnScreenPtzCtrl, [this](Type type, bool stop) {
            log.push_back("ptz " + std::to_string(int(type)) + (stop ? " stop" : " start"));
        });
        QObject::connect(&ctl, &COnScreenPtzController::SignalEZoomCtrl, [this](float l, float t, float r, float b) {
            log.push_back("zoom " + Num(l) + " " + Num(t) + " " + Num(r) + " " + Num(b));
        });
        QObject::connect(&ctl, &COnScreenPtzController::Signal3DPosition, [this](int a, int b, int c, int d) {
            log.push_back("3d " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                          std::to_string(d));
        });
        QObject::connect(&ctl, &COnScreenPtzController::SignalRestoreMouseCursor,
                         [this] { log.push_back("cursor"); });
        // Every non-empty draw must be exactly one rectangle with the fields checked below, so a
        // change to the band's style fails every test that draws one. Only its two corner points
        // go into the log.
        QObject::connect(&ctl, &COnScreenPtzController::SignalDrawDigitalZoom,
                         [this](const QVector<Mediafen::Sharp>& shapes) {
                             if (shapes.isEmpty()) {
                                 log.push_back("clear");
                                 return;
                             }
                             const Mediafen::Sharp& s = shapes.front();
                             EXPECT_EQ(shapes.size(), 1);
                             EXPECT_EQ(s.type, 1);
                             EXPECT_EQ(s.flag, 0);
                             EXPECT_EQ(s.color, 11053228u);
                             ASSERT_EQ(s.points.size(), 2u);
                             log.push_back("band " + std::to_string(s.points[0].x()) + "," +
                                           std::to_string(s.points[0].y()) + " " + std::to_string(s.points[1].x()) +
                                           "," + std::to_string(s.points[1].y()));
                         });
    }
    // The controller may change the scratch cursor, but it is thrown away here; cursor pictures
    // are checked in EachModeAndCellHasItsCursor.
    bool Press(QPoint p)
    {
        QCursor cursor;
        return ctl.MousePress(p, &cursor);
    }
    // leftHeld defaults to true, so a plain Move acts as a drag. Pass false for a hover.
    bool Move(QPoint p, bool leftHeld = true)
    {
        QCursor cursor;
        return ctl.MouseMove(p, &cursor, leftHeld);
    }
    bool Release(QPoint p) { return ctl.MouseRelease(p); }
    // There is a single move and the release happens at the same point, so the logged band is
    // exactly the from/to rectangle.
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        Move(to);
        Release(to);
    }
    // As the pane passes the wheel: offsets from the area's corners / 100.
    bool Wheel(bool in, QPointF p)
    {
        // For area (0, 0, 400, 300) and p = (200, 150), this passes (2, 1.5) and (-2, -1.5).
        const QRectF d(ctl.GetDisplayRect());
        return ctl.WheelZoom(in, (p - d.topLeft()) / 100, (p - d.bottomRight()) / 100);
    }

    // pane is declared before ctl, so it is built before ctl receives its address and destroyed
    // after it.
    QObject pane;
    COnScreenPtzController ctl;
    Log log;
};

// The 3D switch is one shared instance. The destructor closes it even when an ASSERT ends the test
// early, so later tests start with it off.
struct SwitchGuard {
    ~SwitchGuard() { CorvelPlayWindow::C3DPositionSwitch::Instance()->SetOpen(false); }
};

TEST(OnScreenPtz, APressChoosesTheCellUnderThePointer)
{
    // The 300-pixel area splits at 100 and 200, and both borders belong to the middle band: x =
    // 100 and x = 200 are Up, while 99 and 201 fall in the corner cells. The same holds for y.
    const struct {
        QPoint at;
        Type cell;
    } rows[] = {
        {{99, 50}, Panel::PtzUpLeft},  {{100, 50}, Panel::PtzUp},     {{200, 50}, Panel::PtzUp},
        {{201, 50}, Panel::PtzUpRight}, {{150, 100}, Panel::PtzAutoPan}, {{150, 200}, Panel::PtzAutoPan},
        {{150, 201}, Panel::PtzDown},  {{0, 150}, Panel::PtzLeft},    {{299, 150}, Panel::PtzRight},
        {{50, 250}, Panel::PtzDownLeft}, {{250, 250}, Panel::PtzDownRight},
        // Outside the area: clamped to its edge first.
        {{-40, -40}, Panel::PtzUpLeft}, {{900, 900}, Panel::PtzDownRight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.at.x()) + "," + std::to_string(row.at.y()));
        // A fresh controller per row, so each press starts with no previous cell.
        Rig rig(QRect(0, 0, 300, 300), 1);
        EXPECT_TRUE(rig.Press(row.at));
        EXPECT_EQ(rig.log, Log({"ptz " + std::to_string(int(row.cell)) + " start"}));
    }
}

// Mouse gestures in every mode, as tables of steps and what they emit.
TEST(OnScreenPtz, GesturesEmitCommandsRegionsAndFrames)
{
    const QRect area(0, 0, 400, 300);
    struct Row {
        const char* name;
        QRect display;
        int mode;
        std::function<void(Rig&)> run;
        Log expected;
    };
    const Row rows[] = {
        // Mouse PTZ over (0, 0, 300, 300).
        {"moving into another cell re-targets without a stop; a release in the centre sends none",
         QRect(0, 0, 300, 300), 1,
         [](Rig& r) {
             // The press in the right cell logs 12. The move to (260, 150) stays in that cell and
             // logs nothing. The move to (250, 20) enters the upper-right cell and logs 11 with no
             // stop in between. The release in the centre cell sends nothing.
             r.Press({250, 150});
             r.Move({260, 150});
             r.Move({250, 20});
             r.Release({150, 150});
         },
         {"ptz 12 start", "ptz 11 start"}},
        {"a release elsewhere stops with type 10, whatever moved", QRect(0, 0, 300, 300), 1,
         [](Rig& r) {
             // Pressing in the lower-left cell logs 15. Releasing in another cell (the right one)
             // logs the generic stop, type 10.
             r.Press({20, 280});
             r.Release({280, 150});
         },
         {"ptz 15 start", "ptz 10 stop"}},
        {"moves without a press change the cell but send nothing", QRect(0, 0, 300, 300), 1,
         [](Rig& r) {
             EXPECT_TRUE(r.Move({20, 20}, false));
             EXPECT_TRUE(r.Move({280, 280}, false));
         },
         {}},
        {"over a bar moves are not used unless a move runs", QRect(0, 0, 300, 300), 1,
         [](Rig& r) {
             // After suspending, a held-button move without a press is refused. The press in the
             // left cell (16) makes moves count again, so (20, 20) in the upper-left cell logs 17.
             r.ctl.SuspendMouseControl();
             EXPECT_FALSE(r.Move({20, 20}));
             EXPECT_TRUE(r.Press({20, 150}));
             EXPECT_TRUE(r.Move({20, 20}));
         },
         {"ptz 16 start", "ptz 17 start"}},
        {"leaving mouse PTZ stops and restores the cursor", QRect(0, 0, 300, 300), 1,
         [](Rig& r) {
             // The press in the upper-right cell logs 11. Switching to mode 0 first stops the
             // running move, then asks for the cursor back.
             r.Press({280, 20});
             r.ctl.SetCtrlMode(0, true);
         },
         {"ptz 11 start", "ptz 10 stop", "cursor"}},
        {"mode 0 uses nothing", area, 0,
         [](Rig& r) {
             EXPECT_FALSE(r.Press({10, 10}));
             EXPECT_FALSE(r.Move({100, 100}));
             EXPECT_FALSE(r.Release({100, 100}));
         },
         {}},
        // Electronic zoom over (0, 0, 400, 300).
        {"a drag down and right zooms to its rectangle", area, 2, [](Rig& r) { r.Drag({10, 10}, {110, 60}); },
         {"band 10,10 110,60", "zoom 0.025 0.0333 0.275 0.2", "clear"}},
        {"a second drag zooms into the zoomed picture", area, 2,
         [](Rig& r) {
             // The first zoom shows picture pixels 10..110 by 10..60 across the full area. The
             // second drag covers the top-left quarter of the area, which maps to picture 10..60
             // by 10..35. That gives 60/400 = 0.15 and 35/300 ≈ 0.117, while left and top stay
             // unchanged.
             r.Drag({10, 10}, {110, 60});
             r.log.clear();
             r.Drag({0, 0}, {200, 150});
         },
         {"band 0,0 200,150", "zoom 0.025 0.0333 0.15 0.117", "clear"}},
        {"a drag up or left restores the whole picture", area, 2,
         [](Rig& r) {
             // A restore is logged as "1 1 0 0", not as "0 0 1 1".
             r.Drag({10, 10}, {110, 60});
             r.log.clear();
             r.Drag({200, 200}, {100, 250});
         },
         {"band 200,200 100,250", "zoom 1 1 0 0", "clear"}},
        {"a click changes nothing but clears the overlay", area, 2,
         [](Rig& r) {
             // Press and release at the same point draw no band, yet the overlay is still cleared.
             EXPECT_TRUE(r.Press({50, 50}));
             EXPECT_TRUE(r.Release({50, 50}));
         },
         {"clear"}},
        {"a tiny drag gives a 4-pixel rectangle", area, 2, [](Rig& r) { r.Drag({10, 10}, {12, 12}); },
         {"band 10,10 12,12", "zoom 0.025 0.0333 0.035 0.0467", "clear"}},
        {"a nested drag at the corner stays 4 pixels inside the picture", area, 2,
         [](Rig& r) {
             // The second band is clamped to (399, 299). The 4-pixel minimum is then kept inside
             // the picture, so the zoom ends on the right and bottom edges at 1, with left at 0.99
             // × 400 = 396 and top ≈ 0.987 × 300 = 296.
             r.Drag({200, 150}, {399, 299});
             r.log.clear();
             r.Drag({396, 296}, {420, 320});
         },
         {"band 396,296 399,299", "zoom 0.99 0.987 1 1", "clear"}},
        {"an area away from the window's corner gives the same fractions", QRect(50, 40, 400, 300), 2,
         [](Rig& r) { r.Drag({60, 50}, {160, 100}); }, {"band 60,50 160,100", "zoom 0.025 0.0333 0.275 0.2", "clear"}},
        {"a zoomed area laid out anew keeps its part of the picture", area, 2,
         [](Rig& r) {
             // The zoom rectangle is kept in display-area coordinates and scales with the area.
             // (10, 10, 100, 50) in 400×300 becomes (20, 20, 200, 100) in 800×600. The following
             // drag over half the new area therefore matches the nested-zoom row.
             r.Drag({10, 10}, {110, 60});
             r.ctl.SetDisplayRect(QRect(0, 0, 800, 600));
             EXPECT_EQ(r.ctl.GetZoomRect(), QRectF(20, 20, 200, 100));
             r.log.clear();
             r.Drag({0, 0}, {400, 300});
         },
         {"band 0,0 400,300", "zoom 0.025 0.0333 0.15 0.117", "clear"}},
        {"a move without the left button draws no band", area, 2,
         [](Rig& r) {
             // The move returns true but draws no band without the left button, and nothing is
             // logged.
             r.Press({10, 10});
             EXPECT_TRUE(r.Move({50, 50}, false));
         },
         {}},
        // 3D positioning over (0, 0, 400, 300).
        {"a frame is scaled to 0..255", area, 3, [](Rig& r) { r.Drag({100, 75}, {300, 225}); },
         {"band 100,75 300,225", "3d 63 63 191 191", "clear"}},
        {"a frame past the corner is clamped to it", area, 3, [](Rig& r) { r.Drag({100, 75}, {500, 400}); },
         {"band 100,75 399,299", "3d 63 63 254 254", "clear"}},
        {"an area away from the window's corner gives the same frame", QRect(50, 40, 400, 300), 3,
         [](Rig& r) { r.Drag({150, 115}, {350, 265}); }, {"band 150,115 350,265", "3d 63 63 191 191", "clear"}},
        {"over an empty area the release emits nothing", QRect(), 3,
         [](Rig& r) {
             // With a null display area only the accept rectangle lets the press through. The
             // release is refused and no frame, band or clear is emitted.
             r.ctl.SetAcceptRect(QRect(-5, -5, 10, 10));
             EXPECT_TRUE(r.Press({0, 0}));
             EXPECT_FALSE(r.Release({0, 0}));
         },
         {}},
    };
    // A fresh rig per row, so no zoom or drag state carries over from an earlier row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(row.display, row.mode);
        row.run(rig);
        EXPECT_EQ(rig.log, row.expected);
    }
}

// A press the controller refused (outside the accepting area, here the
// pane's bottom rows) starts nothing: no band, no zoom, no frame.
TEST(OnScreenPtz, APressOutsideTheAcceptingAreaStartsNothing)
{
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        // The accept rectangle stops at y = 250, so a press at y = 280 is refused. The move and
        // release that follow must not draw or zoom.
        Rig rig(QRect(0, 0, 400, 300), mode, QRect(0, 0, 400, 250));
        EXPECT_FALSE(rig.Press({100, 280}));
        rig.Move({300, 100});
        rig.Release({300, 100});
        if (mode == 1)
            EXPECT_EQ(rig.log, Log({"ptz 10 stop"})); // a stop is always harmless
        else
            EXPECT_EQ(rig.log, Log());
    }
}

TEST(OnScreenPtz, WheelZoomsAroundThePointerAndStopsAtTheBorders)
{
    const QRect area(0, 0, 400, 300);
    struct Row {
        const char* name;
        std::function<void(Rig&)> run;
        Log expected;
    };
    const Row rows[] = {
        {"in at the centre shrinks every side", [](Rig& r) { EXPECT_TRUE(r.Wheel(true, {200, 150})); },
         {"zoom 0.005 0.005 0.995 0.995"}},
        {"in at the top-left corner keeps that corner", [](Rig& r) { EXPECT_TRUE(r.Wheel(true, {0, 0})); },
         {"zoom 0 0 0.99 0.99"}},
        {"out over the whole picture stays whole", [](Rig& r) { EXPECT_TRUE(r.Wheel(false, {200, 150})); },
         {"zoom 0 0 1 1"}},
        {"out near a border grows back to the whole picture",
         [](Rig& r) {
             r.Wheel(true, {200, 150});
             r.log.clear();
             // After one centred step the picture spans 0.005..0.995. Growing back around (300,
             // 150) would push past the borders, so the result is clipped to the whole picture.
             EXPECT_TRUE(r.Wheel(false, {300, 150}));
         },
         {"zoom 0 0 1 1"}},
        {"out away from the borders grows every side by one per cent",
         [](Rig& r) {
             // Five centred steps leave 0.025..0.975. One step out moves each side back 0.005, to
             // 0.02..0.98.
             for (int i = 0; i < 5; ++i)
                 r.Wheel(true, {200, 150});
             r.log.clear();
             EXPECT_TRUE(r.Wheel(false, {200, 150}));
         },
         {"zoom 0.02 0.02 0.98 0.98"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(area, 2);
        row.run(rig);
        EXPECT_EQ(rig.log, row.expected);
    }

    // Zooming out from anywhere never leaves the area, never shrinks, and
    // ends at the whole picture.
    Rig rig(area, 2);
    const QPointF spots[] = {{10, 10}, {390, 20}, {200, 150}, {5, 290}, {399, 299}, {120, 40}};
    // Forty steps in, cycling through six spots that include corners and edges.
    for (int i = 0; i < 40; ++i)
        rig.Wheel(true, spots[i % 6]);
    // Capped at 300 steps so a zoom that never reaches the whole picture fails instead of looping
    // forever.
    for (int i = 0; i < 300 && rig.ctl.GetZoomRect() != QRectF(area); ++i) {
        const QRectF before = rig.ctl.GetZoomRect();
        ASSERT_TRUE(rig.Wheel(false, spots[i % 6]));
        const QRectF after = rig.ctl.GetZoomRect();
        ASSERT_TRUE(QRectF(area).contains(after)) << i;
        ASSERT_TRUE(after.contains(before)) << i;
    }
    EXPECT_EQ(rig.ctl.GetZoomRect(), QRectF(area));
    // The full region reads (0, 0, 1, 1) here, unlike the "1 1 0 0" a drag restore emits.
    EXPECT_EQ(rig.ctl.GetEZoomRegion(), EZoomRegion(0, 0, 1, 1));
}

TEST(OnScreenPtz, AWheelStepThatWouldLeaveUnderFourPixelsIsRefused)
{
    // Each step takes 1 % of 350 = 3.5 pixels off the width: after 98 steps
    // 7 pixels are left; a 99th would leave 3.5.
    Rig rig(QRect(0, 0, 350, 700), 2);
    // 350 - 98 × 3.5 = 7 pixels wide.
    for (int i = 0; i < 98; ++i)
        ASSERT_TRUE(rig.Wheel(true, {175, 350})) << i;
    const QRectF kept = rig.ctl.GetZoomRect();
    EXPECT_NEAR(kept.width(), 7.0, 1e-6);
    const EZoomRegion region = rig.ctl.GetEZoomRegion();
    rig.log.clear();
    // The refused step returns false and changes neither the rectangle, the region nor the log.
    EXPECT_FALSE(rig.Wheel(true, {175, 350}));
    EXPECT_EQ(rig.ctl.GetZoomRect(), kept);
    EXPECT_EQ(rig.ctl.GetEZoomRegion(), region);
    EXPECT_EQ(rig.log, Log());
}

TEST(OnScreenPtz, ModeChangesFollowTheSwitchThePanelAndTheKeepFlag)
{
    SwitchGuard guard;
    const QRect area(0, 0, 400, 300);
    struct Row {
        const char* name;
        int mode;
        std::function<void(Rig&)> run;
        Log expected;
        int finalMode;
    };
    const Row rows[] = {
        {"entering the same mode again changes nothing, the zoom rectangle included", 2,
         [](Rig& r) {
             // Re-entering mode 2 emits nothing and keeps the (10, 10, 100, 50) zoom.
             r.Drag({10, 10}, {110, 60});
             r.log.clear();
             r.ctl.SetCtrlMode(2, true);
             EXPECT_EQ(r.ctl.GetZoomRect(), QRectF(10, 10, 100, 50));
         },
         {}, 2},
        {"off leaves zoom with the whole picture", 2,
         [](Rig& r) {
             r.Drag({10, 10}, {110, 60});
             r.log.clear();
             // Turning zoom off emits a restore, asks for the cursor back, resets the region to
             // its default and ends in mode 0.
             r.ctl.SetCtrlMode(2, false);
             EXPECT_EQ(r.ctl.GetEZoomRegion(), EZoomRegion());
         },
         {"zoom 1 1 0 0", "cursor"}, 0},
        {"off with the 3D switch on ends in 3D positioning", 2,
         [](Rig& r) {
             // With the switch open, leaving zoom lands in mode 3 instead of 0, with the same
             // restore and cursor.
             CorvelPlayWindow::C3DPositionSwitch::Instance()->SetOpen(true);
             r.ctl.SetCtrlMode(2, false);
         },
         {"zoom 1 1 0 0", "cursor"}, 3},
        {"with keep zoom the region survives and is restored", 2,
         [](Rig& r) {
             // With keep zoom set, leaving zoom emits no restore, only "cursor", even though the
             // zoom rectangle returns to the full area. RestoreEZoom then re-emits the stored
             // fractions.
             r.ctl.SetKeepEZoom(true);
             r.Drag({10, 10}, {110, 60});
             r.log.clear();
             r.ctl.SetCtrlMode(1, true);
             EXPECT_EQ(r.ctl.GetZoomRect(), QRectF(0, 0, 400, 300));
             r.ctl.RestoreEZoom();
         },
         {"cursor", "zoom 0.025 0.0333 0.275 0.2"}, 1},
        {"restoring without keep zoom emits nothing; storing emits nothing", 0,
         [](Rig& r) {
             // In mode 0 without keep zoom, storing a region emits nothing and restoring does not
             // emit it, but the stored value is kept.
             r.ctl.SetEZoomRegion(EZoomRegion(0.1f, 0.1f, 0.5f, 0.5f));
             r.ctl.RestoreEZoom();
             EXPECT_EQ(r.ctl.GetEZoomRegion(), EZoomRegion(0.1f, 0.1f, 0.5f, 0.5f));
         },
         {}, 0},
        {"leaving 3D positioning restores the cursor", 3, [](Rig& r) { r.ctl.SetCtrlMode(2, true); }, {"cursor"},
         2},
        {"a mode change ends a drag: the band goes, the release does nothing", 2,
         [](Rig& r) {
             // Mid-drag, the mode change emits the restore and cursor, then clears the band. The
             // later release is refused.
             r.Press({10, 10});
             r.Move({110, 60});
             r.ctl.SetCtrlMode(3, true);
             EXPECT_FALSE(r.Release({110, 60}));
         },
         {"band 10,10 110,60", "zoom 1 1 0 0", "cursor", "clear"}, 3},
        {"the panel's 3D signal enters and ends 3D positioning", 1,
         [](Rig& r) {
             // Entering 3D from mode 1 first stops the PTZ move and restores the cursor. Turning
             // it off restores the cursor again and leaves mode 0.
             r.ctl.On3DPositionChange(true);
             r.ctl.On3DPositionChange(false);
         },
         {"ptz 10 stop", "cursor", "cursor"}, 0},
        {"3D off in another mode keeps that mode but ends the drag", 2,
         [](Rig& r) {
             // Turning 3D off while in mode 2 drops the pending press: the move draws no band and
             // the release is refused.
             r.Press({10, 10});
             r.ctl.On3DPositionChange(false);
             r.Move({100, 100});
             EXPECT_FALSE(r.Release({100, 100}));
         },
         {}, 2},
        {"closing the panel ends mouse PTZ and 3D positioning, not zoom", 1,
         [](Rig& r) {
             // Closing the panel from mode 1 stops and restores the cursor. From mode 3 it
             // restores the cursor and returns to 0; entering 3 from 0 logs nothing. In mode 2 the
             // close does nothing.
             r.ctl.OnPTZCtrlWndClose();
             r.ctl.SetCtrlMode(3, true);
             r.ctl.OnPTZCtrlWndClose();
             r.ctl.SetCtrlMode(2, true);
             r.ctl.OnPTZCtrlWndClose();
         },
         {"ptz 10 stop", "cursor", "cursor"}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row can leave the shared switch open, so each row starts with it closed.
        CorvelPlayWindow::C3DPositionSwitch::Instance()->SetOpen(false);
        Rig rig(area, row.mode);
        row.run(rig);
        EXPECT_EQ(rig.log, row.expected);
        EXPECT_EQ(rig.ctl.GetCtrlMode(), row.finalMode);
    }
}

TEST(OnScreenPtz, FollowsTheAttachedPanelsSignalsOnly)
{
    SwitchGuard guard;
    // The test stops here if the skin cannot be loaded, before any panel is built.
    ASSERT_TRUE(lwtest::LoadSkin());
    CorvelPlayWindow::CPTZControlWnd first(nullptr);
    CorvelPlayWindow::CPTZControlWnd second(nullptr);
    Rig rig(QRect(0, 0, 400, 300), 0);
    rig.ctl.SetPTZControlWnd(&first);
    emit first.SignalOpen3DPos(true);
    EXPECT_EQ(rig.ctl.GetCtrlMode(), 3);
    emit first.SignalPTZWndClosed();
    EXPECT_EQ(rig.ctl.GetCtrlMode(), 0);

    // Attaching the second panel detaches the first: its signal no longer changes the mode.
    rig.ctl.SetPTZControlWnd(&second);
    emit first.SignalOpen3DPos(true);
    EXPECT_EQ(rig.ctl.GetCtrlMode(), 0);
    emit second.SignalOpen3DPos(true);
    EXPECT_EQ(rig.ctl.GetCtrlMode(), 3);

    // After detaching with nullptr, the old panel's close leaves mode 3 in place.
    rig.ctl.SetPTZControlWnd(nullptr);
    emit second.SignalPTZWndClosed();
    EXPECT_EQ(rig.ctl.GetCtrlMode(), 3);
}

TEST(OnScreenPtz, TheMenuEntriesFollowTheMode)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    QObject pane;
    CLiveViewMenuMgr menu(&pane);
    // The PTZ and zoom texts after these calls are the baseline the controller must return to.
    menu.BuildMenu({5, 6});
    QAction* ptz = menu.GetAction(CLiveViewMenuMgr::LiveWindowPTZ);
    QAction* zoom = menu.GetAction(CLiveViewMenuMgr::LiveZoom);
    menu.SetPTZControlActionText(true);
    menu.SetZoomActionText(true);
    COnScreenPtzController ctl(&pane, &menu);
    const QString ptzOff = ptz->text();
    const QString zoomOff = zoom->text();
    EXPECT_EQ(ptzOff, QStringLiteral("Open Window PTZ Control"));
    EXPECT_EQ(zoomOff, QStringLiteral("Open Zoom"));
    // Entering mode 2 from mode 1 puts the PTZ entry back to its baseline as the zoom entry
    // switches.
    ctl.SetCtrlMode(1, true);
    EXPECT_EQ(ptz->text(), QStringLiteral("Close Window PTZ Control"));
    ctl.SetCtrlMode(2, true);
    EXPECT_EQ(ptz->text(), ptzOff);
    EXPECT_EQ(zoom->text(), QStringLiteral("Close Zoom"));
    ctl.SetCtrlMode(2, false);
    EXPECT_EQ(zoom->text(), zoomOff);
}

TEST(OnScreenPtz, EachModeAndCellHasItsCursor)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    const QString ptz = QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/");
    const struct {
        int mode;
        QPoint at;
        const char* picture;
        QPoint hotSpot;
    } rows[] = {
        {1, {150, 150}, "PtzAutoCursor.png", {12, 12}},     {1, {150, 10}, "PtzUpCursor.png", {12, 12}},
        {1, {290, 10}, "PtzUpRightCursor.png", {12, 12}},   {1, {290, 150}, "PtzRightCursor.png", {12, 12}},
        {1, {290, 290}, "PtzDownRightCursor.png", {12, 12}}, {1, {150, 290}, "PtzDownCursor.png", {12, 12}},
        {1, {10, 290}, "PtzDownLeftCursor.png", {12, 12}},  {1, {10, 150}, "PtzLeftCursor.png", {12, 12}},
        {1, {10, 10}, "PtzUpLeftCursor.png", {12, 12}},     {2, {10, 10}, "EZoom.png", {11, 11}},
        {3, {10, 10}, "3DPosition.png", {14, 14}},          {0, {10, 10}, nullptr, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture ? row.picture : "default");
        Rig rig(QRect(0, 0, 300, 300), row.mode);
        // Starting from a wait cursor shows whether mode 0 actively resets it to an arrow.
        QCursor cursor(Qt::WaitCursor);
        rig.ctl.UpdateCursor(row.at, &cursor);
        if (!row.picture) {
            EXPECT_EQ(cursor.shape(), Qt::ArrowCursor);
            continue;
        }
        // Cursors are compared by image and hot spot; the hot spot differs per picture.
        const QPixmap expected = CorvelGUIToolkit::SkinPixmap(ptz + QLatin1String(row.picture));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().toImage(), expected.toImage());
        EXPECT_EQ(cursor.hotSpot(), row.hotSpot);
    }
}

// Only the controller's selection is painted, onto a black 100×100 image, so any non-black pixel
// comes from the frame.
QImage Painted(COnScreenPtzController& ctl)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    ctl.DrawSelection(&painter);
    return image;
}

TEST(OnScreenPtz, TheFrameIsDrawnWithALightAndAHeavyPenWhileDragging)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb thin = qRgb(172, 168, 168);
    const QRgb thick = qRgb(169, 172, 172);
    Rig rig(QRect(0, 0, 100, 100), 3);
    EXPECT_TRUE(rig.Press({20, 20}));
    EXPECT_EQ(Painted(rig.ctl), [] {
        QImage blank(100, 100, QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }()) << "a press alone draws nothing";

    rig.Move({80, 60});
    const QImage frame = Painted(rig.ctl);
    // The left (x = 20) and top (y = 20) edges use one colour, the right (x = 80) and bottom (y =
    // 60) edges the other. The inside and the pixel two columns outside the left edge stay black.
    const struct {
        QPoint at;
        QRgb colour;
    } pixels[] = {
        {{20, 40}, thin},  {{50, 20}, thin},  {{80, 40}, thick}, {{50, 60}, thick},
        {{50, 40}, black}, {{10, 10}, black}, {{90, 90}, black}, {{18, 40}, black},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(frame.pixel(p.at), p.colour) << p.at.x() << "," << p.at.y();

    rig.Release({80, 60});
    EXPECT_EQ(Painted(rig.ctl).pixel(20, 40), black) << "nothing after the release";

    rig.Press({20, 20});
    rig.Move({80, 60});
    // A mode change mid-drag drops the frame before any release.
    rig.ctl.SetCtrlMode(2, true);
    EXPECT_EQ(Painted(rig.ctl).pixel(20, 40), black) << "nothing after a mode change";
}

} // namespace
