// The server adapters: the address picked by network zone, and the answers
// each kind gives from its server's value record.

#include "logical/Delegate/Server/CVRServerDelegate.h"
#include "logical/Delegate/Server/EventServerDelegate.h"
#include "logical/Delegate/Server/NVRServerDelegate.h"
#include "logical/Delegate/Server/ParkEventServerDelegate.h"
#include "logical/Delegate/Server/StorageServerDelegate.h"
#include "logical/Delegate/Server/StreamMediaServerDelegate.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/EventServer.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ParkingLot;

ServerConfigStruct Config(int serverId, int type)
{
    ServerConfigStruct config;
    config.base.cmsId = 7;
    config.base.serverId = serverId;
    config.base.serverType = type;
    config.base.name = "Server " + std::to_string(serverId);
    config.base.address = "10.1.0." + std::to_string(serverId);
    config.port = 8000;
    config.secondPort = 80;
    config.userName = "viewer";
    config.password = "Recorder-Pass";
    config.indexCode = "idx-" + std::to_string(serverId);
    config.spareText = config.indexCode;
    return config;
}

using NVRNetInfo = tessel::INVRServerObserver::NetInfo;

// The new server is held by the returned adapter alone, since the test keeps no pointer to it.
std::unique_ptr<CNVRServerDelegate> NVRAdapter(std::vector<NVRNetInfo> entries)
{
    return std::make_unique<CNVRServerDelegate>(
        std::make_shared<CNVRServer>(Config(4, tessel::Device::NVRServer), std::move(entries)));
}

