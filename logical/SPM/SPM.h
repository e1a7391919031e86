#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/Entity.h"
#include "logical/public/pattern/ThreadSafe.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessel {
class ICmsObserver;
struct WebServiceInfo;
struct SPMLprVehicleList;
} // namespace tessel

namespace ParkingLot {

class CArea;
class CCamera;
class CAlarmInput;
struct SPMInfoStruct;

// One central server the console knows, as remembered in the local table
// "LoggedCMS". Shared by pointer; readable from any thread: the flags, the
// session id and the net zone are written by the GUI and keep-alive threads.
class CSPM : public CEntity<unsigned>, public CObserverableWrap<CSPM, tessel::ICmsObserver> {
public:
    CSPM(unsigned id, const std::string& name, const std::string& address, const std::string& extraText,
         std::uint16_t port);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetAddress() const { return m_strAddress; }
    const std::string& GetExtraText() const { return m_strExtraText; }
    std::uint16_t GetPort() const { return m_nPort; }
    void GetSPMInfo(SPMInfoStruct& info) const;

    bool IsLogin() const { return m_bLogin; }
    void SetLogin(bool bLogin);
    bool IsLoginRequested() const { return m_bLoginRequested; }
    void SetLoginRequested(bool bRequested) { m_bLoginRequested = bRequested; }
    // What the server reported with the last refused log-in; -1 before one.
    int GetRemainLoginTimes() const { return m_nRemainLoginTimes; }
    void SetRemainLoginTimes(int nTimes) { m_nRemainLoginTimes = nTimes; }
    void SetSessionId(const std::string& strSessionId);

    // The zone in which the console reaches this server; -1 until a log-in sets it.
    int GetNetZoneId() const { return m_nNetZoneId; }
    void SetNetZoneId(int nNetZoneId) { m_nNetZoneId = nNetZoneId; }
    // Seconds to add to the local clock to get the server's.
    int GetTimeDifference() const { return m_nTimeDifference; }
    void SetTimeDifference(int nSeconds) { m_nTimeDifference = nSeconds; }
    bool IsDisplayCountry() const { return m_bDisplayCountry; }
    void SetDisplayCountry(bool bDisplay) { m_bDisplayCountry = bDisplay; }
    // False, with the vector untouched, before a list was downloaded.
    bool GetLprVehicleList(std::vector<tessel::SPMLprVehicleList>& list) const;
    void SetLprVehicleList(std::vector<tessel::SPMLprVehicleList> list);

    // "http://<address>:<port>/vuzi/Service4ClientServlet/Service"; true.
    bool GetServiceUrl(std::string& strUrl) const;
    // The session id and the two web-service addresses; true.
    bool GetWebServiceInfo(tessel::WebServiceInfo& info) const;

    // The site's areas, cameras and alarm inputs (held by their managers).
    bool GetRootAreas(std::vector<std::shared_ptr<CArea>>& areas) const;
    std::shared_ptr<CArea> FindArea(int id) const;
    std::shared_ptr<CCamera> FindCamera(int id) const;
    std::shared_ptr<CAlarmInput> FindAlarmInput(int id) const;
    // False for area -1 (vector untouched); else the vector holds the area's members.
    bool GetCamerasInArea(std::vector<std::shared_ptr<CCamera>>& cameras, int areaId) const;
    bool GetAlarmInputsInArea(std::vector<std::shared_ptr<CAlarmInput>>& inputs, int areaId) const;

    // How the look-ups reach the resource managers, which sit above this
    // class; the logical start-up installs them. Missing ones find nothing.
    struct ResourceLookup {
        std::function<void(std::vector<std::shared_ptr<CArea>>&)> rootAreas;
        std::function<std::shared_ptr<CArea>(int)> findArea;
        std::function<std::shared_ptr<CCamera>(int)> findCamera;
        std::function<std::shared_ptr<CAlarmInput>(int)> findAlarmInput;
        std::function<void(std::vector<std::shared_ptr<CCamera>>&, int)> camerasInArea;
        std::function<void(std::vector<std::shared_ptr<CAlarmInput>>&, int)> alarmInputsInArea;
    };
    static void SetResourceLookup(ResourceLookup lookup);

private:
    static ResourceLookup GetResourceLookup();

    const std::string m_strName;
    const std::string m_strAddress;
    const std::string m_strExtraText;
    const std::uint16_t m_nPort;
    std::atomic<bool> m_bLogin{false};
    std::atomic<bool> m_bLoginRequested{false};
    std::atomic<int> m_nRemainLoginTimes{-1};
    std::atomic<int> m_nNetZoneId{-1};
    std::atomic<int> m_nTimeDifference{0};
    std::atomic<bool> m_bDisplayCountry{true};
    mutable std::mutex m_mutexSession;
    std::string m_strSessionId; // guarded by m_mutexSession
    mutable std::mutex m_mutexVehicles;
    std::vector<tessel::SPMLprVehicleList> m_vecVehicleList; // guarded by m_mutexVehicles
    mutable CThreadSafe::SharedMutex m_lock; // read by the camera and alarm-input look-ups
};

} // namespace ParkingLot
