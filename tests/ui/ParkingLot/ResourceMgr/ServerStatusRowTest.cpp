// The health rows of servers and encoding devices over servers and devices
// whose state the test sets, their factories and the recording summary.
#include "FakeServers.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/DeviceStateDetectPhysicalModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncDeviceModelStatusFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncDeviceStatusNickNameItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerStatusItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectCVRNickNameItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectNVRNickNameItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectPhysicalModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectStorageServerNickNameItem.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerStatusItem.h"

#include <Datawick/ItemDataRoles.h>
#include <TestSupport/EventLoops.h>

#include <QColor>
#include <QPixmap>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace Datawick;
using namespace ParkingLot;
using lwtest::FakeEncDevice;

// Checks the status rows built over servers and encoding devices whose online flag, error number,
// loads, disks, login and recording entries each test sets, by reading the rows' data roles back.
// IconOf turns a pixmap role into the name of the skin icon it matches, and Abnormal reads the
// exception flag while also checking that the text colour agrees with it. A global environment
// loads the skin plugin before any test runs, so the named icons can be found. Rows fill
// themselves when built, again on an explicit UpdateStatusInfo call, or after a notice once Qt
// events are processed, and each test reads them only after one of these.
const QColor kFaultRed(192, 57, 43, 255);
// The foreground colour Abnormal requires of every row whose exception flag is not "true";
// kFaultRed is required otherwise.
const QColor kNormalBlack(0, 0, 0, 255);

// The skin registers the icons the rows load.
class Skin : public ::testing::Environment {
public:
    // gtest calls SetUp of every registered global environment once, before the first test of the
    // binary runs.
    void SetUp() override
    {
        // LW_BIN_DIR is joined to the rest of the path by string literal concatenation, so the
        // build fixes where the plugin is looked for.
        m_loader.setFileName(QStringLiteral(LW_BIN_DIR "/plugins/skins/libFlatveneer.so"));
        // On failure the loader's own reason is printed, so a missing or broken plugin is reported
        // as the cause rather than surfacing later as icon mismatches.
        ASSERT_TRUE(m_loader.load()) << m_loader.errorString().toStdString();
    }

private:
    // Held for the environment's lifetime; gtest takes ownership of environments passed to
    // AddGlobalTestEnvironment.
    QPluginLoader m_loader;
};
// The comma expression gives a namespace-scope bool something to initialise, so the registration
// runs during static initialisation, before main starts the tests.
const bool g_serverRowSkin = (::testing::AddGlobalTestEnvironment(new Skin), true);

// The icon's name, or "" for a null pixmap, "?" for one that is none of them.
std::string IconOf(const QStandardItem& row, int role)
{
    // QPixmap has no equality operator, so both sides are turned into QImage, whose == compares
    // size, format and pixels; a role with no pixmap gives a null image.
    const QImage shown = row.data(role).value<QPixmap>().toImage();
    // An unset role maps to the empty name; tests expect "" where no icon may show, such as a load
    // of 101 or a failed read.
    if (shown.isNull())
        return "";
    // If two names ever loaded identical images, the first in this list would win.
    for (const char* name : {"NetworkNormal", "NetworkOffline", "RecordInformation", "RecordInformationRed", "CPUGreen",
                             "CPUYellow", "CPURed", "RAMGreen", "RAMYellow", "RAMRed", "Refresh",
                             "HardDiskInformation", "HardDiskInformationRed"}) {
        // Each candidate comes from the resource path the skin registers; a name the skin lacks
        // gives a null pixmap, which the check below skips.
        const QPixmap icon(QStringLiteral(":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/%1.png").arg(name));
        if (!icon.isNull() && icon.toImage() == shown)
            return name;
    }
    // An image that matches none of the names gives "?", so a wrong icon fails with a distinct
    // value instead of passing as some name.
    return "?";
}

// A role with no data gives an empty QString, which tests compare against QString() for cells that
// must stay blank.
QString Text(const QStandardItem& row, int role)
{
    return row.data(role).toString();
}

