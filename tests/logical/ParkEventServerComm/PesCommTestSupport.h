/*
 * Collects what the parking data hub hands to its listeners: passages, manual snapshots and space
 * counts. It also offers a polling wait and builds a car park with a fixed starting state.
 * Callbacks may arrive on other threads, so all three lists share one mutex and are read back as
 * copies. A test clears the recorder, triggers a push and then polls a copy with WaitFor until the
 * item arrives.
 */
#pragma once

// What the push-channel tests share: a hub listener that records what it
// gets, and a car park served by a park event server.

#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotifyListener.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

#include <Linkmoor/PESRecords.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {

class CHubRecorder : public ParkingLot::CParkingDataNotifyListener {
public:
    void OnManualSnapResult(const ParkingLot::PlateManualSnapInfo& info) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_snaps.push_back(info);
    }
    void OnLicensePlateRecord(const ParkingLot::PlateInfo& info) override
    {
        // The hook runs before the lock is taken, so it may block or read the recorder without
        // deadlocking; the plate is stored only after the hook returns.
        if (m_onPlate)
            m_onPlate(info);
        std::lock_guard<std::mutex> guard(m_lock);
        m_plates.push_back(info);
    }
    void OnParkingSpaceCount(const ParkingLot::ParkingSpaceCount& count) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_spaces.push_back(count);
    }

    // Copies under the lock, so a caller can inspect the result while callbacks keep arriving.
    std::vector<ParkingLot::PlateInfo> Plates() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_plates;
    }
    std::vector<ParkingLot::PlateManualSnapInfo> Snaps() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_snaps;
    }
    std::vector<ParkingLot::ParkingSpaceCount> Spaces() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_spaces;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_plates.clear();
        m_snaps.clear();
        m_spaces.clear();
    }
    // Runs first in each passage callback, on the caller's thread.
    std::function<void(const ParkingLot::PlateInfo&)> m_onPlate;

private:
    mutable std::mutex m_lock;
    std::vector<ParkingLot::PlateInfo> m_plates;
    std::vector<ParkingLot::PlateManualSnapInfo> m_snaps;
    std::vector<ParkingLot::ParkingSpaceCount> m_spaces;
};

// Polls every 5 ms and returns false only once the deadline has passed with the condition still
// false; the default limit is 10 seconds.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A car park with one gateway of an entry and an exit lane.
inline std::shared_ptr<ParkingLot::CParking> MakeParking(const std::string& id, const std::string& pesId,
                                                         const std::string& gatewayId,
                                                         const std::vector<ParkingLot::ChargeRuleData>& rules = {})
{
    using namespace ParkingLot;
    // Every car park starts with 100 places, 40 of them free, and release rule 2; ChangeNoticeTest
    // checks which of these a notice changes.
    ParkingLotData data;
    data.strId = id;
    data.strName = "Car park " + id;
    data.nTotal = 100;
    data.nRemaining = 40;
    data.nReleaseRule = 2;
    data.strPESId = pesId;
    std::vector<std::shared_ptr<CPairEntrace>> pairs;
    // An empty gateway id gives a car park without lanes.
    if (!gatewayId.empty()) {
        EntranceData in;
        in.strParkingLotId = id;
        in.strGatewayId = gatewayId;
        in.strGatewayName = "Gate " + gatewayId;
        in.strPassageId = gatewayId + "-in";
        // The two lanes are named gatewayId-in with direction 0 and gatewayId-out with direction
        // 1, for example G1-in and G1-out, which the push tests use as lane ids.
        in.nDirection = 0;
        EntranceData out = in;
        out.strPassageId = gatewayId + "-out";
        out.nDirection = 1;
        pairs.push_back(std::make_shared<CPairEntrace>(std::make_shared<CEntrance>(in), std::make_shared<CEntrance>(out)));
    }
    return std::make_shared<CParking>(data, rules, pairs);
}

} // namespace lwtest
