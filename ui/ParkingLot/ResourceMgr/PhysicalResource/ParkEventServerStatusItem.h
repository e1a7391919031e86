#pragma once

#include <Datawick/ServerNickNameItems.h>

namespace ParkingLot {

// The health row of a park event server: network state, its command and
// control ports, CPU load and memory usage; red when offline or its work
// status cannot be read. Read when made and again when the server comes
// online, goes offline or gets a new work status. No refresh roles.
class CParkEventServerStatusItem : public Datawick::CParkEventServerNickNameItem {
    Q_OBJECT

public:
    explicit CParkEventServerStatusItem(tessel::IParkEventServer* server);
    ~CParkEventServerStatusItem() override;

    void UpdateParkEventServerEvent(const Datawick::CParkEventServerEvent& event) override;
    void UpdateStatusInfo();
};

} // namespace ParkingLot
