/*
 * Checks site descriptions end to end: GenerateSite builds a site of a given SiteSize,
 * ValidateSite reports the first mismatch as text, and SiteToJson/SiteFromJson must round-trip it
 * to identical text. MoveRecordsTo, FitPassagesToToday and MarkDemoFaults are run on generated
 * sites and their results are checked against the records' times and devices. Reading JSON also
 * validates, so a spoiled site fails to load with the same message ValidateSite gives. The last
 * test runs the sitesim program itself: it generates a file, serves it on a port, and refuses a
 * broken file.
 */
#include "sitesim/SiteDescription.h"

#include <gtest/gtest.h>

#include <ctime>

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

using namespace sitesim;

// Counts lanes as the passages of every gateway in every car park, the way SiteSize.lanes is meant
// to be matched.
std::size_t Lanes(const SiteDescription& site)
{
    std::size_t lanes = 0;
    for (const SiteParkingLot& lot : site.parkingLots)
        for (const SiteGateway& gateway : lot.gateways)
            lanes += gateway.passages.size();
    return lanes;
}

TEST(SiteDescription, GeneratedSitesHaveTheirSizeAndSurviveJson)
{
    SiteSize odd;
    odd.parkingLots = 3;
    odd.lanes = 7;
    odd.encodeDevices = 5;
    odd.cameras = 33;
    odd.servers = 2;
    odd.users = 4;
    odd.vehicleLists = 5;
    odd.records = 9;
    // Every count zero, so the generator and the JSON code must handle a site with empty lists.
    SiteSize empty;
    empty.parkingLots = empty.lanes = empty.encodeDevices = empty.cameras = empty.servers = empty.users =
        empty.vehicleLists = empty.records = 0;
    // The default size, an uneven one and an empty one, each checked the same way.
    for (const SiteSize& size : {SiteSize(), odd, empty}) {
        SCOPED_TRACE(testing::Message() << size.cameras << " cameras, " << size.lanes << " lanes");
        const SiteDescription site = GenerateSite(size);
        EXPECT_EQ("", ValidateSite(site));
        EXPECT_EQ(static_cast<std::size_t>(size.cameras), site.cameras.size());
        EXPECT_EQ(static_cast<std::size_t>(size.encodeDevices), site.encodeDevices.size());
        EXPECT_EQ(static_cast<std::size_t>(size.parkingLots), site.parkingLots.size());
        EXPECT_EQ(static_cast<std::size_t>(size.lanes), Lanes(site));
        EXPECT_EQ(static_cast<std::size_t>(size.users), site.users.size());
        EXPECT_EQ(static_cast<std::size_t>(size.vehicleLists), site.vehicleLists.size());
        // One servers count gives both the NVRs and the park event servers.
        EXPECT_EQ(static_cast<std::size_t>(size.servers), site.nvrs.size());
        EXPECT_EQ(static_cast<std::size_t>(size.servers), site.parkEventServers.size());
        // Three charging rules per car park: the odd size's 3 car parks give 9 rules, the empty
        // size none.
        EXPECT_EQ(3 * site.parkingLots.size(), site.chargingRules.size());

        const std::string json = SiteToJson(site);
        SiteDescription read;
        std::string error;
        ASSERT_TRUE(SiteFromJson(json, read, error)) << error;
        // Comparing the written text, not the fields, catches any field the reader drops or
        // changes.
        EXPECT_EQ(json, SiteToJson(read));
    }
}

TEST(SiteDescription, MovedRecordsKeepTheirSpacingAndEndAtTheGivenTime)
{
    SiteDescription site = GenerateSite();
    ASSERT_GE(site.passageRecords.size(), 2u);
    // Taken before the move so the check below shows the records are shifted as a block, not
    // spread out.
    const std::int64_t gap = site.passageRecords[1].passTime - site.passageRecords[0].passTime;
    const std::int64_t now = 1900000000;
    MoveRecordsTo(site, now);
    EXPECT_EQ(now, site.passageRecords.back().passTime);
    EXPECT_EQ(now, site.recognitions.back().triggerTime);
    EXPECT_EQ(gap, site.passageRecords[1].passTime - site.passageRecords[0].passTime);
    // The alarm logs made with the last record move to its time.
    EXPECT_EQ(now, site.alarmLogs.back().triggerTime);
    EXPECT_EQ(now, site.parkingAlarmLogs.back().triggerTime);
    // An empty site must be left empty, with no record to anchor the move on.
    SiteDescription none;
    MoveRecordsTo(none, now); // nothing to move
    EXPECT_TRUE(none.passageRecords.empty());
}

