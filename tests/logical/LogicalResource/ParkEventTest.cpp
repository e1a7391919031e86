// Parking events: the kind of source each event type names, and the display
// name looked up in the managers of that kind.

#include "DeviceTestSite.h"
#include "LogCapture.h"

#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/LogicalResource/ParkEvent.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lwtest;
using namespace ParkingLot;

// Fills in only the server id and name, which is all the display-name lookup reads in these cases.
ServerConfigStruct Config(int id, const std::string& name)
{
    ServerConfigStruct config;
    config.base.serverId = id;
    config.base.name = name;
    return config;
}

// Matched exactly, including the event key E-2 and source id LOT-X that the LOT-X case supplies.
const char kMissingParkingLog[] = "find the parklot by event source id faid. may be the user hasnot the authority. "
                                  "the event id is E-2. the event source id is LOT-X.";

TEST(ParkEventTest, SourceKindAndNameByEventType)
{
    CDeviceTestSite site;
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kEncoder); // "Gate encoder"
    auto channel = std::make_shared<CChannel>(12, "Gate cam", 0, 1, 0, 0, std::vector<tessel::StorageMediumStruct>{},
                                              "IDX-12", -1, device);
    auto input = std::make_shared<CPhysiAlarmInput>(20, 1, "Loop detector", 1, true, 1, -1, device);
    CCameraManager::Instance().Add(12, std::make_shared<CCamera>(channel, nullptr));
    CAlarmInputManager::Instance().Add(20, std::make_shared<CAlarmInput>(input, nullptr));

    // Id 4 is a storage server, a CVR and an NVR; 5 a CVR and an NVR; 6 only
    // an NVR; 8 only a stream media server; 9 a CVR entry without a server.
    CStorageServerManager::Instance().Add(
        4, std::make_shared<CStorageServer>(Config(4, "Storage 4"), std::vector<CStorageServer::NetInfo>{}, 0, 0));
    for (int id : {4, 5})
        CCVRServerManager::Instance().Add(id, std::make_shared<CCVRServer>(Config(id, "CVR " + std::to_string(id)),
                                                                           std::vector<CCVRServer::NetInfo>{}));
    // The id stays present in the CVR manager with no server behind it, which the case for source
    // 9 relies on.
    CCVRServerManager::Instance().Add(9, nullptr);
    for (int id : {4, 5, 6, 9})
        CNVRServerManager::Instance().Add(id, std::make_shared<CNVRServer>(Config(id, "NVR " + std::to_string(id)),
                                                                           std::vector<CNVRServer::NetInfo>{}));
    CSMSManager::Instance().Add(8, std::make_shared<CStreamMediaServer>(
                                       Config(8, "Media 8"), std::vector<CStreamMediaServer::NetInfo>{}, 0, 0, ""));

    ParkingLotData lot;
    lot.strId = "LOT-1";
    lot.strName = "North car park";
    CParkingMgr::Instance().Add("LOT-1", std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{},
                                                                    std::vector<std::shared_ptr<CPairEntrace>>{}));

    struct Case {
        int eventType;
        std::string sourceId;
        std::string nameIn; // what the record carries in
        int kind;
        std::string name;
        bool asserts;
    };
    // Event types pick the source kind: 10xxx is camera 1, 20000 alarm input 2, 50101 device 7,
    // 50001 server 8, 60xxx parking 6, and 9100 kind 10 with the carried name cleared. For servers
    // the managers are asked in the order storage, CVR, NVR, stream media, and the first holder
    // wins. Types 70000 and 99999 keep the preset kind 6 and record one assert, and 99999 also
    // keeps the carried name.
    const Case cases[] = {
        {10110, "12", "", 1, "Gate cam", false},
        {10000, "abc", "", 1, "", false}, // camera 0: none
        {20000, "20", "", 2, "Loop detector", false},
        {50101, std::to_string(site::kEncoder), "", 7, "Gate encoder", false},
        {50001, "4", "", 8, "Storage 4", false}, // storage server before CVR and NVR
        {50001, "5", "", 8, "CVR 5", false},     // CVR before NVR
        {50001, "6", "", 8, "NVR 6", false},
        {50001, "8", "", 8, "Media 8", false},
        {50001, "9", "kept", 8, "kept", false},  // a CVR entry without server ends the look-up
        {50001, "99", "kept", 8, "kept", false}, // nobody holds it
        {60105, "LOT-1", "", 6, "North car park", false},
        {60100, "LOT-X", "", 6, "", false},
        {9100, "12", "carried", 10, "", false},
        {70000, "LOT-1", "", 6, "North car park", true}, // the download's kind 6 stays
        {99999, "2147483648999", "kept", 6, "kept", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.eventType) + " " + c.sourceId);
        ParkEventStruct record;
        record.eventKey = "E-2";
        record.eventType = c.eventType;
        // Kind 6 is preset so that the cases which set no kind show it left unchanged.
        record.sourceKind = 6;
        record.sourceId = c.sourceId;
        record.sourceName = c.nameIn;
        // Both are created per case, so each case's asserts and log lines are checked on their
        // own.
        AssertRecorder asserts;
        CRootLogCapture log;
        // A temporary event is built from the record, and its struct comes back with kind and name
        // resolved.
        const ParkEventStruct built = CParkEvent(record).GetParkEventStruct();
        EXPECT_EQ(built.sourceKind, c.kind);
        EXPECT_EQ(built.sourceName, c.name);
        EXPECT_EQ(asserts.Texts(), c.asserts ? std::vector<std::string>{"0"} : std::vector<std::string>{});
        // Only the parking lot nobody holds logs the missing-parking text; the other parking cases
        // look up LOT-1, which is present.
        EXPECT_EQ(log.Contains(kMissingParkingLog), c.sourceId == "LOT-X");
    }

    ParkEventStruct record;
    record.eventKey = "E-1";
    record.eventType = 60105;
    record.sourceId = "LOT-1";
    // The same 60105 lookup also works when the event is stored in the event manager and found
    // again by its key.
    auto event = std::make_shared<CParkEvent>(record);
    EXPECT_TRUE(CEventManager::Instance().Add(event->GetEventKey(), event));
    std::shared_ptr<CParkEvent> found;
    EXPECT_TRUE(CEventManager::Instance().Find(found, "E-1"));
    EXPECT_EQ(found->GetParkEventStruct().sourceName, "North car park");

    CEventManager::Instance().Clear();
    CParkingMgr::Instance().Clear();
    CSMSManager::Instance().Clear();
    CNVRServerManager::Instance().Clear();
    // The qualified call uses the template's Remove rather than any version in the CVR manager,
    // taking the entry without a server out before Clear.
    CCVRServerManager::Instance().CManagerTemplate::Remove(9); // its Clear logs out every entry
    CCVRServerManager::Instance().Clear();
    CStorageServerManager::Instance().Clear();
    CAlarmInputManager::Instance().Clear();
    CCameraManager::Instance().Clear();
}

} // namespace
