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

// Only the adapters that exist are created, and Uninit releases them, while
// the dispatcher pointer is kept across Uninit.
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
    EXPECT_NE(created[0], nullptr) << "encoding-device manager adapter";
    created[0] = nullptr;
    EXPECT_EQ(created, none);
    set.Uninit();
    EXPECT_EQ(Adapters(set), none);
    EXPECT_EQ(set.GetMainThreadSynch(), &dispatcher);

    set.SetMainThreadSynch(nullptr);
}

} // namespace
