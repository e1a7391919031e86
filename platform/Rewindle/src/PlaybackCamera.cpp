/*
 * Plays a camera's playback files into a window, through one CStreamPlayer at a time. SetParams
 * binds the window's sink, the camera and the files. Every start or repositioning goes through
 * Impl::Open, which builds stream attempts, gives a new player the kept region, shapes and draw
 * function, stops the old stream and posts kind 1 or 3. The stream's thread reports through
 * CSession into Picture, Ended and WriteClip, which update the state under `mutex` and post
 * notifications. Clips and snapshot paths each have a mutex of their own, and control calls need a
 * playing stream.
 */
#include <Rewindle/PlaybackCamera.h>
#include <Rewindle/PlaybackFile.h>

#include "RewindleInterfaces.h"
#include "Sources.h"

#include <Mediafen/PlayLocalFile.h>
#include <Mediafen/engine/CameraSource.h>
#include <Mediafen/engine/MediaFiles.h>
#include <Mediafen/engine/Notifier.h>
#include <Mediafen/engine/VideoSink.h>

#include <tessel/ICamera.h>

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

namespace Rewindle {

namespace engine = Mediafen::engine;

namespace {

// Shared by every playback object in the process; each Open takes the next value of both counters.
std::atomic<int> g_nextPort{1};
std::atomic<int> g_nextHandle{1};

} // namespace

// Holds all the state of one playback object. The flags under `mutex` are written by the control
// calls and also by Picture and Ended on the stream's thread, so each getter of them takes the
// lock.
struct CPlaybackCamera::Impl {
    // What one stream reports (on its thread), turned into notifications.
    class CSession : public engine::IStreamListener {
    public:
        // Fixed for each stream: whether a repositioning opened it, which decides the kind told
        // with its first picture.
        CSession(Impl& owner, bool reopening) : m_owner(owner), m_reopening(reopening) {}
        void OnStreamStoring() override { m_owner.Notify(kPlaybackStoring); }
        void OnStreamFailed(const engine::ErrorPair& error) override { m_owner.Ended(error); }
        void OnStreamEnded(const engine::ErrorPair& error) override { m_owner.Ended(error); }
        void OnStreamUnit(const std::string& data, bool key, std::int64_t osdMs) override
        {
            m_owner.WriteClip(data, key, osdMs);
        }
        void OnStreamPicture(const engine::PictureEvent& event) override { m_owner.Picture(event, m_reopening); }

    private:
        Impl& m_owner;
        const bool m_reopening;
    };

    engine::CObserverSet<CPlaybackObserver> observers;

    // Set on the GUI thread.
    QPointer<QWidget> window;
    // Taken from the window by SetParams and handed to every player opened afterwards.
    std::shared_ptr<engine::CVideoSink> sink;
    tessel::ICamera* camera = nullptr;
    tessel::CameraStruct record;
    // These are the caller's pointers, not copies; FileOf, the span helpers and GetCurPlayFile
    // read them.
    std::vector<CPlaybackFile*> files;
    std::string cameraName;
    engine::DisplayRegion region;
    // Kept per layer so each new player gets the shapes again. An empty list removes the layer.
    std::map<unsigned, std::vector<Mediafen::Sharp>> shapes;
    Mediafen::DrawFun drawFun = nullptr;
    std::intptr_t drawUser = 0;
    // Starts at half the 16-bit range, 32767.
    unsigned short volume = 0xffff / 2;
    mutable std::mutex snapshotMutex;
    std::string lastSnapshot; // a snapshot, or the still a stop left
    std::unique_ptr<engine::CStreamPlayer> player;
    // Owned here. The player holds its pointer, so StopStream resets the player before it.
    std::unique_ptr<CSession> session;