TEST(ServerDelegateTest, PicksTheAddressOfTheZone)
{
    // In each entry, the first field marks an install site, the second is the address and the
    // third is the network zone.
    const std::vector<NVRNetInfo> threeAndSeven = {{true, "10.0.3.1", 3, 1, 0}, {false, "10.0.7.1", 7, 2, 0}};
    const std::vector<NVRNetInfo> twiceFour = {{false, "10.0.4.1", 4, 1, 0}, {false, "10.0.4.2", 4, 2, 0}};
    const std::vector<NVRNetInfo> singleNine = {{false, "10.0.9.1", 9, 3, 0}};
    struct Case {
        const char* what;
        std::vector<NVRNetInfo> entries;
        // Current zone, then further zones tried after it.
        tessel::ServerNetZoneIds ids;
        bool found;
        std::string address; // "untouched" when nothing is picked
    };
    // The current zone is tried before the further zones, a lone entry is taken whatever the zone,
    // and of two entries in one zone the earlier wins.
    const std::vector<Case> cases = {
        {"the current zone", threeAndSeven, {7, {}}, true, "10.0.7.1"},
        {"a further zone", threeAndSeven, {5, {3}}, true, "10.0.3.1"},
        {"no zone fits", threeAndSeven, {5, {}}, false, "untouched"},
        {"a single entry in another zone", singleNine, {5, {}}, true, "10.0.9.1"},
        {"a single entry, zone unset", singleNine, {-1, {}}, true, "10.0.9.1"},
        {"the earlier of one zone", twiceFour, {4, {}}, true, "10.0.4.1"},
        {"no entries", {}, {-1, {}}, false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CNVRServerDelegate> adapter = NVRAdapter(c.entries);
        NVRNetInfo out;
        // A sentinel is set before each call, so a call that writes nothing is caught.
        out.address = "untouched";
        EXPECT_EQ(adapter->MatchNetInfo(out, c.ids), c.found);
        EXPECT_EQ(out.address, c.address);
        out.address = "untouched";
        EXPECT_EQ(adapter->GetNetInfo(out, c.ids), c.found) << "numeric addresses resolve to themselves";
        EXPECT_EQ(out.address, c.address);
    }

    const std::unique_ptr<CNVRServerDelegate> none = NVRAdapter({});
    // With no entries, the install-site record has zone -1.
    EXPECT_EQ(none->GetInstallSiteNetInfo().netZoneId, -1);
    std::vector<NVRNetInfo> list(2);
    // The list is replaced, not appended to, so the two placeholders disappear.
    none->GetNetInfoList(list);
    EXPECT_TRUE(list.empty());
    tessel::ServerNetZoneIds ids{11, {12}};
    // With no entries, the caller's zone ids stay as they were.
    none->GetNetZoneIds(ids);
    EXPECT_EQ(ids.curNetZoneId, 11);
    EXPECT_EQ(ids.otherNetZoneIds, std::vector<int>{12});

    const std::unique_ptr<CNVRServerDelegate> adapter =
        NVRAdapter({{true, "10.0.3.1", 3, 1, 0}, {false, "10.0.7.1", 7, 2, 0}, {true, "10.0.8.1", 8, 3, 0}});
    // The current zone becomes that of the last install site (8), and the zone of the entry that
    // is not an install site (7) is appended after the caller's 12.
    adapter->GetNetZoneIds(ids);
    EXPECT_EQ(ids.curNetZoneId, 8) << "the later install site wins";
    EXPECT_EQ(ids.otherNetZoneIds, (std::vector<int>{12, 7})) << "appended";
    // The install-site record, unlike the current zone, comes from the first install site (zone
    // 3).
    EXPECT_EQ(adapter->GetInstallSiteNetInfo().address, "10.0.3.1");
    adapter->GetNetInfoList(list);
    EXPECT_EQ(list.size(), 3u);

    // The CVR's install-site flag is an integer.
    CCVRServerDelegate cvr(std::make_shared<CCVRServer>(
        Config(5, tessel::Device::CVRServer),
        std::vector<tessel::ICVRServerObserver::NetInfo>{{0, "10.0.1.1", 1, 1}, {1, "10.0.2.1", 2, 2}}));
    // The entry whose flag is 1 is taken as the install site.
    EXPECT_EQ(cvr.GetInstallSiteNetInfo().address, "10.0.2.1");
}

TEST(ServerDelegateTest, AnswersFromTheServersValueRecord)
{
    auto nvr = std::make_shared<CNVRServer>(Config(4, tessel::Device::NVRServer), std::vector<NVRNetInfo>{});
    CNVRServerDelegate nvrAdapter(nvr);
    // Marks the server offline and sets status value 12, which the adapter then reports.
    nvr->UpdateOnlineStatus(false, 12);
    EXPECT_EQ(nvrAdapter.GetID(), 4);
    EXPECT_EQ(nvrAdapter.BaseServerReserved2(), 0);
    EXPECT_EQ(nvrAdapter.GetName(), "Server 4");
    EXPECT_EQ(nvrAdapter.GetServerType(), tessel::Device::NVRServer);
    EXPECT_EQ(nvrAdapter.GetAddress(), "10.1.0.4");
    EXPECT_FALSE(nvrAdapter.IsOnline());
    EXPECT_EQ(nvrAdapter.GetStatusValue(), 12);
    EXPECT_FALSE(nvrAdapter.IsLogin());
    EXPECT_EQ(nvrAdapter.GetLoginHandle(), -1);
    tessel::NVRServerStruct record = nvrAdapter.GetNVRServerStruct();
    EXPECT_EQ(record.port, 8000);
    EXPECT_EQ(record.controlPort, 80);
    EXPECT_EQ(record.userName, "viewer") << "the interface hands the credentials on";
    EXPECT_EQ(record.password, "Recorder-Pass");
    record.name = "changed by the caller";
    EXPECT_EQ(nvrAdapter.GetName(), "Server 4") << "a copy";
    // The count of two is this test's pointer plus the one the adapter keeps.
    EXPECT_EQ(nvr.use_count(), 2) << "the adapter holds the server";

    auto cvrServer = std::make_shared<CCVRServer>(Config(5, tessel::Device::CVRServer),
                                                  std::vector<tessel::ICVRServerObserver::NetInfo>{});
    CCVRServerDelegate cvr(cvrServer);
    tessel::CVRServerWorkState stored;
    stored.cameraRecordStatus = 1;
    stored.cpuUsage = 42;
    stored.recordStates.resize(2);
    // GetWorkStatus below overwrites the caller's cpuUsage of 77 with the stored 42 and copies
    // both record states.
    cvrServer->SetWorkStatus(stored);
    tessel::CVRServerWorkState work;
    work.cpuUsage = 77;
    EXPECT_TRUE(cvr.GetWorkStatus(work));
    EXPECT_EQ(work.cpuUsage, 42) << "the CVR's work status copied";
    EXPECT_EQ(work.cameraRecordStatus, 1);
    EXPECT_EQ(work.recordStates.size(), 2u);
    // Unlike the encoding device, the CVR reports a log-in straight away.
    EXPECT_TRUE(cvr.Login());
    EXPECT_TRUE(cvr.IsLogin());
    EXPECT_EQ(cvr.GetCVRServerStruct().port, 8000);

    ServerConfigStruct pesConfig = Config(6, tessel::Device::ParkEventServer);
    CParkEventServerDelegate pes(std::make_shared<CPESServer>(
        pesConfig, std::vector<tessel::IParkEventServerObserver::NetInfo>{}, 7100, 7200));
    EXPECT_EQ(pes.GetID(), 6);
    EXPECT_EQ(pes.GetCtrlPort(), 7100);
    EXPECT_EQ(pes.GetCmdPort(), 7200);
    EXPECT_EQ(pes.GetPESServerStruct().name, "Server 6");

    CStorageServerDelegate storage(std::make_shared<CStorageServer>(
        Config(8, tessel::Device::StorageServer), std::vector<tessel::IStorageServerObserver::NetInfo>{}, 554, 81));
    EXPECT_EQ(storage.GetPort(), 554);
    EXPECT_EQ(storage.GetStorageServerStruct().port, 554);

    CEventServerDelegate event(std::make_shared<CEventServer>(
        Config(9, tessel::Device::EventServer), std::vector<tessel::IEventServerObserver::NetInfo>{}, 7302));
    // The record below has second port 0 and empty spare text, although Config set 80 and the
    // index code.
    CStreamMediaServerDelegate sms(std::make_shared<CStreamMediaServer>(
        Config(10, tessel::Device::StreamMediaServer), std::vector<tessel::IStreamMediaServerObserver::NetInfo>{},
        554, 161, "ignored"));
    EXPECT_EQ(event.GetPort(), 7302);
    EXPECT_EQ(event.GetEventServerStruct().port, 7302);
    EXPECT_EQ(sms.GetPort(), 554);
    const tessel::StreamMediaServerStruct smsRecord = sms.GetStreamMediaServerStruct();
    EXPECT_EQ(smsRecord.secondPort, 0);
    EXPECT_TRUE(smsRecord.spareText.empty());

    AssertRecorder asserts;
    // Each of the four calls here raises one report while still answering true, 0 or an empty
    // string.
    EXPECT_TRUE(event.IsOnline());
    EXPECT_TRUE(event.GetWorkStatus(nullptr));
    EXPECT_EQ(sms.StreamMediaServerReserved9(), 0);
    EXPECT_EQ(sms.StreamMediaServerReserved10(), "");
    EXPECT_EQ(asserts.Texts().size(), 4u) << "unsupported operations assert";
    // A null server raises a report whose text names the member it checks.
    CParkEventServerDelegate empty(nullptr);
    EXPECT_EQ(asserts.Texts().back(), "m_srParkEventServer");
}

} // namespace