TEST(SiteDescription, PassagesFitIntoTheDayNewestFirst)
{
    // Local midnight plus two hours: twenty records ten minutes apart reach back before it.
    std::tm day{};
    // 4 March 2030 at 02:00 local (tm_mon counts from 0); tm_isdst -1 lets mktime decide on
    // daylight saving.
    day.tm_year = 2030 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 4;
    day.tm_hour = 2;
    day.tm_isdst = -1;
    const std::int64_t now = static_cast<std::int64_t>(std::mktime(&day));
    // Two hours before 02:00 local, the start of that day.
    const std::int64_t midnight = now - 2 * 3600;
    // Once with the newest record at 02:00, where the records would cross midnight, and once at
    // 22:00 the same day.
    for (const std::int64_t newest : {now, now + 20 * 3600}) {
        SCOPED_TRACE(newest - now);
        SiteDescription site = GenerateSite();
        ASSERT_GE(site.passageRecords.size(), 20u);
        MoveRecordsTo(site, newest);
        // Kept before fitting, since fitting reorders the records newest first.
        const std::string newestId = site.passageRecords.back().id;
        FitPassagesToToday(site, newest);
        EXPECT_EQ(site.passageRecords.front().id, newestId);
        EXPECT_EQ(site.passageRecords.front().passTime, newest);
        for (std::size_t i = 1; i < site.passageRecords.size(); ++i) {
            EXPECT_LE(site.passageRecords[i].passTime, site.passageRecords[i - 1].passTime);
            // No record may fall before the day's midnight.
            EXPECT_GE(site.passageRecords[i].passTime, midnight) << site.passageRecords[i].id;
        }
    }
}

TEST(SiteDescription, HealthFieldsSurviveJson)
{
    SiteDescription site = GenerateSite();
    // From the reads below, a disk's second field is totalMb and its fourth is status.
    site.encodeDevices.at(0).diskList = {{1, 300, 100, 0}, {2, 600, 200, 1}};
    site.cvrs.at(0).recordStatus = 2;
    site.cvrs[0].recordStates = {{1, 0}, {987654, 1}};
    // A negative CPU value must be kept as it is.
    site.cvrs[0].cpu = -5;
    site.cvrs[0].memoryUse = 8500;
    const std::string json = SiteToJson(site);
    SiteDescription read;
    std::string error;
    ASSERT_TRUE(SiteFromJson(json, read, error)) << error;
    ASSERT_EQ(2u, read.encodeDevices[0].diskList.size());
    EXPECT_EQ(600, read.encodeDevices[0].diskList[1].totalMb);
    EXPECT_EQ(1, read.encodeDevices[0].diskList[1].status);
    EXPECT_EQ(2, read.cvrs[0].recordStatus);
    ASSERT_EQ(2u, read.cvrs[0].recordStates.size());
    EXPECT_EQ(987654, read.cvrs[0].recordStates[1].cameraId);
    EXPECT_EQ(-5, read.cvrs[0].cpu);
    EXPECT_EQ(json, SiteToJson(read));
}

// The demo's Health page has something to show in red, and its lanes keep working.
TEST(SiteDescription, TheDemoHasAnOfflineDeviceWithItsCamerasAndAStorageServerInException)
{
    SiteDescription site = GenerateSite();
    // MarkDemoFaults needs a second device to take offline and a storage server to put in
    // exception.
    ASSERT_TRUE(site.encodeDevices.size() >= 2 && !site.storageServers.empty());
    MarkDemoFaults(site);
    const SiteEncodeDevice& last = site.encodeDevices.back();
    EXPECT_FALSE(last.online);
    EXPECT_TRUE(site.encodeDevices.front().online);
    for (const SiteCamera& camera : site.cameras)
        if (camera.deviceId == last.id)
            EXPECT_FALSE(camera.online) << camera.id;
    // The last storage server, and only that one is checked, gets status 1.
    EXPECT_EQ(1, site.storageServers.back().status);
    // Every lane's camera must sit on a device that stays online, so the lanes keep producing
    // records.
    for (const SiteParkingLot& lot : site.parkingLots)
        for (const SiteGateway& gateway : lot.gateways)
            for (const SitePassage& passage : gateway.passages)
                for (const SiteCamera& camera : site.cameras)
                    if (camera.id == passage.cameraId)
                        EXPECT_NE(last.id, camera.deviceId) << "a lane camera on the offline device";
    // The faults must still leave a valid site.
    EXPECT_EQ("", ValidateSite(site));
}

