#pragma once

#include <QFrame>
#include <QMap>
#include <QString>

class QHBoxLayout;
class QLabel;

namespace CorvelPlayWindow {

// The row of state icons in a live pane's top-right corner: alarm,
// recording, voice talk, playback and play speed. It shows itself while
// anything is on and hides itself otherwise.
class CStreamPlayStateBar : public QFrame {
    Q_OBJECT

public:
    enum StateType {
        PlaybackState = 0,
        VoiceState = 1,
        ScheduleRecord = 3,
        MotionRecord = 4,
        AlarmRecord = 5,
        ManualRecord = 6,
        AlarmOrMotionRecord = 7,
    };

    CStreamPlayStateBar(int margin, QWidget* parent, int topOffset);
    ~CStreamPlayStateBar() override;

    void AddState(StateType state);
    void RemoveState(StateType state);
    void SetAlarmInfo(int alarmKey, const QString& text);
    void RemoveAlarmInfo(int alarmKey);
    void ClearAlarmInfo();
    void SetPlaySpeed(int speedLevel);
    void ResetState();
    void UpdatePosition();

    // "1/8x" .. "8x" for -3..3; empty for any other level.
    static QString SpeedText(int speedLevel);

private:
    void RefreshAlarm();
    void Refresh();
    QLabel* NewIcon(const char* objectName, const QString& picture);

    int m_nMargin = 0;
    int m_nTopOffset = 0;
    int m_nRightOffset = 0;
    QWidget* m_pParent = nullptr;
    QHBoxLayout* m_pLayout = nullptr;
    QLabel* m_pLabAlarmState = nullptr;
    QLabel* m_pLabRecordState = nullptr;
    QLabel* m_pLabVoiceState = nullptr;
    QLabel* m_pLabPlaybackState = nullptr;
    QLabel* m_pLabPlaybackSpeed = nullptr;
    bool m_bPlaybackShown = false;
    bool m_bVoiceShown = false;
    bool m_bRecordShown = false;
    bool m_bSpeedShown = false;
    QMap<int, QString> m_alarmTexts;
};

} // namespace CorvelPlayWindow
