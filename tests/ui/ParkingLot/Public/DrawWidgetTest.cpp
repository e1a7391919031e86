/*
 * Each widget is drawn into an image, and the test counts or bounds the pixels of known colours to
 * check it. The fixture sets a fixed look before each widget is made, so fonts and style colours
 * come out the same on every run. This covers the picture label's frame under hover and selection,
 * the draw label's title and subtitle layout, both as pure arithmetic and as painted bands, and
 * the drawn button's outline, picture and hover. It also covers the guide frame's stretched
 * picture and the email edit's typed-semicolon filter.
 */
#include "ui/ParkingLot/Public/DrawWidget/DrawButton.h"
#include "ui/ParkingLot/Public/DrawWidget/DrawLabel.h"
#include "ui/ParkingLot/Public/DrawWidget/EmailEdit.h"
#include "ui/ParkingLot/Public/DrawWidget/GuideFrame.h"
#include "ui/ParkingLot/Public/DrawWidget/PicLabel.h"

#include "WidgetLook.h"

#include <TestSupport/EventLoops.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace ParkingLot;
using lwtest::CountPixels;
using lwtest::PixelBounds;

namespace {

class DrawWidgets : public ::testing::Test {
protected:
    // The look is fixed before the widget under test is constructed, so the style-dependent
    // outline and text colours below match exact values.
    void SetUp() override { lwtest::UseFixedLook(); }
};

// The subtitle paints in kGrey and a set title colour in kTitle, so a count of either colour tells
// which text reached the image.
const QColor kGrey(143, 143, 143);
const QColor kTitle(200, 0, 0);

// Counts paint events of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets every event, paint included, still reach the widget; the filter only
    // counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A 0.5-pixel pen covers half a pixel: the outline pixel is halfway between
// the outline colour and what lies under it.
void ExpectHalfOutline(const QImage& image, QPoint at, const QColor& outline, QPoint under)
{
    // Each channel is compared to the mean of the outline colour and the pixel a few steps inward,
    // within 3 for antialiasing rounding.
    const QColor pixel = image.pixelColor(at), below = image.pixelColor(under);
    EXPECT_NEAR(pixel.red(), (outline.red() + below.red()) / 2, 3) << at.x() << "," << at.y();
    EXPECT_NEAR(pixel.green(), (outline.green() + below.green()) / 2, 3) << at.x() << "," << at.y();
    EXPECT_NEAR(pixel.blue(), (outline.blue() + below.blue()) / 2, 3) << at.x() << "," << at.y();
}

} // namespace

// The picture label's frame runs along its outermost pixels, light under the mouse or while selected.
TEST_F(DrawWidgets, PicLabelFrame)
{
    CPicLabel label;
    label.resize(40, 30);
    const QColor grey(210, 210, 210), light(254, 254, 254);
    const QRect outer(0, 0, 40, 30);
    // The frame is the one-pixel ring around 40x30: 2*40 + 2*30 = 140, minus the 4 corners counted
    // twice, gives 136 pixels.
    const int border = 2 * 40 + 2 * 30 - 4;

    QImage image = lwtest::SaveScreenshot(label, "PicLabel_normal");
    EXPECT_EQ(CountPixels(image, grey, outer), border);

    // The hover slot is called directly rather than by moving a real mouse, so no window needs to
    // be shown.
    label.OnMouseEnter();
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    image = lwtest::SaveScreenshot(label, "PicLabel_hovered");
    EXPECT_EQ(CountPixels(image, light, outer), border);
    EXPECT_EQ(image.pixelColor(0, 0), light);
    EXPECT_EQ(image.pixelColor(39, 29), light);

    // Selecting before the mouse leaves checks that leaving does not drop the light frame of a
    // selected label.
    label.SetSelected(true);
    label.OnMouseLeave();
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
    // grab() renders off screen without writing a screenshot file.
    image = label.grab().toImage();
    EXPECT_EQ(image.pixelColor(39, 0), light) << "a selected label stays light after the mouse leaves";
}

// Selecting does not repaint: the new frame shows at the next repaint.
TEST_F(DrawWidgets, PicLabelSelectionWaitsForRepaint)
{
    CPicLabel label;
    label.resize(40, 30);
    label.show();
    // The window is exposed and the first paints have settled before the counter is installed, so
    // any later paint comes from SetSelected.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QTest::qWait(20);
    PaintCounter counter;
    label.installEventFilter(&counter);
    label.SetSelected(true);
    QTest::qWait(30);
    // After 30 ms with no paint, selecting alone has not scheduled a repaint.
    EXPECT_EQ(counter.paints, 0);
    label.OnMouseEnter();
    // Entering repaints, so the already-set selection now shows.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return counter.paints >= 1; }));
}

