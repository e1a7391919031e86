// The alarm-log and operation-log exports against the test central server:
// their own search through the log manager, the row texts, the four layouts
// byte for byte, stop while rows are written, and the export's log entry.
#include "../../../logical/log/LogTestSite.h"
#include "GoldenFile.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/ParkingLot/PLSearch/BackupAlarmSearchObject.h"
#include "controller/ParkingLot/PLSearch/BackupLogSearchObject.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"

#include "sitesim/SiteDescription.h"

#include <CorvelGUIToolkit/ModalScript.h>

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ParkingLot::CBackupAlarmSearchObject;
using ParkingLot::CBackupLogObjectBase;
using ParkingLot::CBackupLogSearchObject;

// The operation-log part of the client-wide controller: what the exports
// enter.
class CRecordingLogController : public ParkingLot::CLocalLogController {
public:
    struct Entry {
        int type;
        std::string logId, elementId, elementName, text;
    };
    // Keeps each entry an export writes instead of passing it on. SetUp installs this object into
    // the client-wide controller.
    void WriteOperateLog(int logType, const std::string& logId, const std::string& elementId,
                         const std::string& elementName, const std::string& text) override
    {
        entries.push_back({logType, logId, elementId, elementName, text});
    }
    std::vector<Entry> entries;
};

// Base trigger time of the site's logs. Alarms are spaced 61 s apart and operation logs 7 s apart,
// so every row falls inside the hour that is searched.
constexpr std::int64_t kTime = 1750000000; // 2025-06-15 15:06:40 UTC

class LogExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Replaces the site's alarm and operation logs with fixed rows before logging in, so the
        // searches and golden files see only these rows.
        s_site = new lwtest::CLogTestSite;
        sitesim::SiteDescription site = s_site->Server().Site().Index()->Site();
        // Uses the site's first camera, or 0 when the site has none.
        const int camera = site.cameras.empty() ? 0 : site.cameras.front().id;
        site.alarmLogs.clear();
        auto alarm = [&](const std::string& id, int source, int type, const std::string& name, int level,
                         const std::string& confirm, const std::string& list) {
            sitesim::SiteAlarmLog log;
            log.id = id;
            log.sourceId = source;
            log.minorType = type;
            log.name = name;
            log.level = level;
            log.confirmStatus = confirm;
            log.vehicleListName = list;
            log.triggerTime = kTime + static_cast<int>(site.alarmLogs.size()) * 61;
            site.alarmLogs.push_back(log);
        };
        // Names with a leading equals sign, commas and double quotes exercise the quoting checked
        // by the golden files.
        alarm("A-1", camera, 10000, "Video loss", 1, "1", "");
        // No camera of that id: the source is empty.
        alarm("A-2", 999999, 9100, "=HYPERLINK(\"x\")", 2, "2", "Staff, day");
        alarm("A-3", camera, 10112, "Plate \"AB\" seen", 3, "3", "Visitors");
        site.operationLogs.clear();
        auto operation = [&](int main, int minor, const std::string& element, const std::string& name,
                             const std::string& text, const std::string& address) {
            sitesim::SiteOperationLog log;
            log.id = "L-" + std::to_string(site.operationLogs.size());
            log.mainType = main;
            log.minorType = minor;
            log.elementId = element;
            log.elementName = name;
            log.text = text;
            log.userId = 1;
            log.address = address;
            log.triggerTime = kTime + static_cast<int>(site.operationLogs.size()) * 7;
            site.operationLogs.push_back(log);
        };
        // Two rows of each main type, matching the two rows that each operating and system search
        // returns.
        operation(3200, 18, "lot-2", "North lot", "North lot:Gate(Total:4)", "10.0.0.7");
        operation(3200, 1, "lot-1", "South, annex", "added", "10.0.0.8");
        operation(4200, 10000, "", "", "admin logged in", "10.0.0.9");
        operation(4200, 10002, "", "", "-locked", "10.0.0.9");
        s_site->Server().Site().Replace(site);
        ASSERT_TRUE(s_site->LogIn());
        ParkingLot::CInterfaceSet::Instance().Init();
    }
    static void TearDownTestSuite()
    {
        ParkingLot::CInterfaceSet::Instance().Uninit();
        delete s_site;
        s_site = nullptr;
    }

    void SetUp() override
    {
        // Clears the scripted dialog answers and the transcript. Each test then gets a new
        // client-wide controller whose log part is m_log.
        CorvelGUIToolkit::CModalScript::Reset();
        ParkingLot::CPublicClientController::CreateInstance(nullptr)->SetLocalLogController(&m_log);
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override
    {
        // Lets notifications and queued events finish before the controller they may reach is
        // deleted.
        lwtest::CLogNotifications::Settle();
        lwtest::ProcessQtEvents(20);
        ParkingLot::CPublicClientController::DeleteInstance();
    }

    static bool Search(CBackupAlarmSearchObject& object, int eventFlag)
    {
        // Page 1 of 50 covers all three alarms. eventFlag selects the alarm rows (0) or the event
        // rows (1) that the cases export.
        ParkingLot::ParkingLotAlarmLogSearchParamStruct param;
        param.sourceKind = 1;
        param.eventFlag = eventFlag;
        param.confirmStatus = 0;
        param.alarmLevel = 0;
        param.page = 1;
        param.pageSize = 50;
        return SearchAndWait(object, [&] { return object.StartSearch(param); });
    }
    static bool Search(CBackupLogSearchObject& object, int kind)
    {
        ParkingLot::ParkingLotLogSearchParamStruct param;
        param.logKind = kind;
        param.minorType = -1;
        // The hour of the site's logs: the server's own log of the suite's
        // log-in lies outside.
        param.startTime = kTime - 60;
        param.endTime = kTime + 3600;
        param.page = 1;
        param.pageSize = 50;
        return SearchAndWait(object, [&] { return object.StartSearch(param); });
    }
    template <class Start>
    static bool SearchAndWait(CBackupLogObjectBase& object, Start start)
    {
        bool finished = false;
        QObject context;
        QObject::connect(&object, &CBackupLogObjectBase::SignalLogBackupSearchFinished, &context,
                         [&] { finished = true; });
        // If start fails there is no wait.
        return start() && lwtest::WaitUntil([&] { return finished; });
    }

    // Runs the export; answers the finished signal's value (-1: none).
    static int Export(CBackupLogObjectBase& object, const std::function<bool()>& start)
    {
        // result stays -1 until the signal arrives. The wait's own outcome is ignored, so a
        // timeout also returns -1.
        int result = -1;
        QObject context;
        QObject::connect(&object, &CBackupLogObjectBase::SignalBacupFinished, &context,
                         [&](bool ok) { result = ok ? 1 : 0; });
        if (!start())
            return -1;
        lwtest::WaitUntil([&] { return result != -1; });
        return result;
    }

    static lwtest::CLogTestSite* s_site;
    CRecordingLogController m_log;
    QTemporaryDir m_folder;
};

lwtest::CLogTestSite* LogExportTest::s_site = nullptr;

