// The passage-record export with stand-ins for the picture servers and the
// clip download: the four layouts byte for byte, pictures and clips that fail
// (named in their cells and counted in the end notice),
// one store log-in per camera, stop mid-way, the refusals, and names from
// server data that try to leave the export folder.
#include "GoldenFile.h"
#include "ServerTestSupport.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"
#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <Plinth/MessageLoop.h>
#include <Rewindle/DownloaderObserver.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/StaleTemporaries.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/storage/PictureService.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QWidget>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

using CorvelGUIToolkit::CTreeViewItem;
using ParkingLot::CBackupVehicleInfoObject;
using Role = CBackupVehicleInfoObject::Role;

// Keeps each operation log as a (type, text) pair in call order and drops the other arguments, so
// a test can check both how many entries a step wrote and their exact text.
class CRecordingLogController : public ParkingLot::CLocalLogController {
public:
    void WriteOperateLog(int logType, const std::string&, const std::string&, const std::string&,
                         const std::string& text) override
    {
        // Entries are only ever added, so a test clears the vector right before the step whose
        // entries it checks.
        entries.emplace_back(logType, text);
    }
    std::vector<std::pair<int, std::string>> entries;
};

// Encodes an 8×8 solid blue image as JPEG in memory; each call encodes afresh, and the bytes serve
// as the picture body both for CFakePictures::GetImage and for the storage server's pictures.
QByteArray Jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg");
    return bytes;
}

// The picture servers: every URL arrives except those starting "bad", on a
// worker thread as the real downloader's notices do.
class CFakePictures : public ParkingLot::CPLImageDownLoadControllor {
public:
    // Joining here keeps the worker from running past the object whose flags and notice handler it
    // uses.
    ~CFakePictures() override { Join(); }
    // Joins any earlier worker first, so at most one worker runs per object. The lambda copies
    // `urls`, so the caller's list may go away at once. The call returns true before any notice is
    // sent; every notice then comes from the worker thread.
    bool StartDownLoad(const std::list<std::string>& urls) override
    {
        Join();
        m_stop = false;
        m_worker = std::thread([this, urls] {
            int index = 0;
            for (const std::string& url : urls) {
                if (m_stop)
                    break;
                ParkingLot::CImageDownloaderObserver::Param param;
                // `rfind("bad", 0) == 0` is a prefix test. For example, "bad-v1" gets state 2 and
                // "p1" gets state 1. An empty URL also gets 2.
                param.nState = url.rfind("bad", 0) == 0 || url.empty() ? 2 : 1;
                param.strUrl = url;
                // The index counts every URL in list order, failed ones included, so the third URL
                // carries index 2 whatever the first two did.
                param.nIndex = index++;
                OnImageDownloaderState(param);
            }
            // The closing notice with state 3 is sent even when a stop broke the loop, so the
            // receiver always sees an end.
            ParkingLot::CImageDownloaderObserver::Param end;
            end.nState = 3;
            OnImageDownloaderState(end);
            // Set only after the closing notice has been delivered. The tests wait on Done() so
            // that no notice is still in flight when they read results.
            m_done = true;
        });
        return true;
    }
    // Refuses URLs starting with "bad", as the worker does. `pData` points into `m_bytes`, so it
    // stays valid only until the next GetImage call on the same object re-encodes the bytes.
    bool GetImage(ParkingLot::ImageData& image, const std::string& url) override
    {
        if (url.rfind("bad", 0) == 0)
            return false;
        m_bytes = Jpeg();
        image.strUrl = url;
        image.pData = m_bytes.constData();
        image.nDataLen = static_cast<std::uint32_t>(m_bytes.size());
        return true;
    }
    // Only raises the flag. The worker checks it before each URL, so a notice already being
    // delivered still finishes, and the closing notice follows.
    void StopDownLoad() override { m_stop = true; }
    bool Done() const { return m_done; }

private:
    void Join()
    {
        if (m_worker.joinable())
            m_worker.join();
    }
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    QByteArray m_bytes;
};

