#include <Mediafen/engine/StreamPlayer.h>

#include <Mediafen/engine/Decoder.h>
#include <Mediafen/engine/VideoSink.h>

#include "lwmedia.pb.h"

#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>

namespace Mediafen {
namespace engine {

namespace {

std::mutex g_timingsMutex;
Timings g_timings;

using Clock = std::chrono::steady_clock;

// Reverse pictures a stream holds, waiting to be shown and in the group
// being received together: at most this many pictures and this many bytes
// of decoded pictures. A group over the bytes keeps its newest; only one
// picture larger than the whole bound goes over it.
constexpr std::size_t kMaxQueued = 64;
constexpr std::size_t kMaxQueuedBytes = 128u * 1024u * 1024u;
// A reverse picture is shown at most this long: a peer's display time
// cannot hold a still picture (and the silence check) for longer.
constexpr int kMaxPresentMs = 2000;
// What an open answer may announce as the picture size (0: not told).
constexpr int kMaxPictureSide = 16384;
// How often the stream's thread looks at its requests while it waits:
// while pictures wait to be shown, and while it only waits for the peer.
constexpr int kSliceMs = 20;
constexpr int kIdleSliceMs = 100;
// A live stream behind its peer skips showing pictures, but never for longer.
constexpr int kMaxUnshownMs = 500;
// A live stream only this many pictures behind still shows each (a start, a
// short stall): a picture composed now is on the glass sooner than the one
// after it, and it costs less than decoding. Deeper behind, it skips.
constexpr int kShownBehind = 4;

} // namespace

void SetTimings(const Timings& timings)
{
    std::lock_guard<std::mutex> guard(g_timingsMutex);
    g_timings = timings;
}

Timings GetTimings()
{
    std::lock_guard<std::mutex> guard(g_timingsMutex);
    return g_timings;
}

IStreamListener::~IStreamListener() = default;
void IStreamListener::OnStreamOpened(int, int, int) {}
void IStreamListener::OnStreamFailed(const ErrorPair&) {}
void IStreamListener::OnStreamStoring() {}
void IStreamListener::OnStreamEnded(const ErrorPair&) {}
void IStreamListener::OnStreamUnit(const std::string&, bool, std::int64_t) {}
void IStreamListener::OnStreamPicture(const PictureEvent&) {}

struct CStreamPlayer::Shared {
    const Config config;

    // State the caller sets and the stream's thread reads.
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    std::shared_ptr<StandinNet::CFrameConnection> connection;
    bool display = true;
    DisplayRegion region;
    std::map<unsigned, std::vector<Sharp>> shapes;
    bool refresh = false;
    // Bumped by every change of what a composition shows; a refresh with
    // no draw callback composes only when the window lacks the current one.
    std::uint64_t contentVersion = 0;
    std::uint64_t presentedVersion = ~std::uint64_t{0};
    bool drawing = false; // a draw callback is set
    std::size_t compositions = 0;
    bool clear = false;
    bool paused = false;
    FramePtr shown;
    std::size_t peakHeld = 0;
    std::int64_t shownOsd = -1;
    std::int64_t shownStamp = 0;
    int width = 0;
    int height = 0;

    // Held while the thread calls the listener or hands a picture over, so
    // Stop can wait for the call in progress; `listener` is null after Stop.
    std::mutex callMutex;
    IStreamListener* listener = nullptr;
    std::thread::id threadId;

    // Held around each call of the draw callback.
    std::recursive_mutex drawMutex;
    DrawFun drawFun = nullptr;
    std::intptr_t drawUser = 0;

    CCompositor compositor;
    std::uint64_t sinkGeneration = 0;

    explicit Shared(Config c) : config(std::move(c)) {}

    bool IsStopped() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return stopped;
    }

    template <class Call>
    void Tell(Call call)
    {
        std::lock_guard<std::mutex> guard(callMutex);
        if (listener)
            call(*listener);
    }

