// Recordings against the simulated site: searched on the camera's
// recorders, played (forward, reverse, at speed, paused, stepped,
// repositioned), snapshotted, clipped, downloaded, tagged and locked.
#include "MediaTestSite.h"

#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/PlayLocalFile.h>
#include <Plinth/Error.h>
#include <Rewindle/DownloaderCamera.h>
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>
#include <Rewindle/SearchFileCamera.h>
#include <Rewindle/SearchLabelFile.h>

#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/media/RecorderIndex.h>

#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace {

using lwtest::Collector;
using lwtest::MediaTestSite;
using namespace Rewindle;

// The seven record types passed to a search when a test doesn't filter by type; the Search helper
// and the all-recorders-failing case both use it.
const std::vector<RecordFileType::Type> kAllTypes = {
    RecordFileType::Schedule, RecordFileType::MotionDetection, RecordFileType::AlarmOrMotion, RecordFileType::Alarm,
    RecordFileType::AlarmAndMotion, RecordFileType::Command, RecordFileType::Event};

// Collects every playback notification into notes so a test can block until one of a given kind
// shows up; notes keep building up until a test clears them, which tests do before steps whose
// kinds may already be present.
class PlaybackObserver : public CPlaybackObserver {
public:
    void OnPlaybackNotify(const PlaybackNotify& notify) override { notes.Add(notify); }
    // Returns whatever WaitFor reports for the first note whose kind matches, within the timeout
    // (ten seconds by default); when found is given, the matching note is written to it.
    bool WaitKind(int kind, PlaybackNotify* found = nullptr, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return notes.WaitFor([kind](const PlaybackNotify& n) { return n.kind == kind; }, timeout, found);
    }
    Collector<PlaybackNotify> notes;
};

// Same pattern as PlaybackObserver, for search, tag and lock notifications, with a fixed
// ten-second wait.
class SearchObserver : public CSearchObserver {
public:
    void OnSearchNotify(const SearchNotify& notify) override { notes.Add(notify); }
    bool WaitKind(int kind, SearchNotify* found = nullptr)
    {
        return notes.WaitFor([kind](const SearchNotify& n) { return n.kind == kind; }, std::chrono::seconds(10),
                             found);
    }
    Collector<SearchNotify> notes;
};

// Same pattern again, for download notifications, with a fixed twenty-second wait.
class DownloadObserver : public CDownloaderObserver {
public:
    void OnDownloadNotify(const DownloadNotify& notify) override { notes.Add(notify); }
    bool WaitKind(int kind, DownloadNotify* found = nullptr)
    {
        return notes.WaitFor([kind](const DownloadNotify& n) { return n.kind == kind; }, std::chrono::seconds(20),
                             found);
    }
    Collector<DownloadNotify> notes;
};

// Formats epoch seconds as local calendar time in the compact form used by the range parameter of
// the playback addresses: fifteen characters, or sixteen when z appends the trailing Z. Either
// fits easily in the 32-byte buffer.
std::string RangeTime(std::int64_t seconds, bool z)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, z ? "%Y%m%dT%H%M%SZ" : "%Y%m%dT%H%M%S", &local);
    return text;
}

// Each test gets one simulated site, one shown window, and one playback and one search object with
// their observers registered. Members are destroyed in reverse order, so search and playback go
// before their observers, the window and the site they use.
class RecordingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The snapshot, clip and still checks expect 320x180 images, which is this window's size.
        window.resize(320, 180);
        window.show();
        playback.RegisterObserver(&observer);
        search.RegisterObserver(&searchObserver);
    }
    void TearDown() override
    {
        // Stopping here as well covers tests that left early on a failed assertion while still
        // playing.
        playback.StopPlayback(false);
        playback.SyncUnregisterObserver(&observer);
        search.SyncUnregisterObserver(&searchObserver);
    }

    // Two record files of camera 1 that follow each other, a few hours back.
    std::vector<sitesim::RecordSegment> Recorded(int cameraId = 1)
    {
        const std::int64_t now = std::time(nullptr);
        return sitesim::CRecorderIndex::Files(cameraId, now - 4 * 3600, now - 3 * 3600, now);
    }

    // Searches camera 1 over the span; the files found.
    std::vector<CPlaybackFile*> Search(std::int64_t begin, std::int64_t end, int cameraId = 1)
    {
        // Cleared first, so the wait below can't match a success notification left over from an
        // earlier search.
        searchObserver.notes.Clear();
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void, and this helper returns the files.
        EXPECT_TRUE(search.SearchRecordFiles(site.Camera(cameraId), begin, end, kAllTypes));
        EXPECT_TRUE(searchObserver.WaitKind(kSearchSucceeded));
        std::vector<CPlaybackFile*> files;
        EXPECT_TRUE(search.GetFiles(files));
        return files;
    }

    // Runs the Qt event loop for ms milliseconds so playback can advance, then reads the on-screen
    // recording time.
    std::int64_t OsdAfter(int ms)
    {
        lwtest::ProcessQtEvents(ms);
        return playback.GetOSDTime();
    }

    MediaTestSite site;
    QWidget window;
    PlaybackObserver observer;
    CPlaybackCamera playback;
    SearchObserver searchObserver;
    CSearchFileCamera search;
};

