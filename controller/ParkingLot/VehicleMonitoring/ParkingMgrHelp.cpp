/*
 * Looks up the parking manager's current entrance pair on each call and reads from it an entry or
 * exit lane, or the name of that lane's car park. Both lookups begin by emptying their output.
 * GetCurParkingLotName builds on GetCurEntrace: it tries the entry lane, then the exit lane, and
 * then finds the car park by the lane's parking-lot id. Failures go through
 * ReportIncorrectParameter and a log line.
 */
#include "controller/ParkingLot/VehicleMonitoring/ParkingMgrHelp.h"

#include "controller/Public/InformationMgr.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"

#include <Plinth/Log.h>

namespace ParkingLot {

namespace {
const char kLogger[] = "VehicleMonitoring";
} // namespace

CParkingMgrHelp::CParkingMgrHelp(QObject* parent) : QObject(parent) {}

CParkingMgrHelp::~CParkingMgrHelp() = default;

void CParkingMgrHelp::ReportIncorrectParameter(QWidget* parent)
{
    const QString text = tr("Incorrect parameter.");
    if (parent)
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(text, parent);
    else
        CInformationMgr::Instance()->ShowEventInformation(text);
}

bool CParkingMgrHelp::GetCurEntrace(std::shared_ptr<CEntrance>& entrance, int nInOutOritation, QWidget* parent)
{
    // Cleared first, so every false return leaves the caller's pointer empty.
    entrance.reset();
    const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace();
    if (!pair)
        return false;
    if (nInOutOritation == 0)
        entrance = pair->GetEntrance();
    else if (nInOutOritation == 1)
        entrance = pair->GetExit();
    else
        return false;
    // Reached only with a pair and orientation 0 or 1, so the notice below reports a pair that
    // lacks the requested lane.
    if (entrance)
        return true;
    ReportIncorrectParameter(parent);
    if (nInOutOritation == 0)
        PLINTH_LOG_INFO(kLogger, "[%s], nInOutOritation = [%d]", __PRETTY_FUNCTION__, nInOutOritation);
    else
        PLINTH_LOG_INFO(kLogger, "[%s], nInOutOritation = %d", __PRETTY_FUNCTION__, nInOutOritation);
    return false;
}

bool CParkingMgrHelp::GetCurParkingLotName(std::string& name, QWidget* parent)
{
    name.clear();
    std::shared_ptr<CEntrance> lane;
    // The null parent keeps both probes silent, so at most the one notice below appears. The exit
    // lane is tried only when there is no entry lane, so a pair that has only an exit still yields
    // a name.
    if (!GetCurEntrace(lane, 0, nullptr) && !GetCurEntrace(lane, 1, nullptr)) {
        ReportIncorrectParameter(parent);
        PLINTH_LOG_INFO(kLogger, "[%s]", __PRETTY_FUNCTION__);
        return false;
    }
    const std::string strParkingLotGUID = lane->GetEntranceData().strParkingLotId;
    std::shared_ptr<CParking> parking;
    const ParkingLotData* info = nullptr;
    // A failed Find, a found but empty pointer and a car park without info all lead to the same
    // notice, with the id logged.
    if (CParkingMgr::Instance().Find(parking, strParkingLotGUID) && parking)
        info = parking->GetParkingLotInfo();
    if (!info) {
        ReportIncorrectParameter(parent);
        PLINTH_LOG_INFO(kLogger, "[%s], strParkingLotGUID = %s", __PRETTY_FUNCTION__, strParkingLotGUID.c_str());
        return false;
    }
    name = info->strName;
    return true;
}

} // namespace ParkingLot