    // Waits up to `ms` or until stopped; false when stopped.
    bool Sleep(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopped; });
        return !stopped;
    }

    // Marks it stopped and wakes the thread; after it no listener call follows
    // (unless called from the thread itself, then after the running call).
    void StopNow();
    // Composes the picture stored last; it keeps its send stamp, so a
    // picture recomposed (a refresh, a resize) before the window painted it
    // still counts as painted when it is.
    void Compose(const PictureEvent* event);
    enum class Outcome { Stopped, Failed, Ended };
    Outcome Stream(StandinNet::CFrameConnection& connection, ErrorPair& error);
    void Run();
};

void CStreamPlayer::Shared::Compose(const PictureEvent* event)
{
    FramePtr picture;
    DisplayRegion crop;
    std::vector<Sharp> overlay;
    bool show = false;
    std::int64_t stamp = 0;
    std::uint64_t version = 0;
    {
        std::lock_guard<std::mutex> guard(mutex);
        version = contentVersion;
        picture = MakeRef(shown.get());
        crop = region;
        show = display;
        stamp = shownStamp;
        for (const auto& layer : shapes)
            overlay.insert(overlay.end(), layer.second.begin(), layer.second.end());
    }
    const std::shared_ptr<CVideoSink>& sink = config.sink;
    QImage image;
    if (show && sink && picture && sink->IsAttached()) {
        sinkGeneration = sink->Generation();
        image = compositor.Compose(picture.get(), sink->WindowPixels(), crop, [&](QImage& composed) {
            std::lock_guard<std::recursive_mutex> guard(drawMutex);
            CCompositor::DrawOver(composed, overlay, drawFun, drawUser, config.port);
        });
    }
    std::lock_guard<std::mutex> guard(callMutex);
    if (!listener)
        return; // stopped meanwhile: nothing more reaches the window
    if (!image.isNull()) {
        sink->Present(image, stamp);
        std::lock_guard<std::mutex> state(mutex);
        presentedVersion = version;
        ++compositions;
    }
    if (event) {
        PictureEvent told = *event;
        told.shown = !image.isNull();
        listener->OnStreamPicture(told);
    }
}