// Returns the row's flag and, on every call, also asserts that the text colour agrees with it: red
// when flagged, black otherwise.
bool Abnormal(const QStandardItem& row)
{
    // The flag is kept as the text "true"; any other value counts as normal.
    const bool flag = Text(row, RoleExceptionFlag) == QStringLiteral("true");
    EXPECT_EQ(flag ? kFaultRed : kNormalBlack, row.data(Qt::ForegroundRole).value<QColor>());
    // A normal row must carry no flag text at all, so a stored "false" would fail here too.
    if (!flag)
        EXPECT_EQ(QString(), Text(row, RoleExceptionFlag));
    return flag;
}

// One camera record with a fixed medium name; Entries passes status 1 for an exception and 0 for
// normal.
tessel::CameraRecordState Entry(int cameraId, int status)
{
    tessel::CameraRecordState entry;
    entry.cameraId = cameraId;
    entry.recordStatus = status;
    entry.storageMediumName = "medium";
    return entry;
}

// n entries, cameras 1..n, the first `exceptions` of them in exception.
std::vector<tessel::CameraRecordState> Entries(int n, int exceptions)
{
    std::vector<tessel::CameraRecordState> entries;
    // For example, Entries(16, 3) gives cameras 1 to 16, with 1, 2 and 3 at status 1 and the other
    // thirteen at 0.
    for (int i = 1; i <= n; ++i)
        entries.push_back(Entry(i, i <= exceptions ? 1 : 0));
    return entries;
}

// These words are handed to SummariseRecording, and the tests expect them back verbatim, both as
// row texts and inside the per-camera lines.
const ServerStatusRow::RecorderTexts kTexts{"Normal", "Exception", "No Recording", "Click to view more information."};

// Cameras below 100 are known by the name "cam<id>".
bool Lookup(int id, QString& name)
{
    // With 100 as the cut-off, a test marks a camera unknown by its id alone; Entry(100, 1) stays
    // unnamed.
    if (id >= 100)
        return false;
    // name is written only on success, so the caller must not read it after false.
    name = QStringLiteral("cam%1").arg(id);
    return true;
}

} // namespace

// The network text of every row: "Connected" online whatever the number, else the reason when there is one.
TEST(ServerStatusRows, NetworkTextsAndExceptionFlag)
{
    // Each case is applied to a storage server, a park event server and an encoding device, so all
    // three row kinds must agree on text, icon and flag; numbers 3 and 9 add a reason, while 0 and
    // 12 give the bare "Disconnected".
    const struct {
        bool online;
        int exceptionNo;
        const char* text;
    } cases[] = {
        {true, 0, "Connected"},
        {true, 3, "Connected"},
        {false, 0, "Disconnected"},
        {false, 3, "Disconnected: Login failed."},
        {false, 9, "Disconnected: Get device status from VAG failed."},
        {false, 12, "Disconnected"},
    };
    for (const auto& c : cases) {
        // Labels each failure with the case's online flag and number, so the six cases can be told
        // apart.
        SCOPED_TRACE(testing::Message() << c.online << " " << c.exceptionNo);
        lwtest::FakeStorageServer storage(1);
        storage.online = c.online;
        storage.exceptionNo = c.exceptionNo;
        // The row reads its server when built, so online and exceptionNo are set before
        // construction, and no UpdateStatusInfo call is needed.
        CStateDetectStorageServerNickNameItem storageRow(&storage);
        lwtest::FakeParkEventServer pes(2);
        pes.online = c.online;
        pes.exceptionNo = c.exceptionNo;
        CParkEventServerStatusItem pesRow(&pes);
        FakeEncDevice device(3);
        device.online = c.online;
        device.exceptionNo = c.exceptionNo;
        CEncDeviceStatusNickNameItem deviceRow(&device);
        for (const QStandardItem* row : std::initializer_list<const QStandardItem*>{&storageRow, &pesRow, &deviceRow}) {
            EXPECT_EQ(QString::fromLatin1(c.text), Text(*row, RoleNetStatusText));
            EXPECT_EQ(c.online ? "NetworkNormal" : "NetworkOffline", IconOf(*row, RoleNetStatusIcon));
            // Offline is abnormal whatever the error number; online never is, even with a non-zero
            // number.
            EXPECT_EQ(!c.online, Abnormal(*row));
        }
    }
}

