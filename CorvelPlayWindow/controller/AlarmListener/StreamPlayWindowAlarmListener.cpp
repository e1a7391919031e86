/*
 * Keeps, for each listened alarm type, a map from camera id to the alarm that is on. Alarm events
 * from the followed client controller update those maps only while listening and are re-emitted to
 * panes. A pane that starts showing a camera asks GetCameraAlarms for that camera's current
 * alarms. FollowClientController must run again after the controller is replaced.
 */
#include <CorvelPlayWindow/controller/AlarmListener/StreamPlayWindowAlarmListener.h>

#include <Datawick/ClientAlarmEventPool.h>
#include <Datawick/LogicModels.h>
#include <tessel/ICamera.h>

#include <QMetaType>

namespace CorvelPlayWindow {

namespace {

// The listened types in the order their maps are read.
constexpr std::array<int, CStreamPlayWindowAlarmListener::kAlarmSlots> kListenedAlarmTypes = {
    10002, 10000, 10001, 20000, 20001, 10018, 10019, 10023, 10017, 10016, 10100,
    10020, 10103, 10101, 10102, 10015, 10021, 10022, 10024, 10025, 10026, 10027,
    10028, 10029, 10030, 10031, 10104, 10105, 10106, 10107, 10108, 10109, 90000};
// The first slots forget their alarms when listening stops; the rest keep them.
constexpr int kClearedAlarmSlots = 18;
// Alarms of this type are keyed by their linked camera, not by their own camera id.
constexpr int kAlarmInputType = 20000;
// A camera id of this value means the event has no camera, and the event is dropped.
constexpr unsigned kNoAlarmCamera = static_cast<unsigned>(-1);

} // namespace

// Private: only the singleton base builds it. The type names are registered so the signal can
// cross threads under both spellings receivers may use.
CStreamPlayWindowAlarmListener::CStreamPlayWindowAlarmListener()
{
    qRegisterMetaType<tessel::Alarm::AlarmType>("Alarm::AlarmType");
    // The names the signal carries them under, for queued receivers.
    qRegisterMetaType<tessel::Alarm::AlarmType>("tessel::Alarm::AlarmType");
    qRegisterMetaType<tessel::ID>("tessel::ID");
    FollowClientController();
}

void CStreamPlayWindowAlarmListener::FollowClientController()
{
    Datawick::CPublicClientController* client = Datawick::CPublicClientController::Instance();
    // QPointer turns null when the followed controller is destroyed, so a later call follows its
    // successor; the same controller is never connected twice.
    if (!client || m_pFollowed == client)
        return;
    m_pFollowed = client;
    {
        connect(client, &Datawick::CPublicClientController::SignalClientAlarmEvent, this,
                &CStreamPlayWindowAlarmListener::OnClientAlarmEvent);
        connect(client, &Datawick::CPublicClientController::SignalListenStarted, this,
                &CStreamPlayWindowAlarmListener::OnListenStarted);
        connect(client, &Datawick::CPublicClientController::SignalListenStopped, this,
                &CStreamPlayWindowAlarmListener::OnListenStopped);
    }
    // Listening may have begun before this listener was made.
    const bool listening = Datawick::CPublicClientController::IsAlarmListening();
    if (listening && !m_bListening)
        OnListenStarted();
    else if (!listening && m_bListening)
        OnListenStopped();
}

CStreamPlayWindowAlarmListener::~CStreamPlayWindowAlarmListener() = default;

// Linear search over the 33 listened types; -1 for any other type.
int CStreamPlayWindowAlarmListener::SlotOf(int type)
{
    for (int slot = 0; slot < kAlarmSlots; ++slot)
        if (kListenedAlarmTypes[static_cast<std::size_t>(slot)] == type)
            return slot;
    return -1;
}

bool CStreamPlayWindowAlarmListener::IsIgnoredAlarmType(int type) const
{
    return SlotOf(type) < 0;
}

bool CStreamPlayWindowAlarmListener::IsListenedAlarm(const AlarmInfo& alarm) const
{
    return !IsIgnoredAlarmType(alarm.alarmType);
}

void CStreamPlayWindowAlarmListener::OnListenStarted()
{
    m_bListening = true;
}

void CStreamPlayWindowAlarmListener::OnListenStopped()
{
    m_bListening = false;
    // Slots from 18 on keep their alarms. GetCameraAlarms hides them while not listening, and they
    // show again once listening restarts.
    for (int slot = 0; slot < kClearedAlarmSlots; ++slot)
        m_alarms[static_cast<std::size_t>(slot)].clear();
}

void CStreamPlayWindowAlarmListener::OnClientAlarmEvent(QObject* alarmEvent)
{
    // Events arriving while not listening change nothing and are not re-emitted.
    if (!m_bListening)
        return;
    const auto* alarm = dynamic_cast<const Datawick::CClientAlarmEventPool*>(alarmEvent);
    if (!alarm || alarm->GetCameraID() == kNoAlarmCamera)
        return;
    const int type = alarm->GetAlarmType();
    const int slot = SlotOf(type);
    // Pulse alarms neither change the maps nor reach the panes.
    if (slot < 0 || alarm->IsAlarmPulse())
        return;
    unsigned key = alarm->GetCameraID();
    if (type == kAlarmInputType) {
        // An alarm input with no linked camera has no pane to show it on, so it is dropped.
        key = alarm->GetLinkCameraID();
        if (key == kNoAlarmCamera)
            return;
    }
    QMap<unsigned, AlarmInfo>& alarms = m_alarms[static_cast<std::size_t>(slot)];
    // One entry per camera and type: a repeated start replaces the name, and an end removes it
    // whether or not a start was seen.
    if (alarm->IsAlarmStart())
        alarms.insert(key, AlarmInfo{alarm->GetAlarmType(), alarm->GetAlarmName()});
    else
        alarms.remove(key);
    // The id sent is the key, so an alarm input is reported on its linked camera. Ends are sent
    // even when nothing was stored.
    Q_EMIT SignalUpdateAlarmState(key, alarm->GetAlarmType(), alarm->IsAlarmStart(), alarm->GetAlarmName());
}

void CStreamPlayWindowAlarmListener::GetCameraAlarms(tessel::ICamera* camera, QList<AlarmInfo>& out) const
{
    out.clear();
    // While not listening, or for a camera without an id (-1), the result stays empty.
    if (!m_bListening || !camera || camera->GetCameraId() == -1)
        return;
    const unsigned id = static_cast<unsigned>(camera->GetCameraId());
    // Walking the slots in order gives the result the order of kListenedAlarmTypes.
    for (const QMap<unsigned, AlarmInfo>& alarms : m_alarms) {
        const auto it = alarms.constFind(id);
        if (it != alarms.constEnd())
            out.append(it.value());
    }
}

} // namespace CorvelPlayWindow

// The one instantiation that the header's extern template points every module to.
template class Plinth::CSingleton<CorvelPlayWindow::CStreamPlayWindowAlarmListener>;
