// The start-up's parts on their own: the download object's progress, end and
// "Ungrouped" area, the splash texts, and the plug-in wait.
#include "ui/CorvelApplication/InitLogicalObject.h"
#include "ui/CorvelApplication/ResourceDownloadObject.h"
#include "ui/CorvelApplication/ResourceDownloadRun.h"
#include "ui/CorvelApplication/SplashScreenManager.h"
#include "ui/CorvelApplication/StartUpLinks.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/SPMManager.h"

#include <CorvelGUIToolkit/SplashScreen.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

using namespace ParkingLot;

namespace {

// A download run that reports a fixed sequence of notices from its own thread.
class FakeRun : public IResourceDownloadRun {
public:
    // The callback and the notice list are fixed at construction; the starts flag decides whether
    // Start succeeds.
    FakeRun(std::function<void(const DownloadNotice&)> notify, std::vector<DownloadNotice> notices, bool starts)
        : m_notify(std::move(notify)), m_notices(std::move(notices)), m_starts(starts)
    {
    }
    // Joining here keeps the worker thread, which captures this, from outliving the object. It
    // also avoids destroying a joinable std::thread, which would terminate the process.
    ~FakeRun() override { Stop(); }
    bool Start() override
    {
        // Counted before the refusal check, so refused starts count too.
        ++starts;
        if (!m_starts)
            return false;
        m_thread = std::thread([this] {
            for (const DownloadNotice& notice : m_notices) {
                // Each notice comes 5 ms after the previous one on the worker thread, so every
                // notice arrives after Start has returned.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                m_notify(notice);
            }
        });
        return true;
    }
    // Waits until the remaining notices are delivered; it does not cut the sequence short.
    void Stop() override
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // Shared by every FakeRun and reset by UseFakeDownloader.
    static inline int starts = 0;

private:
    std::function<void(const DownloadNotice&)> m_notify;
    std::vector<DownloadNotice> m_notices;
    bool m_starts;
    std::thread m_thread;
};

void UseFakeDownloader(std::vector<DownloadNotice> notices, bool starts = true)
{
    FakeRun::starts = 0;
    // The factory copies the notice list into each run it makes, so every run replays the same
    // sequence.
    GetStartUpLinks().resourceDownloader = [notices, starts](std::function<void(const DownloadNotice&)> notify) {
        return std::make_unique<FakeRun>(std::move(notify), notices, starts);
    };
}

// Notices are brace-initialised in field order. In this file a first field of 2 marks progress, 0
// the end and 1 a failure carrying a code.
DownloadNotice Progress(int position, unsigned count) { return {2, 0, position, count}; }
DownloadNotice Finished() { return {0, 0, 0, 0}; }
DownloadNotice Failed(int code) { return {1, code, 0, 0}; }

class DownloadObjectTest : public ::testing::Test {
protected:
    // Clears the downloader link and the three singletons these tests fill, so later tests start
    // from empty managers.
    void TearDown() override
    {
        GetStartUpLinks().resourceDownloader = nullptr;
        CCameraManager::Instance().Clear();
        CAreaManager::Instance().Clear();
        CSPMManager::Instance().Clear();
    }
};

} // namespace

TEST(DownloadProgress, FormulaInUnsigned32BitArithmetic)
{
    struct Row {
        const char* name;
        int low, high;
        unsigned position, count, expected;
    };
    // Every row fits low + (high - low) * position / count with truncating division, for example 5
    // + 70*1/3 = 28, 2 + 73*14/16 = 65 and 10 + 65*1/16 = 14.
    const Row rows[] = {
        {"second of three kinds, 5 to 75", 5, 75, 1, 3, 28},
        {"last progress of sixteen, 2 to 75", 2, 75, 14, 16, 65},
        {"whole range", 0, 100, 15, 16, 93},
        {"equal bounds", 40, 40, 3, 4, 40},
        {"integer division rounds down", 10, 75, 1, 16, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CResourceDownloadObject::ProgressOf(row.low, row.high, row.position, row.count), row.expected);
    }
}