// Loads: green to 60, yellow to 80 and below 0, red to 100, none above; never red text for a load.
TEST(ServerStatusRows, LoadRule)
{
    // CPU and memory get the same load, so each case checks both icons; 61 and 81 are the first
    // values past the green and yellow limits.
    const struct {
        int load;
        const char* cpu;
        const char* ram;
    } cases[] = {
        {0, "CPUGreen", "RAMGreen"},   {60, "CPUGreen", "RAMGreen"}, {61, "CPUYellow", "RAMYellow"},
        {80, "CPUYellow", "RAMYellow"}, {81, "CPURed", "RAMRed"},     {100, "CPURed", "RAMRed"},
        {101, "", ""},                 {-5, "CPUYellow", "RAMYellow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.load);
        lwtest::FakeStreamMediaServer sms(1);
        sms.state.cpuUsage = c.load;
        sms.state.memoryUsage = c.load;
        lwtest::FakeNVR nvr(2);
        nvr.state.cpuUsage = c.load;
        nvr.state.memoryUsage = c.load;
        // The stream media and NVR rows are expected to share one load rule.
        CStreamMediaServerStatusItem smsRow(&sms);
        CStateDetectNVRNickNameItem nvrRow(&nvr);
        for (const QStandardItem* row : std::initializer_list<const QStandardItem*>{&smsRow, &nvrRow}) {
            EXPECT_EQ(c.cpu, IconOf(*row, RoleCpuIcon));
            EXPECT_EQ(c.ram, IconOf(*row, RoleRamIcon));
            // The text is the load as given plus a percent sign, even out of range: "-5%" and
            // "101%".
            EXPECT_EQ(QStringLiteral("%1%").arg(c.load), Text(*row, RoleCpuText));
            EXPECT_EQ(QStringLiteral("%1%").arg(c.load), Text(*row, RoleRamText));
            // No load, not even 101 with no icon, flags the row.
            EXPECT_FALSE(Abnormal(*row));
        }
    }
}

// A recorder's recording: normal, walked per camera (details from 16 entries with an exception on), or none.
TEST(ServerStatusRows, RecordingSummary)
{
    // fifteen holds the "name: status" lines expected for 15 entries, and sixteenDetails the
    // "name|status" pairs expected for 16 entries; cameras 1 to 3 are in exception, matching
    // Entries(n, 3).
    QStringList fifteen;
    QStringList sixteenDetails;
    for (int i = 1; i <= 16; ++i) {
        const QString status = i <= 3 ? QStringLiteral("Exception") : QStringLiteral("Normal");
        if (i <= 15)
            fifteen << QStringLiteral("cam%1: %2").arg(i).arg(status);
        sixteenDetails << QStringLiteral("cam%1|%2").arg(i).arg(status);
    }
    QStringList allNormal;
    for (int i = 1; i <= 16; ++i)
        allNormal << QStringLiteral("cam%1: Normal").arg(i);

    // The inputs passed in (read result, recorder status, entries), followed by the expected red
    // icon, text, detail list and exception flag.
    const struct {
        const char* name;
        bool readOk;
        int status;
        std::vector<tessel::CameraRecordState> entries;
        bool red;
        QString text;
        QStringList details;
        bool exception;
    } cases[] = {
        {"status 0 with entries", true, 0, Entries(2, 1), false, "Normal", {}, false},
        {"status 1, 15 entries, 3 in exception", true, 1, Entries(15, 3), true, fifteen.join('\n'), {}, true},
        {"status 1, 16 entries, 3 in exception", true, 1, Entries(16, 3), true, "Click to view more information.",
         sixteenDetails, true},
        {"status 1, 16 entries, all normal", true, 1, Entries(16, 0), true, allNormal.join('\n'), {}, false},
        {"status 2", true, 2, Entries(2, 1), false, "No Recording", {}, false},
        {"status 1 without entries", true, 1, {}, false, "No Recording", {}, false},
        {"status 0 without entries", true, 0, {}, false, "No Recording", {}, false},
        {"failed read", false, 1, Entries(2, 1), false, "No Recording", {}, false},
        {"unknown camera counted, not listed", true, 1, {Entry(100, 1), Entry(2, 0)}, true, "cam2: Normal", {}, true},
        {"another status: empty text, not counted", true, 1, {Entry(5, 7)}, true, "cam5: ", {}, false},
    };
    // From these cases: status 1 with entries turns the icon red and lists lines, switching to the
    // prompt and details at 16 entries only when one is in exception; status 0 gives "Normal" only
    // with entries; status 2, no entries or a failed read give "No Recording".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names come only from Lookup, passed as a plain function pointer, so the expectations
        // depend on nothing outside this file.
        const ServerStatusRow::Recording r =
            ServerStatusRow::SummariseRecording(c.readOk, c.status, c.entries, kTexts, &Lookup);
        EXPECT_EQ(c.red, r.redIcon);
        EXPECT_EQ(c.text, r.text);
        EXPECT_EQ(c.details, r.details);
        EXPECT_EQ(c.exception, r.exception);
    }

    // 15 unknown cameras and one known, three in exception: the details list only the one known.
    std::vector<tessel::CameraRecordState> mostlyUnknown = Entries(16, 3);
    // Adding 100 to the first 15 ids makes them unknown to Lookup, yet keeps three entries in
    // exception; only camera 16 stays named.
    for (int i = 0; i < 15; ++i)
        mostlyUnknown[static_cast<std::size_t>(i)].cameraId += 100;
    // The prompt still appears with a single named camera, so the switch follows the entry count,
    // not the number of names.
    const auto r = ServerStatusRow::SummariseRecording(true, 1, mostlyUnknown, kTexts, &Lookup);
    EXPECT_EQ(QStringLiteral("Click to view more information."), r.text);
    EXPECT_EQ(QStringList({"cam16|Normal"}), r.details);
}

