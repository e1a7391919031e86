#pragma once

#include <Datawick/ServerNickNameItems.h>

namespace ParkingLot {

// The health row of a stream media server: network state, stream counts,
// CPU load and memory usage; red when offline or its work status cannot be
// read. Read when made and again when the server comes online, goes offline
// or gets a new work status.
class CStreamMediaServerStatusItem : public Datawick::CStreamMediaServerNickNameItem {
    Q_OBJECT

public:
    explicit CStreamMediaServerStatusItem(tessel::IStreamMediaServer* server);
    ~CStreamMediaServerStatusItem() override;

    void UpdateStreamMediaServerEvent(const Datawick::CStreamMediaServerEvent& event) override;
    void UpdateStatusInfo();
};

} // namespace ParkingLot
