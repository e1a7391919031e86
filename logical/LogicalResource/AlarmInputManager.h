#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/public/pattern/ManagerTemplate.h"

namespace ParkingLot {

// Every alarm input of the site by id; process-wide.
class CAlarmInputManager
    : public CBaseManager,
      public CManagerTemplate<unsigned, CAlarmInput, CAlarmInputManager, CThreadSafe, -1,
                              Plinth::CSingleton<CAlarmInputManager>> {
    friend class Plinth::CSingleton<CAlarmInputManager>;
    CAlarmInputManager() = default;

public:
    using Plinth::CSingleton<CAlarmInputManager>::Instance;
    ~CAlarmInputManager() override;

    // Detaches every alarm input from its physical input, outside the lock,
    // then drops them all.
    void Clear() override;
    // Detaches the alarm input before dropping it, so its physical input
    // never calls a destroyed one.
    bool Remove(const unsigned& id) override;

private:
    bool DoInit() override;
    bool DoUninit() override;
};

} // namespace ParkingLot