    // Shared with the stream's thread.
    mutable std::mutex mutex;
    bool enabled = false;
    // True from Open until the first picture arrives, at which point Picture turns it into
    // playing.
    bool connecting = false;
    bool playing = false;
    bool reverse = false;
    bool paused = false;
    bool frame = false;
    bool sound = false;
    int speed = 0;
    // Both are -1 when no stream has been opened or after a stop.
    int port = -1;
    int handle = -1;
    int width = 0;
    int height = 0;
    // The index in files of the last picture shown; -1 after each Open until a picture falls
    // within a file.
    int fileIndex = -1;

    // The clip being written from the stream.
    std::mutex clipMutex;
    std::unique_ptr<engine::CMp4Writer> clip;
    // The first write error. Once it is set, WriteClip skips the remaining units.
    engine::ErrorPair clipError;

    // The camera is copied first, then direction, port and speed under the lock, so a notification
    // carries the state at the moment it is built.
    PlaybackNotify Make(int kind) const
    {
        PlaybackNotify notify;
        notify.kind = kind;
        notify.camera = record;
        std::lock_guard<std::mutex> guard(mutex);
        notify.reverse = reverse;
        notify.valueA = port;
        notify.valueB = speed;
        return notify;
    }
    void Post(const PlaybackNotify& notify) { observers.Post(notify, &CPlaybackObserver::OnPlaybackNotify); }
    void Notify(int kind) { Post(Make(kind)); }

    // Finds the first file whose half-open span [begin, end) holds the second. With files 0..600
    // and 600..1200, second 600 gives 1, and 1200 gives -1.
    int FileOf(std::int64_t seconds) const
    {
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i] && files[i]->GetFileBegTime() <= seconds && seconds < files[i]->GetFileEndTime())
                return static_cast<int>(i);
        return -1;
    }
    // The earliest begin among the files, or -1 for an empty list.
    std::int64_t SpanBegin() const
    {
        std::int64_t begin = -1;
        for (const CPlaybackFile* file : files)
            if (file && (begin < 0 || file->GetFileBegTime() < begin))
                begin = file->GetFileBegTime();
        return begin;
    }
    // The latest end among the files, or -1 for an empty list.
    std::int64_t SpanEnd() const
    {
        std::int64_t end = -1;
        for (const CPlaybackFile* file : files)
            if (file)
                end = std::max(end, file->GetFileEndTime());
        return end;
    }

    void Picture(const engine::PictureEvent& event, bool reopening);
    void Ended(const engine::ErrorPair& error);
    // A JPEG of the picture shown as the playback stops, for a still in its
    // place; the last snapshot path afterwards.
    void KeepStill();
    void SetLastSnapshot(const std::string& path)
    {
        std::lock_guard<std::mutex> guard(snapshotMutex);
        lastSnapshot = path;
    }
    void WriteClip(const std::string& data, bool key, std::int64_t osdMs);
    void FinishClip();
    bool Open(std::int64_t fromSeconds, bool backwards, bool reopening, std::int64_t startMs);
    void StopStream();
};

// Runs for each picture on the stream's thread; state changes are made under the lock and the
// notifications are posted after it.
void CPlaybackCamera::Impl::Picture(const engine::PictureEvent& event, bool reopening)
{
    bool started = false;
    bool resized = false;
    bool nextFile = false;
    bool wasPaused = false;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (connecting) {
            connecting = false;
            playing = true;
            started = true;
        }
        // Width and height start at 0, so the first picture the object shows always reports its
        // size.
        resized = event.width != width || event.height != height;
        width = event.width;
        height = event.height;
        wasPaused = paused;
    }
    // The lock is not held while FileOf walks the files; it is taken again to store the index.
    const int index = event.osdMs >= 0 ? FileOf(event.osdMs / 1000) : -1;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Kind 4 is sent only when a known index changes after the start. The first picture sets
        // the index without it, and a later picture at second 600, after index 0, gives 1 and kind
        // 4.
        nextFile = !started && index >= 0 && fileIndex >= 0 && index != fileIndex;
        if (index >= 0)
            fileIndex = index;
    }
    // For a new start this is kind 2. For a repositioning it is kind 9 when paused and kind 14
    // otherwise.
    if (started)
        Notify(reopening ? (wasPaused ? kPlaybackStateChanged : kPlaybackPlaying) : kPlaybackStarted);
    if (resized) {
        PlaybackNotify notify = Make(kPictureSizeChanged);
        notify.valueC = event.width;
        notify.valueE = event.height;
        Post(notify);
    }
    if (nextFile)
        Notify(kPlaybackNextFile);
}

