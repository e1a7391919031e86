// The picture-in-picture window against the test site's cameras: its own
// preview of the sub-stream, the fish-eye linkage delegate's picks and
// marker, the message label for connection trouble, and its geometry.
#include "LiveViewSite.h"

#include <CorvelPlayWindow/controller/CameraPreview/CameraPreviewControllor.h>
#include <CorvelPlayWindow/controller/CameraPreview/PIPFishEyeLinkageDelegate.h>
#include <CorvelPlayWindow/ui/PlayWnd/PIPDisplayWnd.h>
#include <CorvelPlayWindow/ui/PlayWnd/PIPMessageDisplayWnd.h>

#include <TestSupport/RecordingClientServices.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/media/MediaFault.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using CorvelPlayWindow::CPIPDisplayWnd;
using CorvelPlayWindow::CPIPFishEyeLinkageDelegate;

// This accepts any strongly red pixel rather than one exact colour. The delegate's pen, (213, 65,
// 65), passes.
bool IsMarkerRed(const QColor& colour)
{
    return colour.red() > 170 && colour.green() < 110 && colour.blue() < 110;
}

class PIPWindowTest : public ::testing::Test {
protected:
    // Each camera of the test site is copied into the host's map under its unsigned id. The window
    // is then shown at 320×180 and events are run so its geometry is settled before a test starts.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        for (const auto& camera : live.source.cameras)
            host.cameras[static_cast<unsigned>(camera.first)] = camera.second;
        pip = std::make_unique<CPIPDisplayWnd>();
        pip->resize(320, 180);
        pip->show();
        lwtest::ProcessQtEvents();
    }
    // The window is released first, while the site and host it used still exist.
    void TearDown() override { pip.reset(); }

    // Samples (80, 45) and (240, 135) in a 320×180 window. A grey level above 40 at either one
    // means a picture has replaced the black background.
    bool Painted()
    {
        const QImage image = pip->grab().toImage();
        return qGray(image.pixel(image.width() / 4, image.height() / 4)) > 40 ||
               qGray(image.pixel(image.width() * 3 / 4, image.height() * 3 / 4)) > 40;
    }
    // Whether a marker outline crosses the middle row left of the centre.
    bool MarkerAtCentre()
    {
        const QImage image = pip->grab().toImage();
        const int row = image.height() / 2;
        // left is where the outline's left edge would cross the middle row for a marker centred on
        // the window. Five columns around it are searched to allow for rounding.
        const int left = image.width() / 2 - CPIPFishEyeLinkageDelegate::kMarkerWidth / 2;
        for (int x = left - 2; x <= left + 2; ++x)
            if (IsMarkerRed(image.pixelColor(x, row)))
                return true;
        return false;
    }

    lwtest::CRecordingClientServices host;
    lwtest::CLiveViewSite live;
    std::unique_ptr<CPIPDisplayWnd> pip;
};

TEST_F(PIPWindowTest, PreviewsTheSubStreamAndALeftPressPicksAMarkedPoint)
{
    QSignalSpy linkage(pip.get(), &CPIPDisplayWnd::SignalCallFishEyeLinkage);
    // The window opens the sub-stream of camera 1, which the site's hub must see as exactly one
    // watcher.
    ASSERT_TRUE(pip->StartPreview(live.source.cameras[1]));
    EXPECT_TRUE(pip->IsPreview());
    EXPECT_TRUE(lwtest::WaitUntil([&] { return live.site.Hub().LiveWatchers(1, Livewell::SubStream) == 1; }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return pip->IsCameraDelegateRunning(0); }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Painted(); }));
    // Before the first pick nothing marks the centre.
    lwtest::ProcessQtEvents(100);
    EXPECT_FALSE(MarkerAtCentre());

    // A right press is not a pick.
    QTest::mousePress(pip.get(), Qt::RightButton, {}, QPoint(160, 90));
    QTest::mouseRelease(pip.get(), Qt::RightButton, {}, QPoint(160, 90));
    EXPECT_EQ(linkage.count(), 0);

    // (160, 90) is the centre of the 320×180 window, so the pick is (0.5, 0.5).
    QTest::mousePress(pip.get(), Qt::LeftButton, {}, QPoint(160, 90));
    ASSERT_EQ(linkage.count(), 1);
    EXPECT_FLOAT_EQ(linkage.at(0).at(0).toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(linkage.at(0).at(1).toFloat(), 0.5f);
    EXPECT_TRUE(lwtest::WaitUntil([&] { return MarkerAtCentre(); }));
    lwtest::SaveScreenshot(pip.get(), QStringLiteral("PIPDisplayWnd_marker"));

    // Stopped: the delegate stops and the pick is no longer forwarded.
    pip->StopPreview();
    EXPECT_FALSE(pip->IsPreview());
    tessel::CameraStruct record;
    pip->GetCameraStruct(record);
    // After the stop the window's camera record no longer names a camera: its id is -1.
    EXPECT_EQ(record.cameraId, -1);
}

