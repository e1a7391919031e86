/*
 * Implements the library's push interface; each callback forwards its payload to one consumer.
 * Snapshot results, plate records and space counts go to the CParkingDataNotify hub. Alarms are
 * wrapped in an alarm message for the owned CAlarmFactory. Change notices go, with their sender,
 * to the owned CPMSActiveNotify. For a notice, the connection handle is turned into the sending
 * server's index code by scanning the servers CPESServerManager holds, so the parser can refuse
 * changes to car parks that server does not serve.
 */
#include "logical/ParkEventServerComm/ParkEventServerListener.h"

#include "logical/Alarm/AlarmFactory.h"
#include "logical/ParkEventServerComm/PMSActiveNotify.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include <Linkmoor/AlarmMsg.h>
#include <Plinth/Assert.h>

namespace ParkingLot {
namespace {

// The index code of the logged-in park event server whose connection has
// this handle; empty when none has.
std::string SenderOf(int handle)
{
    // A negative handle is never looked up. The empty result it gives passes no car-park sender
    // check later on.
    if (handle < 0)
        return std::string();
    std::vector<std::shared_ptr<CPESServer>> servers;
    CPESServerManager::Instance().GetAll(servers);
    for (const std::shared_ptr<CPESServer>& server : servers) {
        // The first server whose login handle matches wins; null entries in the snapshot are
        // skipped.
        if (server && server->GetLoginHandle() == handle)
            return server->GetIndexCode();
    }
    return std::string();
}

} // namespace

CParkEventServerListener::CParkEventServerListener()
    : m_pAlarmFactory(std::make_unique<CAlarmFactory>()),
      m_pActiveNotify(std::make_unique<CPMSActiveNotify>())
{
}

CParkEventServerListener::~CParkEventServerListener()
{
    // The parser is cleared, then the factory. The callbacks that use them test for null and then
    // do nothing.
    m_pActiveNotify.reset();
    m_pAlarmFactory.reset();
}

void CParkEventServerListener::OnRecvManualSnapResult(int, const linkmoor::PESManualSnapResult& result)
{
    CParkingDataNotify::Instance()->NotifyManualSnapResult(result);
}

void CParkEventServerListener::OnRecvActiveNotify(int handle, const std::string& notice)
{
    if (m_pActiveNotify)
        m_pActiveNotify->ParseActiveNotify(notice, SenderOf(handle));
}

void CParkEventServerListener::OnRecvAlarmMsg(int, const linkmoor::PESAlarmMsg& alarm)
{
    if (!m_pAlarmFactory) {
        (void)PLINTH_ASSERT(0);
        return;
    }
    linkmoor::VUZIAlarmMsg msg;
    msg.nKind = 0;
    msg.struPESAlarm = alarm;
    m_pAlarmFactory->ProduceAlarm(msg);
}

void CParkEventServerListener::OnGetReqVehicle(int, const std::vector<linkmoor::PESVehicleInfo>&)
{
    // Answers to vehicle queries belong to the task executor's listener.
}

void CParkEventServerListener::OnRecvVehicleInfo(int, const std::vector<linkmoor::PESVehicleInfo>& vehicles)
{
    CParkingDataNotify::Instance()->NotifyPlateInfo(vehicles);
}

void CParkEventServerListener::OnRecvParkingSpace(int, const ParkingLot::ParkingSpaceCount& count)
{
    CParkingDataNotify::Instance()->NotifyParkingSpace(count);
}

void CParkEventServerListener::ClearAlarms()
{
    if (m_pAlarmFactory)
        m_pAlarmFactory->Clear();
}

void CParkEventServerListener::ClearListeners()
{
    CParkingDataNotify::Instance()->ClearListeners();
}

} // namespace ParkingLot