// Does nothing without a player or a shown picture. The file goes under Temp/PlaybackStill/ in the
// save folder, named after the camera and the shown time, or the current time when the shown time
// is unknown.
void CPlaybackCamera::Impl::KeepStill()
{
    std::int64_t osdMs = -1;
    engine::FramePtr picture = player ? player->ShownPicture(&osdMs) : nullptr;
    if (!picture)
        return;
    const std::string folder = engine::SaveFolder(std::string(), "Temp/PlaybackStill/");
    engine::MakeFolder(folder);
    const std::int64_t when = osdMs >= 0 ? osdMs / 1000 : engine::NowSeconds();
    const std::string path =
        engine::UniquePath(folder, engine::CleanFileName(cameraName) + "_" + engine::FileTimeText(when), ".jpg");
    engine::ErrorPair error;
    if (engine::WriteJpeg(picture.get(), path, error))
        SetLastSnapshot(path);
}

// Runs on the stream's thread. The clip is closed first and the still is kept, then the flags are
// cleared before kind 6 or 7 is posted, so an observer that asks sees the playback stopped.
void CPlaybackCamera::Impl::Ended(const engine::ErrorPair& error)
{
    FinishClip();
    KeepStill();
    PlaybackNotify notify = Make(error.IsError() ? kPlaybackFailed : kPlaybackFinished);
    notify.errorModule = error.module;
    notify.errorCode = error.code;
    {
        std::lock_guard<std::mutex> guard(mutex);
        connecting = playing = paused = frame = false;
    }
    Post(notify);
}

// Called for every unit of the stream. Does nothing when no clip is open or a write has already
// failed.
void CPlaybackCamera::Impl::WriteClip(const std::string& data, bool key, std::int64_t osdMs)
{
    std::lock_guard<std::mutex> guard(clipMutex);
    if (!clip || clipError.IsError())
        return;
    engine::ErrorPair error;
    if (!clip->Write(data, key, osdMs, error))
        clipError = error; // closed as it stands when the clip ends
}

// The writer is taken out under the lock and closed outside it, so units arriving meanwhile find
// no clip. With no clip it returns silently. Otherwise kind 21 comes first, then kind 24 when the
// file was not kept or a write failed, and kind 22 only when both went well.
void CPlaybackCamera::Impl::FinishClip()
{
    std::unique_ptr<engine::CMp4Writer> closing;
    engine::ErrorPair error;
    {
        std::lock_guard<std::mutex> guard(clipMutex);
        closing = std::move(clip);
        error = clipError;
        clipError = engine::ErrorPair();
    }
    if (!closing)
        return;
    Notify(kClipStopped);
    Mediafen::VideoFileInfo info;
    // A close that fails but still leaves a file path counts as kept.
    const bool kept = closing->Close(&info) || !info.filePath.empty();
    if (!kept || error.IsError()) {
        PlaybackNotify failed = Make(kClipFailed);
        // A failed close with no write error is reported as no recording.
        const engine::ErrorPair reported = error.IsError() ? error : engine::Errors::kNoRecording;
        failed.errorModule = reported.module;
        failed.errorCode = reported.code;
        failed.filePath = info.filePath;
        Post(failed);
        if (!kept)
            return;
    }
    // The clip's first picture beside it.
    std::string picture = info.filePath;
    // a/b_1.mp4 gives a/b_1.jpg; a path without .mp4 gets .jpg appended instead.
    const std::size_t dot = picture.rfind(".mp4");
    picture = (dot == std::string::npos ? picture : picture.substr(0, dot)) + ".jpg";
    Mediafen::CPlayLocalFile reader;
    // The picture is made by opening the clip in a local player. If that fails, kind 22 carries an
    // empty picture path.
    if (!reader.StartPlayLocalFile(info.filePath, nullptr) || !reader.SnapshotByCBFunc(picture, 0))
        picture.clear();
    reader.StopPlay();
    // After a write error, kind 24 has already been sent, so no kind 22 follows.
    if (error.IsError())
        return;
    PlaybackNotify saved = Make(kClipSaved);
    saved.filePath = info.filePath;
    saved.picturePath = picture;
    saved.beginTime = info.beginTime;
    saved.endTime = info.endTime;
    Post(saved);
}