TEST_F(RecordingsTest, SearchAsksTheCamerasRecordersInOrder)
{
    const auto recorded = Recorded();
    ASSERT_GE(recorded.size(), 2u);
    const std::int64_t begin = recorded.front().begin;
    const std::int64_t end = recorded.back().end;
    std::vector<CPlaybackFile*> files = Search(begin, end);
    // The camera's device is its first storage: the files are the index's.
    ASSERT_EQ(files.size(), recorded.size());
    // Results come back in the index's order, and each file's index equals its position in the
    // list.
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i]->GetFileType(), CPlaybackFile::DVRFile);
        EXPECT_EQ(files[i]->GetFileBegTime(), recorded[i].begin);
        EXPECT_EQ(files[i]->GetFileEndTime(), recorded[i].end);
        EXPECT_EQ(files[i]->GetRecordFileType(), recorded[i].recordType);
        EXPECT_EQ(files[i]->GetFileIndex(), i);
    }
    // The first notification is the start, and it names camera 1.
    const auto kinds = searchObserver.notes.Records();
    EXPECT_EQ(kinds.front().kind, kSearchStarted);
    EXPECT_EQ(kinds.front().camera.cameraId, 1);
    // The total for the span is the sum of the index's file sizes.
    EXPECT_EQ(search.CalculateTotalSizeByTime(begin, end), [&] {
        std::uint64_t total = 0;
        for (const auto& file : recorded)
            total += file.size;
        return total;
    }());

    // Only the types asked.
    searchObserver.notes.Clear();
    ASSERT_TRUE(search.SearchRecordFiles(site.Camera(1), begin, end, {RecordFileType::Schedule}));
    ASSERT_TRUE(searchObserver.WaitKind(kSearchSucceeded));
    search.GetFiles(files);
    for (const CPlaybackFile* file : files)
        EXPECT_EQ(file->GetRecordFileType(), RecordFileType::Schedule);

    // The device down: the NVR, next in the camera's storages, answers.
    site.Site().Devices()->Stop();
    files = Search(begin, end);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front()->GetFileType(), CPlaybackFile::NVRFile);

    // Every recorder failing: the last error pair.
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::SearchFailure));
    searchObserver.notes.Clear();
    ASSERT_TRUE(search.SearchRecordFiles(site.Camera(1), begin, end, kAllTypes));
    SearchNotify failed;
    ASSERT_TRUE(searchObserver.WaitKind(kSearchFailed, &failed));
    EXPECT_EQ(failed.result, 1);
    EXPECT_EQ(failed.errorCode, 29);
    // After a failed search, GetFiles returns false and leaves the list empty.
    EXPECT_FALSE(search.GetFiles(files));
    EXPECT_TRUE(files.empty());

    // Refused at once: nothing to ask.
    EXPECT_FALSE(search.SearchRecordFiles(nullptr, begin, end, kAllTypes));
    EXPECT_FALSE(search.SearchRecordFiles(site.Camera(1), begin, end, {}));
}