CStreamPlayer::Shared::Outcome CStreamPlayer::Shared::Stream(StandinNet::CFrameConnection& connection,
                                                              ErrorPair& error)
{
    struct Queued {
        FramePtr picture;
        std::int64_t osdMs;
        int presentMs;
        std::int64_t stamp;
        std::size_t bytes;
    };
    const auto pictureBytes = [](const AVFrame* picture) {
        // Planar 4:2:0 at least; what a decoded picture holds.
        return static_cast<std::size_t>(std::max(0, FrameWidth(picture))) *
               static_cast<std::size_t>(std::max(0, FrameHeight(picture))) * 3 / 2;
    };
    const Timings timings = GetTimings();
    CH264Decoder decoder;
    std::deque<Queued> queue;
    std::size_t queueBytes = 0;
    // The reverse group being received, decoded as its units come, oldest first.
    std::deque<Queued> group;
    std::size_t groupBytes = 0;
    std::size_t groupUnits = 0;
    // The size of the last decoded reverse picture: the room the next one needs.
    std::size_t nextBytes = 0;
    const auto popQueue = [&] {
        Queued next = std::move(queue.front());
        queue.pop_front();
        queueBytes -= next.bytes;
        return next;
    };
    auto lastData = Clock::now();
    auto nextDue = Clock::now();
    auto lastShown = Clock::now();
    int behindRun = 0; // live pictures in a row whose successor was already here
    bool first = true;
    // A unit received ahead, while deciding whether a live picture is stale.
    std::string ahead;
    StandinNet::EResult aheadResult = StandinNet::EResult::Timeout;
    bool lookedAhead = false;

    // Makes `picture` the one a snapshot or refresh takes; `stamp` 0 for one
    // that is never drawn.
    const auto storePicture = [&](FramePtr picture, std::int64_t osdMs, std::int64_t stamp) {
        PictureEvent event;
        event.width = FrameWidth(picture.get());
        event.height = FrameHeight(picture.get());
        event.osdMs = osdMs;
        event.firstOfConnection = first;
        first = false;
        {
            std::lock_guard<std::mutex> guard(mutex);
            shown = std::move(picture);
            ++contentVersion;
            shownOsd = osdMs;
            shownStamp = stamp;
            width = event.width;
            height = event.height;
        }
        return event;
    };
    const auto showPicture = [&](FramePtr picture, std::int64_t osdMs, std::int64_t stamp) {
        PictureEvent event = storePicture(std::move(picture), osdMs, stamp);
        Compose(&event);
    };
    // A picture superseded before it could be shown: the listener hears of
    // it (not shown) and it is the one a snapshot or refresh takes.
    const auto keepPicture = [&](FramePtr picture, std::int64_t osdMs) {
        const PictureEvent event = storePicture(std::move(picture), osdMs, 0);
        Tell([&](IStreamListener& l) { l.OnStreamPicture(event); });
    };

    for (;;) {
        bool pausedNow = false;
        bool recompose = false;
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (stopped)
                return Outcome::Stopped;
            pausedNow = paused;
            recompose = refresh && (drawing || contentVersion != presentedVersion);
            refresh = false;
            if (clear) {
                queue.clear();
                queueBytes = 0;
                clear = false;
            }
        }
        if (config.sink && config.sink->Generation() != sinkGeneration)
            recompose = true; // the window changed size
        if (recompose)
            Compose(nullptr);

        const auto now = Clock::now();
        if (!pausedNow && !queue.empty() && now >= nextDue) {
            Queued next = popQueue();
            nextDue = now + std::chrono::milliseconds(std::max(1, next.presentMs));
            showPicture(std::move(next.picture), next.osdMs, next.stamp);
            continue;
        }
        // Idle, the thread looks at its requests less often (a stop wakes it at once).
        int slice = queue.empty() ? kIdleSliceMs : kSliceMs;
        if (!pausedNow && !queue.empty())
            slice = static_cast<int>(std::max<std::int64_t>(
                1, std::min<std::int64_t>(kSliceMs, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        nextDue - now)
                                                        .count())));
        // While pictures wait to be shown, the next unit is read only when
        // its picture fits beside them and the group in hand; they make room
        // as they are shown. Waiting for room is no silence of the peer.
        if (!queue.empty() && (queue.size() + group.size() >= kMaxQueued ||
                               queueBytes + groupBytes + nextBytes > kMaxQueuedBytes)) {
            if (!Sleep(slice))
                return Outcome::Stopped;
            lastData = Clock::now();
            continue;
        }

        std::string payload;
        StandinNet::EResult result = StandinNet::EResult::Timeout;
        if (lookedAhead) {
            lookedAhead = false;
            payload.swap(ahead);
            result = aheadResult;
        } else {
            result = connection.ReceiveFrame(payload, slice);
        }
        if (result == StandinNet::EResult::Timeout) {
            // A download is sent as fast as the peer can: a silent one is broken too.
            const bool idleAllowed = pausedNow || !queue.empty();
            if (idleAllowed)
                lastData = Clock::now();
            else if (Clock::now() - lastData > std::chrono::milliseconds(timings.silenceMs)) {
                error = Errors::kTimedOut;
                return Outcome::Failed;
            }
            continue;
        }
        if (IsStopped())
            return Outcome::Stopped;
        if (result == StandinNet::EResult::TooLarge || result == StandinNet::EResult::Error) {
            error = Errors::kBadData;
            return Outcome::Failed;
        }
        if (result != StandinNet::EResult::Ok) {
            error = Errors::kStreamBroken;
            return Outcome::Failed;
        }
        lastData = Clock::now();
        lwmedia::ServerMessage message;
        if (!message.ParseFromString(payload)) {
            error = Errors::kBadData;
            return Outcome::Failed;
        }
        if (message.has_end()) {
            error = message.end().has_error()
                        ? ErrorPair{message.end().error().module(), message.end().error().code()}
                        : ErrorPair();
            // Pictures still waiting are shown first (the end of a reverse play).
            while (!queue.empty() && !IsStopped()) {
                Queued next = popQueue();
                const auto due = nextDue;
                while (Clock::now() < due)
                    if (!Sleep(kSliceMs))
                        return Outcome::Stopped;
                nextDue = Clock::now() + std::chrono::milliseconds(std::max(1, next.presentMs));
                showPicture(std::move(next.picture), next.osdMs, next.stamp);
            }
            return Outcome::Ended;
        }
        if (!message.has_unit())
            continue;
        const lwmedia::AccessUnit& unit = message.unit();
        Tell([&](IStreamListener& l) { l.OnStreamUnit(unit.data(), unit.key(), unit.osd_time_ms()); });
        if (!config.decode)
            continue;
        if (unit.group() == 0) {
            FramePtr picture;
            if (decoder.Decode(unit.data(), unit.key(), unit.pts(), picture) != CH264Decoder::Result::Picture)
                continue;
            // Live and behind (the next unit is here already): a few pictures
            // behind, each is still shown. Deeper behind, this picture would
            // be replaced before anyone saw it, so it is kept but not
            // composed, and the time goes to catching up. The first is always
            // shown (a stream opened on a busy machine shows at once), then
            // one at least every kMaxUnshownMs, so an overloaded stream still
            // moves.
            bool behind = false;
            if (config.mode == Mode::Live && !first) {
                aheadResult = connection.ReceiveFrame(ahead, 0);
                lookedAhead = aheadResult != StandinNet::EResult::Timeout;
                behind = lookedAhead && aheadResult == StandinNet::EResult::Ok;
            }
            behindRun = behind ? behindRun + 1 : 0;
            if (behindRun > kShownBehind &&
                Clock::now() - lastShown < std::chrono::milliseconds(kMaxUnshownMs)) {
                keepPicture(std::move(picture), unit.osd_time_ms());
                continue;
            }
            showPicture(std::move(picture), unit.osd_time_ms(), unit.send_stamp_ns());
            lastShown = Clock::now();
            continue;
        }
        ++groupUnits;
        FramePtr picture;
        if (decoder.Decode(unit.data(), unit.key(), unit.pts(), picture) == CH264Decoder::Result::Picture) {
            const std::size_t bytes = pictureBytes(picture.get());
            const int presentMs = std::min(kMaxPresentMs, std::max(1, unit.present_ms()));
            group.push_back(Queued{std::move(picture), unit.osd_time_ms(), presentMs, unit.send_stamp_ns(), bytes});
            groupBytes += bytes;
            nextBytes = bytes;
            // Shown newest first: the oldest pictures of the group are the
            // ones to go, then (a picture larger than the one before) the
            // last of those waiting.
            while (queueBytes + groupBytes > kMaxQueuedBytes && group.size() > 1) {
                groupBytes -= group.front().bytes;
                group.pop_front();
            }
            while (queueBytes + groupBytes > kMaxQueuedBytes && !queue.empty()) {
                queueBytes -= queue.back().bytes;
                queue.pop_back();
            }
            std::lock_guard<std::mutex> guard(mutex);
            peakHeld = std::max(peakHeld, queueBytes + groupBytes);
        }
        if (!unit.last_in_group() && groupUnits < kMaxQueued)
            continue;
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
            queueBytes += it->bytes;
            queue.push_back(std::move(*it));
        }
        group.clear();
        groupBytes = 0;
        groupUnits = 0;
    }
}

