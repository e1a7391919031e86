/*
 * Wraps wire records into PesFrame pushes, reads the send stamp back out of a record's text, and
 * runs a passage generator on its own thread that cycles through the configured lanes. Each
 * generated record carries a steady-clock stamp in extra_text1 and goes out through
 * CParkEventServer::Push. The values Push returns are added up in m_delivered. Start launches Run,
 * Stop sets the stop flag and joins, and WaitDone polls until Run ends.
 */
#include "sitesim/pes/PesPushes.h"

#include "sitesim/pes/ParkEventServer.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace sitesim {

using linkmoor::wire::PesFrame;

std::string VehiclePictureUrl(const std::string& serverId, const std::string& path)
{
    return "http://" + serverId + path;
}

PesFrame MakePassagePush(const std::vector<linkmoor::wire::VehicleRecord>& vehicles)
{
    PesFrame frame;
    for (const auto& vehicle : vehicles)
        *frame.mutable_passage()->add_vehicles() = vehicle;
    // Touching the passage body makes it the frame's body, so an empty list still gives a passage
    // push with no vehicles rather than a frame with no body.
    if (vehicles.empty())
        frame.mutable_passage();
    return frame;
}

PesFrame MakeSpaceCountPush(const std::string& parkingLotId, int total, int remain)
{
    PesFrame frame;
    frame.mutable_space_count()->set_parking_lot_id(parkingLotId);
    frame.mutable_space_count()->set_total(total);
    frame.mutable_space_count()->set_remain(remain);
    return frame;
}

PesFrame MakeSnapResultPush(const linkmoor::wire::ManualSnapResultPush& result)
{
    PesFrame frame;
    *frame.mutable_snap_result() = result;
    return frame;
}

PesFrame MakeAlarmPush(const linkmoor::wire::AlarmPush& alarm)
{
    PesFrame frame;
    *frame.mutable_alarm() = alarm;
    return frame;
}

PesFrame MakeChangeNoticePush(const std::string& xml)
{
    PesFrame frame;
    frame.mutable_change_notice()->set_xml(xml);
    return frame;
}

// Gives 0 when the text lacks the "sent:" prefix; otherwise it gives the decimal number after it,
// so "sent:1200" gives 1200. strtoll stops at the first non-digit and gives 0 when there is no
// digit.
std::int64_t SendStampOf(const std::string& extraText1)
{
    const char kPrefix[] = "sent:";
    if (extraText1.compare(0, sizeof kPrefix - 1, kPrefix) != 0)
        return 0;
    return std::strtoll(extraText1.c_str() + sizeof kPrefix - 1, nullptr, 10);
}

CPassageGenerator::CPassageGenerator(CParkEventServer& server, Config config)
    : m_server(server), m_config(std::move(config))
{
}

CPassageGenerator::~CPassageGenerator()
{
    Stop();
}

bool CPassageGenerator::Start()
{
    if (m_thread.joinable() || m_config.lanes.empty() || m_config.passagesPerSecond <= 0)
        return false;
    m_stop = false;
    m_done = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CPassageGenerator::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool CPassageGenerator::WaitDone(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // True only when Run finished and sent every configured passage; a run ended by Stop reports
    // false.
    return m_done && m_sent == m_config.count;
}

void CPassageGenerator::Run()
{
    using Clock = std::chrono::steady_clock;
    // Kept in double seconds and converted per passage, so passage i is due at start plus i
    // periods. At 5 per second, passage 3 goes out at 600 ms.
    const auto period = std::chrono::duration<double>(1.0 / m_config.passagesPerSecond);
    const Clock::time_point start = Clock::now();
    // The stop flag is checked only between passages, so Stop may wait up to one period.
    for (int i = 0; i < m_config.count && !m_stop; ++i) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(period * i));
        // Lanes are used round-robin: with 3 lanes, passage 4 uses lane 1.
        const Lane& lane = m_config.lanes[static_cast<std::size_t>(i) % m_config.lanes.size()];
        linkmoor::wire::VehicleRecord record;
        record.set_record_id("gen-" + std::to_string(i));
        record.set_parking_lot_id(lane.parkingLotId);
        record.set_lane_id(lane.laneId);
        record.set_direction(0);
        // Plates repeat every 100000 passages.
        record.set_plate_no("GEN" + std::to_string(i % 100000));
        record.set_pass_time(static_cast<std::int64_t>(std::time(nullptr)));
        record.set_vehicle_picture_url(VehiclePictureUrl(m_config.serverId, "/pictures/gen-" + std::to_string(i)));
        record.set_plate_picture(m_config.platePicture);
        record.set_vehicle_picture(m_config.vehiclePicture);
        const auto sentNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        record.set_extra_text1("sent:" + std::to_string(sentNs));
        // Adds whatever Push returns, which is 0 when no session armed the lane's lot and gateway.
        m_delivered += m_server.Push(lane.parkingLotId, lane.gatewayId, MakePassagePush({record}));
        ++m_sent;
    }
    m_done = true;
}

} // namespace sitesim