// The recorder rows: type, recording (no current central server: entries counted, none named), refresh, failed reads.
TEST(ServerStatusRows, RecorderRows)
{
    // Sixteen entries with two in exception at status 1, plus loads of 70 and 20, so the row
    // starts with a red icon and a yellow CPU icon.
    lwtest::FakeCVR cvr(1);
    cvr.state.cameraRecordStatus = 1;
    cvr.state.recordStates = Entries(16, 2);
    cvr.state.cpuUsage = 70;
    cvr.state.memoryUsage = 20;
    CStateDetectCVRNickNameItem cvrRow(&cvr);
    EXPECT_EQ(QStringLiteral("Central Video Recorder"), Text(cvrRow, RoleServerType));
    EXPECT_EQ("RecordInformationRed", IconOf(cvrRow, RoleRecordStatusIcon));
    EXPECT_EQ(QStringLiteral("Click to view more information."), Text(cvrRow, RoleRecordStatusText));
    // Without a current central server no entry gets a name, yet the two exceptions still make the
    // row abnormal below.
    EXPECT_EQ(QStringList(), cvrRow.data(RoleRecordStatusDetails).toStringList()); // no camera named
    EXPECT_TRUE(Abnormal(cvrRow));
    EXPECT_EQ("Refresh", IconOf(cvrRow, RoleRefreshIcon));
    EXPECT_EQ(QStringLiteral("Refresh"), Text(cvrRow, RoleRefreshText));

    // A failed read: "No Recording", the earlier loads kept; only an offline server is then abnormal.
    cvr.readFails = true;
    // UpdateStatusInfo re-reads the server at once, so the checks below run without processing
    // events.
    cvrRow.UpdateStatusInfo();
    EXPECT_EQ(QStringLiteral("No Recording"), Text(cvrRow, RoleRecordStatusText));
    EXPECT_EQ("RecordInformation", IconOf(cvrRow, RoleRecordStatusIcon));
    // The loads from the earlier good read are kept through the failed one.
    EXPECT_EQ(QStringLiteral("70%"), Text(cvrRow, RoleCpuText));
    EXPECT_EQ("CPUYellow", IconOf(cvrRow, RoleCpuIcon));
    // An online recorder is not made abnormal by a failed read, unlike the stream media and park
    // event rows below.
    EXPECT_FALSE(Abnormal(cvrRow));

    lwtest::FakeStorageServer storage(2);
    storage.state.cameraRecordStatus = 0;
    storage.state.recordStates = Entries(3, 0);
    CStateDetectStorageServerNickNameItem storageRow(&storage);
    EXPECT_EQ(QStringLiteral("Storage Server"), Text(storageRow, RoleServerType));
    EXPECT_EQ(QStringLiteral("Normal"), Text(storageRow, RoleRecordStatusText));
    // DisplayRole carries the server's own name, not its type.
    EXPECT_EQ(QStringLiteral("storage"), Text(storageRow, Qt::DisplayRole));

    lwtest::FakeNVR nvr(3);
    nvr.state.cameraRecordStatus = 1;
    nvr.state.recordStates = Entries(2, 0); // all normal: red icon, row stays normal
    CStateDetectNVRNickNameItem nvrRow(&nvr);
    EXPECT_EQ(QStringLiteral("NVR Server"), Text(nvrRow, RoleServerType));
    EXPECT_EQ("RecordInformationRed", IconOf(nvrRow, RoleRecordStatusIcon));
    EXPECT_FALSE(Abnormal(nvrRow));
}

