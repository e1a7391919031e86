/*
 * Runs one inspection round over the park event servers that are not logged in, taken from
 * CPESServerManager, against the car parks that CParkingMgr lists. For each such server, the first
 * car park naming it gets a synchronous log-in on that server. When the log-in succeeds and that
 * car park is the one of the operator's current entrance pair, the pair's gateway is armed. The
 * stop test runs before every car-park comparison, so a stop request cuts the round short even in
 * the middle of one server.
 */
#include "logical/ParkEventServerComm/PESInspection.h"

#include "logical/ParkEventServerComm/InspectionDeviceMgr.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include <Linkmoor/PESRecords.h>

#include <string>
#include <vector>

namespace ParkingLot {

void CPESInspection::Inspect()
{
    // By default the stop test asks the inspection device manager's singleton, the thread that
    // drives these rounds.
    Inspect([] { return CInspectionDeviceMgr<CPESInspection>::Instance().IsStopping(); });
}

void CPESInspection::Inspect(const std::function<bool()>& isStopping)
{
    std::vector<ParkingPESInfo> vecParkings;
    CParkingMgr::Instance().GetAllParkingPES(vecParkings);
    std::vector<std::string> vecOffline;
    CPESServerManager::Instance().GetNotLoggedInIndexCodes(vecOffline);

    for (const std::string& strPESId : vecOffline) {
        for (const ParkingPESInfo& parking : vecParkings) {
            if (isStopping && isStopping())
                return;
            if (parking.strPESId != strPESId)
                continue;

            // Only the first car park that names the server counts.
            std::shared_ptr<CPESServer> pServer;
            // If the server object is missing or its log-in fails, the search for this server
            // ends, and the round moves on to the next offline server.
            if (!CPESServerManager::Instance().Find(pServer, strPESId) || !pServer)
                break;
            if (pServer->SynchLogin() < 0)
                break;
            // The pair is taken once: its car park and its gateway belong together
            // even when the operator changes lanes meanwhile.
            const std::shared_ptr<CPairEntrace> pCurPair = CParkingMgr::Instance().GetCurPairEntrace();
            // Arming happens only when the current pair belongs to the very car park just logged
            // in; a server serving other car parks is logged in but arms nothing.
            if (pCurPair && parking.strParkingLotId == pCurPair->GetParkingLotId()) {
                linkmoor::PESGuardData guard;
                guard.strParkingLotId = parking.strParkingLotId;
                guard.strGatewayId = pCurPair->GetId();
                guard.nMode = 0;
                guard.bArm = true;
                (void)pServer->Guard(guard);
            }
            break;
        }
    }
}

} // namespace ParkingLot
