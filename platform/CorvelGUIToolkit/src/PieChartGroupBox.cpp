/*
 * Draws a pie chart with a legend inside a group box. PrepareElements stores the elements, then
 * asks for new geometry and a repaint. paintEvent sizes the pie from the room that the widest
 * legend line leaves, draws one slice for each positive value, and writes one legend line for
 * every element. Values that are not finite or not positive count as zero in both the slices and
 * the shares.
 */
#include <CorvelGUIToolkit/PieChartGroupBox.h>

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include <cmath>

namespace CorvelGUIToolkit {
namespace {

constexpr int kMargin = 10;
constexpr int kSwatch = 10;
constexpr int kFullCircle = 360 * 16; // QPainter angles are 1/16 degree
const QColor kEmptyDisc(0xe3, 0xe6, 0xea);

constexpr int kGap = 16;     // between the pie and its legend
constexpr int kMinPie = 40;

QString ValueText(double value)
{
    // Values are shown with no decimals.
    return QString::number(value, 'f', 0);
}

QString LegendText(const PieChartElement& element, double value, double total)
{
    // The share is a rounded percent of the counted total, so 1 of 3 gives 33. A zero total gives
    // 0 instead of a division by zero, and the shares need not add up to 100.
    const int share = total > 0.0 ? qRound(value * 100.0 / total) : 0;
    return QStringLiteral("%1  %2 (%3%)").arg(element.text, ValueText(value)).arg(share);
}

} // namespace

CPieChartGroupBox::CPieChartGroupBox(QWidget* parent) : QGroupBox(parent) {}

CPieChartGroupBox::~CPieChartGroupBox() = default;

void CPieChartGroupBox::SetDrawStyle(int style)
{
    m_nDrawStyle = style;
    update();
}

void CPieChartGroupBox::PrepareElements(const QList<PieChartElement>& elements)
{
    m_elements = elements;
    updateGeometry();
    update();
}

double CPieChartGroupBox::Counted(double value)
{
    // NaN, infinities, zero and negative values all count as 0, so they add nothing to the total
    // and draw no slice, but they still get a legend line.
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

QRect CPieChartGroupBox::ChartArea() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect contents = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    // The chart area is inset by kMargin on every side of the group box's contents rect.
    return contents.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

double CPieChartGroupBox::Total() const
{
    double total = 0.0;
    for (const PieChartElement& element : m_elements)
        total += Counted(element.value);
    return total;
}

int CPieChartGroupBox::LegendWidth() const
{
    const QFontMetrics metrics(font());
    const double total = Total();
    int width = 0;
    // The legend is measured with the same text that paintEvent draws, so the widest line fits
    // without being elided.
    for (const PieChartElement& element : m_elements)
        width = qMax(width, metrics.horizontalAdvance(LegendText(element, Counted(element.value), total)));
    // A few pixels to spare: a text exactly as wide as its room may still be elided.
    return width > 0 ? kSwatch + 6 + width + 4 : 0;
}

QRect CPieChartGroupBox::PieRect() const
{
    // The pie as large as the room left by the whole legend allows; pie and
    // legend centred together.
    const QRect area = ChartArea();
    const int legend = LegendWidth();
    // Example: a 300x150 area with a 120 px legend gives min(150, 300-120-16) = 150. A narrow area
    // is raised to kMinPie but never made taller than the area, and a height of 0 or less gives an
    // empty rect.
    int diameter = qMin(area.height(), area.width() - legend - kGap);
    diameter = qMin(area.height(), qMax(diameter, kMinPie));
    if (diameter <= 0)
        return QRect();
    // Pie, gap and legend are centred as one block, capped at the area width. With the numbers
    // above, used is 286, so the pie starts 7 px in.
    const int used = qMin(area.width(), diameter + kGap + legend);
    return QRect(area.left() + (area.width() - used) / 2, area.top() + (area.height() - diameter) / 2, diameter,
                 diameter);
}

QSize CPieChartGroupBox::sizeHint() const
{
    return QSize(300, 200);
}

QSize CPieChartGroupBox::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // The height fits at least three legend lines of font height plus 4, the margins and two more
    // font heights, and is never below 120.
    const int legend = (metrics.height() + 4) * qMax(3, m_elements.size());
    return QSize(2 * kMargin + kMinPie + kGap + qMax(LegendWidth(), 100),
                 qMax(120, legend + 2 * kMargin + 2 * metrics.height()));
}

void CPieChartGroupBox::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const double total = Total();
    const QRect pie = PieRect();
    if (pie.isValid()) {
        // When no value is positive, a plain grey disc is drawn instead of slices.
        if (total <= 0.0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kEmptyDisc);
            painter.drawEllipse(pie);
        } else {
            // Boundaries from the running sum, so rounding leaves no gap at the end.
            painter.setPen(QPen(palette().color(QPalette::Base), 1));
            double before = 0.0;
            for (const PieChartElement& element : m_elements) {
                const double value = Counted(element.value);
                if (value <= 0.0)
                    continue;
                // Example with values 1 and 3 (total 4): the first slice spans 0 to 1440 and the
                // second 1440 to 5760, so the last end lands exactly on a full circle.
                const int start = qRound(before / total * kFullCircle);
                before += value;
                const int end = qRound(before / total * kFullCircle);
                painter.setBrush(element.colour);
                if (end - start >= kFullCircle) {
                    // The only slice: a whole disc, without a seam at twelve.
                    painter.save();
                    painter.setPen(Qt::NoPen);
                    painter.drawEllipse(pie);
                    painter.restore();
                    continue;
                }
                // From twelve o'clock, clockwise (negative spans).
                painter.drawPie(pie, 90 * 16 - start, -(end - start));
            }
        }
    }

    // The legend: swatch, text, value and share, one line per element.
    const QRect area = ChartArea();
    const QFontMetrics metrics(font());
    const int line = metrics.height() + 4;
    // The legend starts kGap after the pie, or kGap after the area's left edge when no pie fits.
    const int left = (pie.isValid() ? pie.right() + 1 : area.left()) + kGap;
    // The legend lines are centred vertically as one block, each line being font height plus 4.
    int top = area.top() + (area.height() - line * m_elements.size()) / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    for (const PieChartElement& element : m_elements) {
        painter.fillRect(QRect(left, top + (line - kSwatch) / 2, kSwatch, kSwatch), element.colour);
        const QString text = LegendText(element, Counted(element.value), total);
        // The text room runs to the right edge of the area and is never negative, and longer text
        // is elided with an ellipsis.
        const QRect textRect(left + kSwatch + 6, top, qMax(0, area.right() + 1 - left - kSwatch - 6), line);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, textRect.width()));
        top += line;
    }
}

} // namespace CorvelGUIToolkit
