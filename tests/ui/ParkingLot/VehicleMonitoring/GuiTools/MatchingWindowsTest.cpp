// The exit charging's small parts on their own: the duration text, the
// candidate pages, the magnifier's region, the thumbnail window's layers,
// tick and position reports, the magnifier window and the picture browser.
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchImageShow.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchingCarPic.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/PictureBrowse.h"

#include <CorvelGUIToolkit/DesktopOpener.h>
#include <CorvelGUIToolkit/Label.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ParkingLot::CChargingWidget;
using ParkingLot::CMatchingCarPic;
using ParkingLot::CPictureBrowse;
using ParkingLot::MatchImageShow;

// Builds a pixmap of one solid colour through an RGB32 image, so any pixel grabbed from a window
// showing it can be compared with that colour exactly.
QPixmap Filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return QPixmap::fromImage(image);
}

// Each row pairs a stay in seconds with its expected text: zero gives an empty string, and
// anything else gives two-digit hours, minutes and seconds with the hours not wrapped at a day, so
// 3725 gives 01:02:05 and 360000 gives 100:00:00.
TEST(ChargingParts, DurationText)
{
    struct Row {
        std::int64_t seconds;
        const char* text;
    };
    for (const Row& row : {Row{0, ""}, Row{5, "00:00:05"}, Row{3725, "01:02:05"}, Row{86399, "23:59:59"},
                           Row{360000, "100:00:00"}}) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(CChargingWidget::FormatStopTime(row.seconds), QString::fromLatin1(row.text));
    }
}

// The rows fit fifteen candidates to a page: 16 candidates fill page 0 with 15 and leave 1 for
// page 1, 40 leave 40 - 2 * 15 = 10 for page 2, and a page past the end, such as page 1 of 15, has
// none.
TEST(ChargingParts, CandidatePageRows)
{
    struct Row {
        int candidates, page, rows;
    };
    for (const Row& row : {Row{0, 0, 0}, Row{1, 0, 1}, Row{15, 0, 15}, Row{15, 1, 0}, Row{16, 0, 15},
                           Row{16, 1, 1}, Row{40, 2, 10}}) {
        SCOPED_TRACE(std::to_string(row.candidates) + " on page " + std::to_string(row.page));
        EXPECT_EQ(CChargingWidget::PageRowCount(row.candidates, row.page), row.rows);
    }
}

// The picture is four times the 262 by 140 window, so the rows expect the mouse point scaled by
// four and a window-sized region centred on it, pushed back inside the picture: (131, 70) becomes
// (524, 280), giving a start of (393, 210); at (261, 139) the centred start (913, 486) is held to
// (786, 420). A picture no larger than the window is taken whole, and an empty picture gives an
// empty rectangle.
TEST(ChargingParts, MagnifierRegionStaysInsideThePicture)
{
    const QSize window(262, 140);
    struct Row {
        const char* name;
        QSize picture;
        int x, y;
        QRect region;
    };
    const Row rows[] = {
        {"centre", {1048, 560}, 131, 70, {393, 210, 262, 140}},
        {"top left corner", {1048, 560}, 0, 0, {0, 0, 262, 140}},
        {"right edge", {1048, 560}, 261, 70, {786, 210, 262, 140}},
        {"bottom right corner", {1048, 560}, 261, 139, {786, 420, 262, 140}},
        {"a picture the window's size", {262, 140}, 200, 100, {0, 0, 262, 140}},
        {"a picture smaller than the window", {100, 50}, 250, 130, {0, 0, 100, 50}},
        {"no picture", {0, 0}, 10, 10, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QRect region = CChargingWidget::MagnifierRegion(row.picture, window, row.x, row.y);
        EXPECT_EQ(region, row.region);
        // Skipped for the empty picture, whose expected region is itself empty.
        if (!row.picture.isEmpty())
            EXPECT_TRUE(QRect(QPoint(0, 0), row.picture).contains(region));
    }
}

TEST(ChargingParts, ThumbnailWindowDrawsEveryLayerAndTicksOnlyInItsBox)
{
    lwtest::LoadSkin();
    QWidget list;
    CMatchingCarPic thumbnail(262, 140, &list);
    QSignalSpy picked(&thumbnail, &CMatchingCarPic::SignalSelectClick);
    // The tick box sits in the top right corner, ending at 232 + 24 = 256, six pixels short of the
    // 262 edge; the text box sits in the top left.
    EXPECT_EQ(thumbnail.GetTickRect(), QRect(232, 3, 24, 24));
    EXPECT_EQ(thumbnail.GetTextRect(), QRect(3, 3, 90, 30));

    // No picture, no plate: the dark box, the tick and the red frame all the same.
    thumbnail.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&thumbnail));
    QImage shot = thumbnail.grab().toImage();
    // (60, 20) lies inside the text box, which spans x 3 to 92 and y 3 to 32.
    const QColor box = shot.pixelColor(60, 20);
    EXPECT_LT(box.lightness(), 110) << "the text box is dark";
    EXPECT_EQ(shot.pixelColor(0, 70), QColor(Qt::red)) << "the frame";
    // (150, 100) lies outside both boxes and shows the background; the tick's centre must differ
    // from it.
    EXPECT_NE(shot.pixelColor(thumbnail.GetTickRect().center()), shot.pixelColor(150, 100)) << "the tick";
    lwtest::ExpectLooksRight(&thumbnail, QStringLiteral("MatchingCarPic_Empty"));
    // A click on the tick emits nothing while no plate has been set.
    QTest::mouseClick(&thumbnail, Qt::LeftButton, Qt::NoModifier, thumbnail.GetTickRect().center());
    EXPECT_EQ(picked.count(), 0) << "no plate, no choice";

    // The 400 by 200 picture is larger than the window and a different shape, yet the point below
    // must still show its colour.
    thumbnail.SetPicture(Filled(400, 200, QColor(0x29, 0x80, 0xb9)), QStringLiteral("AB 123"));
    shot = thumbnail.grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(0x29, 0x80, 0xb9)) << "the picture fills the window";
    lwtest::ExpectLooksRight(&thumbnail, QStringLiteral("MatchingCarPic_Plate"));
    QTest::mouseClick(&thumbnail, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_EQ(picked.count(), 0) << "outside the tick box";
    QTest::mouseClick(&thumbnail, Qt::LeftButton, Qt::NoModifier, thumbnail.GetTickRect().center());
    ASSERT_EQ(picked.count(), 1);
    // The signal carries the plate text given to SetPicture.
    EXPECT_EQ(picked.at(0).at(0).toString(), QStringLiteral("AB 123"));
}