TEST_F(RecordingsTest, PlaysForwardWithSpeedsPauseStepRepositioningFileSwitchAndEnd)
{
    const auto recorded = Recorded();
    ASSERT_GE(recorded.size(), 2u);
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[1].end);
    // At least two files were asserted above; keeping exactly the first two makes the end of
    // files[1] the end of the playback span.
    files.resize(2);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), files));
    EXPECT_TRUE(playback.IsEnable());
    Mediafen::SetLibraryDrawing(&window, true);

    // Starts ten seconds into the first file, so the on-screen time is checked against from up to
    // from + 2.
    const std::int64_t from = recorded[0].begin + 10;
    ASSERT_TRUE(playback.StartSequencePlayback(from, false));
    PlaybackNotify opened;
    ASSERT_TRUE(observer.WaitKind(kPlaybackOpened, &opened));
    EXPECT_FALSE(opened.reverse);
    EXPECT_EQ(opened.camera.cameraId, 1);
    EXPECT_TRUE(observer.WaitKind(kPlaybackStarted));
    EXPECT_TRUE(observer.WaitKind(kPictureSizeChanged));
    EXPECT_TRUE(playback.IsPlaybacking());
    EXPECT_TRUE(playback.IsSequencePlaybacking());
    EXPECT_EQ(playback.GetCurPlayFile(), files[0]);

    // The recording's own time, moving forward from where it started.
    const std::int64_t t0 = playback.GetOSDTime();
    EXPECT_GE(t0, from);
    EXPECT_LE(t0, from + 2);
    // Waits until at least one second of recording time has passed before the screenshot.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return playback.GetOSDTime() >= t0 + 1; }));
    lwtest::SaveScreenshot(&window, QStringLiteral("Rewindle_playback_forward"));

    // 8x: the recording's time runs ahead of the clock.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(playback.Fast());
    EXPECT_FALSE(playback.Fast());
    EXPECT_EQ(playback.GetPlaybackSpeed(), 3);
    EXPECT_TRUE(observer.WaitKind(kPlaybackSpeedChanged));
    const std::int64_t fastFrom = OsdAfter(200);
    // One second of events at 8x should move the recording time by about eight seconds; the test
    // only requires four, which leaves room for slow decoding.
    EXPECT_GE(OsdAfter(1000) - fastFrom, 4);

    // Paused: the time stands.
    ASSERT_TRUE(playback.Pause(true));
    EXPECT_TRUE(observer.WaitKind(kPlaybackPaused));
    // Read 400 ms after the pause and again 600 ms later; the two readings must be equal.
    const std::int64_t paused = OsdAfter(400);
    EXPECT_EQ(OsdAfter(600), paused);

    // One step at a time, from the picture shown.
    std::int64_t before = -1;
    playback.GetOSDTime();
    // A step from the pause moves the time by at most one second: before must fall between paused
    // and paused + 1.
    ASSERT_TRUE(playback.Frame());
    EXPECT_TRUE(observer.WaitKind(kPlaybackFrameMode));
    EXPECT_TRUE(playback.IsFrame());
    before = OsdAfter(300);
    EXPECT_GE(before, paused);
    EXPECT_LE(before, paused + 1);

    // Back to 1x.
    ASSERT_TRUE(playback.Normal());
    EXPECT_TRUE(observer.WaitKind(kPlaybackPlaying));
    EXPECT_EQ(playback.GetPlaybackSpeed(), 0);
    EXPECT_FALSE(playback.IsPause());

    // Repositioned near the end of the first file: the switch to the second
    // file, then near the end of the span: finished.
    observer.notes.Clear();
    // Two seconds before the end of files[0], playback has to reopen and move on to files[1]; two
    // seconds before the end of files[1], it finishes and stops playing.
    ASSERT_TRUE(playback.SetPlaybackTime(recorded[0].end - 2, false, false));
    EXPECT_TRUE(observer.WaitKind(kPlaybackReopening));
    EXPECT_TRUE(observer.WaitKind(kPlaybackNextFile));
    EXPECT_EQ(playback.GetCurPlayFile(), files[1]);
    ASSERT_TRUE(playback.SetPlaybackTime(recorded[1].end - 2, false, false));
    EXPECT_TRUE(observer.WaitKind(kPlaybackFinished));
    EXPECT_FALSE(playback.IsPlaybacking());
}

