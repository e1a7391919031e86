#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QBrush>
#include <QDateTime>
#include <QList>
#include <QVector>
#include <QWidget>

#include <ctime>

namespace CorvelGUIToolkit {

struct struTimeSliderData {
    // One coloured span of a slider line: a recording from begin to end.
    struct TimeSegmentParam {
        QDateTime begin;
        QDateTime end;
        QBrush brush;
        int type = 0;
    };
};

// A time line of recordings: coloured spans on one or more lines, the
// current play time as a marker, and a click that asks for a time. The
// visible span follows the span type: 14 shows the whole range set by
// SetTimeRange; 0..13 show a fixed length around the current time.
class CORVELGUI_API CTimeSlider : public QWidget {
    Q_OBJECT

public:
    using TimeSegmentParam = struTimeSliderData::TimeSegmentParam;

    static constexpr int kWholeRangeSpan = 14;

    explicit CTimeSlider(QWidget* parent = nullptr);
    ~CTimeSlider() override;

    // One thin line without the hour scale.
    void SetShowSimplifyMode(bool simplified = true);
    bool IsSimplifyMode() const { return m_bSimplified; }
    void SetSpanType(int spanType);
    int GetSpanType() const { return m_nSpanType; }
    // The height the slider wants in its current mode.
    int GetHintHeight() const;
    // The marker of synchronised playback is not drawn.
    void CloseSynTime();
    bool IsSynTimeShown() const { return m_bSynTime; }

    // From first's midnight to the midnight after last.
    void SetTimeRange(const QDate& first, const QDate& last);
    QDateTime GetRangeBegin() const { return m_rangeBegin; }
    QDateTime GetRangeEnd() const { return m_rangeEnd; }
    void SetCurrentTime(const QDateTime& time);
    QDateTime GetCurrentTime() const { return m_current; }
    // The play time of a line (seconds since 1970); synchronised: every line.
    void SetPlayTime(int level, std::time_t time, bool synchronised);
    std::time_t GetPlayTime(int level) const;

    void AddTime(const QList<TimeSegmentParam>& segments, int level);
    QList<TimeSegmentParam> GetSegments(int level) const;
    int GetTimeLevels() const { return m_levels.size(); }
    // Forgets the spans, keeps the lines and the range.
    void ClearTime();
    // Back to one empty line, no range, no current time.
    void Reset();

    // The time shown at x (window pixels) and back; -1 without a range.
    std::time_t TimeAt(int x) const;
    int PositionOf(std::time_t time) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // A left click on the slider: the time under the cursor.
    void SignalMouseClick(time_t time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void SetTimeLevels(int count);

private:
    struct Level {
        QList<TimeSegmentParam> segments;
        std::time_t playTime = -1;
    };
    // The visible window [begin, end) in seconds since 1970.
    bool VisibleSpan(qint64& begin, qint64& end) const;
    QRect TrackRect(int level) const;

    QVector<Level> m_levels;
    QDateTime m_rangeBegin;
    QDateTime m_rangeEnd;
    QDateTime m_current;
    int m_nSpanType = kWholeRangeSpan;
    bool m_bSimplified = false;
    bool m_bSynTime = true;
    bool m_bPressed = false;
};

// The slider with several lines, one per played window.
class CORVELGUI_API CMultiTimeSlider : public CTimeSlider {
    Q_OBJECT

public:
    explicit CMultiTimeSlider(QWidget* parent = nullptr);
    ~CMultiTimeSlider() override;

    // Adds count empty lines (at least one line always exists).
    void AddTimeLevels(int count);
};

} // namespace CorvelGUIToolkit
