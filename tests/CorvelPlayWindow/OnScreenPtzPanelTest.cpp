// The on-screen control's commands, forwarded as a live pane forwards them,
// reach a real PTZ panel and its command layer and steer the test site's
// PTZ head; the panel's 3D button and close switch the control's mode. And
// the frame drawn on the render thread while the GUI thread drags (this
// executable runs under scripts/tsan.sh).
#include "PTZFixture.h"

#include <CorvelPlayWindow/controller/PTZ/OnScreenPtzController.h>
#include <CorvelPlayWindow/controller/PTZ/SDKPTZControl.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using CorvelPlayWindow::CPTZControlWnd;
using lwtest::WaitUntil;
using Type = CorvelPlayWindow::CBasePTZControlWnd::PtzControlType;

class OnScreenPtzPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lwtest::LoadSkin();
        panel = std::make_unique<CPTZControlWnd>(nullptr);
        control = std::make_unique<COnScreenPtzController>(&pane, nullptr);
        control->SetDisplayRect(QRect(0, 0, 400, 300));
        control->SetAcceptRect(QRect(0, 0, 400, 300));
        control->SetPTZControlWnd(panel.get());
        // What the pane does with the control's signals.
        QObject::connect(control.get(), &COnScreenPtzController::SignalOnScreenPtzCtrl,
                         [this](Type type, bool stop) { panel->PTZControl(type, stop, -1, -1); });
        QObject::connect(control.get(), &COnScreenPtzController::Signal3DPosition,
                         [this](int a, int b, int c, int d) { panel->Position3D(a, b, c, d); });
        panel->SetCamera(ptz.site.Camera(1));
        ASSERT_TRUE(WaitUntil([&] { return panel->Control()->IsPTZConnected(); }));
        ASSERT_TRUE(WaitUntil([&] {
            return !panel->findChild<QWidget*>(QStringLiteral("m_pTabPreset"))->testAttribute(Qt::WA_ForceDisabled);
        }));
        panel->SetContentEnabled(true);
    }
    void TearDown() override
    {
        control.reset();
        panel.reset();
        CorvelPlayWindow::C3DPositionSwitch::Instance()->SetOpen(false);
    }
    sitesim::PtzView View() { return ptz.site.Hub().PtzViewOf(1); }
    void Settle() { ASSERT_TRUE(lwtest::Settled(panel->Control())); }

    lwtest::CPTZSite ptz;
    QObject pane;
    std::unique_ptr<CPTZControlWnd> panel;
    std::unique_ptr<COnScreenPtzController> control;
};

TEST_F(OnScreenPtzPanelTest, APressInTheRightCellPansTheCameraAndTheReleaseSendsTheStop)
{
    control->SetCtrlMode(COnScreenPtzController::CtrlModePTZ, true);
    QCursor cursor;
    const double before = View().x;
    ASSERT_TRUE(control->MousePress(QPoint(390, 150), &cursor));
    ASSERT_TRUE(WaitUntil([&] {
        const double moved = View().x - before - std::round(View().x - before);
        return moved > 0.03;
    }));
    ASSERT_TRUE(control->MouseRelease(QPoint(390, 150)));
    Settle();
    const std::vector<sitesim::PtzRecord> controls = ptz.Records("control");
    ASSERT_GE(controls.size(), 2u);
    EXPECT_EQ(controls.front().command, 24); // right
    EXPECT_FALSE(controls.front().stop);
    // The stop goes out as "up": devices stop on a stop of any direction.
    EXPECT_EQ(controls.back().command, 21);
    EXPECT_TRUE(controls.back().stop);
    EXPECT_EQ(controls.back().outcome, "ok");
    // And the head really stops: the picture stays where it is.
    const double stopped = View().x;
    QTest::qWait(300);
    EXPECT_DOUBLE_EQ(View().x, stopped);
}

// The pane's draw callback: hands the render thread's painter to the control.
void DrawFrame(long, QPainter* painter, std::intptr_t user)
{
    reinterpret_cast<COnScreenPtzController*>(user)->DrawSelection(painter);
}