TEST_F(RecordingsTest, PlaysBackwardsGroupsNewestFirst)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[0].end);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), files));
    // Starts two minutes into the file, so there is recorded time behind the start point to play
    // back through.
    const std::int64_t from = recorded[0].begin + 120;
    ASSERT_TRUE(playback.StartReversePlayback(from));
    PlaybackNotify opened;
    ASSERT_TRUE(observer.WaitKind(kPlaybackOpened, &opened));
    EXPECT_TRUE(opened.reverse);
    ASSERT_TRUE(observer.WaitKind(kPlaybackStarted));
    EXPECT_TRUE(playback.IsReversePlaybacking());
    const std::int64_t first = playback.GetOSDTime();
    EXPECT_LE(first, from);
    // In reverse, the recording time falls; this waits for it to drop at least two seconds below
    // the first reading.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return playback.GetOSDTime() <= first - 2; }));

    // A step back shows the picture before.
    ASSERT_TRUE(playback.Pause(true));
    const std::int64_t paused = OsdAfter(300);
    ASSERT_TRUE(playback.Frame());
    // A step while reversing must not move the time past the paused reading.
    EXPECT_LE(OsdAfter(400), paused);

    ASSERT_TRUE(playback.StopPlayback(false));
    EXPECT_TRUE(observer.WaitKind(kPlaybackStopped));
    // After a stop, GetOSDTime reports -1.
    EXPECT_EQ(playback.GetOSDTime(), -1);
}

TEST_F(RecordingsTest, FailuresAndAStoringRecorderAreReported)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[0].end);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), files));

    // While the recorder reports it is still storing, the start is held (IsAbortToPlayback) rather
    // than failed. Clearing the fault lets the same start go on to kPlaybackStarted without
    // calling it again.
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StillStoring));
    ASSERT_TRUE(playback.StartSequencePlayback(recorded[0].begin, false));
    EXPECT_TRUE(observer.WaitKind(kPlaybackStoring));
    EXPECT_TRUE(playback.IsAbortToPlayback());
    site.Hub().ClearFaults();
    ASSERT_TRUE(observer.WaitKind(kPlaybackStarted));

    // Set during playback, this fault fails the running playback with the pair (1, 9) and stops
    // it.
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopClosed));
    PlaybackNotify failed;
    ASSERT_TRUE(observer.WaitKind(kPlaybackFailed, &failed));
    EXPECT_EQ(failed.errorModule, 1);
    EXPECT_EQ(failed.errorCode, 9);
    EXPECT_FALSE(playback.IsPlaybacking());

    // Nothing recorded in the span: no recording.
    site.Hub().ClearFaults();
    observer.notes.Clear();
    // The span runs from one to two hours after now, so the recorder has nothing in it, and the
    // start fails with (1, 33).
    CDVRContinuousFile empty(0, std::string(), 100, std::time(nullptr) + 3600, std::time(nullptr) + 7200, 1,
                             std::string(), false);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), {&empty}));
    ASSERT_TRUE(playback.StartSequencePlayback(empty.GetFileBegTime(), false));
    ASSERT_TRUE(observer.WaitKind(kPlaybackFailed, &failed));
    EXPECT_EQ(failed.errorModule, 1);
    EXPECT_EQ(failed.errorCode, 33);

    // Operations that need a playback refuse without one.
    EXPECT_FALSE(playback.Pause(true));
    EXPECT_FALSE(playback.SetPlaybackTime(empty.GetFileBegTime(), false, false));
    EXPECT_FALSE(playback.SetDisplayRegion(-0.5f, 0, 1, 1));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 17}));
}

TEST_F(RecordingsTest, SnapshotAndClipAreFilesReadBack)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[0].end);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), files));
    ASSERT_TRUE(playback.StartSequencePlayback(recorded[0].begin + 5, false));
    ASSERT_TRUE(observer.WaitKind(kPlaybackStarted));

    // The snapshot is saved to a file whose path is read back; its image has the window's size.
    ASSERT_TRUE(playback.Snapshot());
    std::string picture;
    ASSERT_TRUE(playback.GetLastSnapshotPath(picture));
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(320, 180));

    ASSERT_TRUE(playback.StartClips());
    EXPECT_TRUE(playback.IsClips());
    EXPECT_TRUE(observer.WaitKind(kClipStarted));
    // About two and a half seconds of playback go into the clip before it is stopped.
    lwtest::ProcessQtEvents(2500);
    ASSERT_TRUE(playback.StopClips());
    PlaybackNotify saved;
    ASSERT_TRUE(observer.WaitKind(kClipSaved, &saved));
    EXPECT_TRUE(observer.WaitKind(kClipStopped));
    EXPECT_EQ(std::filesystem::path(saved.filePath).extension(), ".mp4");
    EXPECT_EQ(std::filesystem::path(saved.picturePath).extension(), ".jpg");
    EXPECT_EQ(QImage(QString::fromStdString(saved.picturePath)).size(), QSize(320, 180));
    // The clip can't begin before the point where playback started.
    EXPECT_GE(saved.beginTime, recorded[0].begin + 5);
    EXPECT_GT(saved.endTime, saved.beginTime);

    // The saved clip is reopened with the local-file player, and its time span must match the one
    // reported in the notification.
    Mediafen::CPlayLocalFile clip;
    ASSERT_TRUE(clip.StartPlayLocalFile(saved.filePath, nullptr));
    EXPECT_EQ(clip.GetDecoderCompany(), 0);
    EXPECT_EQ(clip.GetBegTime(), saved.beginTime);
    EXPECT_EQ(clip.GetEndTime(), saved.endTime);
}