TEST_F(PIPWindowTest, ConnectionTroubleCoversThePictureUntilARestart)
{
    struct Case {
        const char* name;
        sitesim::MediaFault fault;
        bool firstPicture;
        QString prefix;
    };
    // The refusal is set before the start, so no picture ever arrives. The end fault is set only
    // after a first picture is painted.
    const Case cases[] = {
        {"refused", sitesim::MediaFault::Make(sitesim::MediaFault::Kind::RefuseLogin), false,
         QStringLiteral("Reconnecting.error 1,1")},
        {"ended", sitesim::MediaFault::End(1, 47), true, QStringLiteral("connecting to device.error 1,47")},
    };
    auto* controller = pip->findChild<CorvelPlayWindow::CCameraPreviewControllor*>();
    ASSERT_NE(controller, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorvelPlayWindow::CPIPMessageDisplayWnd* label = pip->GetMessageWnd();
        // The messages the window is given, in order: a live stream is tried
        // again two seconds after its trouble, and the retry's message
        // replaces the first one on the label.
        QStringList messages;
        // listening is the context of both connections. It is destroyed at the end of each case,
        // which disconnects the lambdas that reference this case's messages.
        QObject listening;
        for (auto signal : {&CorvelPlayWindow::CCameraPreviewControllor::SignalCameraPreviewConnectFailed,
                            &CorvelPlayWindow::CCameraPreviewControllor::SignalCameraPreviewConnectStopped})
            QObject::connect(controller, signal, &listening, [&messages](const QString& text) { messages << text; });
        if (!c.firstPicture)
            live.site.Hub().SetFault(1, c.fault);
        ASSERT_TRUE(pip->StartPreview(live.source.cameras[1]));
        if (c.firstPicture) {
            ASSERT_TRUE(lwtest::WaitUntil([&] { return Painted(); }));
            live.site.Hub().SetFault(1, c.fault);
        }
        ASSERT_TRUE(lwtest::WaitUntil([&] { return !messages.isEmpty(); }));
        EXPECT_EQ(messages.front(), c.prefix);
        EXPECT_TRUE(label->isVisible());
        // The tooltip holds the latest message as plain text, since a retry may already have
        // replaced the first one.
        EXPECT_EQ(label->toolTip(), Qt::convertFromPlainText(messages.back(), Qt::WhiteSpaceNormal));
        // The label covers the 320×180 window inset by one pixel on each side.
        EXPECT_EQ(label->geometry(), QRect(1, 1, 318, 178));
        live.site.Hub().ClearFaults();
        pip->StopPreview();
        // After faults are cleared, a fresh start must hide the label and empty its tooltip.
        ASSERT_TRUE(pip->StartPreview(live.source.cameras[1]));
        EXPECT_TRUE(lwtest::WaitUntil([&] { return !label->isVisible(); }));
        EXPECT_TRUE(label->toolTip().isEmpty());
        pip->StopPreview();
        lwtest::ProcessQtEvents(50);
    }
}

TEST_F(PIPWindowTest, LabelCoversTheWindowInsideAPixelAndShowsMarkupAsText)
{
    pip->resize(200, 100);
    lwtest::ProcessQtEvents();
    CorvelPlayWindow::CPIPMessageDisplayWnd* label = pip->GetMessageWnd();
    // Inset one pixel from the 200×100 window.
    EXPECT_EQ(label->geometry(), QRect(1, 1, 198, 98));

    const QString longText = QStringLiteral("Reconnecting.") + QString(80, QLatin1Char('x'));
    label->SetMessage(longText);
    // The long message is elided with an ellipsis (U+2026), while the tooltip keeps the full text.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(label->toolTip().contains(longText));
    const QString markup = QStringLiteral("<img src=\"file:///etc/passwd\">");
    label->SetMessage(markup);
    // Markup is shown as plain text, so neither the label nor the tooltip contains the tag.
    EXPECT_FALSE(label->text().contains(QLatin1Char('<')));
    EXPECT_FALSE(label->toolTip().contains(QLatin1Char('<') + QStringLiteral("img")));
    label->ClearMessage();
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(label->toolTip().isEmpty());
}