// The clip download: each clip ends with the event its name asks for ("fail"
// in the name: 4, else 5); with `hold` the clips after the first `hold` never
// end.
struct ClipLog {
    // Calls per camera id. The tests compare the whole map, so an extra query for any camera fails
    // them.
    std::map<unsigned, int> storeQueries;
    std::map<unsigned, int> fileQueries;
    // Target paths in call order. The stop test waits on the size of this list.
    std::vector<std::string> started;
    // At -1 every clip gets its end event. With hold = n, only the first n start calls send one.
    int hold = -1;
};

class CFakeClips : public ParkingLot::IRecordClipDownloader {
public:
    // Keeps a reference only, so the ClipLog must outlive every downloader the factory makes. The
    // tests' factories capture their local ClipLog by reference.
    explicit CFakeClips(ClipLog& log) : m_log(log) {}
    void SetEventHandler(EventHandler handler) override { m_handler = std::move(handler); }
    // Counts the query and always reports success; every camera gets category 1.
    bool GetPlayBackStore(std::string&, ParkingLot::PlaybackStoreParam& param, unsigned cameraId) override
    {
        ++m_log.storeQueries[cameraId];
        // Camera 13's store is a recorder nobody knows: its log-in fails.
        param.storeId = cameraId == 13 ? 4242 : -1;
        param.deviceCategory = 1;
        return true;
    }
    // Each query yields the same single file, "rec.mp4", whatever time range is asked for.
    bool GetPlaybackFile(std::vector<ParkingLot::PlaybackRecordFile>& files, unsigned cameraId, std::int64_t,
                         std::int64_t) override
    {
        ++m_log.fileQueries[cameraId];
        files.push_back({"rec.mp4", 0, 0});
        return true;
    }
    // Succeeds for any camera that is not null.
    bool SetCamera(tessel::ICamera* camera) override { return camera != nullptr; }
    void SetDownloadPlateVideo(bool) override {}
    // Records the path before anything else, so held clips are still listed. With hold = 2, the
    // third call makes the size 3 > 2 and returns without an event. Otherwise the event reaches
    // the handler synchronously, inside this call, on the caller's thread.
    bool StartDownloadByTimeWithName(const std::vector<ParkingLot::PlaybackRecordFile>&, std::int64_t,
                                     std::int64_t, const std::string& path) override
    {
        m_log.started.push_back(path);
        if (m_log.hold >= 0 && static_cast<int>(m_log.started.size()) > m_log.hold)
            return true;
        Rewindle::DownloadNotify notify;
        notify.kind = path.find("fail") != std::string::npos ? 4 : 5;
        m_handler(ParkingLot::CPlaybackDownloadEvent(notify));
        return true;
    }
    // Does nothing, so a held clip stays open after a stop.
    void StopDownload() override {}

private:
    ClipLog& m_log;
    EventHandler m_handler;
};

// One passage to export. The fields borrow C strings that must stay alive while CarParkItem reads
// them.
struct Record {
    const char* plate;
    int direction;
    const char* enter;
    const char* exit;
    unsigned camera;
    const char* plateUrl;
    const char* vehicleUrl;
    const char* clip;
};

