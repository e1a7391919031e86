#pragma once

#include "controller/Util/BaseSynchObject.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"

#include <functional>
#include <memory>

namespace ParkingLot {

class CEncDevice;

// An encoding device's log-in outcome on its way to the GUI thread.
class CEncDeviceSynchObject : public CBaseSynchObject {
public:
    using Callback = std::function<void(const DeviceLoginData&, bool)>;

    CEncDeviceSynchObject(std::shared_ptr<CEncDevice> device, bool flag, const DeviceLoginData& data,
                          Callback callback);
    // Deleted unrun (the dispatcher stopped or refused it), it ends the
    // log-in it carries: nobody else will learn that handle.
    ~CEncDeviceSynchObject() override;
    void Run() override;

private:
    bool m_bRan = false;
    std::shared_ptr<CEncDevice> m_srDevice; // keeps the device alive until the callback ran
    bool m_bFlag;
    DeviceLoginData m_data;
    Callback m_callback;
};

} // namespace ParkingLot
