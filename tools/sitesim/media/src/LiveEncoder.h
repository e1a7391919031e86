#pragma once

#include "sitesim/media/MediaHub.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sitesim {

class CTraffic;

namespace detail {

// One encoded unit as it goes to every watcher.
struct LiveUnit {
    std::string data;
    bool key = false;
    std::int64_t pts90k = 0;
    std::int64_t osdTimeMs = 0;
};

// What one watcher has not sent yet. A watcher that falls behind loses its
// backlog and waits for the next key unit.
class CLiveWatcher {
public:
    static constexpr std::size_t kMaxBacklog = 64;

    void Push(const std::shared_ptr<const LiveUnit>& unit);
    // Waits up to timeoutMs for a unit; null when none came.
    std::shared_ptr<const LiveUnit> Pop(int timeoutMs);
    void Wake();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::shared_ptr<const LiveUnit>> m_queue;
    bool m_waitKey = true;
    bool m_woken = false;
};

// The live encoder of one camera and stream type: draws and encodes at the
// stream's rate on a thread of its own while it has watchers.
class CLiveEncoder {
public:
    // `view`: where the camera's PTZ head looks now (none: straight ahead);
    // `traffic`: the vehicles the camera sees (none: one every 8 s).
    CLiveEncoder(int cameraId, const std::string& cameraName, const CMediaHub::Format& format,
                 std::function<PtzView()> view = {}, std::shared_ptr<const CTraffic> traffic = nullptr);
    ~CLiveEncoder(); // stops

    std::shared_ptr<CLiveWatcher> AddWatcher();
    // The number of watchers left.
    int RemoveWatcher(const std::shared_ptr<CLiveWatcher>& watcher);
    int Watchers() const;
    void Stop();

private:
    void Run();

    const int m_cameraId;
    const std::string m_name;
    const CMediaHub::Format m_format;
    const std::function<PtzView()> m_view;
    const std::shared_ptr<const CTraffic> m_traffic;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::shared_ptr<CLiveWatcher>> m_watchers;
    bool m_forceKey = true;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace detail
} // namespace sitesim
