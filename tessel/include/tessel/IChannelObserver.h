#pragma once

#include <tessel/IBaseObserver.h>

#include <string>

namespace tessel {

// Observer of one video channel of an encoding device.
class TESSEL_API IChannelObserver : public IBaseObserver {
public:
    struct Param {
        int cmsId = -1;
        int channelId = -1;
        int kind = 0; // 0 online, 1 offline, 2 logged in, 3 log-in failed, 7 camera status changed
        std::string text1;
        std::string text2;
    };

    ~IChannelObserver() override;
    virtual void OnChannelNotify(const Param& param) = 0;
};

} // namespace tessel