TEST_F(RecordingsTest, DownloadSavesTheSpanAsFastAsItIsRead)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[0].end);
    CDownloaderCamera downloader;
    DownloadObserver downloads;
    downloader.RegisterObserver(&downloads);
    // SetParam refuses a null camera.
    EXPECT_FALSE(downloader.SetParam(nullptr));
    ASSERT_TRUE(downloader.SetParam(site.Camera(1)));
    downloader.SetDownloadPlateVideo(true);
    EXPECT_TRUE(downloader.IsDownloadPlateVideo());

    DownloadParam param;
    param.files = files;
    param.beginTime = recorded[0].begin + 10;
    param.endTime = recorded[0].begin + 40; // thirty seconds, read in far less
    // option is passed through unchanged and comes back as valueD on the finished notification.
    param.option = 7;
    // The name contains a space and no extension; the downloader adds ".mp4", as checked below.
    const std::string name = site.Folder() + "exports/clip one";
    ASSERT_TRUE(downloader.StartDownloadWithName(param, name));
    EXPECT_TRUE(downloader.IsDownloading());
    DownloadNotify finished;
    ASSERT_TRUE(downloads.WaitKind(kDownloadFinished, &finished));
    EXPECT_FALSE(downloader.IsDownloading());
    EXPECT_EQ(finished.fileInfo.filePath, name + ".mp4");
    EXPECT_EQ(finished.fileInfo.cameraId, 1);
    EXPECT_EQ(finished.valueD, 7);
    EXPECT_GT(finished.fileInfo.fileSize, 0u);
    const auto kinds = downloads.notes.Records();
    EXPECT_EQ(kinds.front().kind, kDownloadStarted);

    Mediafen::CPlayLocalFile file;
    ASSERT_TRUE(file.StartPlayLocalFile(name + ".mp4", nullptr));
    EXPECT_EQ(file.GetDecoderCompany(), 0);
    EXPECT_EQ(file.GetBegTime(), param.beginTime);
    // The end is allowed to fall up to one second short of the requested end.
    EXPECT_GE(file.GetEndTime(), param.endTime - 1);
    file.StopPlay();

    // Dropped on the way: failed, and no half file left.
    site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::DropDownload));
    downloads.notes.Clear();
    const std::string second = site.Folder() + "exports/dropped";
    ASSERT_TRUE(downloader.StartDownloadWithName(param, second));
    DownloadNotify failed;
    ASSERT_TRUE(downloads.WaitKind(kDownloadFailed, &failed));
    EXPECT_EQ(failed.valueA, 1);
    EXPECT_EQ(failed.valueB, 9);
    EXPECT_FALSE(std::filesystem::exists(second + ".mp4"));
    // downloads is declared after downloader, so it is destroyed first; it has to be unregistered
    // before the scope ends.
    downloader.SyncUnregisterObserver(&downloads);
}

