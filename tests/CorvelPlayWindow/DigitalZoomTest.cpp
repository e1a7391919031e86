// The digital-zoom delegate: drags over a 400 x 300 window, nesting, the
// 32-pixel floor, the drawn rectangle and its pixels.
#include <CorvelPlayWindow/ui/PlayWnd/DigitalZoomDelegate.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using CorvelPlayWindow::CDigitalZoomDelegate;

// One press-move-release gesture. buttons is the held-button state sent with the press and the
// move, so rows can try the right button or two buttons.
struct Drag {
    QPointF from;
    QPointF to;
    Qt::MouseButtons buttons = Qt::LeftButton;
};

// A 400 x 300 widget that is never shown. StartDraw attaches the delegate to it before any event
// is sent, and sendEvent delivers the mouse events directly.
struct ZoomFixture {
    ZoomFixture()
    {
        window.resize(400, 300);
        zoom.StartDraw(&window);
    }
    void Send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    // Press at from, one move to to, and release at to with no buttons left held.
    void Run(const Drag& drag)
    {
        Send(QEvent::MouseButtonPress, drag.from, Qt::LeftButton, drag.buttons);
        Send(QEvent::MouseMove, drag.to, Qt::NoButton, drag.buttons);
        Send(QEvent::MouseButtonRelease, drag.to, Qt::LeftButton, Qt::NoButton);
    }
    QWidget window;
    CDigitalZoomDelegate zoom;
};

// Turns a region signal's arguments into floats: four fractions of the picture, or -1 in all four
// for the whole picture.
std::vector<float> Region(const QList<QVariant>& args)
{
    std::vector<float> out;
    for (const QVariant& v : args)
        out.push_back(v.toFloat());
    return out;
}