// Speed, and for a repositioning the pause, carry into the new stream; the starts reset them
// before calling. The start point is startMs when it is set, otherwise fromSeconds in ms, and
// every caller here passes -1.
bool CPlaybackCamera::Impl::Open(std::int64_t fromSeconds, bool backwards, bool reopening, std::int64_t startMs)
{
    int speedNow = 0;
    bool pausedNow = false;
    {
        std::lock_guard<std::mutex> guard(mutex);
        speedNow = speed;
        pausedNow = paused && reopening;
    }
    std::vector<engine::StreamAttempt> attempts;
    engine::ErrorPair error;
    // Nothing has been stopped yet, so a refusal here leaves the running stream as it was.
    if (!detail::BuildAttempts(files, camera, lwmedia::Open::PLAYBACK, -1, -1,
                               startMs >= 0 ? startMs : fromSeconds * 1000, backwards, speedNow, pausedNow, attempts,
                               error))
        return engine::Refuse(error);
    engine::CStreamPlayer::Config config;
    config.mode = engine::CStreamPlayer::Mode::Playback;
    config.attempts = std::move(attempts);
    config.sink = sink;
    config.port = g_nextPort++;
    auto next = std::make_unique<CSession>(*this, reopening);
    auto stream = std::make_unique<engine::CStreamPlayer>(std::move(config), next.get());
    // Settings made earlier are applied again, so they survive every reopening.
    stream->SetRegion(region);
    for (const auto& layer : shapes)
        stream->SetShapes(layer.first, layer.second);
    stream->SetDrawFun(drawFun, drawUser);
    stream->SetPaused(pausedNow);
    // The old stream is stopped only once the new one is built, and before its state is published.
    StopStream();
    {
        std::lock_guard<std::mutex> guard(mutex);
        connecting = true;
        playing = false;
        reverse = backwards;
        paused = pausedNow;
        // Single-frame mode survives only a repositioning.
        frame = frame && reopening;
        port = static_cast<int>(stream->Port());
        handle = g_nextHandle++;
        fileIndex = -1;
    }
    session = std::move(next);
    player = std::move(stream);
    // A new stream (not a repositioning) starts without sound.
    if (!reopening && sound) {
        sound = false;
        Notify(kSoundClosed);
    }
    // Posted before the player starts.
    Notify(reopening ? kPlaybackReopening : kPlaybackOpened);
    player->Start();
    return true;
}

// The player is reset before the session it points to.
void CPlaybackCamera::Impl::StopStream()
{
    if (player)
        player->Stop(); // no call of the session follows
    player.reset();
    session.reset();
}

CPlaybackCamera::CPlaybackCamera() : m_impl(std::make_unique<Impl>()) {}

// The stream stops before the clip is finished, so no unit arrives while the clip closes.
CPlaybackCamera::~CPlaybackCamera()
{
    m_impl->StopStream();
    m_impl->FinishClip();
}

