/*
 * Keeps per camera the vehicles it sees, keyed by stop time, and a claim count, all behind one
 * mutex so adders, viewers and claimers can run on different threads. Add drops the earliest stop
 * beyond kMaxPerCamera, and InView returns the vehicles whose window around their stop covers the
 * asked time.
 */
#include "sitesim/pictures/Traffic.h"

namespace sitesim {

void CTraffic::Add(int cameraId, std::int64_t stopMs, const std::string& plate)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto& vehicles = m_vehicles[cameraId];
    vehicles.emplace(stopMs, plate);
    if (vehicles.size() > kMaxPerCamera)
        vehicles.erase(vehicles.begin());
}

std::vector<CTraffic::Vehicle> CTraffic::InView(int cameraId, std::int64_t timeMs) const
{
    std::vector<Vehicle> seen;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto camera = m_vehicles.find(cameraId);
    if (camera == m_vehicles.end())
        return seen;
    // In the picture from kArriveMs before its stop until it has left.
    const auto first = camera->second.upper_bound(timeMs - kWaitMs - kLeaveMs);
    // Stops later than timeMs + kArriveMs are not yet in view, so upper_bound ends the range
    // before them.
    const auto last = camera->second.upper_bound(timeMs + kArriveMs);
    for (auto it = first; it != last; ++it)
        if (timeMs >= it->first - kArriveMs)
            seen.push_back(Vehicle{it->first, it->second});
    return seen;
}

void CTraffic::Claim(int cameraId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_claims[cameraId];
}

void CTraffic::Release(int cameraId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_claims.find(cameraId);
    // A Release without a Claim is ignored, and the entry goes at zero so IsClaimed reads false
    // again.
    if (it != m_claims.end() && --it->second <= 0)
        m_claims.erase(it);
}

bool CTraffic::IsClaimed(int cameraId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_claims.count(cameraId) > 0;
}

} // namespace sitesim
