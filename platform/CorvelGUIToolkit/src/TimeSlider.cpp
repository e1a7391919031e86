/*
 * Draws one or more timeline tracks, called levels, each with coloured segments and its own
 * play-time marker. In the full mode an hour scale sits above the tracks. What is visible is
 * either a fixed-length window centred on the current time, chosen by span type, or a whole date
 * range. VisibleSpan, TimeAt and PositionOf convert between pixels and epoch seconds for painting
 * and clicks. A left click emits the time under the cursor; CMultiTimeSlider only adds levels.
 */
#include <CorvelGUIToolkit/TimeSlider.h>

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace CorvelGUIToolkit {
namespace {

// Visible lengths of span types 0..13, in seconds.
constexpr qint64 kTimeSliderSpans[] = {600,       1800,      3600,      2 * 3600,  4 * 3600,
                                       6 * 3600,  8 * 3600,  12 * 3600, 86400,     2 * 86400,
                                       3 * 86400, 5 * 86400, 7 * 86400, 14 * 86400};
// Pixel heights: the simplified mode stacks lines in half-line steps, while the full mode puts
// full lines under the scale.
constexpr int kTimeSliderSimpleHeight = 22;
constexpr int kTimeSliderScaleHeight = 16;
constexpr int kTimeSliderLineHeight = 14;
const QColor kTimeSliderMarker(0xeb, 0x12, 0x1a);
const QColor kTimeSliderTrack(0x1f, 0x2a, 0x38);

} // namespace

// Starts with one level; SetTimeLevels and Reset never leave fewer than one.
CTimeSlider::CTimeSlider(QWidget* parent) : QWidget(parent), m_levels(1)
{
    // Registered so that time_t values can travel through queued connections.
    qRegisterMetaType<time_t>("time_t");
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
}

CTimeSlider::~CTimeSlider() = default;

void CTimeSlider::SetShowSimplifyMode(bool simplified)
{
    m_bSimplified = simplified;
    // The hint height depends on the mode, so the layout is told to ask again.
    updateGeometry();
    update();
}

void CTimeSlider::SetSpanType(int spanType)
{
    m_nSpanType = spanType;
    update();
}

int CTimeSlider::GetHintHeight() const
{
    // With 3 levels the simplified height is 22 + 2*7 = 36 and the full height is 16 + 3*14 + 6 =
    // 64.
    const int lines = std::max(1, static_cast<int>(m_levels.size()));
    if (m_bSimplified)
        return kTimeSliderSimpleHeight + (lines - 1) * (kTimeSliderLineHeight / 2);
    return kTimeSliderScaleHeight + lines * kTimeSliderLineHeight + 6;
}

void CTimeSlider::CloseSynTime()
{
    m_bSynTime = false;
    update();
}

void CTimeSlider::SetTimeRange(const QDate& first, const QDate& last)
{
    // An invalid or reversed range clears the span, so without a span type nothing but empty
    // tracks is drawn.
    if (!first.isValid() || !last.isValid() || last < first) {
        m_rangeBegin = QDateTime();
        m_rangeEnd = QDateTime();
    } else {
        m_rangeBegin = first.startOfDay();
        // The end is the start of the day after last, so the last day is whole: first equal to
        // last gives one day.
        m_rangeEnd = last.addDays(1).startOfDay();
    }
    update();
}

void CTimeSlider::SetCurrentTime(const QDateTime& time)
{
    m_current = time;
    update();
}

void CTimeSlider::SetPlayTime(int level, std::time_t time, bool synchronised)
{
    // Synchronised sets every level and ignores the index; an unknown level alone returns without
    // repainting.
    if (synchronised) {
        for (Level& line : m_levels)
            line.playTime = time;
    } else if (level >= 0 && level < m_levels.size()) {
        m_levels[level].playTime = time;
    } else {
        return;
    }
    // Only the marker moves: the view stays where SetCurrentTime put it (a
    // bar centres once, on its first play time, and not on every later one).
    update();
}

std::time_t CTimeSlider::GetPlayTime(int level) const
{
    // -1 for an unknown level, the same value the painter treats as no play time.
    return level >= 0 && level < m_levels.size() ? m_levels[level].playTime : -1;
}

void CTimeSlider::AddTime(const QList<TimeSegmentParam>& segments, int level)
{
    if (level < 0 || level >= m_levels.size())
        return;
    // Appends, so earlier segments remain until ClearTime.
    m_levels[level].segments.append(segments);
    update();
}

QList<CTimeSlider::TimeSegmentParam> CTimeSlider::GetSegments(int level) const
{
    return level >= 0 && level < m_levels.size() ? m_levels[level].segments : QList<TimeSegmentParam>();
}

void CTimeSlider::ClearTime()
{
    for (Level& line : m_levels)
        line.segments.clear();
    update();
}

void CTimeSlider::Reset()
{
    // Back to one empty level; the span type, the simplified mode and the synchronisation flag are
    // kept.
    m_levels = QVector<Level>(1);
    m_rangeBegin = QDateTime();
    m_rangeEnd = QDateTime();
    m_current = QDateTime();
    updateGeometry();
    update();
}

void CTimeSlider::SetTimeLevels(int count)
{
    // Growing keeps the existing levels' data; shrinking drops the highest levels.
    m_levels.resize(std::max(1, count));
    updateGeometry();
    update();
}

bool CTimeSlider::VisibleSpan(qint64& begin, qint64& end) const
{
    // A known span type with a current time wins: type 2 (3600 s) at 12:00 shows 11:30 to 12:30.
    // Otherwise the date range is used.
    if (m_nSpanType >= 0 && m_nSpanType < static_cast<int>(std::size(kTimeSliderSpans)) && m_current.isValid()) {
        const qint64 length = kTimeSliderSpans[m_nSpanType];
        begin = m_current.toSecsSinceEpoch() - length / 2;
        end = begin + length;
        return true;
    }
    if (!m_rangeBegin.isValid() || !m_rangeEnd.isValid())
        return false;
    begin = m_rangeBegin.toSecsSinceEpoch();
    end = m_rangeEnd.toSecsSinceEpoch();
    return end > begin;
}

std::time_t CTimeSlider::TimeAt(int x) const
{
    qint64 begin = 0;
    qint64 end = 0;
    if (!VisibleSpan(begin, end) || width() <= 0)
        return -1;
    const int clamped = std::clamp(x, 0, width() - 1);
    // The edge pixels map to begin and end: with width 401 and a 3600 s span, x 200 gives begin +
    // 1800. Positions outside are clamped to the edges.
    return static_cast<std::time_t>(begin + (end - begin) * clamped / std::max(1, width() - 1));
}

int CTimeSlider::PositionOf(std::time_t time) const
{
    qint64 begin = 0;
    qint64 end = 0;
    if (!VisibleSpan(begin, end))
        return -1;
    // Times outside the span give positions below 0 or beyond the width, which callers clamp or
    // skip.
    return static_cast<int>((static_cast<qint64>(time) - begin) * std::max(1, width() - 1) / (end - begin));
}

QRect CTimeSlider::TrackRect(int level) const
{
    if (m_bSimplified) {
        const int lines = std::max(1, static_cast<int>(m_levels.size()));
        const int room = height() - 8;
        // Example: height 36 with 3 lines gives room 28 and a line of 9, so the tracks sit at y 4,
        // 13 and 22, each 7 high.
        const int line = std::max(2, room / lines);
        return QRect(0, 4 + level * line, width(), std::max(2, line - 2));
    }
    // Each track lies 2 px inside its 14 px line below the scale and is 10 px tall.
    return QRect(0, kTimeSliderScaleHeight + level * kTimeSliderLineHeight + 2, width(), kTimeSliderLineHeight - 4);
}

QSize CTimeSlider::sizeHint() const
{
    return QSize(400, GetHintHeight());
}

void CTimeSlider::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    qint64 begin = 0;
    qint64 end = 0;
    // Track backgrounds are painted even when there is no span, so an idle slider still shows its
    // lines.
    const bool visible = VisibleSpan(begin, end);
    for (int level = 0; level < m_levels.size(); ++level) {
        const QRect track = TrackRect(level);
        painter.fillRect(track, kTimeSliderTrack);
        if (!visible)
            continue;
        for (const TimeSegmentParam& segment : m_levels[level].segments) {
            if (!segment.begin.isValid() || !segment.end.isValid() || segment.brush.style() == Qt::NoBrush)
                continue;
            // Segments are clipped to the widget and drawn at least 1 px wide, so very short ones
            // stay visible.
            const int left = std::max(0, PositionOf(segment.begin.toSecsSinceEpoch()));
            const int right = std::min(width(), PositionOf(segment.end.toSecsSinceEpoch()));
            if (right >= left)
                painter.fillRect(QRect(left, track.top(), std::max(1, right - left), track.height()), segment.brush);
        }
    }
    if (!visible)
        return;

    // The hour scale.
    if (!m_bSimplified) {
        painter.setPen(palette().color(QPalette::WindowText));
        const qint64 length = end - begin;
        // More than 3 days ticks daily, more than 1 day every 6 h, more than 6 h hourly, else
        // every 10 min; span type 8 (exactly 86400 s) ticks hourly.
        const qint64 step = length > 3 * 86400 ? 86400 : length > 86400 ? 6 * 3600 : length > 6 * 3600 ? 3600 : 600;
        const QFontMetrics metrics(font());
        // The first tick is the first whole multiple of step, counted from the epoch, after begin.
        for (qint64 tick = (begin / step + 1) * step; tick < end; tick += step) {
            const int x = PositionOf(static_cast<std::time_t>(tick));
            painter.drawLine(x, kTimeSliderScaleHeight - 4, x, kTimeSliderScaleHeight);
            const QDateTime at = QDateTime::fromSecsSinceEpoch(tick);
            const QString text = step >= 86400 ? at.toString(QStringLiteral("MM-dd")) : at.toString(QStringLiteral("hh:mm"));
            const int textWidth = metrics.horizontalAdvance(text);
            // A label that would overrun either edge is left out, but its tick is still drawn.
            if (x - textWidth / 2 >= 0 && x + textWidth / 2 < width())
                painter.drawText(x - textWidth / 2, metrics.ascent(), text);
        }
    }
    // The play time of every line.
    painter.setPen(QPen(kTimeSliderMarker, 2));
    for (int level = 0; level < m_levels.size(); ++level) {
        const std::time_t playTime = m_levels[level].playTime;
        // A negative play time means the level has none.
        if (playTime < 0)
            continue;
        const int x = PositionOf(playTime);
        if (x >= 0 && x < width()) {
            const QRect track = TrackRect(level);
            painter.drawLine(x, track.top() - 2, x, track.bottom() + 2);
        }
    }
}

void CTimeSlider::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void CTimeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left press followed by a left release inside the widget counts as a click.
    const bool click = m_bPressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_bPressed = false;
    if (click) {
        const std::time_t time = TimeAt(event->pos().x());
        if (time >= 0)
            emit SignalMouseClick(time);
    }
    QWidget::mouseReleaseEvent(event);
}

CMultiTimeSlider::CMultiTimeSlider(QWidget* parent) : CTimeSlider(parent) {}

CMultiTimeSlider::~CMultiTimeSlider() = default;

void CMultiTimeSlider::AddTimeLevels(int count)
{
    // Counts of zero or less are ignored.
    if (count > 0)
        SetTimeLevels(GetTimeLevels() + count);
}

} // namespace CorvelGUIToolkit