// Refused for a null window or camera, an empty list, any null file, or a window with no sink.
// Only after these checks is the previous binding dropped, so a refused call keeps it.
bool CPlaybackCamera::SetParams(QWidget* window, const tessel::ICamera* camera,
                                const std::vector<CPlaybackFile*>& files)
{
    Impl& impl = *m_impl;
    if (!window || !camera || files.empty() ||
        std::any_of(files.begin(), files.end(), [](const CPlaybackFile* f) { return !f; }))
        return engine::Refuse(engine::Errors::kInvalidParameter);
    std::shared_ptr<engine::CVideoSink> sink = engine::SinkOf(window);
    if (!sink)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    DisableParams();
    impl.window = window;
    impl.sink = sink;
    impl.camera = const_cast<tessel::ICamera*>(camera); // its getters are not const
    impl.record = impl.camera->GetCameraStruct();
    impl.cameraName = impl.camera->GetCameraName();
    impl.files = files;
    // enabled is set last, under the lock.
    std::lock_guard<std::mutex> guard(impl.mutex);
    impl.enabled = true;
    return true;
}

bool CPlaybackCamera::RegisterObserver(CPlaybackObserver* observer)
{
    return m_impl->observers.Add(observer);
}

bool CPlaybackCamera::SyncUnregisterObserver(CPlaybackObserver* observer)
{
    return m_impl->observers.Remove(observer);
}

// A running stream is stopped first, with kind 5. The window and the sink are kept.
void CPlaybackCamera::DisableParams()
{
    Impl& impl = *m_impl;
    if (impl.player)
        StopPlayback(false);
    impl.files.clear();
    impl.camera = nullptr;
    impl.record = tessel::CameraStruct();
    std::lock_guard<std::mutex> guard(impl.mutex);
    impl.enabled = false;
}

// Needs SetParams. Ends any clip, resets speed, pause and frame mode, and clamps the start into
// the files' span: with span 100..500, from 50 gives 100 and from 900 gives 500. The second
// argument is ignored.
bool CPlaybackCamera::StartSequencePlayback(std::int64_t from, bool)
{
    if (!IsEnable())
        return engine::Refuse(engine::Errors::kWrongOrder);
    m_impl->FinishClip();
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        m_impl->speed = 0;
        m_impl->paused = m_impl->frame = false;
    }
    const std::int64_t start = std::max(m_impl->SpanBegin(), std::min(from, m_impl->SpanEnd()));
    return m_impl->Open(start, false, false, -1);
}

// Uses the same reset and clamp as a forward start, but opens the stream backwards.
bool CPlaybackCamera::StartReversePlayback(std::int64_t from)
{
    if (!IsEnable())
        return engine::Refuse(engine::Errors::kWrongOrder);
    m_impl->FinishClip();
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        m_impl->speed = 0;
        m_impl->paused = m_impl->frame = false;
    }
    const std::int64_t start = std::max(m_impl->SpanBegin(), std::min(from, m_impl->SpanEnd()));
    return m_impl->Open(start, true, false, -1);
}

// Allowed only while connecting or playing. The time must lie within the span, inclusive at both
// ends, and is not clamped. The current direction is kept, and pause and frame mode carry over
// through Open.
bool CPlaybackCamera::SetPlaybackTime(std::int64_t time, bool, bool)
{
    Impl& impl = *m_impl;
    bool backwards = false;
    {
        std::lock_guard<std::mutex> guard(impl.mutex);
        if (!impl.enabled || (!impl.playing && !impl.connecting))
            return engine::Refuse(engine::Errors::kWrongOrder);
        backwards = impl.reverse;
    }
    if (time < impl.SpanBegin() || time > impl.SpanEnd())
        return engine::Refuse(engine::Errors::kInvalidParameter);
    impl.FinishClip();
    return impl.Open(time, backwards, true, -1);
}

