/*
 * Empty default handlers for the park-event-server listener, so a subclass overrides only the
 * pushes it needs. GetModuleType returns kModuleType, which the wrapper's delivery checks before
 * casting a registered listener to this type.
 */
#include <Linkmoor/PESCommListener.h>

namespace linkmoor {

PESCommListener::~PESCommListener() = default;

int PESCommListener::GetModuleType() const
{
    return kModuleType;
}

void PESCommListener::OnRecvManualSnapResult(int, const PESManualSnapResult&) {}
void PESCommListener::OnRecvActiveNotify(int, const std::string&) {}
void PESCommListener::OnRecvAlarmMsg(int, const PESAlarmMsg&) {}
void PESCommListener::OnGetReqVehicle(int, const std::vector<PESVehicleInfo>&) {}
void PESCommListener::OnRecvVehicleInfo(int, const std::vector<PESVehicleInfo>&) {}
void PESCommListener::OnRecvParkingSpace(int, const ParkingLot::ParkingSpaceCount&) {}

} // namespace linkmoor
