/*
 * Runs the live encoding of one camera and stream type. A CLiveEncoder thread draws the camera's
 * picture at the stream's rate, encodes it, and fans each unit out as one shared, immutable
 * LiveUnit to every CLiveWatcher's queue. Each watcher is drained by its own consumer thread
 * through Pop, so a slow consumer loses only its own backlog. AddWatcher and RemoveWatcher share
 * m_mutex with the encoding thread. That thread copies the watcher list for each frame and pushes
 * outside the lock.
 */
#include "LiveEncoder.h"

#include "sitesim/media/H264Encoder.h"
#include "sitesim/media/PictureSource.h"

#include <algorithm>
#include <chrono>

namespace sitesim {
namespace detail {

void CLiveWatcher::Push(const std::shared_ptr<const LiveUnit>& unit)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // A watcher starts empty (m_waitKey is true at construction) and only starts, or restarts,
        // on a key unit, because earlier units cannot be decoded without one.
        if (m_waitKey && !unit->key)
            return;
        m_waitKey = false;
        // At kMaxBacklog (64) queued units the whole backlog is dropped. If the arriving unit is a
        // key unit it begins the new queue; otherwise the watcher waits for the next key unit.
        if (m_queue.size() >= kMaxBacklog) {
            m_queue.clear();
            m_waitKey = !unit->key;
            if (m_waitKey)
                return;
        }
        m_queue.push_back(unit);
    }
    m_cv.notify_one();
}

std::shared_ptr<const LiveUnit> CLiveWatcher::Pop(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns on a unit, on Wake, or after timeoutMs. The woken flag is cleared, so one Wake ends
    // only one wait.
    m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_queue.empty() || m_woken; });
    m_woken = false;
    if (m_queue.empty())
        return nullptr;
    std::shared_ptr<const LiveUnit> unit = std::move(m_queue.front());
    m_queue.pop_front();
    return unit;
}

void CLiveWatcher::Wake()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_woken = true;
    }
    m_cv.notify_all();
}

CLiveEncoder::CLiveEncoder(int cameraId, const std::string& cameraName, const CMediaHub::Format& format,
                           std::function<PtzView()> view, std::shared_ptr<const CTraffic> traffic)
    : m_cameraId(cameraId), m_name(cameraName), m_format(format), m_view(std::move(view)),
      m_traffic(std::move(traffic))
{
    // The thread starts at once and reads the members, which the initialiser list has already set.
    m_thread = std::thread([this] { Run(); });
}

CLiveEncoder::~CLiveEncoder()
{
    Stop();
}

void CLiveEncoder::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    // Not joined when Stop runs on the encoder's own thread, where join would throw. Calling Stop
    // twice is harmless, since the second call finds the thread no longer joinable.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

std::shared_ptr<CLiveWatcher> CLiveEncoder::AddWatcher()
{
    auto watcher = std::make_shared<CLiveWatcher>();
    std::lock_guard<std::mutex> guard(m_mutex);
    m_watchers.push_back(watcher);
    // Run reads m_forceKey and clears it before drawing the next frame.
    m_forceKey = true; // a newcomer should not wait a whole group for its first picture
    return watcher;
}

int CLiveEncoder::RemoveWatcher(const std::shared_ptr<CLiveWatcher>& watcher)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Removes every copy of this watcher. A watcher that is not in the list leaves the list
    // unchanged.
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), watcher), m_watchers.end());
    return static_cast<int>(m_watchers.size());
}

int CLiveEncoder::Watchers() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return static_cast<int>(m_watchers.size());
}

void CLiveEncoder::Run()
{
    CPictureSource source(m_cameraId, m_name, m_format.width, m_format.height, m_traffic);
    CH264Encoder encoder;
    // The GOP is two seconds: 50 frames at 25 fps, 24 at 12. If the encoder fails to open, the
    // thread ends at once and the watchers never receive a unit.
    if (!encoder.Open(m_format.width, m_format.height, m_format.fps, m_format.fps * 2))
        return;
    // The interval is 1000000 / fps microseconds: 40000 at 25 fps, and 83333 at 12 fps (about
    // 12.0005 frames a second).
    const auto interval = std::chrono::microseconds(1000000 / m_format.fps);
    auto next = std::chrono::steady_clock::now();
    std::int64_t pts = 0;
    std::vector<EncodedUnit> units;
    for (;;) {
        bool forceKey = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Sleeps until the next frame time. Stop's notify wakes it early, and the predicate
            // then makes it return.
            if (m_cv.wait_until(lock, next, [this] { return m_stop; }))
                return;
            forceKey = m_forceKey;
            m_forceKey = false;
        }
        next += interval;
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now; // fell behind: keep the rate, do not catch up in a burst

        // The picture shows wall-clock time, while pacing uses the steady clock, so a change to
        // the system clock does not disturb the rate.
        const std::int64_t osd = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        if (AVFrame* frame = encoder.Frame()) {
            if (m_view) {
                const PtzView view = m_view();
                source.Draw(osd, frame, &view);
            } else {
                source.Draw(osd, frame);
            }
        }
        units.clear();
        // pts counts frames and advances even when the encode fails. That frame is then dropped
        // and nothing is pushed.
        if (!encoder.Encode(pts++, forceKey, units))
            continue;
        std::vector<std::shared_ptr<CLiveWatcher>> watchers;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            // Copies the list so that Push, which takes each watcher's own lock, runs without
            // m_mutex held.
            watchers = m_watchers;
        }
        for (EncodedUnit& encoded : units) {
            auto unit = std::make_shared<LiveUnit>();
            unit->data = std::move(encoded.data);
            unit->key = encoded.key;
            // Converts the frame count to a 90 kHz clock: frame 50 at 25 fps gives 50 * 90000 / 25
            // = 180000, which is two seconds.
            unit->pts90k = encoded.pts * 90000 / m_format.fps;
            unit->osdTimeMs = osd;
            std::shared_ptr<const LiveUnit> shared = std::move(unit);
            for (const auto& watcher : watchers)
                watcher->Push(shared);
        }
    }
}

} // namespace detail
} // namespace sitesim
