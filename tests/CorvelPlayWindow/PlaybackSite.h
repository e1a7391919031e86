#pragma once

// What the playback controllers' tests put around them: the test site with
// recordings, a window and display window the library paints, record files
// found by the record search controller, and the playback events as the
// window receives them.

#include "MediaTestSite.h"

#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/controller/Playback/SearchCameraFileController.h>

#include <Rewindle/PlaybackFile.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/media/RecorderIndex.h>
#include <tessel/ICamera.h>

#include <QObject>
#include <QWidget>

#include <ctime>
#include <vector>

namespace lwtest {

class CPlaybackSite {
public:
    CPlaybackSite()
    {
        window.resize(320, 200);
        display = new QWidget(&window);
        display->setObjectName(QStringLiteral("display"));
        display->resize(320, 180);
    }

    // The recordings of a camera a few hours back: two files that follow
    // each other.
    static std::vector<sitesim::RecordSegment> Recorded(int cameraId = 1)
    {
        const std::int64_t now = std::time(nullptr);
        return sitesim::CRecorderIndex::Files(cameraId, now - 4 * 3600, now - 3 * 3600, now);
    }

    // The files the record search finds over the span (the search's own).
    std::vector<Rewindle::CPlaybackFile*> Files(std::int64_t begin, std::int64_t end, int cameraId = 1)
    {
        std::vector<Rewindle::CPlaybackFile*> files;
        bool done = false;
        QObject context;
        QObject::connect(&search, &CorvelPlayWindow::CSearchCameraFileController::SignalSearchFileComplete, &context,
                         [&] { done = true; });
        if (search.SearchRecordFiles(site.Camera(cameraId), begin, end) && WaitUntil([&] { return done; }))
            search.GetFiles(files);
        return files;
    }

    MediaTestSite site;
    QWidget window;
    QWidget* display = nullptr;
    CorvelPlayWindow::CSearchCameraFileController search;
};

// The playback events of a controller as its window receives them.
class CPlaybackEventLog {
public:
    explicit CPlaybackEventLog(CorvelPlayWindow::CBaseCameraPlaybackController& controller)
    {
        QObject::connect(&controller, &CorvelPlayWindow::CBaseCameraPlaybackController::SignalPlaybackEvent,
                         &m_context, [this](const CorvelPlayWindow::CPlaybackRemoteEvent& event) {
                             events.push_back(event);
                         });
    }
    int Count(int kind) const
    {
        int count = 0;
        for (const CorvelPlayWindow::CPlaybackRemoteEvent& event : events)
            count += event.GetEventType() == kind ? 1 : 0;
        return count;
    }
    // Until `count` events of the kind have come (all so far by default: one more).
    bool WaitKind(int kind, int count = -1, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const int wanted = count < 0 ? Count(kind) + 1 : count;
        return WaitUntil([&] { return Count(kind) >= wanted; }, timeout);
    }
    const CorvelPlayWindow::CPlaybackRemoteEvent* Last(int kind) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->GetEventType() == kind)
                return &*it;
        return nullptr;
    }

    std::vector<CorvelPlayWindow::CPlaybackRemoteEvent> events;

private:
    QObject m_context;
};

} // namespace lwtest
