// The playback panes' time line (spans coloured per recording, play marker,
// a click asking for a time), the tag name dialog and the size text.
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TagEditDialog.h>
#include <CorvelGUIToolkit/TimeSlider.h>

#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace CorvelGUIToolkit;

// Builds a local time in March 2024 from day, hour and optional minute; for example At(4, 6) is
// 06:00 on the 4th.
QDateTime At(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

TEST(TimeSlider, DrawsSpansInTheirColourAndAClickAsksForTheTimeUnderIt)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    CMultiTimeSlider slider;
    slider.SetShowSimplifyMode();
    slider.SetSpanType(CTimeSlider::kWholeRangeSpan);
    slider.CloseSynTime();
    EXPECT_FALSE(slider.IsSynTimeShown());
    slider.setFixedSize(481, slider.GetHintHeight());
    // Two days, a blue span on the first morning and a red one the next evening.
    slider.SetTimeRange(QDate(2024, 3, 4), QDate(2024, 3, 5));
    const QColor blue(99, 125, 236);
    const QColor red(248, 71, 126);
    slider.AddTime({{At(4, 6), At(4, 12), QBrush(blue), 1}, {At(5, 18), At(5, 20), QBrush(red), 2}}, 0);
    slider.SetPlayTime(0, At(4, 9).toSecsSinceEpoch(), false);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    // The range covers whole days, from midnight of the first date to midnight after the last, so
    // 4 to 5 March is 48 hours.
    EXPECT_EQ(slider.GetRangeBegin(), At(4, 0));
    EXPECT_EQ(slider.GetRangeEnd(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));

    // 48 hours over 480 pixels: 10 pixels an hour.
    const QImage picture = lwtest::GrabScreenshot(&slider, QStringLiteral("TimeSlider"));
    const int y = slider.height() / 2;
    struct Probe {
        int hour;  // hours after the range's begin
        QColor colour;
    };
    for (const Probe& probe : {Probe{8, blue}, Probe{24 + 19, red}}) {
        SCOPED_TRACE(probe.hour);
        // Hour 8 sits at x = 80 in widget pixels and is scaled by picture width over widget width
        // into screenshot pixels. Hour 43 (19:00 on the 5th) is at 430, inside the red 18:00 to
        // 20:00 span.
        EXPECT_EQ(picture.pixelColor(probe.hour * 10 * picture.width() / slider.width(), y), probe.colour);
    }
    // Hour 30 (06:00 on the 5th) lies between the two spans, so it must not be blue.
    EXPECT_NE(picture.pixelColor(30 * 10 * picture.width() / slider.width(), y), blue);

    QSignalSpy clicks(&slider, &CTimeSlider::SignalMouseClick);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(240, y));
    ASSERT_EQ(clicks.size(), 1);
    // x = 240 is 24 hours in at 10 pixels an hour, so the click asks for midnight on the 5th.
    EXPECT_EQ(clicks[0][0].value<time_t>(), At(5, 0).toSecsSinceEpoch());

    // Reset: one empty line, no range, clicks ask for nothing.
    slider.AddTimeLevels(2);
    EXPECT_EQ(slider.GetTimeLevels(), 3);
    slider.Reset();
    EXPECT_EQ(slider.GetTimeLevels(), 1);
    EXPECT_TRUE(slider.GetSegments(0).isEmpty());
    // With no range, TimeAt gives -1 and the next click emits nothing, so the spy stays at 1.
    EXPECT_EQ(slider.TimeAt(10), -1);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(240, y));
    EXPECT_EQ(clicks.size(), 1);
}

TEST(TimeSlider, LinesKeepTheirOwnPlayTimeUnlessSynchronised)
{
    CMultiTimeSlider slider;
    slider.AddTimeLevels(1);
    slider.SetPlayTime(1, 500, false);
    EXPECT_EQ(slider.GetPlayTime(0), -1);
    EXPECT_EQ(slider.GetPlayTime(1), 500);
    slider.SetPlayTime(5, 900, false);  // no such line
    EXPECT_EQ(slider.GetPlayTime(1), 500);
    // The true flag copies the play time to every line.
    slider.SetPlayTime(0, 700, true);
    EXPECT_EQ(slider.GetPlayTime(0), 700);
    EXPECT_EQ(slider.GetPlayTime(1), 700);
    // A play time moves the marker, not the view's centre.
    slider.SetCurrentTime(QDateTime::fromSecsSinceEpoch(600));
    slider.SetPlayTime(0, 800, false);
    EXPECT_EQ(slider.GetCurrentTime().toSecsSinceEpoch(), 600);
    slider.AddTime({{At(4, 1), At(4, 2), QBrush(Qt::red), 5}}, 1);
    // ClearTime empties the segments but keeps the added line.
    slider.ClearTime();
    EXPECT_TRUE(slider.GetSegments(1).isEmpty());
    EXPECT_EQ(slider.GetTimeLevels(), 2);
}

TEST(TagEditDialog, OkHandsOnTheTimeAndTheTrimmedNameAndAnEmptyNameCannotBeSaved)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    CModalScript::Reset();
    // The true argument gives the edit title; the one-argument form below gives the add title.
    CTagEditDialog dialog(true, nullptr);
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Edit Tag"));
    dialog.SetTagTime(QStringLiteral("2024-03-04 09:00:00"));
    dialog.SetInputText(QStringLiteral("Important Fragment"));
    QSignalSpy saved(&dialog, &CTagEditDialog::SignalSaveInput);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
    ASSERT_NE(edit, nullptr);

    dialog.show();
    lwtest::ExpectLooksRight(&dialog, QStringLiteral("TagEditDialog"));
    dialog.hide();

    // Pushed before exec, so exec runs this handler. A whitespace-only name disables OK; the
    // padded name is saved trimmed.
    CModalScript::PushHandler([](QDialog* shown) {
        auto* nameEdit = shown->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"));
        nameEdit->setText(QStringLiteral("   "));
        auto* ok = shown->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
        EXPECT_FALSE(ok->isEnabled());
        nameEdit->setText(QStringLiteral("  Gate opened  "));
        ok->click();
        return shown->result();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), QStringLiteral("2024-03-04 09:00:00"));
    EXPECT_EQ(saved[0][1].toString(), QStringLiteral("Gate opened"));

    CTagEditDialog adding(nullptr);
    EXPECT_EQ(adding.GetTitle(), QStringLiteral("Add Tag"));
}

TEST(FileSizeText, PicksTheUnitOrUsesTheOneAskedFor)
{
    struct Row {
        quint64 size;
        const char* unit;
        int precision;
        const char* text;
    };
    // Units step by 1024. With no unit named, 1023 stays in B and 1536 becomes 1.50 KB. A named KB
    // unit with precision 0 gives 3072 KB. TB is the largest unit, so 2048 TB is not carried
    // further.
    const Row rows[] = {
        {0, "", 2, "0 B"},
        {1023, "", 2, "1023 B"},
        {1536, "", 2, "1.50 KB"},
        {5ull * 1024 * 1024 * 1024, "", 2, "5.00 GB"},
        {3ull * 1024 * 1024, "KB", 0, "3072 KB"},
        {1024ull * 1024 * 1024 * 1024 * 2048, "", 1, "2048.0 TB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(GetFileSize(row.size, QString::fromLatin1(row.unit), row.precision), QString::fromLatin1(row.text));
    }
}

} // namespace
