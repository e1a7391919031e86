#pragma once

#include <memory>
#include <string>

namespace ParkingLot {

class CEntrance;

// One gateway: its entry lane and its exit lane (either may be missing).
// Immutable once built.
class CPairEntrace {
public:
    CPairEntrace(std::shared_ptr<CEntrance> pEntrance, std::shared_ptr<CEntrance> pExit);
    CPairEntrace(const CPairEntrace&) = delete;
    CPairEntrace& operator=(const CPairEntrace&) = delete;
    ~CPairEntrace();

    std::shared_ptr<CEntrance> GetEntrance() const { return m_pEntrance; }
    std::shared_ptr<CEntrance> GetExit() const { return m_pExit; }
    std::string GetId() const { return m_strId; }
    std::string GetName() const { return m_strName; }
    std::string GetParkingLotId() const { return m_strParkingLotId; }

private:
    std::shared_ptr<CEntrance> m_pEntrance;
    std::shared_ptr<CEntrance> m_pExit;
    std::string m_strParkingLotId;
    std::string m_strId;
    std::string m_strName;
};

} // namespace ParkingLot