void CStreamPlayer::Shared::Run()
{
    const Timings timings = GetTimings();
    for (;;) {
        if (IsStopped())
            return;
        std::shared_ptr<StandinNet::CFrameConnection> opened;
        lwmedia::OpenReply accepted;
        ErrorPair lastError = Errors::kConnectFailed;
        bool storing = false;
        for (const StreamAttempt& attempt : config.attempts) {
            if (!attempt.open)
                continue;
            lwmedia::ClientMessage request = *attempt.open;
            lwmedia::ServerMessage reply;
            ErrorPair error;
            // Stop closes the connection while it waits for the peer's answers.
            std::shared_ptr<StandinNet::CFrameConnection> connection = Exchange(
                attempt.endpoint, request, reply, timings.connectMs, error,
                [this](const std::shared_ptr<StandinNet::CFrameConnection>& connecting) {
                    std::lock_guard<std::mutex> guard(mutex);
                    this->connection = connecting;
                    return !stopped;
                });
            {
                std::lock_guard<std::mutex> guard(mutex);
                this->connection.reset();
            }
            if (IsStopped()) {
                if (connection)
                    connection->Close();
                return;
            }
            if (!connection) {
                lastError = error;
                continue;
            }
            if (!reply.has_open_reply()) {
                lastError = Errors::kBadData;
                continue;
            }
            const lwmedia::OpenReply& answer = reply.open_reply();
            const bool sizeUntold = answer.width() == 0 && answer.height() == 0;
            const bool sizeSane = answer.width() > 0 && answer.width() <= kMaxPictureSide && answer.height() > 0 &&
                                  answer.height() <= kMaxPictureSide;
            if (answer.ok() && !sizeUntold && !sizeSane) {
                connection->Close();
                lastError = Errors::kBadData;
                continue;
            }
            if (answer.ok()) {
                opened = std::move(connection);
                accepted = answer;
                break;
            }
            if (answer.storing()) {
                storing = true;
                continue;
            }
            lastError = ErrorPair{answer.error().module(), answer.error().code()};
            if (!lastError.IsError())
                lastError = Errors::kStreamBroken;
        }

        if (!opened) {
            if (storing) {
                Tell([](IStreamListener& l) { l.OnStreamStoring(); });
                if (!Sleep(timings.retryMs))
                    return;
                continue;
            }
            Tell([&](IStreamListener& l) { l.OnStreamFailed(lastError); });
            if (config.mode != Mode::Live || !Sleep(timings.retryMs))
                return;
            continue;
        }

        {
            std::lock_guard<std::mutex> guard(mutex);
            if (stopped) {
                opened->Close();
                return;
            }
            connection = opened;
        }
        Tell([&](IStreamListener& l) { l.OnStreamOpened(accepted.width(), accepted.height(), accepted.fps()); });
        ErrorPair error;
        const Outcome outcome = Stream(*opened, error);
        opened->Close();
        {
            std::lock_guard<std::mutex> guard(mutex);
            connection.reset();
        }
        if (outcome == Outcome::Stopped)
            return;
        if (outcome == Outcome::Failed)
            Tell([&](IStreamListener& l) { l.OnStreamFailed(error); });
        else
            Tell([&](IStreamListener& l) { l.OnStreamEnded(error); });
        if (config.mode != Mode::Live || !Sleep(timings.retryMs))
            return;
    }
}

