/*
 * Holds one central server's fixed address data and its changing log-in state, and builds its
 * service addresses from address and port. Flags and counters are atomics; the session id and the
 * vehicle list each have their own mutex. Area, camera and alarm-input look-ups go through one
 * process-wide set of callbacks installed by SetResourceLookup. Each look-up copies that set under
 * a lock and calls the copy after releasing it, so a replacement made meanwhile does not affect a
 * running look-up.
 */
#include "logical/SPM/SPM.h"

#include "logical/SPM/SPMInfoStruct.h"

#include <tessel/Types.h>

namespace ParkingLot {

namespace {

std::string HttpBase(const std::string& strAddress, std::uint16_t nPort)
{
    return "http://" + strAddress + ":" + std::to_string(nPort);
}

// Function-local statics are built on first use, and their initialization is thread-safe since
// C++11.
std::mutex& LookupLock()
{
    static std::mutex s_lock;
    return s_lock;
}

CSPM::ResourceLookup& Lookup()
{
    static CSPM::ResourceLookup s_lookup;
    return s_lookup;
}

} // namespace

CSPM::CSPM(unsigned id, const std::string& name, const std::string& address, const std::string& extraText,
           std::uint16_t port)
    : CEntity<unsigned>(id), m_strName(name), m_strAddress(address), m_strExtraText(extraText), m_nPort(port)
{
}

void CSPM::GetSPMInfo(SPMInfoStruct& info) const
{
    info.id = GetID();
    info.name = m_strName;
    info.address = m_strAddress;
    info.port = m_nPort;
    info.extraText = m_strExtraText;
}

void CSPM::SetLogin(bool bLogin)
{
    // The exchange succeeds only when the flag differs from bLogin; otherwise it already holds
    // bLogin. Either way the flag ends as bLogin.
    bool expected = !bLogin;
    m_bLogin.compare_exchange_strong(expected, bLogin);
}

void CSPM::SetSessionId(const std::string& strSessionId)
{
    std::lock_guard<std::mutex> guard(m_mutexSession);
    m_strSessionId = strSessionId;
}

bool CSPM::GetLprVehicleList(std::vector<tessel::SPMLprVehicleList>& list) const
{
    std::lock_guard<std::mutex> guard(m_mutexVehicles);
    // An empty list counts as not downloaded, and the caller's vector is left as it was.
    if (m_vecVehicleList.empty())
        return false;
    list = m_vecVehicleList;
    return true;
}

void CSPM::SetLprVehicleList(std::vector<tessel::SPMLprVehicleList> list)
{
    std::lock_guard<std::mutex> guard(m_mutexVehicles);
    // The list is taken by value and moved in, so a caller can pass it with std::move.
    m_vecVehicleList = std::move(list);
}

bool CSPM::GetServiceUrl(std::string& strUrl) const
{
    strUrl = HttpBase(m_strAddress, m_nPort) + "/vuzi/Service4ClientServlet/Service";
    return true;
}

bool CSPM::GetWebServiceInfo(tessel::WebServiceInfo& info) const
{
    {
        std::lock_guard<std::mutex> guard(m_mutexSession);
        info.sessionId = m_strSessionId;
    }
    info.cmsServiceUrl = HttpBase(m_strAddress, m_nPort) + "/services/CmsWebService";
    info.clientServiceUrl = HttpBase(m_strAddress, m_nPort) + "/parking/services/WebService4ClientService";
    return true;
}

void CSPM::SetResourceLookup(ResourceLookup lookup)
{
    std::lock_guard<std::mutex> guard(LookupLock());
    Lookup() = std::move(lookup);
}

CSPM::ResourceLookup CSPM::GetResourceLookup()
{
    std::lock_guard<std::mutex> guard(LookupLock());
    return Lookup();
}

bool CSPM::GetRootAreas(std::vector<std::shared_ptr<CArea>>& areas) const
{
    // The callbacks run on a copy with LookupLock released, so a callback may itself call
    // SetResourceLookup or another look-up without blocking on it.
    const ResourceLookup lookup = GetResourceLookup();
    if (lookup.rootAreas)
        lookup.rootAreas(areas);
    return true;
}

std::shared_ptr<CArea> CSPM::FindArea(int id) const
{
    const ResourceLookup lookup = GetResourceLookup();
    return lookup.findArea ? lookup.findArea(id) : nullptr;
}

std::shared_ptr<CCamera> CSPM::FindCamera(int id) const
{
    const ResourceLookup lookup = GetResourceLookup();
    // The camera and alarm-input look-ups also hold this server's m_lock for reading while the
    // callback runs.
    CThreadSafe::ReadLock lock(m_lock);
    return lookup.findCamera ? lookup.findCamera(id) : nullptr;
}

std::shared_ptr<CAlarmInput> CSPM::FindAlarmInput(int id) const
{
    const ResourceLookup lookup = GetResourceLookup();
    CThreadSafe::ReadLock lock(m_lock);
    return lookup.findAlarmInput ? lookup.findAlarmInput(id) : nullptr;
}

bool CSPM::GetCamerasInArea(std::vector<std::shared_ptr<CCamera>>& cameras, int areaId) const
{
    // Area -1 returns before the vector is cleared.
    if (areaId == -1)
        return false;
    cameras.clear();
    const ResourceLookup lookup = GetResourceLookup();
    CThreadSafe::ReadLock lock(m_lock);
    if (lookup.camerasInArea)
        lookup.camerasInArea(cameras, areaId);
    return true;
}

bool CSPM::GetAlarmInputsInArea(std::vector<std::shared_ptr<CAlarmInput>>& inputs, int areaId) const
{
    if (areaId == -1)
        return false;
    inputs.clear();
    const ResourceLookup lookup = GetResourceLookup();
    CThreadSafe::ReadLock lock(m_lock);
    if (lookup.alarmInputsInArea)
        lookup.alarmInputsInArea(inputs, areaId);
    return true;
}

} // namespace ParkingLot