TEST_F(DownloadObjectTest, ProgressMovesTheSplashAndTheEndSucceeds)
{
    UseFakeDownloader({Progress(0, 3), Progress(1, 3), Finished()});
    CResourceDownloadObject download(5, 75);
    QSignalSpy progress(&download, &CResourceDownloadObject::SignalDownloadProgress);
    // DownloadResource returns only after the run has ended, so the spy is complete here.
    EXPECT_TRUE(download.DownloadResource());
    // Position 0 moves nothing; the end moves to the next fixed step of the caller.
    ASSERT_EQ(progress.count(), 1);
    // Progress(1, 3) between 5 and 75 gives 5 + 70/3 = 28, and the finish notice adds no second
    // signal.
    EXPECT_EQ(progress.at(0).at(0).toInt(), 28);
    EXPECT_FALSE(download.IsRunning());
}

TEST_F(DownloadObjectTest, FailureOrRefusedStartEndsWithFalse)
{
    // Three ways to end in false follow: the run reports a failure, Start refuses, and no
    // downloader is linked at all.
    UseFakeDownloader({Progress(0, 16), Failed(10051)});
    {
        CResourceDownloadObject download(2, 75);
        EXPECT_FALSE(download.DownloadResource());
    }
    UseFakeDownloader({}, false);
    {
        CResourceDownloadObject download(2, 75);
        EXPECT_FALSE(download.DownloadResource());
        EXPECT_FALSE(download.IsRunning());
    }
    GetStartUpLinks().resourceDownloader = nullptr;
    CResourceDownloadObject download(2, 75);
    EXPECT_FALSE(download.DownloadResource());
}

TEST_F(DownloadObjectTest, NestedCallWhileRunningStartsNoSecondRun)
{
    UseFakeDownloader({Progress(1, 2), Finished()});
    CResourceDownloadObject download(0, 100);
    bool nested = false;
    // The slot calls DownloadResource again while the first call is still running. It must return
    // true without a second Start.
    QObject::connect(&download, &CResourceDownloadObject::SignalDownloadProgress, &download,
            [&] { nested = download.DownloadResource(); });
    EXPECT_TRUE(download.DownloadResource());
    EXPECT_TRUE(nested);
    EXPECT_EQ(FakeRun::starts, 1);
}