TEST(DigitalZoom, DragsChooseNestedRegionsOfThePicture)
{
    struct Row {
        const char* name;
        std::vector<Drag> drags;
        std::vector<float> region; // the last region emitted; empty when none is
    };
    const std::vector<float> whole{-1, -1, -1, -1};
    // Worked numbers: 100/400 and 75/300 give 0.25, and 300/400 and 225/300 give 0.75. A second
    // identical drag lands inside the 0.25-to-0.75 span shown, so 0.25 + 0.5 x 0.25 = 0.375 and
    // 0.25 + 0.5 x 0.75 = 0.625. Widths of 30 and 32 pixels emit nothing. A drag whose end is left
    // of or above its start resets to the whole picture. A release at x 500 is not clamped and
    // gives 1.25.
    const Row rows[] = {
        {"a drag selects fractions of the picture", {{{100, 75}, {300, 225}}}, {0.25f, 0.25f, 0.75f, 0.75f}},
        {"a second drag zooms into the region shown",
         {{{100, 75}, {300, 225}}, {{100, 75}, {300, 225}}},
         {0.375f, 0.375f, 0.625f, 0.625f}},
        {"30 by 200 pixels is too narrow", {{{100, 75}, {130, 275}}}, {}},
        {"32 pixels wide is still too narrow", {{{100, 75}, {132, 275}}}, {}},
        {"right to left: the whole picture", {{{100, 75}, {300, 225}}, {{300, 75}, {100, 225}}}, whole},
        {"bottom to top: the whole picture", {{{100, 225}, {300, 75}}}, whole},
        {"released outside the window: the corner is passed on", {{{100, 75}, {500, 225}}}, {0.25f, 0.25f, 1.25f, 0.75f}},
        {"the right button starts no drag", {{{100, 75}, {300, 225}, Qt::RightButton}}, {}},
        {"two buttons start no drag", {{{100, 75}, {300, 225}, Qt::LeftButton | Qt::RightButton}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZoomFixture f;
        QSignalSpy regions(&f.zoom, &CDigitalZoomDelegate::SignalDigitalZoomRegion);
        for (const Drag& drag : row.drags)
            f.Run(drag);
        // An empty expectation means no region signal at all, not a reset signal.
        if (row.region.empty()) {
            EXPECT_EQ(regions.count(), 0);
        } else {
            ASSERT_GE(regions.count(), 1);
            const std::vector<float> got = Region(regions.last());
            // Float fractions are compared within 1e-6 instead of for exact equality.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(got[i], row.region[i], 1e-6) << i;
        }
    }
}

TEST(DigitalZoom, ATooSmallDragKeepsTheZoomWhereItWas)
{
    ZoomFixture f;
    // The first drag sets the zoom to 0.25 to 0.75. The 20-pixel-wide second drag is rejected and
    // must leave that zoom untouched.
    f.Run({{100, 75}, {300, 225}});
    f.Run({{100, 75}, {120, 275}});
    const auto region = f.zoom.GetZoomRegion();
    EXPECT_EQ(region.first, QPointF(0.25, 0.25));
    EXPECT_EQ(region.second, QPointF(0.75, 0.75));
    QSignalSpy regions(&f.zoom, &CDigitalZoomDelegate::SignalDigitalZoomRegion);
    f.Run({{100, 75}, {300, 225}});
    ASSERT_EQ(regions.count(), 1);
    EXPECT_NEAR(regions.at(0).at(0).toFloat(), 0.375f, 1e-6) << "nesting continues from the kept zoom";
}

TEST(DigitalZoom, TheDraggedRectangleStaysInsideTheWindowAndGoesOnRelease)
{
    // Press and move are sent separately so the rectangle can be checked while the button is still
    // held.
    ZoomFixture f;
    QSignalSpy shapes(&f.zoom, &CDigitalZoomDelegate::SignalDrawDigitalZoom);
    f.Send(QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton, Qt::LeftButton);
    f.Send(QEvent::MouseMove, {500, 400}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(shapes.count(), 1);
    const auto drawn = shapes.at(0).at(0).value<QVector<Mediafen::Sharp>>();
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].type, 1);
    EXPECT_EQ(drawn[0].flag, 0);
    EXPECT_EQ(drawn[0].color, 0x00A8A8ACu);
    // The move to (500, 400) is clamped to (399, 299), the last pixel inside the 400 x 300 window.
    EXPECT_EQ(drawn[0].points, (std::vector<QPoint>{{100, 75}, {399, 299}}));
    f.Send(QEvent::MouseButtonRelease, {500, 400}, Qt::LeftButton, Qt::NoButton);
    // The release emits a second, empty shape list, which clears the drawn rectangle, and resets
    // the drag rectangle to -1.
    ASSERT_EQ(shapes.count(), 2);
    EXPECT_TRUE(shapes.at(1).at(0).value<QVector<Mediafen::Sharp>>().isEmpty());
    EXPECT_EQ(f.zoom.GetDragRect().first, QPointF(-1, -1));
}

TEST(DigitalZoom, DrawPaintsTheRectangleOnThePictureWithAOnePixelPen)
{
    ZoomFixture f;
    QImage picture(400, 300, QImage::Format_RGB32);
    auto draw = [&] {
        picture.fill(Qt::black);
        QPainter painter(&picture);
        f.zoom.Draw(7, &painter, 0);
    };
    // Draw is called with the same arguments each time, 7 and 0, so only the drag state differs
    // between frames.
    draw();
    EXPECT_EQ(picture.pixelColor(100, 75), QColor(Qt::black)) << "nothing dragged: nothing drawn";

    f.Send(QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton, Qt::LeftButton);
    f.Send(QEvent::MouseMove, {300, 225}, Qt::NoButton, Qt::LeftButton);
    draw();
    const QColor pen(172, 168, 168);
    // Corners and side midpoints carry the pen colour, while the centre and the pixels one step
    // off each side stay black: a one-pixel outline with no fill.
    for (const QPoint& p : {QPoint(100, 75), QPoint(300, 75), QPoint(300, 225), QPoint(100, 225), QPoint(200, 75),
                            QPoint(100, 150), QPoint(300, 150), QPoint(200, 225)})
        EXPECT_EQ(picture.pixelColor(p), pen) << p.x() << "," << p.y();
    for (const QPoint& p : {QPoint(200, 150), QPoint(99, 150), QPoint(101, 150), QPoint(200, 76), QPoint(301, 150)})
        EXPECT_EQ(picture.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();

    f.Send(QEvent::MouseButtonRelease, {300, 225}, Qt::LeftButton, Qt::NoButton);
    draw();
    EXPECT_EQ(picture.pixelColor(100, 75), QColor(Qt::black)) << "after the release the next frame shows none";
    // A null painter must be accepted without drawing.
    f.zoom.Draw(7, nullptr, 0);
}

TEST(DigitalZoom, StartStopAndReset)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    CDigitalZoomDelegate zoom;
    // A fresh delegate reports draw type 1 before StartDraw.
    EXPECT_EQ(zoom.GetDrawType(), 1);
    QSignalSpy changed(&zoom, &CDigitalZoomDelegate::SignalDigitalZoomChanged);
    QSignalSpy regions(&zoom, &CDigitalZoomDelegate::SignalDigitalZoomRegion);
    zoom.StopDraw();
    EXPECT_EQ(changed.count() + regions.count(), 0) << "stopping when not started does nothing";
    // Without a window to attach to, StartDraw fails and drawing does not start.
    EXPECT_FALSE(zoom.StartDraw(nullptr));
    ASSERT_TRUE(zoom.StartDraw(&window));
    EXPECT_TRUE(zoom.IsDrawing());
    QStringList order;
    // These extra connections record the order in which the two signals arrive when drawing stops.
    QObject::connect(&zoom, &CDigitalZoomDelegate::SignalDigitalZoomRegion, [&order] { order << "region"; });
    QObject::connect(&zoom, &CDigitalZoomDelegate::SignalDigitalZoomChanged, [&order] { order << "changed"; });
    zoom.StopDraw();
    // Stopping first resets the region to the whole picture, then reports zoom off.
    EXPECT_EQ(order, (QStringList{"region", "changed"}));
    EXPECT_EQ(Region(regions.last()), (std::vector<float>{-1, -1, -1, -1}));
    EXPECT_FALSE(changed.last().at(0).toBool());
    EXPECT_FALSE(zoom.IsDrawing());

    // Resizing the window moves the limits of the drawn rectangle.
    zoom.StartDraw(&window);
    // The window is resized after StartDraw, so the clamp must use the size at the time of the
    // move: (300, 300) becomes (199, 99).
    window.resize(200, 100);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QSignalSpy shapes(&zoom, &CDigitalZoomDelegate::SignalDrawDigitalZoom);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 300), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    ASSERT_EQ(shapes.count(), 1);
    EXPECT_EQ(shapes.at(0).at(0).value<QVector<Mediafen::Sharp>>()[0].points[1], QPoint(199, 99));
    // ResetDraw clears both the drag rectangle and the zoom region back to -1.
    zoom.ResetDraw();
    EXPECT_EQ(zoom.GetDragRect().second, QPointF(-1, -1));
    EXPECT_EQ(zoom.GetZoomRegion().second, QPointF(-1, -1));
}

} // namespace