TEST_F(PIPWindowTest, LinkageIsForwardedOnlyWhilePreviewingAndADelegateIsAddedOnce)
{
    QSignalSpy linkage(pip.get(), &CPIPDisplayWnd::SignalCallFishEyeLinkage);
    auto* delegate = qobject_cast<CPIPFishEyeLinkageDelegate*>(pip->FindCameraDelegate(0));
    ASSERT_NE(delegate, nullptr);
    // Adding a delegate that is already present still reports success, and picks are not forwarded
    // twice.
    EXPECT_TRUE(pip->AddCameraDelegate(delegate));
    // Not previewing: a pick goes nowhere.
    Q_EMIT delegate->SignalCallFishEyeLinkage(0.25f, 0.5f);
    EXPECT_EQ(linkage.count(), 0);
    // Previewing: each pick reaches the window's signal once, the delegate
    // added twice or not.
    ASSERT_TRUE(pip->StartPreview(live.source.cameras[2]));
    Q_EMIT delegate->SignalCallFishEyeLinkage(0.25f, 0.5f);
    EXPECT_EQ(linkage.count(), 1);
    pip->StopPreview();
    // An index with no delegate gives null.
    EXPECT_EQ(pip->FindCameraDelegate(7), nullptr);
}

// The delegate on its own: the pick, the region and the marker it draws.
TEST(PIPFishEyeLinkageDelegateTest, PicksMarksAndDrawsTheMarkerWithoutRightAndBottomEdges)
{
    QWidget window;
    window.resize(200, 100);
    CPIPFishEyeLinkageDelegate delegate;
    QSignalSpy regions(&delegate, &CPIPFishEyeLinkageDelegate::SignalSetRegion);
    QSignalSpy picks(&delegate, &CPIPFishEyeLinkageDelegate::SignalCallFishEyeLinkage);
    delegate.StopDraw(); // not drawing: nothing
    EXPECT_EQ(regions.count(), 0);
    ASSERT_TRUE(delegate.StartDraw(&window));
    // StartDraw emits a region at once. Before any pick the marker is centred on (0, 0), spanning
    // -17..17 by -12..13.
    ASSERT_EQ(regions.count(), 1);
    // Before a pick: the region marks the top-left corner, Draw draws nothing.
    auto shapes = regions.takeLast().at(0).value<QVector<Mediafen::Sharp>>();
    ASSERT_EQ(shapes.size(), 1);
    EXPECT_EQ(shapes[0], Mediafen::Sharp(1, 0, 255, {QPoint(-17, -12), QPoint(17, 13)}));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        delegate.Draw(0, &painter, 0);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(17, 0), QColor(Qt::black));

    // Drag: the region lags one move; the release places and picks.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 50));
    // The pick fires on the press itself: (100, 50) in the 200×100 window gives (0.5, 0.5). The
    // marker spans 17 left and 18 right of the pick, and 12 above and 13 below.
    ASSERT_EQ(picks.count(), 1);
    EXPECT_FLOAT_EQ(picks.at(0).at(0).toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(picks.at(0).at(1).toFloat(), 0.5f);
    shapes = regions.takeLast().at(0).value<QVector<Mediafen::Sharp>>();
    EXPECT_EQ(shapes[0].points, (std::vector<QPoint>{QPoint(83, 38), QPoint(117, 63)}));
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 75), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    shapes = regions.takeLast().at(0).value<QVector<Mediafen::Sharp>>();
    // The move re-emits the region, still at the press position, and sends no pick.
    EXPECT_EQ(shapes[0].points, (std::vector<QPoint>{QPoint(83, 38), QPoint(117, 63)}));
    EXPECT_EQ(picks.count(), 1);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(150, 75));
    ASSERT_EQ(picks.count(), 2);
    // 150/200 = 0.75. The marker now spans 133..167 by 63..88, around (150, 75).
    EXPECT_FLOAT_EQ(picks.at(1).at(0).toFloat(), 0.75f);
    shapes = regions.takeLast().at(0).value<QVector<Mediafen::Sharp>>();
    EXPECT_EQ(shapes[0].points, (std::vector<QPoint>{QPoint(133, 63), QPoint(167, 88)}));

    // Drawn: the pen colour on the left edge, nothing inside, nothing on the
    // last column and row of the marker.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        delegate.Draw(0, &painter, 0);
    }
    EXPECT_EQ(image.pixelColor(133, 75), QColor(213, 65, 65));
    EXPECT_EQ(image.pixelColor(150, 75), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(168, 75), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(150, 89), QColor(Qt::black));

    delegate.StopDraw();
    EXPECT_FALSE(delegate.IsDrawing());
    // Stopping emits an empty region, and a later Draw paints nothing.
    EXPECT_TRUE(regions.takeLast().at(0).value<QVector<Mediafen::Sharp>>().isEmpty());
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        delegate.Draw(0, &painter, 0);
    }
    EXPECT_EQ(image.pixelColor(133, 75), QColor(Qt::black));
}

} // namespace
