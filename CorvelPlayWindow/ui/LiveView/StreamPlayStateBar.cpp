/*
 * Keeps a row of state icons pinned to the top-right corner of its parent and shows the bar when
 * anything in it is on. AddState, RemoveState and the alarm methods change an icon and its
 * matching flag, then call Refresh. Refresh re-sizes and re-places the bar through UpdatePosition
 * and decides visibility from the flags and the alarm texts. Alarms are kept per key, so several
 * sources can be on at once, and their distinct texts form one multi-line tool tip. ResetState
 * returns everything to the hidden state the constructor leaves.
 */
#include <CorvelPlayWindow/ui/LiveView/StreamPlayStateBar.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace CorvelPlayWindow {

namespace {

QString ImageSheet(const QString& picture)
{
    // For example ":/a.png" gives "image: url(:/a.png);".
    return QStringLiteral("image: url(%1);").arg(picture);
}

} // namespace

CStreamPlayStateBar::CStreamPlayStateBar(int margin, QWidget* parent, int topOffset)
    : QFrame(parent), m_nMargin(margin), m_nTopOffset(topOffset), m_pParent(parent)
{
    setObjectName(QStringLiteral("StreamPlayStateBar"));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setMinimumHeight(18);
    // Equal minimum and maximum fix the height at 18, leaving room around the 16-pixel icons;
    // UpdatePosition also gives height 18.
    setMaximumHeight(18);

    m_pLabAlarmState = NewIcon("m_pLabAlarmState", QStringLiteral(":/Tessel/MainView/Images/MainView/AlarmState.png"));
    m_pLabRecordState =
        NewIcon("m_pLabRecordState", QStringLiteral(":/Tessel/MainView/Images/MainView/ManualRecord.png"));
    m_pLabVoiceState =
        NewIcon("m_pLabVoiceState", QStringLiteral(":/Tessel/Volume/Images/Public/Control/Volume/OpenSound.png"));
    m_pLabPlaybackState = NewIcon("m_pLabPlaybackState",
                                  QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/SwitchCamera.png"));
    // The text is only a starting value; SetPlaySpeed replaces it before the label is first shown.
    m_pLabPlaybackSpeed = new QLabel(QStringLiteral("1/8x"), this);
    m_pLabPlaybackSpeed->setObjectName(QStringLiteral("m_pLabPlaybackSpeed"));
    m_pLabPlaybackSpeed->setFixedSize(22, 16);
    m_pLabPlaybackSpeed->setAlignment(Qt::AlignCenter);
    m_pLabPlaybackSpeed->hide();
    m_pLayout->addWidget(m_pLabPlaybackSpeed);
    // The bar starts hidden; only Refresh shows it.
    hide();
}

CStreamPlayStateBar::~CStreamPlayStateBar() = default;

// Icons are added to the layout in call order, so the constructor's order (alarm, record, voice,
// playback, then speed) is the order on screen.
QLabel* CStreamPlayStateBar::NewIcon(const char* objectName, const QString& picture)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(objectName));
    label->setFixedSize(16, 16);
    label->setStyleSheet(ImageSheet(picture));
    label->hide();
    m_pLayout->addWidget(label);
    return label;
}

void CStreamPlayStateBar::AddState(StateType state)
{
    struct Record {
        const char* picture;
        const char* tip;
    };
    switch (state) {
    case PlaybackState:
        m_pLabPlaybackState->show();
        m_bPlaybackShown = true;
        break;
    case VoiceState:
        m_pLabVoiceState->show();
        m_bVoiceShown = true;
        break;
    case ScheduleRecord:
    case MotionRecord:
    case AlarmRecord:
    case ManualRecord:
    case AlarmOrMotionRecord: {
        // Rows must follow the enum values 3 to 7, because the index is state minus
        // ScheduleRecord; AlarmRecord (5) minus 3 picks row 2. QT_TR_NOOP only marks the tips for
        // translation, and tr() below translates them at run time.
        static const Record kRecords[] = {
            {":/Tessel/MainView/Images/MainView/ScheduleRecord.png", QT_TR_NOOP("Schedule Record")},
            {":/Tessel/MainView/Images/MainView/MotionRecord.png", QT_TR_NOOP("Motion Record")},
            {":/Tessel/MainView/Images/MainView/AlarmRecord.png", QT_TR_NOOP("Alarm Record")},
            {":/Tessel/MainView/Images/MainView/ManualRecord.png", QT_TR_NOOP("Manual Record")},
            {":/Tessel/MainView/Images/MainView/AlarmOrMotionRecord.png", QT_TR_NOOP("Event Record")},
        };
        const Record& record = kRecords[state - ScheduleRecord];
        // All record kinds share one label, so a new kind replaces the previous picture and tip
        // instead of adding an icon.
        m_pLabRecordState->setStyleSheet(ImageSheet(QLatin1String(record.picture)));
        m_pLabRecordState->setToolTip(tr(record.tip));
        m_pLabRecordState->show();
        m_bRecordShown = true;
        break;
    }
    // Other values change nothing, but Refresh still runs.
    default:
        break;
    }
    Refresh();
}

