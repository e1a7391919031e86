// Change notices are XML texts from peers: no text may crash the reader or
// leave a car park with counts or rules it did not announce in well-formed form.
#include "logical/ParkEventServerComm/PMSActiveNotify.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"

#include <Plinth/Assert.h>
#include <log4cxx/logger.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;

// The notifier is built once. Before that, the lambda registers car park "PL1" under PES "PES-1"
// with one white-vehicle rule: duration 60, charge 6. This gives notices a park whose counts and
// rules they can change.
CPMSActiveNotify& Notify()
{
    static CPMSActiveNotify* const s_notify = [] {
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
        Plinth::AssertEx::SetReportHook([](const char*, const char*, int) {});
        ParkingLotData data;
        data.strId = "PL1";
        data.strPESId = "PES-1";
        ChargeRuleData rule;
        rule.parkingType = WhiteVehicle;
        rule.duration.firstPeriodDuration = 60;
        rule.duration.firstPeriodCharges = 6;
        CParkingMgr::Instance().Add("PL1", std::make_shared<CParking>(data, std::vector<ChargeRuleData>{rule},
                                                                      std::vector<std::shared_ptr<CPairEntrace>>{}));
        return new CPMSActiveNotify;
    }();
    return *s_notify;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // "PES-1" matches the park's strPESId, so notices are applied against PL1.
    Notify().ParseActiveNotify(std::string(reinterpret_cast<const char*>(data), size), "PES-1");
    std::shared_ptr<CParking> parking;
    // Whatever a notice did, the park must still be registered under PL1.
    if (!CParkingMgr::Instance().Find(parking, "PL1") || !parking)
        __builtin_trap();
    double fee = 0;
    // The two times are 3600 seconds apart. The fee is only checked when ChargeAmount reports
    // success.
    if (parking->ChargeAmount(fee, WhiteVehicle, 1767614400, 1767618000) && (!std::isfinite(fee) || fee < 0))
        __builtin_trap();
    return 0;
}
