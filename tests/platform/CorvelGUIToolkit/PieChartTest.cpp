// The captioned pie chart of the Health page: slices in proportion to their
// values from twelve o'clock clockwise, nothing but a grey disc without any
// value, and values that cannot be counted left out.

#include <CorvelGUIToolkit/PieChartGroupBox.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

using CorvelGUIToolkit::CPieChartGroupBox;
using CorvelGUIToolkit::PieChartElement;

const QColor kGreen(156, 204, 101);
const QColor kOrange(255, 167, 38);
const QColor kRed(255, 82, 82);

// The chart drawn at a fixed size.
QImage Draw(CPieChartGroupBox& chart)
{
    chart.resize(420, 240);
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of each exact colour inside the pie's square.
std::map<QRgb, int> Coverage(const QImage& image, const QRect& pie)
{
    std::map<QRgb, int> count;
    for (int y = pie.top(); y <= pie.bottom(); ++y)
        for (int x = pie.left(); x <= pie.right(); ++x)
            ++count[image.pixel(x, y)];
    return count;
}

TEST(PieChartGroupBox, SlicesFollowTheirValuesClockwiseFromTwelve)
{
    CPieChartGroupBox chart;
    chart.setTitle(QStringLiteral("Camera Online Ratio"));
    chart.SetDrawStyle(3);
    const QList<PieChartElement> elements{{QStringLiteral("Online"), kGreen, 3.0},
                                          {QStringLiteral("Warning"), kOrange, 0.0},
                                          {QStringLiteral("Offline"), kRed, 1.0}};
    chart.PrepareElements(elements);
    EXPECT_EQ(3, chart.GetDrawStyle());
    ASSERT_EQ(3, chart.GetElements().size());
    EXPECT_EQ(QStringLiteral("Warning"), chart.GetElements()[1].text);
    EXPECT_EQ(kRed, chart.GetElements()[2].colour);

    const QImage image = Draw(chart);
    const QRect pie = chart.PieRect();
    ASSERT_GT(pie.width(), 80);
    std::map<QRgb, int> coverage = Coverage(image, pie);
    const double green = coverage[kGreen.rgb()];
    const double red = coverage[kRed.rgb()];
    EXPECT_EQ(0, coverage[kOrange.rgb()]); // a zero slice draws nothing
    ASSERT_GT(green + red, 0.0);
    EXPECT_NEAR(0.75, green / (green + red), 0.02);

    // Three quarters clockwise from twelve: green at three and six o'clock, red between nine and twelve.
    const QPoint centre = pie.center();
    const int r = pie.width() / 4;
    EXPECT_EQ(kGreen.rgb(), image.pixel(centre + QPoint(r, 0)));
    EXPECT_EQ(kGreen.rgb(), image.pixel(centre + QPoint(0, r)));
    EXPECT_EQ(kRed.rgb(), image.pixel(centre + QPoint(-r, -r)));
}

TEST(PieChartGroupBox, WithoutAnyCountableValueThePieIsAGreyDisc)
{
    struct Row {
        const char* rule;
        QList<PieChartElement> elements;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Row& row : {Row{"no elements", {}},
                           Row{"all zero", {{QStringLiteral("Normal"), kGreen, 0.0}, {QStringLiteral("Exception"), kRed, 0.0}}},
                           Row{"negative and not a number count as none",
                               {{QStringLiteral("Normal"), kGreen, -5.0}, {QStringLiteral("Exception"), kRed, nan}}}}) {
        SCOPED_TRACE(row.rule);
        CPieChartGroupBox chart;
        chart.PrepareElements(row.elements);
        const QImage image = Draw(chart);
        const QRect pie = chart.PieRect();
        ASSERT_TRUE(pie.isValid());
        std::map<QRgb, int> coverage = Coverage(image, pie);
        EXPECT_EQ(0, coverage[kGreen.rgb()]);
        EXPECT_EQ(0, coverage[kRed.rgb()]);
        EXPECT_EQ(QColor(0xe3, 0xe6, 0xea).rgb(), image.pixel(pie.center()));
    }
}

TEST(PieChartGroupBox, ANegativeValueLeavesTheOthersTheirShare)
{
    CPieChartGroupBox chart;
    chart.PrepareElements({{QStringLiteral("Normal"), kGreen, 2.0}, {QStringLiteral("Exception"), kRed, -4.0e9}});
    const QImage image = Draw(chart);
    std::map<QRgb, int> coverage = Coverage(image, chart.PieRect());
    EXPECT_EQ(0, coverage[kRed.rgb()]);
    EXPECT_EQ(kGreen.rgb(), image.pixel(chart.PieRect().center() + QPoint(-chart.PieRect().width() / 4, 0)));
}

} // namespace