// Returns a new item carrying every role the export reads; the function keeps no pointer to it.
// Most values are fixed. Only the plate, direction, times, camera, URLs, clip and kind vary. The
// fixed owner holds a comma and the brand holds double quotes, both of which a CSV row must quote.
// The picture names begin with the plate, so a plate such as "../x" reaches the file names.
CTreeViewItem* CarParkItem(const Record& r, int kind = 0)
{
    auto* item = new CTreeViewItem;
    // Every value goes to column 0 under the given role.
    auto set = [&](int role, const QVariant& value) { item->SetData(0, value, role); };
    set(Role::RoleRecordKey, QStringLiteral("key-") + r.plate);
    set(Role::RoleOwner, QStringLiteral("Owner, Ann"));
    set(Role::RoleCountry, QStringLiteral("FR"));
    set(Role::RoleDirection, r.direction);
    set(Role::RoleParkingType, QStringLiteral("Visitor"));
    set(Role::RolePassRule, QStringLiteral("Auto"));
    set(Role::RolePassTime, QStringLiteral("2025-06-15 15:06:40"));
    set(Role::RolePlatePictureUrl, QString::fromUtf8(r.plateUrl));
    set(Role::RoleVehiclePictureUrl, QString::fromUtf8(r.vehicleUrl));
    set(Role::RoleCameraId, r.camera);
    set(Role::RolePlatePictureName, QString::fromUtf8(r.plate) + QStringLiteral("_Enter_20250615150640_plate.jpeg"));
    set(Role::RoleVehiclePictureName,
        QString::fromUtf8(r.plate) + QStringLiteral("_Enter_20250615150640_Vehicle.jpeg"));
    set(Role::RoleClipName, QString::fromUtf8(r.clip));
    set(Role::RolePlate, QString::fromUtf8(r.plate));
    set(Role::RoleEntranceName, QStringLiteral("Gate A"));
    set(Role::RoleParkingLotName, QStringLiteral("North"));
    set(Role::RoleVehicleColor, QStringLiteral("Red"));
    set(Role::RoleVehicleType, QStringLiteral("Car"));
    set(Role::RoleVehicleBrand, QStringLiteral("Brand \"X\""));
    set(Role::RoleCameraName, QStringLiteral("Lane cam"));
    set(Role::RoleRecordKind, kind);
    set(Role::RoleVehicleList, QStringLiteral("Staff"));
    set(Role::RoleEnterTime, QString::fromUtf8(r.enter));
    set(Role::RoleExitTime, QString::fromUtf8(r.exit));
    set(Role::RoleParkingDuration, QStringLiteral("1h 5m"));
    return item;
}

// None of these records has a picture URL, so a layout export downloads nothing and can finish
// from queued work alone. The second plate begins with '=', which spreadsheets read as the start
// of a formula.
const Record kPlain[] = {
    {"AB123", 0, "2025-06-15 15:06:40", "", 12, "", "", "AB123_Enter_20250615150640"},
    {"=1+2", 1, "2025-06-15 14:00:00", "2025-06-15 15:05:00", 12, "", "", "c2"},
    // Neither direction and no exit time: the enter time passes.
    {"CD-9", 2, "2025-06-15 13:00:00", "", 12, "", "", "c3"},
};

class PassageExportTest : public ::testing::Test {
protected:
    // The log controller is installed before the export object is created. All three connections
    // use `m_object` as their context, so they end when that object is deleted. The finished
    // signal and both notice signals feed `m_finished` and `m_notices`.
    void SetUp() override
    {
        CorvelGUIToolkit::CModalScript::Reset();
        ParkingLot::CPublicClientController::CreateInstance(nullptr)->SetLocalLogController(&m_log);
        m_object = CBackupVehicleInfoObject::CreateInstance(nullptr);
        QObject::connect(m_object, &CBackupVehicleInfoObject::SignalBacupFinished, m_object,
                         [this] { ++m_finished; });
        QObject::connect(ParkingLot::CInformationMgr::Instance(),
                         &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom, m_object,
                         [this](const QString& text, QWidget*, bool) { m_notices << text; });
        QObject::connect(ParkingLot::CInformationMgr::Instance(),
                         &ParkingLot::CInformationMgr::SignalShowEventInfo, m_object,
                         [this](const QString& text) { m_notices << text; });
        ASSERT_TRUE(m_folder.isValid());
    }
    // Undoes SetUp: the export object goes first, then the clip factory, the cameras and the
    // client controller.
    void TearDown() override
    {
        CBackupVehicleInfoObject::DeleteInstance();
        CBackupVehicleInfoObject::SetClipDownloaderFactory(nullptr);
        ParkingLot::CCameraManager::Instance().Clear();
        ParkingLot::CPublicClientController::DeleteInstance();
    }

