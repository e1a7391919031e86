#include "logical/SPM/SPMManager.h"

#include "controller/DBOperation/BaseDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include <Plinth/Assert.h>

#include <tessel/Types.h>

namespace ParkingLot {

namespace {

// The highest ID of the remembered servers; 0 when there is none. Opens a
// connection of its own: the shared one belongs to the GUI thread, and this
// runs on the threads that log in.
unsigned NewestRememberedId()
{
    CBaseDBConn connection("ParkingLotClient");
    Sqlite3DO::CSQLite3Recordset recordset;
    if (!connection.Execute("SELECT MAX(ID) FROM LoggedCMS ", recordset) || recordset.IsEOF())
        return 0;
    const int id = recordset.GetInt(0);
    return id > 0 ? static_cast<unsigned>(id) : 0;
}

rpc_protobuf::CSPMWebClient& WebClient()
{
    return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
}

} // namespace

CSPMManager::CSPMManager()
{
    WebClient().SetServiceUrlProvider([](std::string& strUrl) { return Instance().GetServiceUrl(strUrl); });
}

CSPMManager::~CSPMManager()
{
    if (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Exists())
        WebClient().SetServiceUrlProvider({});
}

bool CSPMManager::GetServiceUrl(std::string& strUrl) const
{
    std::shared_ptr<CSPM> spSPM;
    const unsigned id = NewestRememberedId();
    if (id != 0)
        Find(spSPM, id);
    if (!PLINTH_ASSERT(spSPM.get() != NULL))
        return false;
    return spSPM->GetServiceUrl(strUrl);
}

std::shared_ptr<CSPM> CSPMManager::GetCurrentSPM() const
{
    CThreadSafe::ReadLock lock(m_mutexCurrent);
    return m_spCurrentSPM;
}

int CSPMManager::GetCurrentSPMId() const
{
    const std::shared_ptr<CSPM> spSPM = GetCurrentSPM();
    return spSPM ? static_cast<int>(spSPM->GetID()) : -1;
}

bool CSPMManager::GetWebServiceInfo(tessel::WebServiceInfo& info) const
{
    const std::shared_ptr<CSPM> spSPM = GetCurrentSPM();
    if (!spSPM)
        return false;
    return spSPM->GetWebServiceInfo(info);
}

bool CSPMManager::DoInit()
{
    return true;
}

bool CSPMManager::DoUninit()
{
    {
        CThreadSafe::WriteLock lock(m_mutexCurrent);
        m_spCurrentSPM.reset();
    }
    Clear();
    return true;
}

} // namespace ParkingLot