TEST_F(DownloadObjectTest, UngroupedAreaOnlyForCamerasWithoutAreaAndWithACurrentServer)
{
    lwtest::TempProgramFolder home;
    // The benchmark database is copied into the temporary folder under the name ParkingLotClient.
    std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, home.path() + "ParkingLotClient");
    // Cameras 3, 7 and 9 are added once and stay in the camera manager through the area clears
    // below.
    auto addCameras = [] {
        for (unsigned id : {3u, 7u, 9u})
            CCameraManager::Instance().Add(
                id, std::make_shared<CCamera>(std::make_shared<CChannel>(id, "Lane cam", 0, 1, 0, 0,
                                                                         std::vector<tessel::StorageMediumStruct>{},
                                                                         "IDX", -1, nullptr),
                                              nullptr));
    };
    // Area 5 claims camera 7, which leaves 3 and 9 unclaimed. The same object is added again after
    // each clear and changed in place further down.
    auto grouped = std::make_shared<CArea>(5, "Gate", -1, -1, 1);
    grouped->SetCameraIds({7});

    // No current central server: nothing is made.
    addCameras();
    CAreaManager::Instance().Add(5, grouped);
    // Without a current central server the call still returns true but makes no area 0.
    EXPECT_TRUE(CResourceDownloadObject(0, 100).CreateSpecialGroup());
    std::shared_ptr<CArea> area;
    EXPECT_FALSE(CAreaManager::Instance().Find(area, 0u));

    LoggedCMSStruct cms;
    cms.strIPAddress = "127.0.0.1";
    cms.nPort = 8080;
    cms.strName = "Site";
    ASSERT_TRUE(CSPMManager::Instance().SaveLoggedCMS(cms));
    ASSERT_TRUE(CSPMManager::Instance().ReloadSPM());
    const int spmId = CSPMManager::Instance().GetCurrentSPMId();
    // Saving a logged central server and reloading makes it current with a real id.
    ASSERT_NE(spmId, -1);

    // The cameras no area claims, in the manager's order.
    EXPECT_TRUE(CResourceDownloadObject(0, 100).CreateSpecialGroup());
    ASSERT_TRUE(CAreaManager::Instance().Find(area, 0u));
    std::vector<int> ids;
    area->GetCameraIds(ids);
    // Cameras 3 and 9, in the camera manager's order, form area 0 with no parent, tied to the
    // current server.
    EXPECT_EQ(ids, (std::vector<int>{3, 9}));
    EXPECT_EQ(area->GetAreaStruct().name, "Ungrouped");
    EXPECT_EQ(area->GetAreaStruct().parentId, -1);
    EXPECT_EQ(area->GetAreaStruct().cmsId, spmId);

    // An area of the site with id 0 already: logged, false, and a download still succeeds.
    CAreaManager::Instance().Clear();
    CAreaManager::Instance().Add(5, grouped);
    // An area of this server that already holds id 0 makes CreateSpecialGroup return false. A
    // download still succeeds and leaves that area as it was.
    CAreaManager::Instance().Add(0, std::make_shared<CArea>(0, "Site root", -1, -1, spmId));
    EXPECT_FALSE(CResourceDownloadObject(0, 100).CreateSpecialGroup());
    UseFakeDownloader({Finished()});
    EXPECT_TRUE(CResourceDownloadObject(0, 100).DownloadResource());
    ASSERT_TRUE(CAreaManager::Instance().Find(area, 0u));
    EXPECT_EQ(area->GetAreaStruct().name, "Site root");

    // Every camera in some area: nothing is made.
    CAreaManager::Instance().Clear();
    // Once area 5 claims all three cameras, the call succeeds without making area 0.
    grouped->SetCameraIds({3, 7, 9});
    CAreaManager::Instance().Add(5, grouped);
    EXPECT_TRUE(CResourceDownloadObject(0, 100).CreateSpecialGroup());
    EXPECT_FALSE(CAreaManager::Instance().Find(area, 0u));
}