    // Every item of one call gets the same record kind.
    void SetItems(const Record* records, int count, int kind = 0)
    {
        QList<CTreeViewItem*> items;
        for (int i = 0; i < count; ++i)
            items << CarParkItem(records[i], kind);
        m_object->SetBackupItems(items);
    }
    // Registers a camera for `id` in the camera manager, under the name "Lane cam" that the items
    // also carry.
    static void AddCamera(unsigned id)
    {
        auto channel = std::make_shared<ParkingLot::CChannel>(id, "Lane cam", 0, 1, 0, 0,
                                                              std::vector<tessel::StorageMediumStruct>{},
                                                              "IDX", -1, nullptr);
        ParkingLot::CCameraManager::Instance().Add(id, std::make_shared<ParkingLot::CCamera>(channel, nullptr));
    }
    QByteArray Csv() const { return lwtest::ReadAll(m_object->CsvPath()); }

    CRecordingLogController m_log;
    CBackupVehicleInfoObject* m_object = nullptr;
    QTemporaryDir m_folder;
    int m_finished = 0;
    QStringList m_notices;
};

// Each case exports into its own temporary folder, so the single-file check below sees only that
// case's output.
TEST_F(PassageExportTest, LayoutsWithoutPicturesCompleteInsideTheStart)
{
    struct Case {
        const char* name;
        int kind;
        bool country;
        bool entranceExit;
        const char* golden;
    };
    const Case cases[] = {
        {"entrance/exit with country", 0, true, true, "entrance_exit_country.csv"},
        {"entrance/exit", 0, false, true, "entrance_exit.csv"},
        {"parking duration", 0, false, false, "parking_duration.csv"},
        {"plate recognition", 1, false, false, "plate_recognition.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        SetItems(kPlain, 3, c.kind);
        // The counter and the log are reset per case because the object and the fixture are shared
        // across the loop.
        m_finished = 0;
        m_log.entries.clear();
        ASSERT_TRUE(m_object->StartBackup(folder.path(), false, false, false, false, c.kind, c.country,
                                          c.entranceExit));
        // The finish signal must not fire inside StartBackup; it fires only once queued events are
        // processed.
        EXPECT_EQ(0, m_finished) << "the work is queued";
        lwtest::ProcessQtEvents();
        EXPECT_EQ(1, m_finished);
        EXPECT_FALSE(m_object->IsBackingUp());
        // The export's sub-folder is matched by "*Data_*". value(0) yields an empty string when
        // none exists, which the next assertion catches.
        const QString csv = QDir(folder.path()).entryList({QStringLiteral("*Data_*")}, QDir::Dirs).value(0);
        ASSERT_FALSE(csv.isEmpty());
        const QStringList files = QDir(QDir(folder.path()).filePath(csv)).entryList(QDir::Files);
        // With every download flag off, the CSV should be the only file.
        ASSERT_EQ(1, files.size());
        lwtest::ExpectGolden(lwtest::ReadAll(QDir(folder.path()).filePath(csv + QLatin1Char('/') + files.front())),
                             c.golden);
        // No lane pair is current: the entry still comes, without car park.
        ASSERT_EQ(1u, m_log.entries.size());
        EXPECT_EQ(18, m_log.entries[0].first);
        // The total is 3, one for each item set.
        EXPECT_EQ(":(Total:3)", m_log.entries[0].second);
    }
}

// Five records across cameras 12, 13 and 99; camera 99 is never added. Pictures: 5 × 2 = 10, and
// the two "bad" URLs fail. Clips: AB124 fails its download, one of camera 13's records fails the
// recorder log-in, and camera 99 is unknown, so 3 of 5 fail.
TEST_F(PassageExportTest, FailedPicturesAndClipsNameTheirReasonAndEachStoreLogsInOnce)
{
    AddCamera(12);
    AddCamera(13);
    ClipLog clips;
    CBackupVehicleInfoObject::SetClipDownloaderFactory(
        [&clips] { return std::make_unique<CFakeClips>(clips); });
    // The test keeps these pointers only to poll Done() on each.
    auto* plates = new CFakePictures;
    auto* vehicles = new CFakePictures;
    m_object->ReplacePictureControllers(plates, vehicles);
    const Record records[] = {
        {"AB123", 0, "2025-06-15 15:06:40", "", 12, "p1", "bad-v1", "AB123_clip"},
        {"AB124", 0, "2025-06-15 15:06:41", "", 12, "p2", "v2", "AB124_fail"},
        {"AB125", 0, "2025-06-15 15:06:42", "", 13, "bad-p3", "v3", "AB125_clip"},
        // A plate from server data that climbs out of the folder.
        {"../x", 0, "2025-06-15 15:06:43", "", 13, "p4", "v4", "../../x_clip"},
        {"AB127", 0, "2025-06-15 15:06:44", "", 99, "p5", "v5", "AB127_clip"},
    };
    SetItems(records, 5);
    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), true, true, true, false, 0, false, true));
    const QString exportFolder = m_object->ExportFolder();
    // The finish signal alone is not waited on. Both workers must also have sent their closing
    // notices before results are read.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return m_finished > 0; }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return plates->Done() && vehicles->Done(); }));

    lwtest::ExpectGolden(lwtest::ReadAll(exportFolder + QStringLiteral("Entrance Exit Data.csv")),
                         "entrance_exit_pictures.csv");
    // The end counts what is missing, by reason, instead of claiming success.
    EXPECT_TRUE(m_notices.contains(QStringLiteral(
        "Export incomplete: 2 of 10 pictures could not be saved (download failed: 2); 3 of 5 clips could not be "
        "saved (camera unknown: 1, recorder log-in failed: 1, download failed: 1).")))
        << m_notices.join('|').toStdString();
    EXPECT_FALSE(m_notices.contains(QStringLiteral("Export successful.")));
    // One store query per camera; camera 13's failed log-in is not tried
    // again and its later record goes straight to the recording search.
    EXPECT_EQ((std::map<unsigned, int>{{12, 1}, {13, 1}}), clips.storeQueries);
    EXPECT_EQ((std::map<unsigned, int>{{12, 2}, {13, 1}}), clips.fileQueries);
    // Nothing was written outside the export folder.
    QDirIterator all(m_folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        EXPECT_TRUE(path.startsWith(QDir::cleanPath(exportFolder))) << path.toStdString();
    }
    for (const std::string& path : clips.started)
        EXPECT_EQ(0u, path.rfind(QDir::cleanPath(exportFolder + QStringLiteral("Video")).toStdString(), 0)) << path;
}

