#pragma once

#include "logical/PhysicalResource/Entity.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace tessel {
struct WebServiceInfo;
}

namespace ParkingLot {

// One central server the console knows, as remembered in the local table
// "LoggedCMS". Shared by pointer; readable from any thread.
class CSPM : public CEntity<unsigned> {
public:
    CSPM(unsigned id, const std::string& name, const std::string& address, const std::string& extraText,
         std::uint16_t port);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetAddress() const { return m_strAddress; }
    const std::string& GetExtraText() const { return m_strExtraText; }
    std::uint16_t GetPort() const { return m_nPort; }

    // The zone in which the console reaches this server; -1 until a log-in sets it.
    int GetNetZoneId() const { return m_nNetZoneId; }
    void SetNetZoneId(int nNetZoneId) { m_nNetZoneId = nNetZoneId; }
    // Seconds to add to the local clock to get the server's.
    int GetTimeDifference() const { return m_nTimeDifference; }
    void SetTimeDifference(int nSeconds) { m_nTimeDifference = nSeconds; }
    void SetSessionId(const std::string& strSessionId);

    // "http://<address>:<port>/vuzi/Service4ClientServlet/Service"; true.
    bool GetServiceUrl(std::string& strUrl) const;
    // The session id and the two web-service addresses; true.
    bool GetWebServiceInfo(tessel::WebServiceInfo& info) const;

private:
    const std::string m_strName;
    const std::string m_strAddress;
    const std::string m_strExtraText;
    const std::uint16_t m_nPort;
    std::atomic<int> m_nNetZoneId{-1};
    std::atomic<int> m_nTimeDifference{0};
    mutable std::mutex m_mutexSession;
    std::string m_strSessionId;
};

} // namespace ParkingLot