TEST(SplashTest, TextsCarryTheirPercentages)
{
    // The manager is a process-wide singleton, so every call here acts on one splash.
    CSplashScreenManager* splash = CSplashScreenManager::Instance();
    splash->CloseSplash(); // before any ShowSplash: nothing happens
    const QString text = QStringLiteral("Initializing, please wait.");
    struct Row {
        const char* name;
        int percent;
        QString expected;
    };
    const Row rows[] = {
        {"full", 100, QStringLiteral("Initializing, please wait.(100%)")},
        {"no padding", 7, QStringLiteral("Initializing, please wait.(7%)")},
        {"start step", 80, QStringLiteral("Initializing, please wait.(80%)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        splash->ShowProgress(row.percent, text);
        ASSERT_NE(splash->GetSplash(), nullptr);
        // The text is the message followed by the percent in brackets with no padding, so 7 gives
        // '(7%)'.
        EXPECT_EQ(splash->GetSplash()->GetMessageInfo(), row.expected);
        EXPECT_TRUE(splash->GetSplash()->isVisible());
        EXPECT_EQ(splash->GetSplash()->GetMessageColor(), QColor(84, 85, 85, 255));
    }
    // With equal bounds the random percent can only be that bound.
    EXPECT_EQ(splash->ShowSplashWithRandomProgress(5, 5, text), 5);
    EXPECT_EQ(splash->GetSplash()->GetMessageInfo(), QStringLiteral("Initializing, please wait.(5%)"));
    // Each of fifty draws between 1 and 10 must fall in 1 to 9, treating the upper bound as
    // excluded.
    for (int i = 0; i < 50; ++i) {
        const int percent = splash->ShowSplashWithRandomProgress(1, 10, text);
        ASSERT_GE(percent, 1);
        ASSERT_LE(percent, 9);
    }
    splash->CloseSplash();
    // Closing hides the splash, but GetSplash still returns it.
    EXPECT_FALSE(splash->GetSplash()->isVisible());
}

namespace {

// Plays plug-in host notices, from the notification loop as the host does.

tessel::CPluginManagerObserver::Param PluginNotice(int kind, int position, int count)
{
    // Sets only kind, position and count; the other fields keep their defaults.
    tessel::CPluginManagerObserver::Param param;
    param.kind = kind;
    param.position = position;
    param.count = count;
    return param;
}

} // namespace

TEST(PluginWaitTest, OnlyTheLastKindZeroNoticeEndsTheWait)
{
    struct Row {
        const char* name;
        std::vector<tessel::CPluginManagerObserver::Param> notices;
        std::vector<int> progress;
    };
    // Progress uses the same formula between 50 and 90: position 1 of 2 gives 50 + 40*1/2 = 70,
    // and 2 of 2 gives 90. Kind 1 and position 0 emit nothing.
    const Row rows[] = {
        {"empty plug-in list", {PluginNotice(0, 1, 1)}, {90}},
        {"other kind and position 0 do not end it",
         {PluginNotice(1, 2, 2), PluginNotice(0, 0, 2), PluginNotice(0, 1, 2), PluginNotice(0, 2, 2)},
         {70, 90}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CInitLogicalObject stage;
        tessel::CPluginManagerObserver* observer = nullptr;
        std::vector<bool> waitingAfter;
        StartUpLinks& links = GetStartUpLinks();
        // The stage's observer is caught through these links, so the replay thread can call it as
        // the plug-in host would.
        links.addPluginObserver = [&](tessel::CPluginManagerObserver* o) {
            observer = o;
            return true;
        };
        links.removePluginObserver = [&](tessel::CPluginManagerObserver*) { observer = nullptr; };
        // pluginInit returns at once while a detached thread delivers the notices, so InitPlugins
        // has to wait for them instead of seeing them during the call.
        links.pluginInit = [&] {
            std::thread([&, notices = row.notices] {
                for (const auto& notice : notices)
                    observer->OnPluginManagerState(notice);
            }).detach();
            return true;
        };
        QSignalSpy progress(&stage, &CInitLogicalObject::SignalInitPluginProgress);
        QObject::connect(&stage, &CInitLogicalObject::SignalInitPluginProgress, &stage,
                [&] { waitingAfter.push_back(stage.IsWaiting()); });
        // Blocks until the row's last kind-0 notice arrives.
        stage.InitPlugins(50, 90);
        EXPECT_TRUE(stage.IsPluginsStarted());
        EXPECT_FALSE(stage.IsWaiting());
        std::vector<int> seen;
        for (const QList<QVariant>& args : progress)
            seen.push_back(args.at(0).toInt());
        EXPECT_EQ(seen, row.progress);
        // Only the last progress ends the wait.
        for (std::size_t i = 0; i + 1 < waitingAfter.size(); ++i)
            EXPECT_TRUE(waitingAfter[i]) << i;
        EXPECT_TRUE(stage.UnInitPlugins());
        // Resetting the links drops the lambdas that capture this row's locals before the next row
        // or test runs.
        links = StartUpLinks{};
    }
}

TEST(PluginWaitTest, UndoingStagesThatNeverRanReturnsAtOnce)
{
    CInitLogicalObject stage;
    // Undoing stages that never started returns true at once, and no main-thread synchroniser
    // exists afterwards.
    EXPECT_TRUE(stage.UnInitPlugins());
    EXPECT_TRUE(stage.UnInitLogical());
    EXPECT_EQ(CInitLogicalObject::GetMainThreadSynch(), nullptr);
}