// Returns false without a player. The still is taken before the stream stops, because it needs the
// shown picture. Then the clip closes, the window is cleared, the state is reset with port and
// handle -1, sound is closed and kind 5 is sent.
bool CPlaybackCamera::StopPlayback(bool)
{
    Impl& impl = *m_impl;
    if (!impl.player)
        return false;
    impl.KeepStill();
    impl.StopStream();
    impl.FinishClip();
    if (impl.sink)
        impl.sink->Clear();
    {
        std::lock_guard<std::mutex> guard(impl.mutex);
        impl.connecting = impl.playing = impl.paused = impl.frame = false;
        impl.speed = 0;
        impl.port = impl.handle = -1;
    }
    if (impl.sound) {
        impl.sound = false;
        impl.Notify(kSoundClosed);
    }
    impl.Notify(kPlaybackStopped);
    return true;
}

// Refused unless playing. A pause is refused only when already paused outside frame mode, so it
// can turn frame mode into a plain pause, and a resume needs a pause. Frame mode ends either way.
bool CPlaybackCamera::Pause(bool pause)
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.mutex);
        if (!impl.playing || (pause && impl.paused && !impl.frame) || (!pause && !impl.paused))
            return engine::Refuse(engine::Errors::kWrongOrder);
        impl.paused = pause;
        impl.frame = false;
    }
    lwmedia::Control control;
    control.set_op(pause ? lwmedia::Control::PAUSE : lwmedia::Control::RESUME);
    impl.player->SetPaused(pause);
    impl.player->SendControl(control);
    impl.Notify(pause ? kPlaybackPaused : kPlaybackResumed);
    return true;
}

// Returns 1 or 0. The level must be within -3..3; a refusal is wrong order when not playing and an
// invalid parameter otherwise. A new speed also ends pause and frame mode.
int CPlaybackCamera::SetSpeedTo(int level, bool)
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.mutex);
        if (!impl.playing || level < -3 || level > 3) {
            engine::Refuse(impl.playing ? engine::Errors::kInvalidParameter : engine::Errors::kWrongOrder);
            return 0;
        }
        impl.speed = level;
        impl.paused = impl.frame = false;
    }
    lwmedia::Control control;
    control.set_op(lwmedia::Control::SPEED);
    control.set_speed(level);
    impl.player->SetPaused(false);
    impl.player->SendControl(control);
    impl.Notify(kPlaybackSpeedChanged);
    return 1;
}

// Moves up one level, so 1 becomes 2. Refused at 3, while paused or in frame mode.
bool CPlaybackCamera::Fast()
{
    const int level = GetPlaybackSpeed();
    if (level >= 3 || IsPause() || IsFrame())
        return engine::Refuse(engine::Errors::kWrongOrder);
    return SetSpeedTo(level + 1, false) != 0;
}

// Moves down one level, so -1 becomes -2. Refused at -3, while paused or in frame mode.
bool CPlaybackCamera::Slow()
{
    const int level = GetPlaybackSpeed();
    if (level <= -3 || IsPause() || IsFrame())
        return engine::Refuse(engine::Errors::kWrongOrder);
    return SetSpeedTo(level - 1, false) != 0;
}

// Each call steps one picture: it pauses the player, sends one STEP control and posts kind 13.
bool CPlaybackCamera::Frame()
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> guard(impl.mutex);
        if (!impl.playing)
            return engine::Refuse(engine::Errors::kWrongOrder);
        impl.paused = true;
        impl.frame = true;
    }
    // Pictures of a reverse group still waiting are dropped: the step shows
    // the next picture from where the view stands.
    impl.player->ClearBuffers();
    impl.player->SetPaused(true);
    lwmedia::Control control;
    control.set_op(lwmedia::Control::STEP);
    impl.player->SendControl(control);
    impl.Notify(kPlaybackFrameMode);
    return true;
}