TEST(SiteDescription, RejectsSitesWhoseKindsDoNotMatch)
{
    const struct {
        const char* name;
        std::function<void(SiteDescription&)> spoil;
        const char* error;
    } cases[] = {
        {"camera on a missing device", [](SiteDescription& s) { s.cameras[3].deviceId = 99; },
         "cameras[3] is on no known encoding device"},
        {"camera recording on a missing NVR", [](SiteDescription& s) { s.cameras[0].storage.back().id = 42; },
         "cameras[0] records on no known store"},
        {"two cameras of one id", [](SiteDescription& s) { s.cameras[1].id = s.cameras[0].id; },
         "cameras[1] repeats an id"},
        {"rule of a missing car park", [](SiteDescription& s) { s.chargingRules[0].parkingLot = "PL9999"; },
         "chargingRules[0] belongs to no known car park"},
        {"parking event of a missing car park", [](SiteDescription& s) { s.parkingEvents[1].parkingLot = "x"; },
         "parkingEvents[1] names no known car park"},
        {"car park of a missing park event server", [](SiteDescription& s) { s.parkingLots[0].pesIndexCode = "x"; },
         "parkingLots[0] names no known park event server"},
        {"lane camera missing", [](SiteDescription& s) { s.parkingLots[1].gateways[0].passages[1].cameraId = 999; },
         "parkingLots[1] has a lane camera that is not known"},
        {"passage record on a missing lane", [](SiteDescription& s) { s.passageRecords[2].passageId = "nowhere"; },
         "passageRecords[2] names no known lane"},
        {"operation log of a missing user", [](SiteDescription& s) { s.operationLogs[0].userId = 77; },
         "operationLogs[0] names no known user"},
    };
    // Each case spoils a freshly generated site. The same message must come from ValidateSite and
    // from reading the site's JSON back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SiteDescription site = GenerateSite();
        c.spoil(site);
        EXPECT_EQ(c.error, ValidateSite(site));
        SiteDescription read;
        std::string error;
        EXPECT_FALSE(SiteFromJson(SiteToJson(site), read, error));
        EXPECT_EQ(c.error, error);
    }

    // Badly shaped JSON is reported by path: the field's place in the text and what it should have
    // been.
    const struct {
        const char* json;
        const char* error;
    } texts[] = {
        {"[1, 2]", "the site: expected an object"},
        {"{\"cameras\": 3}", "cameras: expected a list"},
        {"{\"cameras\": [{\"id\": \"one\"}]}", "cameras[0].id: expected an integer"},
        {"{\"showCountry\": 1}", "showCountry: expected true or false"},
        {"{\"users\": [{\"id\": 1.5}]}", "users[0].id: expected an integer"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.json);
        SiteDescription read;
        std::string error;
        EXPECT_FALSE(SiteFromJson(t.json, read, error));
        EXPECT_EQ(t.error, error);
    }
    SiteDescription read;
    std::string error;
    // Truncated JSON fails before any field is read. rfind with position 0 checks that the message
    // starts with "not JSON".
    EXPECT_FALSE(SiteFromJson("{\"cameras\": [", read, error));
    EXPECT_EQ(0u, error.rfind("not JSON", 0)) << error;
}

TEST(SitesimProgram, GeneratesASiteFileAndServesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("site.json");

    QProcess generate;
    // SITESIM_EXE is the program's path as the build defines it.
    generate.start(SITESIM_EXE, {"--generate-site", path, "--cameras", "10", "--encode-devices", "2"});
    ASSERT_TRUE(generate.waitForFinished(20000));
    ASSERT_EQ(0, generate.exitCode()) << generate.readAllStandardError().toStdString();
    SiteDescription site;
    std::string error;
    ASSERT_TRUE(LoadSite(path.toStdString(), site, error)) << error;
    EXPECT_EQ(10u, site.cameras.size());
    EXPECT_EQ(2u, site.encodeDevices.size());

    QProcess serve;
    // Port 0 lets the program choose, and it prints the port it chose as a "port N" line.
    serve.start(SITESIM_EXE, {"--site", path, "--port", "0"});
    ASSERT_TRUE(serve.waitForStarted(10000));
    int port = 0;
    // Stops once a port line is read, or when no output arrives for 10 s.
    while (port == 0 && serve.waitForReadyRead(10000)) {
        while (serve.canReadLine()) {
            const QByteArray line = serve.readLine().trimmed();
            if (line.startsWith("port "))
                port = line.mid(5).toInt();
        }
    }
    EXPECT_GT(port, 0);
    // A terminated server must still exit with code 0.
    serve.terminate();
    ASSERT_TRUE(serve.waitForFinished(10000));
    EXPECT_EQ(0, serve.exitCode());

    // A broken site is refused with its reason.
    site.cameras[0].deviceId = 99;
    // Saving succeeds for a broken site; the check happens only when the program loads it.
    ASSERT_TRUE(SaveSite(path.toStdString(), site, error)) << error;
    QProcess refuse;
    refuse.start(SITESIM_EXE, {"--site", path});
    ASSERT_TRUE(refuse.waitForFinished(20000));
    // Exit code 1, with ValidateSite's message on standard error.
    EXPECT_EQ(1, refuse.exitCode());
    EXPECT_TRUE(refuse.readAllStandardError().contains("cameras[0] is on no known encoding device"));
}

} // namespace