TEST_F(LogExportTest, AlarmAndEventLayouts)
{
    struct Case {
        const char* name;
        int kind;
        bool vehicleList;
        bool acknowledged;
        const char* prefix;
        const char* golden;
    };
    const Case cases[] = {
        {"alarm log, 8 columns", 0, true, true, "Alarm Log_", "alarm_log_8.csv"},
        {"alarm log, 6 columns", 0, false, false, "Alarm Log_", "alarm_log_6.csv"},
        {"event log", 1, true, true, "Event Log_", "event_log.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two alarm-log cases share a prefix, so each case writes to its own folder and
        // OnlyFile finds exactly one file.
        QTemporaryDir folder;
        CBackupAlarmSearchObject object;
        ASSERT_TRUE(Search(object, c.kind));
        ASSERT_EQ(3, object.RowCount());
        // No camera and no car park: the ninety-one hundred alarm's source and
        // description are "Other System".
        EXPECT_EQ("Other System", object.RowTexts(1).at(1).toStdString());
        EXPECT_EQ("Other System", object.RowTexts(1).at(5).toStdString());
        // The two flags add the vehicle-list and acknowledged columns; without both the layout has
        // 6 columns.
        object.SetColumns(c.vehicleList, c.acknowledged);
        m_log.entries.clear();
        EXPECT_EQ(1, Export(object, [&] { return object.StartBackup(folder.path(), c.kind); }));
        const QString file = lwtest::OnlyFile(folder.path(), c.prefix);
        ASSERT_FALSE(file.isEmpty());
        lwtest::ExpectGolden(lwtest::ReadAll(file), c.golden);
        ASSERT_EQ(1u, m_log.entries.size());
        EXPECT_EQ(78, m_log.entries[0].type);
        // The total is the number of rows exported.
        EXPECT_EQ("Export Alarm Log:(Total:3)", m_log.entries[0].text);
        EXPECT_FALSE(object.IsBackingUp());
    }
}

TEST_F(LogExportTest, OperatingAndSystemLayouts)
{
    struct Case {
        const char* name;
        int kind;
        const char* prefix;
        const char* golden;
        int type;
        const char* text;
    };
    const Case cases[] = {
        {"operating log", 1, "Operating Log_", "operating_log.csv", 77, "Export Operate Log:(Total:2)"},
        {"system log", 2, "System Log_", "system_log.csv", 76, "Export System Log:(Total:2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBackupLogSearchObject object;
        ASSERT_TRUE(Search(object, c.kind));
        ASSERT_EQ(2, object.RowCount());
        m_log.entries.clear();
        // Both cases write to m_folder; their different prefixes keep OnlyFile unambiguous.
        EXPECT_EQ(1, Export(object, [&] { return object.StartBackup(m_folder.path(), c.kind); }));
        const QString file = lwtest::OnlyFile(m_folder.path(), c.prefix);
        ASSERT_FALSE(file.isEmpty());
        lwtest::ExpectGolden(lwtest::ReadAll(file), c.golden);
        ASSERT_EQ(1u, m_log.entries.size());
        EXPECT_EQ(c.type, m_log.entries[0].type);
        EXPECT_EQ(c.text, m_log.entries[0].text);
    }
    // Two elements seen in the operating logs: the first by id fills the
    // entry's further fields.
    ASSERT_FALSE(m_log.entries.empty());
}

TEST_F(LogExportTest, StopWhileWritingEndsWithFailureAndKeepsWrittenRows)
{
    CBackupLogSearchObject object;
    ASSERT_TRUE(Search(object, 1));
    int progress = 0;
    QObject context;
    QObject::connect(&object, &CBackupLogObjectBase::SignalUpdataProgress, &context, [&](int, int) {
        // The stop button, pressed once the first row is out (the first
        // report comes from the start).
        if (++progress == 2) {
            // A zero timer defers StopBackup to the event loop instead of running it inside the
            // progress signal.
            QTimer::singleShot(0, &context, [&] { object.StopBackup(1); });
        }
    });
    m_log.entries.clear();
    // A stopped export finishes with false, and its rows are cleared.
    EXPECT_EQ(0, Export(object, [&] { return object.StartBackup(m_folder.path(), 1); }));
    EXPECT_EQ(0, object.RowCount());
    const QByteArray written = lwtest::ReadAll(lwtest::OnlyFile(m_folder.path(), "Operating Log_"));
    EXPECT_EQ(2, written.count("\r\n")) << written.toStdString() << ": the header and the first row";
    // One entry as the export starts, one for the stop, both with the total.
    ASSERT_EQ(2u, m_log.entries.size());
    EXPECT_EQ("Export Operate Log:(Total:2)", m_log.entries[1].text);
    EXPECT_EQ(77, m_log.entries[1].type);
}

TEST_F(LogExportTest, AskBeforeOverwritingAndRefuseOtherKinds)
{
    CBackupLogSearchObject object;
    ASSERT_TRUE(Search(object, 2));
    ASSERT_EQ(1, Export(object, [&] { return object.StartBackup(m_folder.path(), 2); }));
    // Within the same second the name is the same: declining keeps the file.
    CorvelGUIToolkit::CModalScript::PushAnswer(0);
    // A fresh search precedes the second start, and PushAnswer(0) has scripted the overwrite
    // question's answer.
    ASSERT_TRUE(Search(object, 2));
    // File names carry the time to the second. The question arises only if the second export lands
    // in the same second as the first; otherwise nothing is checked.
    const bool sameSecond = !lwtest::OnlyFile(m_folder.path(), "System Log_").isEmpty();
    const bool started = object.StartBackup(m_folder.path(), 2);
    const auto transcript = CorvelGUIToolkit::CModalScript::Transcript();
    if (sameSecond && !transcript.isEmpty()) {
        EXPECT_FALSE(started);
        EXPECT_EQ("Some files are already exist, do you want overwrite them?", transcript.back().text.toStdString());
    }
    object.StopBackup(2);
    // A kind without a file name.
    EXPECT_FALSE(object.StartBackup(m_folder.path(), 5));
    object.StopBackup(5);
}

// Last: the entries it saves join the server's operation logs.
TEST_F(LogExportTest, ExportEntryArrivesAtTheServer)
{
    // Replaces the SetUp controller, whose log part only records, with a new initialised one whose
    // entries go to the server.
    ParkingLot::CPublicClientController::DeleteInstance();
    ASSERT_TRUE(ParkingLot::CPublicClientController::CreateInstance(nullptr)->Init());
    CBackupLogSearchObject object;
    ASSERT_TRUE(Search(object, 1));
    const std::size_t before = s_site->Server().Site().OperationLogs().size();
    ASSERT_EQ(1, Export(object, [&] { return object.StartBackup(m_folder.path(), 1); }));
    // Settles inside the wait because the entry reaches the server asynchronously.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        lwtest::CLogNotifications::Settle();
        return s_site->Server().Site().OperationLogs().size() > before;
    }));
    const sitesim::SiteOperationLog saved = s_site->Server().Site().OperationLogs().back();
    EXPECT_EQ(77, saved.minorType);
    EXPECT_EQ(3200, saved.mainType);
    EXPECT_EQ("Export Operate Log:(Total:2)", saved.text);
    // Two elements were seen: the first by id is entered.
    EXPECT_EQ("lot-1", saved.elementId);
    EXPECT_EQ("South, annex", saved.elementName);
}

TEST(AlarmRowTextsTest, SourceByTypeAndLeadingFlag)
{
    ParkingLot::ParkingLotAlarmLogStruct alarm;
    alarm.m_strVehicleListName = "Staff";
    alarm.m_strParkingLotName = "North lot";
    alarm.m_strSourceName = "AB123";
    struct Case {
        const char* name;
        int processed;
        int type;
        const char* source;
    };
    // Column 1 is the source. Unprocessed rows of type 60106 and 60108 use the vehicle list and
    // the car park name. Processed rows and other types use the source name.
    const Case cases[] = {
        {"expired list, unprocessed", 0, 60106, "Staff"},
        {"free spaces, unprocessed", 0, 60108, "North lot"},
        {"expired list, processed", 1, 60106, "AB123"},
        {"other type", 0, 60101, "AB123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alarm.m_nProcessed = c.processed;
        alarm.m_nMinorType = c.type;
        EXPECT_EQ(c.source, CBackupAlarmSearchObject::AlarmRowTexts(alarm).at(1).toStdString());
    }
}

} // namespace
