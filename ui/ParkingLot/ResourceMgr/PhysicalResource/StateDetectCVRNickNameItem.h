#pragma once

#include <Datawick/ServerNickNameItems.h>

namespace ParkingLot {

// The health row of a CVR: network state, type, recording (one line per
// camera of the current central server, or a pointer to the details), CPU
// load and memory usage, red when offline or a camera does not record. Read
// when made and again when the server comes online, goes offline or gets a
// new work status.
class CStateDetectCVRNickNameItem : public Datawick::CCVRNickNameItem {
    Q_OBJECT

public:
    explicit CStateDetectCVRNickNameItem(tessel::ICVRServer* server);
    ~CStateDetectCVRNickNameItem() override;

    void UpdateCVREvent(const Datawick::CCVREvent& event) override;
    void UpdateStatusInfo();
};

} // namespace ParkingLot
