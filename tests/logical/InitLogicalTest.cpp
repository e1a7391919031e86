#include "logical/InitLogical.h"

#include "logical/AlarmWorkThread.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/Common/ManagerInitList.h"
#include "logical/DeviceWorkThread.h"
#include "logical/LogWorkThread.h"
#include "logical/SPMWorkThread.h"

#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemManager.h"
#include "logical/User/UserManager.h"

#include <Plinth/FileUtil.h>
#include <StandinProbe/StandinProbe.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using Entries = std::vector<std::string>;

std::vector<bool> WorkerThreadsRunning()
{
    return {CSPMWorkThread::Instance().IsRunning(), CDeviceWorkThread::Instance().IsRunning(),
            CLogWorkThread::Instance().IsRunning(), CAlarmWorkThread::Instance().IsRunning()};
}

// What the live-view and playback libraries must receive: the interface
// set's adapters, in their parameter order.
Entries ExpectedStartUp()
{
    using StandinProbe::Ptr;
    const CInterfaceSet& set = CInterfaceSet::Instance();
    return {
        "VexaNetSDK::VNS_Init()",
        "Portwain::SERIAL_PORT_Init()",
        "Glowpanel::LED_Init()",
        "VexaNetSDK::VNS_SetSDKLocalConfig(check=1, reserved zero)",
        "Linkmoor::InitLinkmoorLogical(system=null, vag=null)",
        "Mediafen::InitMediafen()",
        "Livewell::InitLivewell(cms=" + Ptr(set.GetCmsManager()) + ", system=" + Ptr(set.GetSystemManager()) +
            ", localData=null, user=" + Ptr(set.GetUserManager()) + ", sms=" + Ptr(set.GetSMSManager()) +
            ", vag=null, referenceCounter=" + Ptr(set.GetReferenceCounterManager()) + ")",
        "Rewindle::InitRewindle(storage=" + Ptr(set.GetStorageServerManager()) +
            ", vrm=null, sms=" + Ptr(set.GetSMSManager()) + ", system=" + Ptr(set.GetSystemManager()) +
            ", user=" + Ptr(set.GetUserManager()) + ", cms=" + Ptr(set.GetCmsManager()) +
            ", cvr=" + Ptr(set.GetCVRServerManager()) + ", nvr=" + Ptr(set.GetNVRServerManager()) +
            ", referenceCounter=" + Ptr(set.GetReferenceCounterManager()) + ")",
    };
}

const Entries kShutDown = {
    "Rewindle::UninitRewindle()",   "Livewell::UninitLivewell()", "Mediafen::UninitMediafen()",
    "Linkmoor::UninitLinkmoorLogical()", "Portwain::SERIAL_PORT_Cleanup()", "Glowpanel::LED_Cleanup()",
    "VexaNetSDK::VNS_Cleanup()",
};

enum class Call { Init, Uninit };

struct Step {
    Call call;
    bool expected;
    std::function<Entries()> entries; // the stand-ins' calls, in order
    std::vector<bool> workersRunning; // afterwards
};

struct Scenario {
    const char* name;
    std::vector<std::string> failures; // injected into the stand-ins
    std::vector<Step> steps;
};

// The managers that exist so far, in their registration order; each
// successful start appends them once more (the list keeps its entries).
std::vector<CBaseManager*> ExpectedManagers()
{
    return {&CSystemManager::Instance(),        &CSPMManager::Instance(),       &CLoggedUserManager::Instance(),
            &CEncDeviceManager::Instance(),
            &CSMSManager::Instance(),           &CStorageServerManager::Instance(), &CCVRServerManager::Instance(),
            &CNVRServerManager::Instance(),     &CParkingMgr::Instance(),       &CPESServerManager::Instance(),
            &CAreaManager::Instance(),          &CEventManager::Instance(),     &CCameraManager::Instance(),
            &CEventServerManager::Instance(),   &CUserManager::Instance(),      &CAlarmInputManager::Instance()};
}

const std::vector<bool> kRunning(4, true);
const std::vector<bool> kStopped(4, false);
Entries Nothing() { return {}; }

TEST(InitLogicalTest, StartUpAndShutDownSequence)
{
    const std::vector<Scenario> scenarios = {
        {"shut-down without a start", {}, {{Call::Uninit, false, Nothing, kStopped}}},
        {"start and shut down",
         {},
         {{Call::Init, true, ExpectedStartUp, kRunning}, {Call::Uninit, true, [] { return kShutDown; }, kStopped}}},
        {"a second start while started does nothing",
         {},
         {{Call::Init, true, ExpectedStartUp, kRunning},
          {Call::Init, false, Nothing, kRunning},
          {Call::Uninit, true, [] { return kShutDown; }, kStopped},
          {Call::Uninit, false, Nothing, kStopped}}},
        {"the device SDK fails: nothing else starts",
         {"VexaNetSDK::VNS_Init"},
         {{Call::Init, false, [] { return Entries{"VexaNetSDK::VNS_Init()"}; }, kStopped},
          {Call::Uninit, false, Nothing, kStopped}}},
        {"serial-port and LED failures are only logged",
         {"Portwain::SERIAL_PORT_Init", "Glowpanel::LED_Init"},
         {{Call::Init, true, ExpectedStartUp, kRunning}, {Call::Uninit, true, [] { return kShutDown; }, kStopped}}},
        {"failing outside libraries do not stop the start-up",
         {"Linkmoor::InitLinkmoorLogical", "Mediafen::InitMediafen", "Livewell::InitLivewell",
          "Rewindle::InitRewindle"},
         {{Call::Init, true, ExpectedStartUp, kRunning}, {Call::Uninit, true, [] { return kShutDown; }, kStopped}}},
    };

    // The managers exist before the stand-ins record: the NVR and storage
    // managers set up their libraries when they are created.
    ExpectedManagers();

    lwtest::TempProgramFolder folder;
    ASSERT_TRUE(Plinth::FileUtil::CopyFileOverwrite(LW_TEST_BENCHMARK_DB, folder.path() + "ParkingLotClient"));

    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        StandinProbe::ScopedProbe probe;
        for (const std::string& failure : scenario.failures)
            StandinProbe::InjectFailure(failure);
        for (const Step& step : scenario.steps) {
            StandinProbe::ClearEntries();
            const std::size_t managersBefore = CManagerInitList::Instance().Entries().size();
            const bool result = step.call == Call::Init ? InitGlobalLogical() : UninitGlobalLogical();
            EXPECT_EQ(result, step.expected);
            EXPECT_EQ(StandinProbe::Entries(), step.entries());
            EXPECT_EQ(WorkerThreadsRunning(), step.workersRunning);

            std::vector<CBaseManager*> added;
            const auto& entries = CManagerInitList::Instance().Entries();
            for (std::size_t i = managersBefore; i < entries.size(); ++i)
                added.push_back(entries[i].pManager);
            const bool registers = step.call == Call::Init && step.expected;
            EXPECT_EQ(added, registers ? ExpectedManagers() : std::vector<CBaseManager*>{});
        }
        ASSERT_FALSE(UninitGlobalLogical()) << "scenario left the layer started";
    }
}

} // namespace
