/*
 * The car park keeps its gateways in the manager template's map keyed by gateway id, its own
 * record behind a unique pointer, and its charge rules in a shared rule manager. Charging calls
 * forward to that manager, which has its own lock. Space counts are read and written under the
 * template's mutex. UpdateParkingLotInfo copies the counts from a freshly built car park and
 * passes them to the delivery hook.
 */
#include "logical/ParkingLot/Entrace/Parking.h"

#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"

namespace ParkingLot {

CParking::CParking(const ParkingLotData& data, const std::vector<ChargeRuleData>& rules,
                   const std::vector<std::shared_ptr<CPairEntrace>>& pairs)
    : m_pParkingLotData(std::make_unique<ParkingLotData>(data)),
      m_pChargeRuleMgr(std::make_shared<CParkingChargeRuleMgr>())
{
    // Each pair is keyed by GetId, the gateway id; for an exit-only gateway that id comes from the
    // exit lane's record.
    AddBatch(pairs, &CPairEntrace::GetId);
    // The result is ignored: a class given two rules keeps the first, and a class with no rule
    // later answers false from ChargeAmount.
    m_pChargeRuleMgr->SetChargeRules(rules);
}

CParking::~CParking()
{
    Clear(); // the registry must be empty when it goes
}

bool CParking::FindPairEntrace(std::shared_ptr<CPairEntrace>& pPair, const std::string& strGatewayId) const
{
    return Find(pPair, strGatewayId);
}

const ParkingLotData* CParking::GetParkingLotInfo() const
{
    ReadLock lock(m_mutex);
    // The lock covers only the pointer fetch. No code here resets the unique pointer, so the
    // record stays at one address for the car park's life.
    return m_pParkingLotData.get();
}

std::string CParking::GetParkingLotId() const
{
    ReadLock lock(m_mutex);
    return m_pParkingLotData->strId;
}

void CParking::GetAllPairEntraceIds(std::vector<std::string>& vecIds) const
{
    ReadLock lock(m_mutex);
    for (const auto& entry : m_mapData)
        vecIds.push_back(entry.first);
}

bool CParking::ChargeAmount(double& dFee, ParkingType type, std::int64_t timeIn, std::int64_t timeOut) const
{
    // The car park's mutex is not taken: the rule manager locks its own shared mutex, and the
    // pointer itself is set once in the constructor.
    return m_pChargeRuleMgr->ChargeAmount(dFee, type, timeIn, timeOut);
}

bool CParking::GetFeeType(int& nFeeType, ParkingType type) const
{
    return m_pChargeRuleMgr->GetFeeType(nFeeType, type);
}

std::string CParking::GetChargeRuleId(ParkingType type) const
{
    return m_pChargeRuleMgr->GetChargeRuleId(type);
}

bool CParking::UpdateChargeRule(const std::shared_ptr<CParkingChargeRuleMgr>& pRuleMgr)
{
    return m_pChargeRuleMgr->UpdateChargeRule(pRuleMgr);
}

void CParking::SetParkingSpace(int nTotal, int nRemaining)
{
    WriteLock lock(m_mutex);
    m_pParkingLotData->nTotal = nTotal;
    m_pParkingLotData->nRemaining = nRemaining;
}

void CParking::GetParkingSpace(int& nTotal, int& nRemaining) const
{
    ReadLock lock(m_mutex);
    nTotal = m_pParkingLotData->nTotal;
    nRemaining = m_pParkingLotData->nRemaining;
}

bool CParking::UpdateParkingLotInfo(const std::shared_ptr<CParking>& pFresh)
{
    if (!pFresh)
        return false;
    // A fresh car park with another id changes nothing and answers false.
    const std::string strId = GetParkingLotId();
    if (pFresh->GetParkingLotId() != strId)
        return false;
    int nTotal = 0;
    int nRemaining = 0;
    pFresh->GetParkingSpace(nTotal, nRemaining); // released before this car park's lock is taken
    SetParkingSpace(nTotal, nRemaining);
    // The hook runs after SetParkingSpace has released the write lock, so it may read the counts
    // back. Example: a fresh car park with 200 total and 35 remaining sets these counts to 200 and
    // 35, then delivers (id, 200, 35).
    const auto deliver = GetParkingHooks().deliverParkingSpace;
    if (deliver)
        deliver(strId, nTotal, nRemaining);
    return true;
}

} // namespace ParkingLot
