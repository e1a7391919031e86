// From a click on a playback pane's time slider to the first picture at the
// clicked time (the on-screen time there), 50 seeks on a test site
// recording, against the playback library's own seek (SetPlaybackTime to the
// on-screen time there) in the same run, the two interleaved.
// Figures: slider_seek_p50_ms, slider_seek_p99_ms, library_seek_p50_ms,
// library_seek_p99_ms, slider_library_ratio_p50.
#include <CorvelPlayWindow/controller/Playback/SearchCameraFileController.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>

#include <CorvelGUIToolkit/TimeSlider.h>
#include <Datawick/ClientServiceProvider.h>
#include <Mediafen/LibraryDrawing.h>
#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>
#include <Rewindle/Rewindle.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/tessel/SiteTessel.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <lwbench/OneCameraSite.h>
#include <lwbench/PlayerSite.h>
#include <lwbench/Run.h>
#include <lwbench/Smoke.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Size takes the measuring run's count first and the smoke run's second, so this is 50 seeks
// measured and 6 in the smoke pass.
const int kSeeks = lwbench::Size(50, 6);
// The same limit bounds the file search, the wait for each player to start and the wait for each
// seek to show its time.
constexpr qint64 kSeekTimeoutMs = 10000;

// Times in milliseconds for seeks that reached their target; a seek that timed out adds nothing
// here and counts in the matching missed counter instead.
std::vector<double> g_sliderMs;
std::vector<double> g_libraryMs;
int g_sliderMissed = 0;
int g_libraryMissed = 0;

