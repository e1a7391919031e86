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
    // event-server, park-event-server, system, user, event,
    // reference-counter and alarm-centre adapters.
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}) {
        EXPECT_NE(created[i], nullptr) << "adapter " << i;
        created[i] = nullptr;
    }
    EXPECT_EQ(created, none);
    const std::vector<const void*> lasting = {set.GetEventServerManager(), set.GetPESManager(),
                                              set.GetEventManager(), set.GetAlarmCenter()};
    set.Uninit();
    std::vector<const void*> left = Adapters(set);
    EXPECT_EQ((std::vector<const void*>{left[6], left[7], left[11], left[13]}), lasting) << "never released";
    left[6] = left[7] = left[11] = left[13] = nullptr;
    EXPECT_EQ(left, none);
    EXPECT_EQ(set.GetMainThreadSynch(), &dispatcher);

    set.Init();
    EXPECT_EQ((std::vector<const void*>{set.GetEventServerManager(), set.GetPESManager(), set.GetEventManager(),
                                        set.GetAlarmCenter()}),
              lasting)
        << "a new cycle keeps the adapters its users may still hold";
    set.Uninit();

    set.SetMainThreadSynch(nullptr);
}

std::vector<std::pair<const void*, bool>> g_trace;

// Init stores the adapters in its order (the park-event-server adapter
// fourth, though its field is the eighth); Uninit releases them in its own.
TEST(InterfaceSetTest, CreationAndReleaseOrder)
{
    CInterfaceSet& set = CInterfaceSet::Instance();
    g_trace.clear();
    // The lasting adapters are stored by the first Init of the process only.
    const bool first = set.GetPESManager() == nullptr;
    CInterfaceSet::SetAdapterTrace([](const void* adapter, bool created) { g_trace.emplace_back(adapter, created); });
    set.Init();
    const std::vector<const void*> adapters = Adapters(set);
    set.Uninit();
    CInterfaceSet::SetAdapterTrace(nullptr);

    // Field numbers (1-based, as Adapters lists them) in trace order.
    std::vector<int> created;
    std::vector<int> released;
    for (const auto& [adapter, isCreation] : g_trace) {
        int field = 0;
        for (std::size_t i = 0; i < adapters.size(); ++i) {
            if (adapters[i] == adapter)
                field = static_cast<int>(i) + 1;
        }
        (isCreation ? created : released).push_back(field);
    }
    // The adapters that exist so far: 1 encoding devices, 2 central servers,
    // 3 stream media, 8 park event servers, 4 storage, 5 CVRs, 6 NVRs,
    // 7 event servers, 9 system, 10 users, 12 events, 13 reference counter,
    // 14 alarm centre.
    EXPECT_EQ(created, (first ? std::vector<int>{1, 2, 3, 8, 4, 5, 6, 7, 9, 10, 12, 13, 14}
                              : std::vector<int>{1, 2, 3, 4, 5, 6, 9, 10, 13}));
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3, 4, 5, 6, 10, 13, 9}));
}

} // namespace