// With hold = 2, the first two clips end and the third stays open. Processing events lets the two
// finished rows reach the CSV. The log is cleared so that only the stop's entry remains to be
// checked.
TEST_F(PassageExportTest, StopMidwayKeepsCompletedRowsAndLogsTheSmallestCounter)
{
    AddCamera(12);
    ClipLog clips;
    clips.hold = 2; // the third clip never ends
    CBackupVehicleInfoObject::SetClipDownloaderFactory(
        [&clips] { return std::make_unique<CFakeClips>(clips); });
    SetItems(kPlain, 3);
    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), false, false, true, false, 0, false, true));
    // Taken right after the start so the file can still be read once the export is stopped.
    const QString csv = m_object->CsvPath();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return clips.started.size() == 3; }));
    lwtest::ProcessQtEvents(10);
    m_log.entries.clear();
    m_object->StopBackup();
    EXPECT_FALSE(m_object->IsBackingUp());
    EXPECT_EQ(0, m_finished);
    const QByteArray written = lwtest::ReadAll(csv);
    // 3 CRLF endings: one header line plus two rows. The log below reports 1, not 2.
    EXPECT_EQ(3, written.count("\r\n")) << written.toStdString() << ": the header and two rows";
    ASSERT_EQ(1u, m_log.entries.size());
    EXPECT_EQ(":(Total:1)", m_log.entries[0].second) << "the clip counter stood at the second record";
}