TEST_F(RecordingsTest, TagsAreInsertedRenamedAndDeletedOnTheRecorder)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[1].end);
    CSearchLabelFile labels;
    SearchObserver labelObserver;
    labels.RegisterObserver(&labelObserver);
    // Before any tag search, InsertLabelFile returns unsigned -1 instead of an index.
    EXPECT_EQ(labels.InsertLabelFile(recorded[0].begin, "early"), static_cast<unsigned>(-1)); // no search yet
    // An empty name filter over files with no tags yet finds nothing.
    ASSERT_TRUE(labels.SearchLabelFiles(site.Camera(1), files, ""));
    ASSERT_TRUE(labelObserver.WaitKind(kSearchSucceeded));
    std::vector<CPlaybackFile*> found;
    ASSERT_TRUE(labels.GetFiles(found));
    EXPECT_TRUE(found.empty());

    const std::int64_t moment = recorded[0].begin + 30;
    // The first tag inserted gets index 0, and the notifications report that index and the name.
    EXPECT_EQ(labels.InsertLabelFile(moment, "gate opened"), 0u);
    SearchNotify inserted;
    ASSERT_TRUE(labelObserver.WaitKind(kLabelInserted, &inserted));
    EXPECT_EQ(inserted.fileIndex, 0);
    EXPECT_EQ(inserted.labelName, "gate opened");
    EXPECT_TRUE(labelObserver.WaitKind(kLabelDone));

    // Searched again: the tag is on the recorder.
    labelObserver.notes.Clear();
    // Filtering by "gate" finds "gate opened", which shows the tag was stored on the recorder and
    // not only in this object.
    ASSERT_TRUE(labels.SearchLabelFiles(site.Camera(1), files, "gate"));
    ASSERT_TRUE(labelObserver.WaitKind(kSearchSucceeded));
    ASSERT_TRUE(labels.GetFiles(found));
    ASSERT_EQ(found.size(), 1u);
    const auto* tag = dynamic_cast<const CLabelFile*>(found[0]);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetLabelName(), "gate opened");
    EXPECT_EQ(tag->GetFileBegTime(), moment);
    // The tag's stream span is the span of the record file it was placed in; its own begin time is
    // the tagged moment.
    EXPECT_EQ(tag->GetStreamBegTime(), recorded[0].begin);
    EXPECT_EQ(tag->GetStreamEndTime(), recorded[0].end);

    // Renaming and deleting address the tag by the index InsertLabelFile returned.
    ASSERT_TRUE(labels.ModifyLabelFile(0, "barrier opened"));
    SearchNotify renamed;
    ASSERT_TRUE(labelObserver.WaitKind(kLabelModified, &renamed));
    EXPECT_EQ(renamed.labelName, "barrier opened");
    ASSERT_TRUE(labels.DeleteLabelFiles(0));
    EXPECT_TRUE(labelObserver.WaitKind(kLabelDeleted));
    // Index 3 names no tag, so the delete is refused.
    EXPECT_FALSE(labels.DeleteLabelFiles(3)); // no such tag
    // labelObserver is destroyed before labels, so it is unregistered here.
    labels.SyncUnregisterObserver(&labelObserver);
}

TEST_F(RecordingsTest, LocksAreKeptByTheRecorder)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[0].end);
    ASSERT_FALSE(files.front()->IsLocked());
    // Locks address files by their index in the last search; searching again shows the recorder
    // kept the lock.
    ASSERT_TRUE(search.LockRecordFile({0}));
    SearchNotify locked;
    ASSERT_TRUE(searchObserver.WaitKind(kFileLocked, &locked));
    EXPECT_EQ(locked.fileIndex, 0);
    EXPECT_TRUE(searchObserver.WaitKind(kLockFinished));
    files = Search(recorded[0].begin, recorded[0].end);
    EXPECT_TRUE(files.front()->IsLocked());

    ASSERT_TRUE(search.UnlockRecordFile({0}));
    EXPECT_TRUE(searchObserver.WaitKind(kUnlockFinished));
    files = Search(recorded[0].begin, recorded[0].end);
    EXPECT_FALSE(files.front()->IsLocked());
    // Index 99 is beyond the search results, so the lock is refused.
    EXPECT_FALSE(search.LockRecordFile({99}));
}

