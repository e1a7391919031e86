#pragma once

#include "controller/Util/BaseSynchObject.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"

#include <functional>
#include <memory>

namespace ParkingLot {

class CNVRServer;

// An NVR's log-in outcome on its way to the GUI thread.
class CNVRServerSynchObject : public CBaseSynchObject {
public:
    using Callback = std::function<void(const ServerLoginData&, bool)>;

    CNVRServerSynchObject(std::shared_ptr<CNVRServer> server, bool flag, const ServerLoginData& data,
                          Callback callback);
    // Deleted unrun (the dispatcher stopped or refused it), it ends the
    // log-in it carries: nobody else will learn that handle.
    ~CNVRServerSynchObject() override;
    void Run() override;

private:
    bool m_bRan = false;
    std::shared_ptr<CNVRServer> m_srNVRServer; // keeps the server alive until the callback ran
    bool m_bFlag;
    ServerLoginData m_data;
    Callback m_callback;
};

} // namespace ParkingLot