void CStreamPlayer::Shared::StopNow()
{
    std::shared_ptr<StandinNet::CFrameConnection> open;
    bool ownThread = false;
    {
        std::lock_guard<std::mutex> guard(mutex);
        stopped = true;
        open = connection;
        ownThread = threadId == std::this_thread::get_id();
    }
    wake.notify_all();
    if (open)
        open->Close(); // wakes a receive in progress
    {
        std::lock_guard<std::recursive_mutex> guard(drawMutex);
        drawFun = nullptr;
        drawUser = 0;
    }
    if (ownThread) {
        listener = nullptr; // inside a call of the thread itself: it ends when the call returns
        return;
    }
    std::lock_guard<std::mutex> guard(callMutex);
    listener = nullptr;
}

namespace {

// Owns the stream threads. Stop does not wait for a thread (it may still
// wait on a peer); finished threads are joined at the next start and the
// rest at exit, before OpenSSL cleans up: it is initialised before this
// object, so its exit handler runs after this destructor.
class CStreamThreads {
public:
    static CStreamThreads& Instance()
    {
        static CStreamThreads threads;
        return threads;
    }

    void Start(const std::shared_ptr<CStreamPlayer::Shared>& shared)
    {
        std::list<Entry> finished;
        std::lock_guard<std::mutex> guard(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            auto next = std::next(it);
            if (*it->done)
                finished.splice(finished.end(), m_entries, it);
            it = next;
        }
        for (Entry& entry : finished)
            entry.thread.join(); // already past its last step
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_entries.push_back(Entry{shared, done, std::thread([shared, done] {
                                      {
                                          std::lock_guard<std::mutex> guard(shared->mutex);
                                          shared->threadId = std::this_thread::get_id();
                                      }
                                      shared->Run();
                                      *done = true;
                                  })});
    }