// Returns to speed 0 and continuous play. Kind 12 is sent only when the speed was not 0; kind 14
// is sent always.
bool CPlaybackCamera::Normal()
{
    Impl& impl = *m_impl;
    bool speedChanged = false;
    {
        std::lock_guard<std::mutex> guard(impl.mutex);
        if (!impl.playing)
            return engine::Refuse(engine::Errors::kWrongOrder);
        speedChanged = impl.speed != 0;
        impl.speed = 0;
        impl.paused = impl.frame = false;
    }
    lwmedia::Control control;
    control.set_op(lwmedia::Control::SPEED);
    control.set_speed(0);
    impl.player->SetPaused(false);
    impl.player->SendControl(control);
    if (speedChanged)
        impl.Notify(kPlaybackSpeedChanged);
    impl.Notify(kPlaybackPlaying);
    return true;
}

// Writes the shown picture to the pictures folder of the system interface, named after the camera
// and the shown time, and keeps the path. Refused when nothing is shown.
bool CPlaybackCamera::Snapshot()
{
    Impl& impl = *m_impl;
    std::int64_t osdMs = -1;
    engine::FramePtr picture = impl.player ? impl.player->ShownPicture(&osdMs) : nullptr;
    if (!picture)
        return engine::Refuse(engine::Errors::kWrongOrder);
    const std::string folder = engine::PictureFolder(CurrentInterfaces().system);
    const std::int64_t when = osdMs >= 0 ? osdMs / 1000 : engine::NowSeconds();
    const std::string path =
        engine::UniquePath(folder, engine::CleanFileName(impl.cameraName) + "_" + engine::FileTimeText(when), ".jpg");
    engine::ErrorPair error;
    if (!engine::WriteJpeg(picture.get(), path, error))
        return engine::Refuse(error);
    impl.SetLastSnapshot(path);
    return true;
}

// False until a snapshot or a still has been written.
bool CPlaybackCamera::GetLastSnapshotPath(std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_impl->snapshotMutex);
    path = m_impl->lastSnapshot;
    return !path.empty();
}

// Needs playing and no open clip, and is refused when the videos folder has less than the minimum
// free bytes. The writer opens at the current picture size, and units then reach it through
// WriteClip.
bool CPlaybackCamera::StartClips()
{
    Impl& impl = *m_impl;
    if (!IsPlaybacking())
        return engine::Refuse(engine::Errors::kWrongOrder);
    if (IsClips())
        return engine::Refuse(engine::Errors::kBusy);
    const std::string folder = engine::VideoFolder(CurrentInterfaces().system);
    engine::MakeFolder(folder);
    if (engine::FreeBytes(folder) < engine::kMinRecordFreeBytes)
        return engine::Refuse(engine::Errors::kDiskFull);
    std::int64_t osdMs = impl.player->ShownOsdMs();
    const std::int64_t when = osdMs >= 0 ? osdMs / 1000 : engine::NowSeconds();
    const std::string path =
        engine::UniquePath(folder, engine::CleanFileName(impl.cameraName) + "_" + engine::FileTimeText(when), ".mp4");
    int width = 0;
    int height = 0;
    impl.player->PictureSize(width, height);
    auto writer = std::make_unique<engine::CMp4Writer>();
    engine::ErrorPair error;
    if (!writer->Open(path, width, height, error))
        return engine::Refuse(error);
    {
        std::lock_guard<std::mutex> guard(impl.clipMutex);
        impl.clip = std::move(writer);
        impl.clipError = engine::ErrorPair();
    }
    impl.Notify(kClipStarted);
    return true;
}

// Kinds 21 and then 22 or 24 follow, through FinishClip.
bool CPlaybackCamera::StopClips()
{
    if (!IsClips())
        return engine::Refuse(engine::Errors::kWrongOrder);
    m_impl->FinishClip();
    return true;
}

// Only the flag and kind 26 change here; a repeat returns true without a notification.
bool CPlaybackCamera::OpenSound()
{
    if (!IsPlaybacking())
        return engine::Refuse(engine::Errors::kWrongOrder);
    if (!m_impl->sound) {
        m_impl->sound = true;
        m_impl->Notify(kSoundOpened);
    }
    return true;
}

