#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace ParkingLot {

// Every encoding device of the site by id; process-wide.
class CEncDeviceManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CEncDevice, CEncDeviceManager, CThreadSafe, -1,
                              Plinth::CSingleton<CEncDeviceManager>> {
    friend class Plinth::CSingleton<CEncDeviceManager>;
    CEncDeviceManager() = default;

public:
    using Plinth::CSingleton<CEncDeviceManager>::Instance;
    using CManagerTemplate::GetAll;

    // Logs every device out (synchronously) and empties its lists, then
    // drops them all. The manager's thread.
    void Clear() override;
    // Logs the device out and empties its lists before dropping it.
    bool Remove(const unsigned& id) override;

    std::shared_ptr<CEncDevice> Get(unsigned id) const;
    // Empties `devices` first; true when any.
    bool GetAll(std::vector<std::shared_ptr<CEncDevice>>& devices) const;
    // Empties every device's lists without logging out.
    void ClearAllElements();
    // The device of that serial number with the lowest id; empty when none.
    std::shared_ptr<CEncDevice> FindBySerialNo(const std::string& serialNo) const;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
