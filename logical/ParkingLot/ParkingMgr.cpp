/*
 * Implements the car-park manager's queries over the car parks it holds by id, plus the current
 * entrance pair picked by gateway id. Most look-ups first fetch car parks through the template's
 * Find or GetAll and then ask each car park. GetAllParkingPES and GetPairEntraceCount instead walk
 * m_mapData under the template's read lock. The current pair has its own mutex, apart from the
 * map's. DoInit lends the protobuf converter a passage-name hook that calls back into this
 * singleton's GetPassageName, and DoUninit takes the hook away before clearing.
 */
#include "logical/ParkingLot/ParkingMgr.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"
#include "logical/ParkingLot/Entrace/Entrance.h"

namespace ParkingLot {

namespace {

// The converter is a process-wide singleton; each hook change here reads its current hooks,
// replaces one member and writes them all back.
rpc_protobuf::CProtoBuf2Local& Converter()
{
    return Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance();
}

// The parking-alarm conversion names lanes through this.
bool FindPassageName(std::string& strName, const std::string& strParkingLotId, const std::string& strPassageId,
                     bool bEntry)
{
    // A capture-free function so it can sit in the converter's hooks; it reaches the manager only
    // through the singleton.
    return CParkingMgr::Instance().GetPassageName(strName, strParkingLotId, strPassageId, bEntry);
}

} // namespace

void CParkingMgr::Clear()
{
    {
        // Only the current-pair mutex is held here, and it is released before the template's Clear
        // runs, so this method never holds both locks at once.
        std::lock_guard<std::mutex> guard(m_mutexCurPair);
        m_pCurPairEntrace.reset();
    }
    CManagerTemplate::Clear();
}

bool CParkingMgr::FindPairEntrace(std::shared_ptr<CPairEntrace>& pPair, const std::string& strGatewayId) const
{
    ItemVector parkings;
    GetAll(parkings); // each car park is then locked on its own
    for (const ItemPtr& pParking : parkings) {
        std::shared_ptr<CPairEntrace> pFound;
        // The returned pointer is checked as well as the answer, so a car park that answers true
        // with an empty pair does not end the search.
        if (pParking && pParking->FindPairEntrace(pFound, strGatewayId) && pFound) {
            pPair = pFound;
            return true;
        }
    }
    return false;
}

void CParkingMgr::SetCurPairEntrace(const std::string& strGatewayId)
{
    std::shared_ptr<CPairEntrace> pPair;
    // The search runs before m_mutexCurPair is taken, so that lock is never held while car parks
    // are searched.
    if (!FindPairEntrace(pPair, strGatewayId))
        return;
    std::lock_guard<std::mutex> guard(m_mutexCurPair);
    m_pCurPairEntrace = std::move(pPair);
}

std::shared_ptr<CPairEntrace> CParkingMgr::GetCurPairEntrace() const
{
    std::lock_guard<std::mutex> guard(m_mutexCurPair);
    // A shared_ptr copy, so the caller keeps the pair alive even if Clear resets the member
    // meanwhile.
    return m_pCurPairEntrace;
}

std::string CParkingMgr::GetCurParkingLotId() const
{
    const std::shared_ptr<CPairEntrace> pPair = GetCurPairEntrace();
    // The pair is read once into a local, so a Clear between the test and the use cannot leave a
    // null to dereference.
    return pPair ? pPair->GetParkingLotId() : std::string();
}

bool CParkingMgr::GetAllKeys(std::set<std::string>& keys) const
{
    ItemMap parkingLots;
    GetAll(parkingLots);
    for (const auto& entry : parkingLots)
        keys.insert(entry.first);
    // Keys already in the set stay and duplicates collapse, so the answer is true only when the
    // set was empty on entry and there are no car parks.
    return keys.empty();
}

bool CParkingMgr::GetParkingLotName(std::string& strName, const std::string& strParkingLotId) const
{
    ItemPtr pParking;
    if (!Find(pParking, strParkingLotId) || !pParking)
        return false;
    strName = pParking->GetParkingLotInfo()->strName;
    return true;
}

std::shared_ptr<CEntrance> CParkingMgr::FindLane(const std::string& strParkingLotId, const std::string& strPassageId,
                                                 bool bEntry) const
{
    ItemPtr pParking;
    // A lane built from an empty record has no passage id and is no passage.
    if (strPassageId.empty() || !Find(pParking, strParkingLotId) || !pParking)
        return nullptr;
    std::vector<std::string> vecGatewayIds;
    // Each gateway id is looked up again, and a pair that is gone by then is skipped; the first
    // lane in this id order whose passage id matches wins.
    pParking->GetAllPairEntraceIds(vecGatewayIds);
    for (const std::string& strGatewayId : vecGatewayIds) {
        std::shared_ptr<CPairEntrace> pPair;
        if (!pParking->FindPairEntrace(pPair, strGatewayId) || !pPair)
            continue;
        // bEntry true searches entrance lanes only, false exit lanes only, so one passage id can
        // name one lane of each direction.
        std::shared_ptr<CEntrance> pLane = bEntry ? pPair->GetEntrance() : pPair->GetExit();
        if (pLane && pLane->GetEntranceData().strPassageId == strPassageId)
            return pLane;
    }
    return nullptr;
}

bool CParkingMgr::GetGatewayIdByPassage(std::string& strGatewayId, const std::string& strParkingLotId,
                                        const std::string& strPassageId, bool bEntry) const
{
    const std::shared_ptr<CEntrance> pLane = FindLane(strParkingLotId, strPassageId, bEntry);
    if (!pLane)
        return false;
    strGatewayId = pLane->GetEntranceData().strGatewayId;
    return true;
}

bool CParkingMgr::GetPassageName(std::string& strName, const std::string& strParkingLotId,
                                 const std::string& strPassageId, bool bEntry) const
{
    const std::shared_ptr<CEntrance> pLane = FindLane(strParkingLotId, strPassageId, bEntry);
    if (!pLane)
        return false;
    strName = pLane->GetEntranceData().strGatewayName;
    return true;
}

bool CParkingMgr::SetParkingSpace(const std::string& strParkingLotId, int nTotal, int nRemaining)
{
    ItemPtr pParking;
    if (!Find(pParking, strParkingLotId) || !pParking)
        return false;
    pParking->SetParkingSpace(nTotal, nRemaining);
    return true;
}

bool CParkingMgr::GetVehicleLists(std::vector<rpc_protobuf::SPMParkingLotVehicleList>& vecLists,
                                  const std::string& strParkingLotId) const
{
    ItemPtr pParking;
    if (!Find(pParking, strParkingLotId) || !pParking)
        return false;
    // An empty list counts as failure so the caller's vector keeps its contents; otherwise the
    // vector is replaced by a copy, not appended to.
    const auto& lists = pParking->GetParkingLotInfo()->vecVehicleList;
    if (lists.empty())
        return false;
    vecLists = lists;
    return true;
}

void CParkingMgr::GetAllParkingPES(std::vector<ParkingPESInfo>& vecInfo) const
{
    // The read lock is held for the whole walk and each car park's getters run under it; null
    // entries are skipped.
    ReadLock lock(m_mutex);
    for (const auto& entry : m_mapData) {
        if (!entry.second)
            continue;
        ParkingPESInfo info;
        info.strParkingLotId = entry.first;
        info.strPESId = entry.second->GetParkingLotInfo()->strPESId;
        entry.second->GetAllPairEntraceIds(info.vecGatewayId);
        vecInfo.push_back(std::move(info));
    }
}

int CParkingMgr::GetPairEntraceCount() const
{
    ReadLock lock(m_mutex);
    std::size_t count = 0;
    for (const auto& entry : m_mapData) {
        if (entry.second)
            count += entry.second->GetCount();
    }
    // The sum of every car park's GetCount, narrowed to int.
    return static_cast<int>(count);
}

bool CParkingMgr::DoInit()
{
    InitParkingData();
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    // Set after InitParkingData, so the converter can name lanes as soon as DoInit returns.
    hooks.findPassageName = &FindPassageName;
    Converter().SetLookupHooks(std::move(hooks));
    return true;
}

bool CParkingMgr::DoUninit()
{
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    // The hook is removed before Clear, so a conversion after this point no longer calls into a
    // manager being emptied.
    hooks.findPassageName = nullptr;
    Converter().SetLookupHooks(std::move(hooks));
    Clear();
    return true;
}

} // namespace ParkingLot
