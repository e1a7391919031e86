#pragma once

#include <Datawick/ServerNickNameItems.h>

namespace ParkingLot {

// The health row of a storage server: network state, type, recording (one line per
// camera of the current central server, or a pointer to the details), CPU
// load and memory usage, red when offline or a camera does not record. Read
// when made and again when the server comes online, goes offline or gets a
// new work status.
class CStateDetectStorageServerNickNameItem : public Datawick::CStorageServerNickNameItem {
    Q_OBJECT

public:
    explicit CStateDetectStorageServerNickNameItem(tessel::IStorageServer* server);
    ~CStateDetectStorageServerNickNameItem() override;

    void UpdateStorageServerEvent(const Datawick::CStorageServerEvent& event) override;
    void UpdateStatusInfo();
};

} // namespace ParkingLot