    ~CStreamThreads()
    {
        std::list<Entry> entries;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            entries.swap(m_entries);
        }
        for (Entry& entry : entries)
            if (std::shared_ptr<CStreamPlayer::Shared> shared = entry.shared.lock())
                shared->StopNow(); // a player nobody stopped
        for (Entry& entry : entries)
            entry.thread.join();
    }

private:
    // The proof the threads compute, once first: whatever OpenSSL sets up
    // (and cleans up at exit) for it is set up before this object.
    CStreamThreads() { PasswordDigest("-", "0123456789abcdef"); }

    struct Entry {
        std::weak_ptr<CStreamPlayer::Shared> shared;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    std::mutex m_mutex;
    std::list<Entry> m_entries;
};

} // namespace

CStreamPlayer::CStreamPlayer(Config config, IStreamListener* listener)
    : m_shared(std::make_shared<Shared>(std::move(config)))
{
    m_shared->listener = listener;
}

CStreamPlayer::~CStreamPlayer()
{
    Stop();
}

void CStreamPlayer::Start()
{
    CStreamThreads::Instance().Start(m_shared);
}

void CStreamPlayer::Stop()
{
    m_shared->StopNow();
}

void CStreamPlayer::SetDisplay(bool on)
{
    {
        std::lock_guard<std::mutex> guard(m_shared->mutex);
        m_shared->display = on;
        m_shared->refresh = on;
        ++m_shared->contentVersion;
    }
    if (!on && m_shared->config.sink)
        m_shared->config.sink->Clear();
}

bool CStreamPlayer::IsDisplay() const
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    return m_shared->display;
}

void CStreamPlayer::SetRegion(const DisplayRegion& region)
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    m_shared->region = region;
    m_shared->refresh = true;
    ++m_shared->contentVersion;
}

void CStreamPlayer::SetShapes(unsigned layer, const std::vector<Sharp>& shapes)
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    if (shapes.empty())
        m_shared->shapes.erase(layer);
    else
        m_shared->shapes[layer] = shapes;
    m_shared->refresh = true;
    ++m_shared->contentVersion;
}

void CStreamPlayer::SetDrawFun(DrawFun callback, std::intptr_t user)
{
    std::lock_guard<std::recursive_mutex> guard(m_shared->drawMutex);
    if (m_shared->IsStopped()) {
        m_shared->drawFun = nullptr;
        return;
    }
    m_shared->drawFun = callback;
    m_shared->drawUser = user;
    std::lock_guard<std::mutex> state(m_shared->mutex);
    m_shared->drawing = callback != nullptr;
    ++m_shared->contentVersion; // what the old callback drew goes at the next composition
}

void CStreamPlayer::Refresh()
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    m_shared->refresh = true;
}

void CStreamPlayer::ClearBuffers()
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    m_shared->clear = true;
}

bool CStreamPlayer::SendControl(const lwmedia::Control& control)
{
    std::shared_ptr<StandinNet::CFrameConnection> connection;
    {
        std::lock_guard<std::mutex> guard(m_shared->mutex);
        connection = m_shared->connection;
    }
    if (!connection)
        return false;
    lwmedia::ClientMessage message;
    *message.mutable_control() = control;
    return StandinNet::SendMessage(*connection, message) == StandinNet::EResult::Ok;
}

void CStreamPlayer::SetPaused(bool paused)
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    m_shared->paused = paused;
}

FramePtr CStreamPlayer::ShownPicture(std::int64_t* osdMs) const
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    if (osdMs)
        *osdMs = m_shared->shownOsd;
    return MakeRef(m_shared->shown.get());
}

bool CStreamPlayer::PictureSize(int& width, int& height) const
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    width = m_shared->width;
    height = m_shared->height;
    return width > 0 && height > 0;
}

std::int64_t CStreamPlayer::ShownOsdMs() const
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    return m_shared->shownOsd;
}

long CStreamPlayer::Port() const
{
    return m_shared->config.port;
}

std::size_t CStreamPlayer::PeakHeldBytes() const
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    return m_shared->peakHeld;
}

std::size_t CStreamPlayer::Compositions() const
{
    std::lock_guard<std::mutex> guard(m_shared->mutex);
    return m_shared->compositions;
}

} // namespace engine
} // namespace Mediafen