TEST_F(RecordingsTest, PlaysTheFourKindsOfPlaybackAddress)
{
    const sitesim::SiteDescription& d = site.Description();
    // Camera ids start at 1, so id 1 is cameras[0].
    const auto camera = [&](int id) { return d.cameras[static_cast<std::size_t>(id - 1)]; };
    const auto& sms = d.streamMediaServers.front();
    const auto& device = d.encodeDevices.front();
    const auto& nvr = d.nvrs.front();
    const auto& cvr = d.cvrs.front();
    const auto& storage = d.storageServers.front();
    // Returns the guid of the camera's first storage medium of the given type, or an empty string
    // if it has none.
    const auto guidOf = [&](int cameraId, int kind) {
        for (const auto& medium : camera(cameraId).storage)
            if (medium.type == kind)
                return medium.guid;
        return std::string();
    };
    const auto recorded1 = Recorded(1);
    const auto recorded2 = Recorded(2);
    const std::int64_t b1 = recorded1[0].begin;
    const std::int64_t e1 = recorded1[0].end;
    const std::int64_t b2 = recorded2[0].begin;
    const std::int64_t e2 = recorded2[0].end;
    // Addresses that go through the stream media server use its RTSP port on the loopback address.
    const std::string hostSms = "127.0.0.1:" + std::to_string(sms.rtspPort);
    const std::string cvrPath = "/0/tracks/";

    struct Case {
        const char* name;
        std::unique_ptr<CPlaybackFile> file;
        int cameraId;
        const char* peer;
    };
    std::vector<Case> cases;
    // Device address: the device's credentials at the stream media server, then the device's own
    // host and port, its channel path and a range whose times end in Z.
    cases.push_back({"device", std::make_unique<CDVRContinuousFile>(
                                   0, "", 100, b1, e1, 1,
                                   "rtsp://" + device.userName + ":" + device.password + "@" + hostSms +
                                       "/file/dvr://127.0.0.1:" + std::to_string(device.port) + "/0/channels/" +
                                       std::to_string(camera(1).channelNo) + "?range=" + RangeTime(b1, true) + "-" +
                                       RangeTime(e1, true),
                                   false),
                     1, "stream-media-server"});
    // Storage server address: straight to the storage server's RTSP port with no credentials, a
    // track guid, a range without Z and a recordtype list.
    cases.push_back({"storage server", std::make_unique<CSSContinuousFile>(
                                           0, "", 100, b2, e2, 1,
                                           "rtsp://127.0.0.1:" + std::to_string(storage.rtspPort) + "/file/tracks/" +
                                               guidOf(2, 2) + "?range=" + RangeTime(b2, false) + "-" +
                                               RangeTime(e2, false) + "&recordtype=1|2|3|4|5|8|20",
                                           false),
                     2, "storage-server"});
    // CVR address: the CVR's credentials at the stream media server, the CVR host and port, and a
    // track path built from the camera's guid.
    cases.push_back({"cvr", std::make_unique<CCvrContinuousFile>(
                                0, "", 100, b1, e1, 1,
                                "rtsp://" + cvr.userName + ":" + cvr.password + "@" + hostSms + "/file/cvr://127.0.0.1:" +
                                    std::to_string(cvr.port) + cvrPath + guidOf(1, 3) + "?range=" + RangeTime(b1, false) +
                                    "-" + RangeTime(e1, false),
                                false),
                     1, "stream-media-server"});
    // Uses camera 1 if it has a medium of the type used for the NVR guid, otherwise camera 2.
    const int nvrCamera = guidOf(1, 4).empty() ? 2 : 1;
    const auto recordedN = Recorded(nvrCamera);
    cases.push_back({"nvr", std::make_unique<CNVRServerContinuousFile>(
                                0, "", 100, recordedN[0].begin, recordedN[0].end, 1,
                                "rtsp://" + nvr.userName + ":" + nvr.password + "@" + hostSms + "/file/cvr://127.0.0.1:" +
                                    std::to_string(nvr.port) + cvrPath + guidOf(nvrCamera, 4) + "?range=" +
                                    RangeTime(recordedN[0].begin, false) + "-" + RangeTime(recordedN[0].end, false),
                                false),
                     nvrCamera, "stream-media-server"});
    // No stream media server: an empty address, the device straight from the camera.
    cases.push_back({"no address", std::make_unique<CDVRContinuousFile>(0, "", 100, b1, e1, 1, "", false), 1,
                     "encoding-device"});

    // For each case, notes and the site's request log are cleared, so the last logged playback
    // request must belong to this case: it must reach the expected peer for the expected camera
    // and succeed. Playback is stopped before the next case.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer.notes.Clear();
        site.Hub().ClearRequests();
        ASSERT_TRUE(playback.SetParams(&window, site.Camera(c.cameraId), {c.file.get()}));
        ASSERT_TRUE(playback.StartSequencePlayback(c.file->GetFileBegTime(), false));
        EXPECT_TRUE(observer.WaitKind(kPlaybackStarted));
        const auto requests = site.Requests("playback");
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().peer, c.peer);
        EXPECT_EQ(requests.back().cameraId, c.cameraId);
        EXPECT_EQ(requests.back().outcome, "ok");
        playback.StopPlayback(false);
    }
    // A wrong password in the address: refused log-in.
    observer.notes.Clear();
    // The same address as the device case except for the password; the log-in is refused with (1,
    // 1).
    CDVRContinuousFile wrong(0, "", 100, b1, e1, 1,
                             "rtsp://" + device.userName + ":nope@" + hostSms + "/file/dvr://127.0.0.1:" +
                                 std::to_string(device.port) + "/0/channels/" + std::to_string(camera(1).channelNo) +
                                 "?range=" + RangeTime(b1, true) + "-" + RangeTime(e1, true),
                             false);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), {&wrong}));
    ASSERT_TRUE(playback.StartSequencePlayback(b1, false));
    PlaybackNotify failed;
    ASSERT_TRUE(observer.WaitKind(kPlaybackFailed, &failed));
    EXPECT_EQ(failed.errorModule, 1);
    EXPECT_EQ(failed.errorCode, 1);
}