// Milliseconds until the on-screen time is at `time`; negative on time-out.
double WaitForTime(const std::function<std::time_t()>& osd, std::time_t time, const QElapsedTimer& timer)
{
    while (timer.elapsed() < kSeekTimeoutMs) {
        const std::time_t now = osd();
        // The target counts as reached when the on-screen time lies between one second before it
        // and two seconds after it: for a target of 1000, any value from 999 to 1002 passes.
        if (now >= time - 1 && now <= time + 2)
            return static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // The on-screen time only moves while the GUI thread handles events, so each poll hands it
        // at most a millisecond.
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return -1;
}

bool InFile(const std::vector<Rewindle::CPlaybackFile*>& files, std::time_t time)
{
    for (const Rewindle::CPlaybackFile* file : files) {
        // A time passes only if it lies at least 2 s after a file's start and at least 5 s before
        // its end: a file from 100 to 200 accepts 102 to 195.
        if (time >= file->GetFileBegTime() + 2 && time <= file->GetFileEndTime() - 5)
            return true;
    }
    return false;
}

void BM_SliderClickToPicture(benchmark::State& state)
{
    lwbench::OneCameraSite setup;
    if (!setup.started) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    sitesim::CWholeSite& site = setup.site;
    const QTemporaryDir& home = setup.home;
    // The recorded pictures come in this format, 640×360 at 25 frames a second.
    site.Media()->SetRecordingFormat(sitesim::CMediaHub::Format{640, 360, 25});
    sitesim::CSiteTessel tessel(site.Site());
    tessel.SetSavedFolders(home.path().toStdString() + "/videos/", home.path().toStdString() + "/pictures/");
    // The libraries start in this order here and shut down in reverse order at the end.
    Mediafen::InitMediafen();
    Livewell::InitLivewell(nullptr, tessel.SystemManager(), nullptr, nullptr, tessel.SMSManager(), nullptr, nullptr);
    Rewindle::InitRewindle(tessel.StorageServerManager(), nullptr, tessel.SMSManager(), tessel.SystemManager(),
                           nullptr, nullptr, tessel.CVRServerManager(), tessel.NVRServerManager(), nullptr);
    lwbench::CGrantingHost host;
    // The skip taken when no recordings are found removes this host again before returning.
    Datawick::CClientServiceProvider::Install(&host);
    tessel::ICamera* camera = tessel.Camera(1);
    {
        // A few hours back: the recorder's files over one hour.
        const std::int64_t now = std::time(nullptr);
        CorvelPlayWindow::CSearchCameraFileController search;
        bool searched = false;
        // Declared after `searched`, so it is destroyed first and drops the connection before the
        // flag the lambda writes goes out of scope.
        QObject context;
        QObject::connect(&search, &CorvelPlayWindow::CSearchCameraFileController::SignalSearchFileComplete, &context,
                         [&] { searched = true; });
        std::vector<Rewindle::CPlaybackFile*> found;
        // The search covers the hour from four hours back to three hours back. If it cannot start,
        // `found` stays empty and the run is skipped.
        if (search.SearchRecordFiles(camera, now - 4 * 3600, now - 3 * 3600)) {
            QElapsedTimer waited;
            waited.start();
            while (!searched && waited.elapsed() < kSeekTimeoutMs)
                QApplication::processEvents(QEventLoop::AllEvents, 2);
            // This also runs when the wait timed out, so it may return fewer files or none.
            search.GetFiles(found);
        }
        if (found.empty()) {
            state.SkipWithError("no recordings");
            Datawick::CClientServiceProvider::Install(nullptr);
            return;
        }
        // Each file is cloned, and `owned` keeps the clones until this block ends. `files` passes
        // the same pointers to both players.
        std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> owned;
        std::vector<Rewindle::CPlaybackFile*> files;
        for (Rewindle::CPlaybackFile* file : found) {
            owned.emplace_back(file->Clone());
            files.push_back(owned.back().get());
        }
        // The span runs from the first file's start to the last file's end: with files from 10:00
        // to 11:00 it is 3600 s.
        const std::time_t begin = files.front()->GetFileBegTime();
        const std::time_t span = files.back()->GetFileEndTime() - begin;

        CorvelPlayWindow::CPlaybackWindow pane;
        pane.resize(480, 300);
        pane.show();
        CorvelGUIToolkit::CMultiTimeSlider* slider = pane.GetTimeSlider();

        QWidget libraryWindow;
        libraryWindow.resize(480, 270);
        Mediafen::SetLibraryDrawing(&libraryWindow, true);
        libraryWindow.show();
        Rewindle::CPlaybackCamera library;
        library.SetParams(&libraryWindow, camera, files);

        const auto started = [](const std::function<std::time_t()>& osd) {
            QElapsedTimer waited;
            waited.start();
            while (osd() <= 0 && waited.elapsed() < kSeekTimeoutMs)
                QApplication::processEvents(QEventLoop::AllEvents, 2);
            return osd() > 0;
        };
        const std::function<std::time_t()> paneOsd = [&] { return pane.GetOSDTime(); };
        const std::function<std::time_t()> libraryOsd = [&] { return static_cast<std::time_t>(library.GetOSDTime()); };
        // These checks run in order, and each one runs only if the one before it passed. Both
        // players start at `begin`, and each must then show a positive on-screen time.
        if (!pane.StartPlayback(camera, files, begin) || !library.StartSequencePlayback(begin, false) ||
            !started(paneOsd) || !started(libraryOsd)) {
            state.SkipWithError("playback did not start");
        } else {
            slider->show();
            slider->resize(pane.width(), slider->height());
            // Clicks map pixels to times: the first one waited for nothing
            // and landed on a slider not yet laid out (a seek never reached).
            if (!QTest::qWaitForWindowExposed(slider))
                state.SkipWithError("the slider was never shown");
            QApplication::processEvents();
            for (auto _ : state) {
                for (int i = 0; i < kSeeks; ++i) {
                    // Spread over the files; the time under the pixel
                    // clicked, moved to a pixel inside a file (recordings
                    // have gaps). Both seek to that same time.
                    int x = slider->PositionOf(begin + 30 + (static_cast<std::time_t>(i) * 997) % (span - 60));
                    // The pixel rounds the time, so the target is the slider's time at that pixel,
                    // not the computed one.
                    std::time_t target = slider->TimeAt(x);
                    // Moves right one pixel at a time, up to 40 pixels, until the time falls
                    // inside a file. A seek that never does is skipped, and it counts neither as a
                    // time nor as a miss.
                    for (int step = 0; step < 40 && !InFile(files, target); ++step)
                        target = slider->TimeAt(++x);
                    if (!InFile(files, target))
                        continue;
                    QElapsedTimer timer;
                    timer.start();
                    // The library seeks first and the slider click follows, so each pair of seeks
                    // shares the same target time.
                    library.SetPlaybackTime(target, false, false);
                    const double libraryMs = WaitForTime(libraryOsd, target, timer);
                    if (libraryMs >= 0)
                        g_libraryMs.push_back(libraryMs);
                    else
                        ++g_libraryMissed;

                    timer.restart();
                    // The click lands halfway down the slider at the pixel whose time was checked,
                    // so the pane seeks to `target`.
                    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
                    const double sliderMs = WaitForTime(paneOsd, target, timer);
                    if (sliderMs >= 0)
                        g_sliderMs.push_back(sliderMs);
                    else
                        ++g_sliderMissed;
                }
                // Manual time is reported as a fixed second, because the real figures come from
                // the vectors that PrintFigures reads.
                state.SetIterationTime(1);
            }
        }
        // Both players stop here while the cloned files they were given are still alive.
        library.StopPlayback(false);
        pane.ResetPlayback();
    }
    Datawick::CClientServiceProvider::Install(nullptr);
    Rewindle::UninitRewindle();
    Livewell::UninitLivewell();
    Mediafen::UninitMediafen();
    site.Stop();
}
BENCHMARK(BM_SliderClickToPicture)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int PrintFigures()
{
    // With no sample on either side there is nothing to compare, so the run returns 1 without
    // printing figures.
    if (g_sliderMs.empty() || g_libraryMs.empty())
        return 1;
    std::printf("%zu slider seeks (%d not reached in 10 s), %zu library seeks (%d not reached)\n", g_sliderMs.size(),
                g_sliderMissed, g_libraryMs.size(), g_libraryMissed);
    lwbench::PrintAgainstFloor("slider_seek", g_sliderMs, "library_seek", g_libraryMs, "slider_library_ratio_p50");
    // A seek that never showed its picture is lost, and fails the pass.
    return g_sliderMissed + g_libraryMissed > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return lwbench::RunBenchmarks(argc, argv, PrintFigures);
}