// Stream media servers count streams; park event servers show each port twice and no refresh.
TEST(ServerStatusRows, StreamsPortsAndFailedReads)
{
    lwtest::FakeStreamMediaServer sms(1);
    sms.state.clientCount = 5;
    sms.state.sessionCount = 7;
    sms.state.cpuUsage = 10;
    CStreamMediaServerStatusItem smsRow(&sms);
    // The total is in plus out: 5 clients + 7 sessions = 12.
    EXPECT_EQ(QStringLiteral("12"), Text(smsRow, RoleTotalStreams));
    EXPECT_EQ(QStringLiteral("5"), Text(smsRow, RoleInStreams));
    EXPECT_EQ(QStringLiteral("7"), Text(smsRow, RoleOutStreams));
    EXPECT_EQ("Refresh", IconOf(smsRow, RoleRefreshIcon));
    EXPECT_FALSE(Abnormal(smsRow));

    sms.readFails = true; // abnormal, no load icons, numbers kept
    // Re-read with the failure set; the earlier values are expected to survive it.
    smsRow.UpdateStatusInfo();
    EXPECT_TRUE(Abnormal(smsRow));
    EXPECT_EQ("", IconOf(smsRow, RoleCpuIcon));
    EXPECT_EQ("", IconOf(smsRow, RoleRamIcon));
    EXPECT_EQ(QStringLiteral("12"), Text(smsRow, RoleTotalStreams));
    EXPECT_EQ(QStringLiteral("10%"), Text(smsRow, RoleCpuText));

    // Near the limit the total still adds up.
    sms.readFails = false;
    // 2147483647 + 2 overflows a 32-bit int; the expected "2147483649" needs the sum taken in a
    // wider type.
    sms.state.clientCount = 2147483647;
    sms.state.sessionCount = 2;
    smsRow.UpdateStatusInfo();
    EXPECT_EQ(QStringLiteral("2147483649"), Text(smsRow, RoleTotalStreams));

    lwtest::FakeParkEventServer pes(2);
    pes.state.cpuUsage = 90;
    CParkEventServerStatusItem pesRow(&pes);
    // The ports, which this test never sets, show both as cell text and as tip.
    EXPECT_EQ(QStringLiteral("7200"), Text(pesRow, RoleCommandPort));
    EXPECT_EQ(QStringLiteral("7200"), Text(pesRow, RoleCommandPortTip));
    EXPECT_EQ(QStringLiteral("7300"), Text(pesRow, RoleControlPort));
    EXPECT_EQ(QStringLiteral("7300"), Text(pesRow, RoleControlPortTip));
    // Park event rows leave both refresh roles unset, so the QVariant is invalid rather than
    // empty.
    EXPECT_FALSE(pesRow.data(RoleRefreshIcon).isValid());
    EXPECT_FALSE(pesRow.data(RoleRefreshText).isValid());
    // 90 is above 80, so CPU is red, and still the row is not abnormal.
    EXPECT_EQ("CPURed", IconOf(pesRow, RoleCpuIcon));
    EXPECT_FALSE(Abnormal(pesRow));
    pes.readFails = true;
    pesRow.UpdateStatusInfo();
    // A failed read flags a park event row, clears its load icons and keeps the "90%" text.
    EXPECT_TRUE(Abnormal(pesRow));
    EXPECT_EQ("", IconOf(pesRow, RoleCpuIcon));
    EXPECT_EQ(QStringLiteral("90%"), Text(pesRow, RoleCpuText));
}