// The CSV file is written under a name of its own; when it cannot take its
// name at the end, the export fails instead of claiming success.
TEST_F(PassageExportTest, ACsvThatCannotTakeItsNameFailsTheExport)
{
    SetItems(kPlain, 3);
    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), false, false, false, false, 0, false, true));
    // Creating a directory, with a child, at the CSV's final path before the queued work runs
    // leaves the finished file no free name to take.
    ASSERT_TRUE(QDir().mkpath(m_object->CsvPath() + QStringLiteral("/taken")));
    lwtest::ProcessQtEvents();
    EXPECT_EQ(1, m_finished);
    EXPECT_TRUE(m_notices.contains(QStringLiteral("Export failed. The CSV file could not be written.")))
        << m_notices.join('|').toStdString();
    EXPECT_FALSE(m_notices.contains(QStringLiteral("Export successful.")));
}

// Renames the CSV file, as a translation could.
class CRenamingTranslator : public QTranslator {
public:
    // Returning false makes Qt ask this translator at all.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        // Renames only the CSV's name. An empty result leaves every other text untranslated.
        return QString::fromUtf8(source) == QStringLiteral("Entrance Exit Data.csv") ? QStringLiteral("data.txt")
                                                                                  : QString();
    }
};

// Folders are made for this second and the next, so the start's timestamp meets an existing folder
// even if the clock ticks before StartBackup runs.
TEST_F(PassageExportTest, Refusals)
{
    SetItems(kPlain, 3);
    // The sub-folder exists (this second's name or the next one's) and the
    // operator declines.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 2; ++s)
        QDir(m_folder.path()).mkpath(QStringLiteral("Entrance Exit Data_") +
                                     now.addSecs(s).toString(QStringLiteral("yyyyMMddhhmmss")));
    // The pushed answer 0 declines the replace question that the start asks.
    CorvelGUIToolkit::CModalScript::PushAnswer(0);
    EXPECT_FALSE(m_object->StartBackup(m_folder.path(), false, false, false, false, 0, false, true));
    ASSERT_FALSE(CorvelGUIToolkit::CModalScript::Transcript().isEmpty());
    EXPECT_EQ("A file with the same name exists in the directory, Replace it?",
              CorvelGUIToolkit::CModalScript::Transcript().back().text.toStdString());
    m_object->StopBackup();

    QTemporaryDir other;
    CRenamingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The translated CSV name "data.txt" makes the start refuse. The translator is removed
    // straight after, so later texts are not renamed.
    EXPECT_FALSE(m_object->StartBackup(other.path(), false, false, false, false, 0, false, true));
    QCoreApplication::removeTranslator(&translator);
    m_object->StopBackup();
    lwtest::ProcessQtEvents();
    EXPECT_TRUE(m_notices.contains(QStringLiteral("Cancel"))) << m_notices.join('|').toStdString();
    EXPECT_TRUE(m_notices.contains(QStringLiteral("The format is not supported.")));
}

