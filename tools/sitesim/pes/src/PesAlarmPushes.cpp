/*
 * Builds alarm pushes and sends them at a steady rate from a background thread, through
 * CParkEventServer::Push, to the consoles that armed the configured lot. Start launches Run, Stop
 * sets the stop flag and joins, and WaitDone polls until Run has finished.
 */
#include "sitesim/pes/PesAlarmPushes.h"

#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/pes/PesPushes.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace sitesim {

linkmoor::wire::AlarmPush MakeAlarm(const AlarmPushSpec& spec)
{
    linkmoor::wire::AlarmPush a;
    a.set_alarm_guid(spec.alarmGuid);
    a.set_event_id(spec.eventId);
    a.set_alarm_status(spec.status);
    a.set_plate_no(spec.plate);
    a.set_happen_time(spec.happenTime);
    a.set_end_time(spec.endTime);
    a.set_vehicle_list_id(spec.vehicleListId);
    a.set_extra_text(spec.extraText);
    a.set_plate_number(-1);
    a.set_vehicle_code3(-1);
    return a;
}

CAlarmPushGenerator::CAlarmPushGenerator(CParkEventServer& server, Config config)
    : m_server(server), m_config(std::move(config))
{
}

CAlarmPushGenerator::~CAlarmPushGenerator()
{
    Stop();
}

bool CAlarmPushGenerator::Start()
{
    // Refuses a second start while a thread runs, and refuses a config with no event ids or no
    // positive rate, which Run could not use.
    if (m_thread.joinable() || m_config.eventIds.empty() || m_config.alarmsPerSecond <= 0)
        return false;
    m_stop = false;
    m_done = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CAlarmPushGenerator::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool CAlarmPushGenerator::WaitDone(int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return m_done;
}

void CAlarmPushGenerator::Run()
{
    using Clock = std::chrono::steady_clock;
    // The n-th alarm is due at start plus n periods, so a late wake does not push later alarms
    // back. At 4 alarms per second, alarm 3 goes out at 750 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / m_config.alarmsPerSecond));
    const Clock::time_point start = Clock::now();
    // The stop flag is checked only between alarms, so Stop may wait up to one period for the
    // sleep to end.
    for (int n = 0; n < m_config.count && !m_stop; ++n) {
        std::this_thread::sleep_until(start + period * n);
        AlarmPushSpec spec;
        spec.alarmGuid = m_config.guidPrefix + std::to_string(n);
        spec.eventId = m_config.eventIds[static_cast<std::size_t>(n) % m_config.eventIds.size()];
        spec.plate = "P" + std::to_string(n);
        spec.happenTime = static_cast<std::int64_t>(std::time(nullptr));
        // Steady-clock nanoseconds behind "sent:", the form SendStampOf reads back.
        spec.extraText = "sent:" + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                      Clock::now().time_since_epoch())
                                                      .count());
        // An empty gateway reaches every session armed on any gateway of the lot.
        m_server.Push(m_config.parkingLotId, std::string(), MakeAlarmPush(MakeAlarm(spec)));
        // endEach follows each alarm with the same alarm at status 0, ending at its own start
        // time. m_sent still counts one per alarm.
        if (m_config.endEach) {
            spec.status = 0;
            spec.endTime = spec.happenTime;
            m_server.Push(m_config.parkingLotId, std::string(), MakeAlarmPush(MakeAlarm(spec)));
        }
        ++m_sent;
    }
    m_done = true;
}

} // namespace sitesim