// Each row rebuilds on its kinds' notices only, sent from another thread.
TEST(ServerStatusRows, EventKindsEachRowRebuildsOn)
{
    // Processes queued Qt events so notices posted from the servers' threads reach the rows before
    // the checks.
    const auto settle = [] {
        lwtest::ProcessQtEvents(20);
    };
    // Offline, then a notice: rebuilt rows show it.
    const auto rebuilt = [](const QStandardItem& row) { return Text(row, RoleNetStatusText) != "Connected"; };

    // Rows are built while online and set offline only afterwards, so a row leaves "Connected"
    // only if a notice made it re-read; each entry lists the notice kinds expected to rebuild that
    // group of rows and those expected to be ignored.
    const struct {
        const char* name;
        std::vector<int> rebuilding;
        std::vector<int> ignored;
    } kinds[] = {
        {"recorders and stream media servers", {0, 1, 6}, {2, 3}},
        {"park event servers", {0, 1, 3}, {2, 6}},
        {"encoding devices", {0, 1, 11}, {2, 3}},
    };
    // Fresh servers and rows for each kind, so one kind's rebuild cannot leak into the next kind's
    // check.
    for (int kind : kinds[0].rebuilding) {
        SCOPED_TRACE(kind);
        lwtest::FakeStorageServer storage(1);
        lwtest::FakeCVR cvr(2);
        lwtest::FakeNVR nvr(3);
        lwtest::FakeStreamMediaServer sms(4);
        CStateDetectStorageServerNickNameItem storageRow(&storage);
        CStateDetectCVRNickNameItem cvrRow(&cvr);
        CStateDetectNVRNickNameItem nvrRow(&nvr);
        CStreamMediaServerStatusItem smsRow(&sms);
        // Set after the rows exist, which have already read "Connected".
        storage.online = cvr.online = nvr.online = sms.online = false;
        storage.Notify(kind);
        cvr.Notify(kind);
        nvr.Notify(kind);
        sms.Notify(kind);
        settle();
        EXPECT_TRUE(rebuilt(storageRow));
        EXPECT_TRUE(rebuilt(cvrRow));
        EXPECT_TRUE(rebuilt(nvrRow));
        EXPECT_TRUE(rebuilt(smsRow));
    }
    // The ignored kinds are checked on the storage and stream media rows only.
    for (int kind : kinds[0].ignored) {
        SCOPED_TRACE(kind);
        lwtest::FakeStorageServer storage(1);
        lwtest::FakeStreamMediaServer sms(4);
        CStateDetectStorageServerNickNameItem storageRow(&storage);
        CStreamMediaServerStatusItem smsRow(&sms);
        storage.online = sms.online = false;
        storage.Notify(kind);
        sms.Notify(kind);
        settle();
        EXPECT_FALSE(rebuilt(storageRow));
        EXPECT_FALSE(rebuilt(smsRow));
    }
    // Runs the park event and device checks once over the rebuilding kinds and once over the
    // ignored ones, the loop value being the expected result.
    for (const bool rebuilds : {true, false}) {
        for (int kind : rebuilds ? kinds[1].rebuilding : kinds[1].ignored) {
            SCOPED_TRACE(testing::Message() << "park event server " << kind);
            lwtest::FakeParkEventServer pes(5);
            CParkEventServerStatusItem row(&pes);
            pes.online = false;
            pes.Notify(kind);
            settle();
            EXPECT_EQ(rebuilds, rebuilt(row));
        }
        for (int kind : rebuilds ? kinds[2].rebuilding : kinds[2].ignored) {
            SCOPED_TRACE(testing::Message() << "device " << kind);
            FakeEncDevice device(6);
            CEncDeviceStatusNickNameItem row(&device);
            device.online = false;
            device.Notify(kind);
            settle();
            EXPECT_EQ(rebuilds, rebuilt(row));
        }
    }
}