// A killed export's half files lie in its own folder, which no later export
// writes into: the next export removes them from the earlier export folders
// (and their Picture and Video folders), leaving what is no half file of a
// dead writer and every other folder alone.
TEST_F(PassageExportTest, AKilledExportsHalfFilesGoWithTheNextExport)
{
    // The folder under "chosen" is named like an export and has a Video folder. The "Other_"
    // folder has the same timestamp but not an export's name.
    const std::string chosen = m_folder.path().toStdString() + "/";
    const std::string killed = chosen + "Entrance Exit Data_20250615150000/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(killed + "Video")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(chosen + "Other_20250615150000")));
    const lwtest::PlantedTemporaries csv = lwtest::PlantTemporaries(killed, "Entrance Exit Data.csv");
    const lwtest::PlantedTemporaries clip = lwtest::PlantTemporaries(killed + "Video/", "AB123_clip.mp4");
    const lwtest::PlantedTemporaries other = lwtest::PlantTemporaries(chosen + "Other_20250615150000/", "x.csv");

    SetItems(kPlain, 3);
    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), false, false, false, false, 0, false, true));
    lwtest::ProcessQtEvents();
    EXPECT_EQ(1, m_finished);
    // No faults reported means the planted half files in the earlier export folder and its Video
    // folder were handled by the new export.
    EXPECT_EQ(lwtest::TemporaryFaults(csv), std::vector<std::string>());
    EXPECT_EQ(lwtest::TemporaryFaults(clip), std::vector<std::string>());
    for (const std::string& path : other.stale)
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << "not an export's folder: " << path;
}

TEST(SafeFileNameTest, ServerNamesStayOneComponent)
{
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"plain", "AB123_plate.jpeg", "AB123_plate.jpeg"},
        {"parent", "../x", "__x"},
        {"separators", "a/b\\c", "a_b_c"},
        {"reserved and control", "a:b*c?\"<>|\x01", "a_b_c______"},
        {"dots only", "....", "__"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.out, CBackupVehicleInfoObject::SafeFileName(QString::fromUtf8(c.in)).toStdString());
    }
}

// Ends the process when a step hangs: a dead-locked GUI thread never comes
// back to fail the test itself.
class CWatchdog {
public:
    // The thread waits up to `limit` for disarming. On timeout it prints a message and calls
    // std::_Exit, which ends the process without running destructors, so a stuck GUI thread cannot
    // keep it alive. The predicate also covers a disarm that happens before the wait begins.
    CWatchdog(const char* what, std::chrono::seconds limit)
        : m_thread([this, what, limit] {
              std::unique_lock<std::mutex> lock(m_lock);
              if (!m_done.wait_for(lock, limit, [this] { return m_disarmed; })) {
                  std::fprintf(stderr, "%s did not return within %d s\n", what, static_cast<int>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    // The flag is set under the lock before notifying, so the waiting thread cannot miss it
    // between checking the predicate and sleeping.
    ~CWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_disarmed = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_done;
    bool m_disarmed = false;
    // Declared last so the mutex, the condition variable and the flag are built before the thread
    // that uses them starts.
    std::thread m_thread;
};

// The export with its real picture controllers against the test site's
// storage server: the job switch and the notification loop as they run.
class PassagePicturesTest : public PassageExportTest {
protected:
    static constexpr unsigned kStorage = 21;

    void SetUp() override
    {
        PassageExportTest::SetUp();
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(m_storage.Start());
        auto server = std::make_shared<ParkingLot::CStorageServer>(
            lwtest::ServerConfig(static_cast<int>(kStorage), tessel::Device::StorageServer),
            std::vector<ParkingLot::CStorageServer::NetInfo>{{true, "127.0.0.1", 5, 1, m_storage.Port(), 554, 161}},
            554, m_storage.Port());
        ASSERT_TRUE(ParkingLot::CStorageServerManager::Instance().Add(kStorage, server));
        for (int i = 1; i <= 4; ++i) {
            const std::string path = "/p/" + std::to_string(i) + ".jpg";
            m_storage.AddPicture(path, Jpeg().toStdString());
            m_urls.push_back("http://" + std::to_string(kStorage) + path);
        }
        for (int i = 0; i < 4; ++i)
            m_records.push_back({m_plates[i], 0, "2025-06-15 15:06:40", "", 12, m_urls[i].c_str(), "", "c"});
        SetItems(m_records.data(), 4);
    }
    // Only deleting the export runs under the watchdog. Afterwards the notify loop and the Qt
    // queue are drained, so notices posted during the deletion are handled before the servers are
    // cleared.
    void TearDown() override
    {
        {
            CWatchdog watchdog("Deleting the export", std::chrono::seconds(30));
            PassageExportTest::TearDown();
        }
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents();
        ParkingLot::CStorageServerManager::Instance().Clear();
    }
    // The picture requests the storage server has seen.
    std::size_t Requests() const { return m_storage.RequestedPaths().size(); }

    lwtest::CSimulatedSession m_session{1, "s", 5};
    sitesim::CPictureService m_storage;
    std::vector<std::string> m_urls;
    const char* m_plates[4] = {"AB1", "AB2", "AB3", "AB4"};
    std::vector<Record> m_records;
};

// A picture arrives while the GUI thread is busy: its notice passes the
// notification loop that every subsystem shares without waiting for the
// GUI thread, and deleting the stopped export then returns.
TEST_F(PassagePicturesTest, DeletingAStoppedExportWhileAPictureWaitsForTheBusyGuiReturns)
{
    // The closed hold keeps the storage from answering. The wait ends once the first picture
    // request is being held.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    m_storage.SetAnswerHold(hold);
    hold->Close();
    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), true, false, false, false, 0, false, true));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));

    // From here the GUI thread handles no event until the export is gone.
    hold->Open();
    // The first picture's notice is posted before the second is asked for.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The test polls by sleeping and never processes Qt events, so the GUI thread stays busy. A
    // second request means the first picture's notice got past the notification loop.
    while (Requests() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(Requests(), 2u);
    EXPECT_TRUE(lwtest::DrainNotifyLoop()) << "the notification loop waited for the GUI thread";
    m_object->StopBackup();
    // If the deletion hangs, the watchdog ends the process instead of leaving the test stuck.
    CWatchdog watchdog("DeleteInstance after StopBackup", std::chrono::seconds(30));
    CBackupVehicleInfoObject::DeleteInstance();
    EXPECT_EQ(nullptr, CBackupVehicleInfoObject::CurrentInstance());
    EXPECT_FALSE(hold->Overran());
}

