#include "logical/SPM/SPM.h"

#include <tessel/Types.h>

namespace ParkingLot {

namespace {

std::string HttpBase(const std::string& strAddress, std::uint16_t nPort)
{
    return "http://" + strAddress + ":" + std::to_string(nPort);
}

} // namespace

CSPM::CSPM(unsigned id, const std::string& name, const std::string& address, const std::string& extraText,
           std::uint16_t port)
    : CEntity<unsigned>(id), m_strName(name), m_strAddress(address), m_strExtraText(extraText), m_nPort(port)
{
}

void CSPM::SetSessionId(const std::string& strSessionId)
{
    std::lock_guard<std::mutex> guard(m_mutexSession);
    m_strSessionId = strSessionId;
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

} // namespace ParkingLot
