#pragma once

#include <tessel/IBaseObserver.h>

namespace tessel {

// Observer of one alarm input of an encoding device.
class TESSEL_API IPhysiAlarmInputObserver : public IBaseObserver {
public:
    struct Param {
        int alarmInputId = -1;
        int kind = 0; // 0 online, 1 offline, 2 logged in, 3 log-in failed
    };

    ~IPhysiAlarmInputObserver() override;
    virtual void OnPhysiAlarmInputNotify(const Param& param) = 0;
};

} // namespace tessel