TEST_F(OnScreenPtzPanelTest, ThePanels3DButtonTurnsDraggedFramesIntoPositioning)
{
    QWidget video;
    video.setFixedSize(400, 300);
    Mediafen::SetLibraryDrawing(&video, true);
    video.show();
    Livewell::CPreviewICamera preview;
    ASSERT_TRUE(preview.SetParam(ptz.site.Camera(1)));
    ASSERT_TRUE(preview.StartPreview(&video, Livewell::ThirdStream, static_cast<unsigned>(-1)));
    ASSERT_TRUE(WaitUntil([&] { return qGray(video.grab().toImage().pixel(200, 150)) > 20; }));

    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("m_pBtn3D")), Qt::LeftButton);
    ASSERT_EQ(control->GetCtrlMode(), COnScreenPtzController::CtrlMode3DPosition);
    QCursor cursor;
    ASSERT_TRUE(control->MousePress(QPoint(100, 75), &cursor));
    ASSERT_TRUE(preview.RegisterDrawFun(&DrawFrame, reinterpret_cast<std::intptr_t>(control.get())));
    control->MouseMove(QPoint(300, 225), &cursor, true);
    // The frame's light left edge and heavy bottom edge on the live picture.
    const auto framed = [&] {
        const QImage shown = video.grab().toImage();
        return shown.pixel(100, 150) == qRgb(172, 168, 168) && shown.pixel(200, 225) == qRgb(169, 172, 172);
    };
    EXPECT_TRUE(WaitUntil(framed));
    lwtest::SaveScreenshot(&video, "onscreen_ptz_3d_frame");
    ASSERT_TRUE(control->MouseRelease(QPoint(300, 225)));
    ASSERT_TRUE(preview.RegisterDrawFun(nullptr, 0));
    Settle();
    const std::vector<sitesim::PtzRecord> frames = ptz.Records("sel-zoom");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::vector<int>({frames[0].a, frames[0].b, frames[0].c, frames[0].d}),
              std::vector<int>({63, 63, 191, 191}));

    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("m_pBtn3D")), Qt::LeftButton);
    EXPECT_EQ(control->GetCtrlMode(), COnScreenPtzController::CtrlModeOff);
    control->SetCtrlMode(COnScreenPtzController::CtrlModePTZ, true);
    panel->ClosePanel();
    EXPECT_EQ(control->GetCtrlMode(), COnScreenPtzController::CtrlModeOff);
}

// The render thread draws while the GUI thread drags between two frames;
// each picture shows one of them, never a corner mixed from both.
TEST(OnScreenPtzRenderThread, DrawingSeesWholeFramesWhileTheGuiThreadDrags)
{
    QObject pane;
    COnScreenPtzController control(&pane, nullptr);
    control.SetDisplayRect(QRect(0, 0, 100, 100));
    control.SetAcceptRect(QRect(0, 0, 100, 100));
    control.SetCtrlMode(COnScreenPtzController::CtrlMode3DPosition, true);
    QCursor cursor;
    ASSERT_TRUE(control.MousePress(QPoint(10, 10), &cursor));
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> drawn{0};
    std::thread render([&] {
        QImage image(100, 100, QImage::Format_RGB32);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < until) {
            image.fill(Qt::black);
            {
                QPainter painter(&image);
                control.DrawSelection(&painter);
            }
            if (qGray(image.pixel(10, 50)) || qGray(image.pixel(50, 10)))
                ++drawn;
            // Ends (90, 30) and (30, 90): a mixed end would be (90, 90) or (30, 30).
            if (qGray(image.pixel(90, 80)) || qGray(image.pixel(80, 90)))
                ++mixed;
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; (i < 2000 || drawn < 200) && std::chrono::steady_clock::now() < until; ++i)
        control.MouseMove(i % 2 ? QPoint(90, 30) : QPoint(30, 90), &cursor, true);
    done = true;
    render.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(drawn, 0);
}

} // namespace