// Title over subtitle, 3 : 4 of the shrunk contents rectangle.
TEST(DrawLabelLayout, SplitsTheContentsRectangle)
{
    // The 200x100 rectangle shrinks by 2 on each side to (2,2,196,96). With both texts, the title
    // takes rows 2–33 and the subtitle rows 53–95, which is 32 : 43, about 3 : 4. A lone text
    // takes the whole shrunk rectangle, vertically centred. Right to left only swaps the forced
    // direction flag and keeps AlignLeft.
    const QRect contents(0, 0, 200, 100);
    const struct {
        const char* name;
        bool title, subtitle, rtl;
        QRect titleRect;
        int titleFlags;
        QRect subtitleRect;
        int subtitleFlags;
    } cases[] = {
        {"both", true, true, false, QRect(2, 2, 196, 32), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextForceLeftToRight | Qt::AlignBottom,
         QRect(2, 53, 196, 43), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextForceLeftToRight | Qt::AlignTop},
        {"title only", true, false, false, QRect(2, 2, 196, 96),
         Qt::AlignLeft | Qt::TextWordWrap | Qt::TextForceLeftToRight | Qt::AlignVCenter, QRect(), 0},
        {"subtitle only", false, true, false, QRect(), 0, QRect(2, 2, 196, 96),
         Qt::AlignLeft | Qt::TextWordWrap | Qt::TextForceLeftToRight | Qt::AlignVCenter},
        {"right to left", true, true, true, QRect(2, 2, 196, 32),
         Qt::AlignLeft | Qt::TextWordWrap | Qt::TextForceRightToLeft | Qt::AlignBottom, QRect(2, 53, 196, 43),
         Qt::AlignLeft | Qt::TextWordWrap | Qt::TextForceRightToLeft | Qt::AlignTop},
        {"neither", false, false, false, QRect(), 0, QRect(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // LayoutDrawLabel is pure arithmetic, so no widget is needed for these cases.
        const DrawLabelLayout layout = LayoutDrawLabel(contents, c.title, c.subtitle, c.rtl);
        EXPECT_EQ(layout.title, c.titleRect);
        EXPECT_EQ(layout.titleFlags, c.titleFlags);
        EXPECT_EQ(layout.subtitle, c.subtitleRect);
        EXPECT_EQ(layout.subtitleFlags, c.subtitleFlags);
    }
}

// The drawn label paints the title in its colour above and the grey subtitle below.
TEST_F(DrawWidgets, DrawLabelBands)
{
    const QRect whole(0, 0, 200, 100);
    {
        CDrawLabel label;
        label.resize(200, 100);
        label.SetTitle("Title");
        label.SetColor(kTitle);
        const QImage image = lwtest::SaveScreenshot(label, "DrawLabel_title");
        const QRect box = PixelBounds(image, kTitle, whole);
        ASSERT_FALSE(box.isNull());
        // A lone title is centred in the 100-pixel height, so its pixel box centres near y = 50,
        // within 6.
        EXPECT_NEAR(box.center().y(), 50, 6) << "a lone title is centred";
        EXPECT_EQ(CountPixels(image, kGrey, whole), 0);
    }
    {
        CDrawLabel label;
        label.resize(200, 100);
        label.SetSubTitle("Subtitle");
        const QImage image = lwtest::SaveScreenshot(label, "DrawLabel_subtitle");
        const QRect box = PixelBounds(image, kGrey, whole);
        ASSERT_FALSE(box.isNull());
        EXPECT_NEAR(box.center().y(), 50, 6) << "a lone subtitle is centred";
        // At most 20 pixels high means the short subtitle stays on one line.
        EXPECT_LE(box.height(), 20);
    }
    {
        CDrawLabel label;
        label.resize(200, 100);
        label.SetTitle("Title");
        label.SetSubTitle("Sub");
        const QImage image = lwtest::SaveScreenshot(label, "DrawLabel_both");
        // Black is matched within 40 because antialiased glyph edges are only near black. A bottom
        // at or above 33 keeps the title inside its band, rows 2–33.
        const QRect title = PixelBounds(image, QColor(Qt::black), whole, 40);
        const QRect sub = PixelBounds(image, kGrey, whole);
        ASSERT_FALSE(title.isNull());
        ASSERT_FALSE(sub.isNull());
        EXPECT_LE(title.bottom(), 33) << "an unset colour paints black, bottom-aligned in the title band";
        EXPECT_GE(sub.top(), 53) << "the subtitle starts 20 pixels below the title band";
        EXPECT_LE(sub.top(), 60);
    }
    {
        CDrawLabel label;
        label.resize(200, 100);
        // Right-to-left letters make the label take the right-to-left branch, and the colour is
        // set through the property system, which GetColor then reads back.
        label.SetTitle(QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd"));
        label.SetSubTitle("Sub");
        label.setProperty("m_qColor", kTitle);
        EXPECT_EQ(label.GetColor(), kTitle);
        const QImage image = lwtest::SaveScreenshot(label, "DrawLabel_rtl");
        // Title pixels fall in the top 35 rows and subtitle pixels from row 53 down, the same
        // bands as the left-to-right layout.
        EXPECT_GT(CountPixels(image, kTitle, QRect(0, 0, 200, 35)), 0);
        EXPECT_GT(CountPixels(image, kGrey, QRect(0, 53, 200, 47)), 0);
    }
}

// The drawn button's outline is grey, under the mouse red over the hover picture; its standard text never shows.
TEST_F(DrawWidgets, DrawButtonOutline)
{
    CDrawButton button;
    button.resize(100, 100);
    button.setText("STANDARD");
    QImage image = lwtest::SaveScreenshot(button, "DrawButton_plain");
    // The outline pixel at the edge is checked against the pixel four steps inward, which shows
    // the button's own background under the half-covered pixel.
    ExpectHalfOutline(image, {1, 50}, QColor(201, 202, 202), {5, 50});
    ExpectHalfOutline(image, {99, 50}, QColor(201, 202, 202), {95, 50});
    ExpectHalfOutline(image, {50, 1}, QColor(201, 202, 202), {50, 5});
    // No near-black pixel, within 60, may appear, so the text set with setText is never drawn.
    EXPECT_EQ(CountPixels(image, QColor(Qt::black), image.rect(), 60), 0) << "the standard text is not painted";

    button.SetText("Filter");
    QPixmap picture(32, 32);
    picture.fill(QColor(164, 13, 13));
    button.SetPixmap(picture);
    image = lwtest::SaveScreenshot(button, "DrawButton_picture");
    const QRect pic = PixelBounds(image, QColor(164, 13, 13), image.rect());
    // The 32x32 picture is centred across the width, (100 - 32) / 2 = 34, and starts at y = 24, so
    // it covers rows 24–55.
    EXPECT_EQ(pic, QRect(34, 24, 32, 32));
    const QRect text = PixelBounds(image, QColor(Qt::black), image.rect(), 60);
    ASSERT_FALSE(text.isNull());
    // The text paints below the picture, starting at row 64 or lower.
    EXPECT_GE(text.top(), 64);

    // A real hover: the skin's style sheet asks the style to track it.
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseMove(&button, QPoint(50, 50));
    QApplication::processEvents();
    image = lwtest::SaveScreenshot(button, "DrawButton_hover");
    ExpectHalfOutline(image, {1, 50}, QColor(229, 134, 134), {5, 50});
    // The pixel at (10,70) lies outside the picture and the text, so its colour comes from the
    // hover picture.
    EXPECT_EQ(image.pixelColor(10, 70), QColor(253, 236, 236)) << "the hover picture fills the button";
}

// The guide frame stretches its picture over the whole frame.
TEST_F(DrawWidgets, GuideFrameStretchesPicture)
{
    // The source is red in its left half and blue in its right. Stretched to 200x100, red should
    // cover about x 0–99. Only the left 90 columns are checked, 90 * 100 = 9000 pixels within 10,
    // so smoothing at the seam does not count.
    QImage source(16, 16, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    QPainter(&source).fillRect(0, 0, 8, 16, QColor(255, 0, 0));
    CGuideFrame frame;
    frame.resize(200, 100);
    frame.SetPixmap(QPixmap::fromImage(source));
    const QImage image = lwtest::SaveScreenshot(frame, "GuideFrame");
    EXPECT_EQ(image.pixelColor(5, 95), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(195, 5), QColor(0, 0, 255));
    EXPECT_EQ(CountPixels(image, QColor(255, 0, 0), QRect(0, 0, 90, 100), 10), 90 * 100);

    // With no picture set, the frame paints no red.
    CGuideFrame empty;
    empty.resize(50, 50);
    const QImage blank = empty.grab().toImage();
    EXPECT_EQ(CountPixels(blank, QColor(255, 0, 0), blank.rect(), 10), 0);
}

// ";" typed from the keyboard is refused; set text keeps it.
TEST(EmailEdit, RefusesTypedSemicolon)
{
    CEmailEdit edit;
    QTest::keyClicks(&edit, "a;b@c.d");
    EXPECT_EQ(edit.text(), "ab@c.d");
    // setText does not go through key events, so its semicolon stays.
    edit.setText("a;b");
    EXPECT_EQ(edit.text(), "a;b");
    // A typed semicolon is still refused after a semicolon was set, and the text is unchanged.
    QTest::keyClick(&edit, Qt::Key_Semicolon);
    EXPECT_EQ(edit.text(), "a;b");
}
