/*
 * Builds the simulated charging site once per test suite: a picture service fed from a shared
 * catalog, a storage server registered under kPictureServer that points at that service's port,
 * and two car parks with their charging rules. SetUp creates the service, so NewPictureRequests
 * needs SetUp to have run first, and TearDown drops the storage servers and the service again.
 * Vehicle builds an entry or exit record whose picture URLs name kPictureServer and adds the
 * record to the catalog, so the panel's downloads go through the storage server to the service.
 * Fee asks the "lot-c" car park itself, so tests compare against the rule's own computation
 * instead of a fixed amount.
 */
#include "ChargingSite.h"

#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/storage/PictureService.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace lwtest {

const char* const kChargingLot = "lot-c";
const char* const kGateway = "gate-c";
const char* const kLotWithoutExceptionRule = "lot-e";

namespace {

using namespace ParkingLot;

// Reached only through S(): the catalog is created once and feeds every service SetUp creates, and
// seenPaths is never cleared, so a path is counted once for the whole run.
struct State {
    std::shared_ptr<sitesim::CPictureCatalog> catalog = std::make_shared<sitesim::CPictureCatalog>();
    std::unique_ptr<sitesim::CPictureService> service;
    std::set<std::string> seenPaths;
};

State& S()
{
    static State state;
    return state;
}

// A lane of gateway kGateway in "lot-c"; SetUp pairs direction 0 as the entry lane with direction
// 1 as the exit lane.
std::shared_ptr<CEntrance> Lane(const char* id, int direction)
{
    EntranceData lane;
    lane.strGatewayId = kGateway;
    lane.strGatewayName = "Gate C";
    lane.strPassageId = id;
    lane.strParkingLotId = kChargingLot;
    lane.nDirection = direction;
    lane.nBarrierType = 0; // no barrier: nothing to drive here
    return std::make_shared<CEntrance>(lane);
}

ChargeRuleData Rule(const char* id, ParkingType type, int feeType)
{
    ChargeRuleData rule;
    rule.id = id;
    rule.parkingType = type;
    rule.feeType = feeType;
    return rule;
}

} // namespace

void ChargingSite::SetUp()
{
    State& s = S();
    // The service has to be started before the storage server is built, because its port goes into
    // both the server's network data and its picture port.
    s.service = std::make_unique<sitesim::CPictureService>();
    s.service->SetPictureSource(sitesim::SourceOf(s.catalog));
    ASSERT_TRUE(s.service->Start());
    ServerConfigStruct config;
    config.base.serverId = kPictureServer;
    config.base.serverType = tessel::Device::StorageServer;
    config.base.name = "Storage";
    config.base.address = "127.0.0.1";
    auto storage = std::make_shared<CStorageServer>(
        config, std::vector<CStorageServer::NetInfo>{{true, "127.0.0.1", 0, 1, s.service->Port(), 554, 161}}, 554,
        s.service->Port());
    // Registered under the same id that Vehicle writes into its picture URLs, so those URLs lead
    // to this service.
    ASSERT_TRUE(CStorageServerManager::Instance().Add(kPictureServer, storage));

    // The list-vehicle rule charges by duration: 5 for the first period and 2.5 for each later
    // interval, with both periods 60 long.
    ChargeRuleData white = Rule("r-white", WhiteVehicle, 0);
    white.duration.firstPeriodCharges = 5;
    white.duration.firstPeriodDuration = 60;
    white.duration.intervalCharges = 2.5;
    white.duration.intervalDuration = 60;
    // feeType 3 is the type the tests expect for exception charging, so reserved vehicles here are
    // charged like exception vehicles.
    ChargeRuleData black = Rule("r-black", BlackVehicle, 3);
    black.abnormal = {8, 0, 4000000000LL};
    // The tests expect exception vehicles of "lot-c" to be charged "20.00" under this rule.
    ChargeRuleData exception = Rule("r-exc", ExceptionVehicle, 3);
    exception.abnormal = {20, 0, 4000000000LL};
    ParkingLotData lot;
    lot.strId = kChargingLot;
    lot.strName = "Charging park";
    lot.strPESId = "pes-1";
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        kChargingLot,
        std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{white, black, Rule("r-temp", TemporaryVehicle, 2),
                                                                    exception},
                                   std::vector<std::shared_ptr<CPairEntrace>>{
                                       std::make_shared<CPairEntrace>(Lane("in-c", 0), Lane("out-c", 1))})));
    // A car park whose rules leave exception vehicles out.
    ParkingLotData partial;
    partial.strId = kLotWithoutExceptionRule;
    partial.strName = "Partial park";
    partial.strPESId = "pes-1";
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        kLotWithoutExceptionRule,
        std::make_shared<CParking>(partial, std::vector<ChargeRuleData>{Rule("r-partial", WhiteVehicle, 2)},
                                   std::vector<std::shared_ptr<CPairEntrace>>{})));
    // This is called only after both car parks are registered, and the assertion fails the suite
    // setup when no current pair is found for kGateway.
    CParkingMgr::Instance().SetCurPairEntrace(kGateway);
    ASSERT_TRUE(CParkingMgr::Instance().GetCurPairEntrace());
}

void ChargingSite::TearDown()
{
    // The storage server is removed before the service it points at.
    CStorageServerManager::Instance().Clear();
    S().service.reset();
}

sitesim::CPictureCatalog& ChargingSite::Pictures()
{
    return *S().catalog;
}

double ChargingSite::Fee(ParkingType type, std::int64_t in, std::int64_t out)
{
    std::shared_ptr<CParking> parking;
    double fee = -1;
    // -1 comes back unchanged when "lot-c" is not registered or is registered as null.
    if (CParkingMgr::Instance().Find(parking, kChargingLot) && parking)
        parking->ChargeAmount(fee, type, in, out);
    return fee;
}

sitesim::CConsoleRequests::Vehicle ChargingSite::Vehicle(const std::string& id, const std::string& plate,
                                                         int direction, std::int64_t passTime)
{
    sitesim::CConsoleRequests::Vehicle v;
    v.recordId = id;
    v.parkingLotId = kChargingLot;
    // Any direction other than 0 maps to the exit lane.
    v.laneId = direction == 0 ? "in-c" : "out-c";
    v.direction = direction;
    v.plateNo = plate;
    v.passTime = passTime;
    v.extraText1 = "Owner " + id;
    v.vehiclePictureUrl =
        sitesim::CPictureCatalog::Url(kPictureServer, sitesim::CPictureCatalog::VehiclePath(id));
    // The plate picture URL goes in extraText4, which the tests read back as a candidate row's
    // URL.
    v.extraText4 = sitesim::CPictureCatalog::Url(kPictureServer, sitesim::CPictureCatalog::PlatePath(id));
    S().catalog->AddRecord(id, plate);
    return v;
}

int ChargingSite::NewPictureRequests()
{
    State& s = S();
    int added = 0;
    // RequestedPaths can repeat paths already counted, and insert's second is false for those:
    // with seen {a} and requested {a, b} the call returns 1.
    for (const std::string& path : s.service->RequestedPaths())
        added += s.seenPaths.insert(path).second ? 1 : 0;
    return added;
}

} // namespace lwtest