TEST_F(PassagePicturesTest, ARestartedExportTakesNoNoticeOfTheStoppedOneAndDoesNotWaitForIt)
{
    // The storage holds the first job's first picture: the stopped job's
    // thread stays in that read until the test lets the answer go (or the
    // client gives up after its answer timeout).
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    m_storage.SetAnswerHold(hold);
    hold->Close();
    // This answer is consumed by the second start, which may fall in the same second as the first
    // and find its folder.
    CorvelGUIToolkit::CModalScript::PushAnswer(1); // replace the folder of the same second
    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), true, false, false, false, 0, false, true));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
    m_object->StopBackup();

    ASSERT_TRUE(m_object->StartBackup(m_folder.path(), true, false, false, false, 0, false, true));
    // Delivers only the queued calls for `m_object`, which starts the new job's work without
    // running other events.
    QCoreApplication::sendPostedEvents(m_object, QEvent::MetaCall); // the queued start of the work
    // Restarted while the stopped job still waits for its picture.
    EXPECT_EQ(1, hold->Held());
    EXPECT_EQ(0, hold->Abandoned()) << "the GUI thread waited for the stopped job";
    EXPECT_TRUE(m_object->IsBackingUp());
    hold->Open();
    EXPECT_FALSE(hold->Overran());
    const QString exportFolder = m_object->ExportFolder();

    // The restarted job must finish, and each of the four plates must have its picture file and be
    // named in a CSV row.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return m_finished > 0; }, std::chrono::seconds(20)));
    const QByteArray csv = lwtest::ReadAll(exportFolder + QStringLiteral("Entrance Exit Data.csv"));
    for (const char* plate : m_plates) {
        const QString name = QString::fromUtf8(plate) + QStringLiteral("_Enter_20250615150640_plate.jpeg");
        EXPECT_TRUE(QFileInfo::exists(exportFolder + QStringLiteral("Picture/") + name)) << name.toStdString();
        EXPECT_TRUE(csv.contains(name.toUtf8())) << "the row names its picture: " << csv.toStdString();
    }
}

} // namespace