void CStreamPlayStateBar::RemoveState(StateType state)
{
    switch (state) {
    case PlaybackState:
        // Removing playback also hides the speed label and clears its flag, so Refresh does not
        // keep the bar up for the speed alone.
        m_pLabPlaybackSpeed->hide();
        m_pLabPlaybackState->hide();
        m_bPlaybackShown = false;
        m_bSpeedShown = false;
        break;
    case VoiceState:
        m_pLabVoiceState->hide();
        m_bVoiceShown = false;
        break;
    // Any of these four kinds hides the one record icon, whatever kind it shows at that moment.
    case ScheduleRecord:
    case MotionRecord:
    case AlarmRecord:
    case ManualRecord:
        m_pLabRecordState->hide();
        m_bRecordShown = false;
        break;
    default:
        break;
    }
    Refresh();
}

void CStreamPlayStateBar::SetAlarmInfo(int alarmKey, const QString& text)
{
    // A repeated key overwrites that key's earlier text.
    m_alarmTexts[alarmKey] = text;
    RefreshAlarm();
    Refresh();
}

void CStreamPlayStateBar::RemoveAlarmInfo(int alarmKey)
{
    // The key stays with an empty text; RefreshAlarm and Refresh skip empty texts, so it counts as
    // off.
    m_alarmTexts[alarmKey] = QString();
    RefreshAlarm();
    Refresh();
}

void CStreamPlayStateBar::ClearAlarmInfo()
{
    m_pLabAlarmState->hide();
    m_alarmTexts.clear();
    m_pLabAlarmState->setToolTip(QString());
    Refresh();
}

void CStreamPlayStateBar::RefreshAlarm()
{
    QStringList lines;
    // QMap iterates in ascending key order, and repeated texts appear once: keys 2 "Motion", 5
    // "Motion", 7 "Input" give the tip "Motion\nInput".
    for (const QString& text : qAsConst(m_alarmTexts)) {
        if (!text.isEmpty() && !lines.contains(text))
            lines.append(text);
    }
    m_pLabAlarmState->setToolTip(lines.join(QLatin1Char('\n')));
    m_pLabAlarmState->setVisible(!lines.isEmpty());
}

QString CStreamPlayStateBar::SpeedText(int speedLevel)
{
    static const char* const kSpeeds[] = {"1x", "2x", "4x", "8x"};
    // Traced: -2 gives n 2 and "1/4x"; 3 gives "8x"; 4 or -4 give n above 3 and an empty string.
    const int n = speedLevel < 0 ? -speedLevel : speedLevel;
    if (n > 3)
        return QString();
    return (speedLevel < 0 ? QStringLiteral("1/") : QString()) + QLatin1String(kSpeeds[n]);
}

void CStreamPlayStateBar::SetPlaySpeed(int speedLevel)
{
    const QString text = SpeedText(speedLevel);
    if (text.isEmpty()) {
        m_pLabPlaybackSpeed->hide();
        m_bSpeedShown = false;
    } else {
        m_pLabPlaybackSpeed->setText(text);
        m_pLabPlaybackSpeed->show();
        m_bSpeedShown = true;
    }
    // The label's width can change with its text, so the bar is sized and placed again.
    UpdatePosition();
}

void CStreamPlayStateBar::ResetState()
{
    for (QLabel* label :
         {m_pLabAlarmState, m_pLabRecordState, m_pLabVoiceState, m_pLabPlaybackState, m_pLabPlaybackSpeed})
        label->hide();
    m_bPlaybackShown = m_bVoiceShown = m_bRecordShown = m_bSpeedShown = false;
    m_alarmTexts.clear();
    m_pLabAlarmState->setToolTip(QString());
    // Shrinking before hiding means the next show starts from the size of the icons then shown.
    adjustSize();
    hide();
}

void CStreamPlayStateBar::UpdatePosition()
{
    // Sizing comes first so width() reflects the icons now shown before x is worked out.
    adjustSize();
    if (!m_pParent)
        return;
    // Parent width 400, margin 4, bar width 40 and no right offset give x 356; y is margin plus
    // top offset.
    setGeometry(m_pParent->width() - m_nMargin - width() - m_nRightOffset, m_nMargin + m_nTopOffset, width(), 18);
}

void CStreamPlayStateBar::Refresh()
{
    UpdatePosition();
    bool anyAlarm = false;
    // Texts are scanned again because cleared keys stay in the map with empty values.
    for (const QString& text : qAsConst(m_alarmTexts))
        anyAlarm = anyAlarm || !text.isEmpty();
    setVisible(anyAlarm || m_bPlaybackShown || m_bVoiceShown || m_bRecordShown || m_bSpeedShown);
}

} // namespace CorvelPlayWindow