// Returns false when sound is already closed.
bool CPlaybackCamera::CloseSound()
{
    if (!m_impl->sound)
        return false;
    m_impl->sound = false;
    m_impl->Notify(kSoundClosed);
    return true;
}

// Any value is accepted, and kind 28 is sent even when the value is unchanged.
bool CPlaybackCamera::SetVolume(unsigned short volume)
{
    m_impl->volume = volume;
    PlaybackNotify notify = m_impl->Make(kVolumeChanged);
    notify.valueC = volume;
    m_impl->Post(notify);
    return true;
}

unsigned short CPlaybackCamera::GetVolume() const
{
    return m_impl->volume;
}

// False without a player or a known size.
bool CPlaybackCamera::GetPictureSize(unsigned& width, unsigned& height) const
{
    int w = 0;
    int h = 0;
    if (!m_impl->player || !m_impl->player->PictureSize(w, h))
        return false;
    width = static_cast<unsigned>(w);
    height = static_cast<unsigned>(h);
    return true;
}

// The region is kept for every player opened later.
bool CPlaybackCamera::SetDisplayRegion(float left, float top, float right, float bottom)
{
    const engine::DisplayRegion region{left, top, right, bottom};
    if (!region.IsValid())
        return engine::Refuse(engine::Errors::kInvalidParameter);
    m_impl->region = region;
    if (m_impl->player)
        m_impl->player->SetRegion(region);
    return true;
}

// An empty list removes the layer from those kept, and the player receives the list as given.
bool CPlaybackCamera::SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer)
{
    if (shapes.empty())
        m_impl->shapes.erase(layer);
    else
        m_impl->shapes[layer] = shapes;
    if (m_impl->player)
        m_impl->player->SetShapes(layer, shapes);
    return true;
}

bool CPlaybackCamera::RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user, unsigned)
{
    m_impl->drawFun = callback;
    m_impl->drawUser = user;
    if (m_impl->player)
        m_impl->player->SetDrawFun(callback, user);
    return true;
}

bool CPlaybackCamera::RefreshPlay()
{
    if (!m_impl->player)
        return engine::Refuse(engine::Errors::kWrongOrder);
    m_impl->player->Refresh();
    return true;
}

bool CPlaybackCamera::IsEnable() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->enabled;
}

// True while a stream is opened but its first picture has not come.
bool CPlaybackCamera::IsAbortToPlayback() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->connecting;
}

bool CPlaybackCamera::IsPlaybacking() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->playing;
}

bool CPlaybackCamera::IsSequencePlaybacking() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->playing && !m_impl->reverse;
}

bool CPlaybackCamera::IsReversePlaybacking() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->playing && m_impl->reverse;
}

bool CPlaybackCamera::IsPause() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->paused;
}

bool CPlaybackCamera::IsFrame() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->frame;
}

bool CPlaybackCamera::IsClips() const
{
    std::lock_guard<std::mutex> guard(m_impl->clipMutex);
    return m_impl->clip != nullptr;
}

// Read without a lock.
bool CPlaybackCamera::IsOpenSound() const
{
    return m_impl->sound;
}

int CPlaybackCamera::GetPlaybackSpeed() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->speed;
}

// The shown time in seconds, so 123456 ms gives 123; -1 without a player or a shown time.
std::int64_t CPlaybackCamera::GetOSDTime() const
{
    if (!m_impl->player)
        return -1;
    const std::int64_t ms = m_impl->player->ShownOsdMs();
    return ms < 0 ? -1 : ms / 1000;
}

int CPlaybackCamera::GetPort() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->port;
}

int CPlaybackCamera::GetStreamHandle() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->handle;
}

// Null before a picture falls within a file, or when the index lies outside the list.
CPlaybackFile* CPlaybackCamera::GetCurPlayFile() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    const int index = m_impl->fileIndex;
    return index >= 0 && static_cast<std::size_t>(index) < m_impl->files.size() ? m_impl->files[index] : nullptr;
}

} // namespace Rewindle