TEST_F(RecordingsTest, AStopLeavesAStillOfTheLastPictureAndAStoreFaultFailsOnlyThatStore)
{
    const auto recorded = Recorded();
    std::vector<CPlaybackFile*> files = Search(recorded[0].begin, recorded[0].end);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), files));
    ASSERT_TRUE(playback.StartSequencePlayback(recorded[0].begin + 5, false));
    ASSERT_TRUE(observer.WaitKind(kPlaybackStarted));
    // Waits until a picture has been decoded, so the stop has a last picture to keep.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return playback.GetOSDTime() > 0; }));
    ASSERT_TRUE(playback.StopPlayback(false));
    std::string still;
    ASSERT_TRUE(playback.GetLastSnapshotPath(still));
    EXPECT_NE(std::string::npos, still.find("Temp/PlaybackStill/"));
    EXPECT_EQ(QImage(QString::fromStdString(still)).size(), QSize(320, 180));

    // The stream of the camera's device store ends with an error: a still too.
    observer.notes.Clear();
    ASSERT_TRUE(playback.StartSequencePlayback(recorded[0].begin + 5, false));
    ASSERT_TRUE(observer.WaitKind(kPlaybackStarted));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return playback.GetOSDTime() > 0; }));
    const int device = site.Description().cameras.front().deviceId;
    // The fault is on camera 1's device store alone, and it ends that stream with (1, 47); the
    // failure leaves a new still at a different path.
    site.Hub().SetStoreFault(1, device, sitesim::MediaFault::End(1, 47));
    PlaybackNotify failed;
    ASSERT_TRUE(observer.WaitKind(kPlaybackFailed, &failed));
    std::string next;
    ASSERT_TRUE(playback.GetLastSnapshotPath(next));
    EXPECT_NE(still, next);
    EXPECT_EQ(QImage(QString::fromStdString(next)).size(), QSize(320, 180));

    // Another store of the same camera still plays.
    observer.notes.Clear();
    site.Hub().ClearRequests();
    // An empty address, so the CVR store is used instead of the faulted device store; the request
    // log shows store kind 3 succeeding.
    CCvrContinuousFile cvr(0, "", 100, recorded[0].begin, recorded[0].end, 1, "", false);
    ASSERT_TRUE(playback.SetParams(&window, site.Camera(1), {&cvr}));
    ASSERT_TRUE(playback.StartSequencePlayback(recorded[0].begin + 5, false));
    EXPECT_TRUE(observer.WaitKind(kPlaybackStarted));
    const auto requests = site.Requests("playback");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(3, requests.back().storeKind);
    EXPECT_EQ("ok", requests.back().outcome);
    // The playback reads its files from its stream's thread: it stops before
    // this one goes out of scope.
    EXPECT_TRUE(playback.StopPlayback(false));
    // Faults are cleared after playback stops.
    site.Hub().ClearFaults();
}

} // namespace
