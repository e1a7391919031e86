#include "logical/ParkingLot/Entrace/PairEntrace.h"

#include "logical/ParkingLot/Entrace/Entrance.h"

#include <Plinth/Assert.h>

#include <utility>

namespace ParkingLot {

CPairEntrace::CPairEntrace(std::shared_ptr<CEntrance> pEntrance, std::shared_ptr<CEntrance> pExit)
    : m_pEntrance(std::move(pEntrance)), m_pExit(std::move(pExit))
{
    // A gateway whose only passage is an exit still gets an entry lane built
    // from an empty record; its ids come from the exit lane, or every such
    // gateway of a car park would share the empty key.
    const CEntrance* pSource = nullptr;
    if (m_pEntrance && (!m_pEntrance->GetEntranceData().strGatewayId.empty() || !m_pExit))
        pSource = m_pEntrance.get();
    else if (m_pExit)
        pSource = m_pExit.get();
    if (!PLINTH_ASSERT(pSource))
        return;
    const EntranceData data = pSource->GetEntranceData();
    m_strParkingLotId = data.strParkingLotId;
    m_strId = data.strGatewayId;
    m_strName = data.strGatewayName;
}

CPairEntrace::~CPairEntrace() = default;

} // namespace ParkingLot
