#include "logical/Common/InterfaceSet.h"

#include "controller/Util/BaseSynchObject.h"
#include "controller/Util/IMainThreadSynch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ParkingLot::CInterfaceSet;

class Dispatcher : public ParkingLot::IMainThreadSynch {
public:
    bool ThreadSynch(ParkingLot::CBaseSynchObject*, bool) override { return false; }
};

std::vector<const void*> Adapters(const CInterfaceSet& set)
{
    return {set.GetEncDeviceManager(),   set.GetCmsManager(),     set.GetSMSManager(),
            set.GetStorageServerManager(), set.GetCVRServerManager(), set.GetNVRServerManager(),
            set.GetEventServerManager(), set.GetPESManager(),     set.GetSystemManager(),
            set.GetUserManager(),        set.GetLogManager(),     set.GetEventManager(),
            set.GetReferenceCounterManager(), set.GetAlarmCenter()};
}

// Only the adapters that exist are created, and Uninit releases them but the
// event-server and park-event-server ones, while the dispatcher pointer is
// kept across Uninit.
TEST(InterfaceSetTest, LifeCycle)
{
    CInterfaceSet& set = CInterfaceSet::Instance();
    const std::vector<const void*> none(14, nullptr);
    EXPECT_EQ(Adapters(set), none);
    EXPECT_EQ(set.GetMainThreadSynch(), nullptr);

    Dispatcher dispatcher;
    set.SetMainThreadSynch(&dispatcher);
    set.Init();
    std::vector<const void*> created = Adapters(set);
    // Encoding-device, central-server, stream-media, storage, CVR, NVR,
    // event-server, park-event-server and user manager adapters.
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        EXPECT_NE(created[i], nullptr) << "adapter " << i;
        created[i] = nullptr;
    }
    EXPECT_EQ(created, none);
    const std::vector<const void*> lasting = {set.GetEventServerManager(), set.GetPESManager()};
    set.Uninit();
    std::vector<const void*> left = Adapters(set);
    EXPECT_EQ((std::vector<const void*>{left[6], left[7]}), lasting) << "never released";
    left[6] = left[7] = nullptr;
    EXPECT_EQ(left, none);
    EXPECT_EQ(set.GetMainThreadSynch(), &dispatcher);

    set.Init();
    EXPECT_EQ((std::vector<const void*>{set.GetEventServerManager(), set.GetPESManager()}), lasting)
        << "a new cycle keeps the adapters its users may still hold";
    set.Uninit();

    set.SetMainThreadSynch(nullptr);
}

} // namespace