// Disks: sums in 64 bits, the last non-empty list kept, an abnormal disk red and without text.
TEST(DeviceStatusRows, Disks)
{
    using Disks = std::vector<ParkingLot::DiskStatusStruct>;
    FakeEncDevice device(1);
    // Totals 300 + 600 = 900 and free space 100 + 200 = 300 give the first expected text.
    device.disks = Disks{{1, 300, 100, 0}, {2, 600, 200, 0}};
    CEncDeviceStatusNickNameItem row(&device);
    EXPECT_EQ(QStringLiteral("Total Capacity: 900MB\nFree Space: 300MB"), Text(row, RoleDiskStatusText));
    EXPECT_EQ("HardDiskInformation", IconOf(row, RoleDiskStatusIcon));
    EXPECT_FALSE(row.data(RoleDiskAbnormal).toBool());
    EXPECT_FALSE(Abnormal(row));
    EXPECT_EQ("Refresh", IconOf(row, RoleRefreshIcon));
    EXPECT_EQ(QStringLiteral("Refresh"), Text(row, RoleRefreshText));

    // One disk with a non-zero state marks the whole device's disks abnormal.
    device.disks[1].diskState = 1;
    // Notices are handled asynchronously, so the test waits for the role to change rather than
    // reading at once.
    device.Notify(11);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return row.data(RoleDiskAbnormal).toBool(); }));
    EXPECT_EQ("HardDiskInformationRed", IconOf(row, RoleDiskStatusIcon));
    // An abnormal disk clears the capacity text instead of showing sums.
    EXPECT_EQ(QString(), Text(row, RoleDiskStatusText));
    EXPECT_TRUE(Abnormal(row));

    // An empty list keeps the last sums.
    device.disks.clear();
    device.Notify(11);
    // The empty list clears the abnormal state, yet the sums of the last non-empty list, 900 and
    // 300, come back rather than zeros.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !row.data(RoleDiskAbnormal).toBool(); }));
    EXPECT_EQ(QStringLiteral("Total Capacity: 900MB\nFree Space: 300MB"), Text(row, RoleDiskStatusText));
    EXPECT_FALSE(Abnormal(row));

    // 32-bit values taken as unsigned, added in 64 bits.
    device.disks = Disks{{1, 2147483647, -1, 0}, {2, 2147483647, 1, 0}};
    // Total 2147483647 + 2147483647 = 4294967294; free -1 read as unsigned is 4294967295, plus 1
    // gives 4294967296, both past 32 bits.
    device.Notify(11);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Text(row, RoleDiskStatusText).contains(QStringLiteral("4294967294")); }));
    EXPECT_EQ(QStringLiteral("Total Capacity: 4294967294MB\nFree Space: 4294967296MB"), Text(row, RoleDiskStatusText));

    FakeEncDevice empty(2);
    CEncDeviceStatusNickNameItem emptyRow(&empty);
    // A device with no disk list shows zero sums, not an empty text.
    EXPECT_EQ(QStringLiteral("Total Capacity: 0MB\nFree Space: 0MB"), Text(emptyRow, RoleDiskStatusText));

    FakeEncDevice failing(3);
    failing.readFails = true;
    // A read that fails at construction flags the disks abnormal and leaves the text empty.
    CEncDeviceStatusNickNameItem failingRow(&failing);
    EXPECT_TRUE(failingRow.data(RoleDiskAbnormal).toBool());
    EXPECT_EQ(QString(), Text(failingRow, RoleDiskStatusText));
    EXPECT_TRUE(Abnormal(failingRow));
}

