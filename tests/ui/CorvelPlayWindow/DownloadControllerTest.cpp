// The clip download controller against the simulated site's recorder: the
// span saved as an MP4 with the events reaching the GUI thread, and a
// controller destroyed mid-download that hears nothing afterwards.

#include "MediaTestSite.h"

#include "ui/CorvelPlayWindow/DownloadController.h"

#include <Mediafen/PlayLocalFile.h>
#include <Plinth/Error.h>
#include <Rewindle/PlaybackFile.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/media/MediaFault.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using CorvelPlayWindow::CPlaybackDownloadEvent;
using ParkingLot::CCameraDownloadController;

class DownloadControllerTest : public ::testing::Test {
protected:
    // A span of camera 1's recordings, a few hours back.
    void SetUp() override
    {
        const std::int64_t now = std::time(nullptr);
        const auto recorded = sitesim::CRecorderIndex::Files(1, now - 4 * 3600, now - 3 * 3600, now);
        ASSERT_FALSE(recorded.empty());
        begin = recorded[0].begin + 10;
        end = begin + 10;
        file = std::make_unique<Rewindle::CDVRContinuousFile>(0, std::string(), 100, begin, end, 1, std::string(),
                                                             false);
    }

    lwtest::MediaTestSite site;
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::unique_ptr<Rewindle::CPlaybackFile> file;
};

TEST_F(DownloadControllerTest, SavesTheSpanAndReportsOnTheGuiThread)
{
    CCameraDownloadController controller;
    std::vector<int> kinds;
    bool onGuiThread = true;
    CPlaybackDownloadEvent last;
    QObject receiver; // a receiver on the GUI thread: the default connection queues
    QObject::connect(&controller, &CCameraDownloadController::SignalPlaybackDownloadEvent, &receiver,
                     [&](const CPlaybackDownloadEvent& event) {
                         onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
                         kinds.push_back(event.GetEventType());
                         last = event;
                     });
    EXPECT_FALSE(controller.SetParam(nullptr));
    EXPECT_FALSE(controller.StartDownloadWithName({}, begin, end, site.Folder() + "none", 0, {}));
    ASSERT_TRUE(controller.SetParam(site.Camera(1)));
    EXPECT_EQ(1, controller.GetCameraStruct().cameraId);
    controller.SetDownloadPlateVideo(true);

    const std::string name = site.Folder() + "clips/clip";
    ASSERT_TRUE(controller.StartDownloadWithName({file.get()}, begin, end, name, 0, {}))
        << Plinth::Error::GetLastError().module << "," << Plinth::Error::GetLastError().code;
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !kinds.empty() && (kinds.back() == 5 || kinds.back() == 4); },
                                  std::chrono::seconds(20)));
    EXPECT_EQ(5, kinds.back());
    EXPECT_EQ(0, kinds.front());
    EXPECT_TRUE(onGuiThread);
    EXPECT_FALSE(controller.IsDownloading());
    EXPECT_EQ(name + ".mp4", last.GetFileInfo().filePath);

    Mediafen::CPlayLocalFile clip;
    ASSERT_TRUE(clip.StartPlayLocalFile(name + ".mp4", nullptr));
    EXPECT_EQ(begin, clip.GetBegTime());
    EXPECT_GE(clip.GetEndTime(), end - 1);
    clip.StopPlay();
}

TEST_F(DownloadControllerTest, DestroyedDuringADownloadStopsItAndHearsNothingMore)
{
    site.Hub().SetFault(1, sitesim::MediaFault::Slow(std::chrono::milliseconds(200)));
    auto controller = std::make_unique<CCameraDownloadController>();
    QObject receiver;
    std::atomic<int> afterDestruction{0};
    std::atomic<bool> destroyed{false};
    std::atomic<int> events{0};
    // Direct: counts on the library's thread, where a late callback would land.
    QObject::connect(controller.get(), &CCameraDownloadController::SignalPlaybackDownloadEvent, &receiver,
                     [&](const CPlaybackDownloadEvent&) {
                         ++events;
                         if (destroyed)
                             ++afterDestruction;
                     },
                     Qt::DirectConnection);
    ASSERT_TRUE(controller->SetParam(site.Camera(1)));
    const std::string name = site.Folder() + "clips/cut";
    ASSERT_TRUE(controller->StartDownloadWithName({file.get()}, begin, end, name, 0, {}));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return events > 0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(controller->IsDownloading());
    controller.reset();
    destroyed = true;
    lwtest::ProcessQtEvents(300);
    EXPECT_EQ(0, afterDestruction.load());
    EXPECT_FALSE(std::filesystem::exists(name + ".mp4")) << "a stopped download leaves no half file";
}

} // namespace