TEST(ChargingParts, ThumbnailWindowReportsThePositionOnlyWhileTheMouseIsInside)
{
    CMatchingCarPic thumbnail(262, 140, nullptr);
    QSignalSpy entered(&thumbnail, &CMatchingCarPic::SignalMouseEnterCarPic);
    QSignalSpy left(&thumbnail, &CMatchingCarPic::SignalMouseLeaveCarPic);
    QSignalSpy position(&thumbnail, &CMatchingCarPic::SignalClipPixmapToLarge);
    // The enter event is sent straight to the widget with local, window and screen positions all
    // at (40, 50), so no real mouse or shown window is needed.
    QEnterEvent enter(QPointF(40, 50), QPointF(40, 50), QPointF(40, 50));
    QCoreApplication::sendEvent(&thumbnail, &enter);
    EXPECT_EQ(entered.count(), 1);
    // Resting mouse: the same point again and again.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return position.count() >= 3; }));
    EXPECT_EQ(position.last(), (QList<QVariant>{40, 50}));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&thumbnail, &leave);
    EXPECT_EQ(left.count(), 1);
    // Counted after the leave; the events processed next must add no report, so the repeated
    // reports stop with the leave.
    const int reported = position.count();
    lwtest::ProcessQtEvents(40);
    EXPECT_EQ(position.count(), reported) << "no report after the leave";
}

TEST(ChargingParts, MagnifierStretchesWhatItIsHanded)
{
    MatchImageShow magnifier(262, 140);
    EXPECT_EQ(magnifier.size(), QSize(262, 140));
    // A 50 by 100 picture, taller than it is wide, is still shown at the magnifier's full 262 by
    // 140.
    magnifier.OnGetMouseEnterCarPic(Filled(50, 100, Qt::green));
    EXPECT_EQ(magnifier.GetShownPixmap().size(), QSize(262, 140)) << "another aspect ratio, distorted";
    magnifier.OnGetMouseEnterCarPic(QPixmap());
    EXPECT_TRUE(magnifier.GetShownPixmap().isNull());
}

TEST(ChargingParts, PictureBrowserSavesThroughThePassPanel)
{
    lwtest::TempProgramFolder home;
    QList<QUrl> opened;
    // Swaps the desktop opener for one that records each URL and reports success, keeping the
    // previous opener in `before` to put back at the end.
    const auto before = CorvelGUIToolkit::CDesktopOpener::SetOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    CPictureBrowse browser;
    browser.resize(262, 200);
    auto* label = browser.findChild<CorvelGUIToolkit::CLabel*>(QStringLiteral("m_pLabelPixmap"));
    ASSERT_NE(label, nullptr);
    emit label->SignalDoubleClicked();
    EXPECT_TRUE(opened.isEmpty()) << "no picture, nothing saved";

    browser.SetPixmap(Filled(64, 48, Qt::darkBlue));
    EXPECT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
    // With a picture set, the double click saves it as a JPEG under the program folder's
    // vehicle/Picture/ and hands that file's URL to the opener.
    emit label->SignalDoubleClicked();
    ASSERT_EQ(opened.size(), 1);
    const QString path = opened.first().toLocalFile();
    EXPECT_TRUE(path.startsWith(QString::fromStdString(home.path()) + QStringLiteral("vehicle/Picture/")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".jpg")));
    EXPECT_FALSE(QImage(path).isNull());

    browser.ClearPixmap();
    EXPECT_TRUE(browser.GetPixmap().isNull());
    EXPECT_TRUE(label->pixmap(Qt::ReturnByValue).isNull());
    CorvelGUIToolkit::CDesktopOpener::SetOpener(before);
}

} // namespace