// The address cell and its tool tip by log-in mode, with the sort key; never the user name or password.
TEST(DeviceStatusRows, AddressByLoginModeWithoutCredentials)
{
    // Mode 0 shows the address, with a dotted IP zero-padded to three digits a part as sort key
    // and a host name kept as is; modes 2 and 3 show the device's name and put mode, address and
    // port in the tip; mode 5 shows nothing.
    const struct {
        int mode;
        const char* address;
        const char* cell;
        const char* sortKey;
        const char* tip;
    } cases[] = {
        {0, "10.1.2.3", "10.1.2.3", "010.001.002.003", "10.1.2.3"},
        {0, "gate.example.org", "gate.example.org", "gate.example.org", "gate.example.org"},
        {2, "10.9.8.7", "parking-gate", "parking-gate", "Login mode:IP Server\nServer Address: 10.9.8.7\nPort: 7071"},
        {3, "relay.example.org", "parking-gate", "parking-gate",
         "Login mode:RELAYDNS\nServer Address: relay.example.org\nPort: 7071"},
        {5, "10.1.2.3", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FakeEncDevice device(1);
        device.login.loginMode = c.mode;
        device.login.address = c.address;
        // The port appears only in the tips of modes 2 and 3.
        device.login.port = 7071;
        CEncDeviceStatusNickNameItem row(&device);
        EXPECT_EQ(QString::fromLatin1(c.cell), Text(row, RoleAddress));
        EXPECT_EQ(QString::fromLatin1(c.sortKey), Text(row, RoleAddressSortKey));
        EXPECT_EQ(QString::fromLatin1(c.tip), Text(row, RoleLoginTip));
        // Every role below 1200 is read as text, and neither of the two login strings may appear
        // in any of them.
        for (int role = 0; role < 1200; ++role) {
            const QString text = row.data(role).toString();
            EXPECT_FALSE(text.contains(QStringLiteral("secret-password"))) << role;
            EXPECT_FALSE(text.contains(QStringLiteral("admin-user"))) << role;
        }
    }
}

// The factories: no device rows in the server model, one storage sub-factory, new others; device rows only.
TEST(StatusFactories, SubFactoriesAndRows)
{
    // Both factories get owner as parent, so they are deleted when owner leaves scope.
    QObject owner;
    auto* servers = new CStateDetectPhysicalModelFactory(&owner);
    EXPECT_EQ(nullptr, servers->CreatEncDeviceModelFactory());
    // The central storage sub-factory is made once and returned again, whereas stream media and
    // park event sub-factories are new on each call.
    auto* storage = servers->CreatCentralStorageServerModelFactory();
    EXPECT_EQ(storage, servers->CreatCentralStorageServerModelFactory());
    EXPECT_EQ(servers, storage->parent());
    auto* sms = servers->CreatStreamMediaServerModelFactory();
    EXPECT_NE(sms, servers->CreatStreamMediaServerModelFactory());
    EXPECT_EQ(servers, sms->parent());
    auto* pes = servers->CreatParkEventServerModelFactory();
    EXPECT_NE(pes, servers->CreatParkEventServerModelFactory());

    lwtest::FakeStorageServer storageServer(1);
    lwtest::FakeCVR cvr(2);
    lwtest::FakeNVR nvr(3);
    lwtest::FakeStreamMediaServer streamServer(4);
    lwtest::FakeParkEventServer parkServer(5);
    // The factories hand rows to the caller, who owns them, so unique_ptr deletes each row at the
    // end or on reset.
    std::unique_ptr<QStandardItem> rows[] = {
        std::unique_ptr<QStandardItem>(storage->CreatStorageServerItem(&storageServer)),
        std::unique_ptr<QStandardItem>(storage->CreatCVRItem(&cvr)),
        std::unique_ptr<QStandardItem>(storage->CreatNVRItem(&nvr)),
        std::unique_ptr<QStandardItem>(sms->CreatStreamMediaServerItem(&streamServer)),
        std::unique_ptr<QStandardItem>(pes->CreatParkEventServerItem(&parkServer)),
    };
    EXPECT_NE(nullptr, dynamic_cast<CStateDetectStorageServerNickNameItem*>(rows[0].get()));
    EXPECT_NE(nullptr, dynamic_cast<CStateDetectCVRNickNameItem*>(rows[1].get()));
    EXPECT_NE(nullptr, dynamic_cast<CStateDetectNVRNickNameItem*>(rows[2].get()));
    EXPECT_NE(nullptr, dynamic_cast<CStreamMediaServerStatusItem*>(rows[3].get()));
    EXPECT_NE(nullptr, dynamic_cast<CParkEventServerStatusItem*>(rows[4].get()));
    // Building a row subscribes it to its server; destroying it must unsubscribe, or the server
    // would later notify a deleted row.
    EXPECT_EQ(1u, storageServer.ObserverCount());
    rows[0].reset(); // a row leaves its server's observers
    EXPECT_EQ(0u, storageServer.ObserverCount());

    // The device factory mirrors the server one: no server sub-factories, and a new device
    // sub-factory on each call.
    auto* devices = new CDeviceStateDetectPhysicalModelFactory(&owner);
    EXPECT_EQ(nullptr, devices->CreatCentralStorageServerModelFactory());
    EXPECT_EQ(nullptr, devices->CreatStreamMediaServerModelFactory());
    EXPECT_EQ(nullptr, devices->CreatParkEventServerModelFactory());
    auto* deviceRows = devices->CreatEncDeviceModelFactory();
    EXPECT_NE(deviceRows, devices->CreatEncDeviceModelFactory());
    EXPECT_EQ(devices, deviceRows->parent());
    FakeEncDevice device(6);
    std::unique_ptr<QStandardItem> deviceRow(deviceRows->CreatEncDeviceItem(&device));
    EXPECT_NE(nullptr, dynamic_cast<CEncDeviceStatusNickNameItem*>(deviceRow.get()));
    // This factory makes no alarm input rows; asked with null it returns null.
    EXPECT_EQ(nullptr, deviceRows->CreatAlarmInputItem(nullptr));
}
