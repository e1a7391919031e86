/*
 * Shows one camera's live stream in a window, records it to a file and reports events to
 * observers. StartPreview takes the window's video sink and a new play port. StartStream then
 * builds a live open request, through a stream media server when one applies, and starts a
 * CStreamPlayer with a fresh CSession as listener. The session runs on the stream's thread: it
 * turns stream events into notifications and hands each unit to WriteRecord, which buffers units
 * since the last key unit and feeds any open writer. GUI-thread fields are used from the caller's
 * thread, and recording fields are shared under recordMutex.
 */
#include <Livewell/PreviewICamera.h>

#include "LivewellInterfaces.h"

#include <Mediafen/engine/CameraSource.h>
#include <Mediafen/engine/MediaFiles.h>
#include <Mediafen/engine/Notifier.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Mediafen/engine/VideoSink.h>

#include "lwmedia.pb.h"

#include <tessel/ICamera.h>
#include <tessel/ISMSManager.h>

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <map>
#include <mutex>

namespace Livewell {

namespace engine = Mediafen::engine;

namespace {

// Play ports count up from 1 across all previews. Each StartPreview takes a new one, and -1 means
// none.
std::atomic<int> g_nextPort{1};

// Free space is looked at every this many units while recording.
constexpr int kSpaceCheckUnits = 50;

bool IsAllBits(unsigned index)
{
    // All bits set means no server was named, and BuildAttempt then picks one from the camera.
    return index == static_cast<unsigned>(-1);
}

// Whether the camera offers a stream type: main, sub and third stream only,
// and of those the ones its device's stream-ability bits name when it
// reports any (0x40 main, 0x80 sub, 0x01 third).
bool Offers(tessel::ICamera* camera, int type)
{
    // CameraStream is always offered, and StartStream resolves it to the camera's own type.
    if (type == CameraStream)
        return true;
    if (type < MainStream || type > ThirdStream)
        return false;
    static const std::uint8_t kBits[] = {0x40, 0x80, 0x01};
    const std::uint8_t ability = camera->GetMultiStreamProto();
    // An ability of 0 offers all three types. An ability of 0xC0, for example, offers main and sub
    // but not third.
    return ability == 0 || (ability & kBits[type]) != 0;
}

} // namespace

struct CPreviewICamera::Impl {
    // One preview's stream: what the player reports, turned into
    // notifications and recordings. Lives exactly as long as its player.
    class CSession : public engine::IStreamListener {
    public:
        CSession(Impl& owner, int cmsId, int cameraId) : m_owner(owner), m_cmsId(cmsId), m_cameraId(cameraId) {}

        void OnStreamOpened(int width, int height, int) override
        {
            // Taken under recordMutex because StartRecord reads the size from the GUI thread.
            std::lock_guard<std::mutex> guard(m_owner.recordMutex);
            m_owner.streamWidth = width;
            m_owner.streamHeight = height;
            // A recording asked for before the stream told its size (a pane
            // that takes over another's recording) waits for it to begin.
            if (m_owner.writer)
                m_owner.writer->SetPictureSize(width, height);
        }
        void OnStreamFailed(const engine::ErrorPair& error) override
        {
            // The outage flag makes the next picture send kReconnected.
            m_outage = true;
            m_owner.Notify(kReconnecting, m_cmsId, m_cameraId, std::string(), error);
        }
        void OnStreamEnded(const engine::ErrorPair& error) override
        {
            m_outage = true;
            // An end without an error pair still goes out with kStreamBroken, so observers always
            // get a pair with kind 12.
            m_owner.Notify(kConnectionStopped, m_cmsId, m_cameraId, std::string(),
                           error.IsError() ? error : engine::Errors::kStreamBroken);
        }
        void OnStreamUnit(const std::string& data, bool key, std::int64_t osdMs) override
        {
            // Every unit goes through, recording or not, to keep the units since the last key
            // unit.
            m_owner.WriteRecord(data, key, osdMs);
        }
        void OnStreamPicture(const engine::PictureEvent& event) override
        {
            const bool resized = event.width != m_width || event.height != m_height;
            m_width = event.width;
            m_height = event.height;
            // The first picture sends kPictureSize, then kFirstPicture, and clears any outage. A
            // failure before the first picture is therefore never followed by kReconnected.
            if (!m_firstSent) {
                m_firstSent = true;
                m_outage = false;
                m_owner.Notify(kPictureSize, m_cmsId, m_cameraId);
                m_owner.Notify(kFirstPicture, m_cmsId, m_cameraId);
                return;
            }
            if (m_outage) {
                m_outage = false;
                m_owner.Notify(kReconnected, m_cmsId, m_cameraId);
            }
            // After an outage, kReconnected goes out before any size change the new pictures
            // bring.
            if (resized)
                m_owner.Notify(kPictureSize, m_cmsId, m_cameraId);
        }
        // A restarted stream (another stream type) keeps what was told.
        void TakeOver(const CSession& before)
        {
            // m_firstSent carries over, so a restart after the first picture sends no second
            // kFirstPicture, and sends kPictureSize only if the size differs. The outage flag
            // starts fresh.
            m_firstSent = before.m_firstSent;
            m_width = before.m_width;
            m_height = before.m_height;
        }

    private:
        Impl& m_owner;
        const int m_cmsId;
        const int m_cameraId;
        bool m_firstSent = false;
        bool m_outage = false;
        int m_width = 0;
        int m_height = 0;
    };

    // Notify posts through this set from both the GUI thread and the stream's thread.
    engine::CObserverSet<CPreviewObserver> observers;

    // GUI-thread state.
    tessel::ICamera* camera = nullptr;
    QPointer<QWidget> window;
    std::shared_ptr<engine::CVideoSink> sink;
    bool previewing = false;
    StreamType requestedType = MainStream;
    // The type actually requested after CameraStream is resolved. It is -1 while no preview runs.
    int realType = -1;
    unsigned serverIndex = static_cast<unsigned>(-1);
    int port = -1;
    int cmsId = -1;
    int cameraId = -1;
    std::string cameraName;
    bool display = true;
    engine::DisplayRegion region;
    // Shapes per layer, kept so a restarted player gets them again. An empty list removes its
    // layer.
    std::map<unsigned, std::vector<Mediafen::Sharp>> shapes;
    Mediafen::DrawFun drawFun = nullptr;
    std::intptr_t drawUser = 0;
    bool soundOpen = false;
    unsigned short volume = 0xffff / 2;
    std::string lastSnapshot;
    std::unique_ptr<engine::CStreamPlayer> player;
    std::unique_ptr<CSession> session;

    // Recording, written from the stream's thread.
    std::mutex recordMutex;
    // Null while not recording. Only StartRecord sets it, and only FinishRecord takes it away.
    std::unique_ptr<engine::CMp4Writer> writer;
    std::string recordPath;
    std::string recordFolder;
    int unitsSinceCheck = 0;
    // The units since the last key unit, so a recording starts at the moment
    // it was asked for rather than at the next key unit (up to a GOP later).
    struct BufferedUnit {
        std::string data;
        bool key;
        std::int64_t osdMs;
    };
    std::vector<BufferedUnit> sinceKey;
    std::size_t sinceKeyBytes = 0;
    // 16 MiB. Once the buffer holds that much, later units of the same GOP are left out of it
    // (though still written to a running recording) until the next key unit clears it.
    static constexpr std::size_t kMaxSinceKeyBytes = 16u << 20;
    int streamWidth = 0;
    int streamHeight = 0;

    void Notify(int kind, int cms, int cameraIdentifier, const std::string& text = std::string(),
                const engine::ErrorPair& error = engine::ErrorPair())
    {
        // Ids come from the caller because each session keeps its own copies for the stream's
        // thread.
        PreviewNotify notify;
        notify.kind = kind;
        notify.cmsId = cms;
        notify.cameraId = cameraIdentifier;
        notify.text = text;
        notify.errorModule = error.module;
        notify.errorCode = error.code;
        observers.Post(notify, &CPreviewObserver::OnPreviewNotify);
    }

    bool BuildAttempt(engine::StreamAttempt& attempt, int streamType) const;
    // Replaces the stream; kind 0 goes out first when asked.
    bool StartStream(bool announce);
    void StopStream();
    void WriteRecord(const std::string& data, bool key, std::int64_t osdMs);
    // Closes the recording: kinds 7 and 8 (when a file was kept), 9 first for `spaceLow`.
    void FinishRecord(bool spaceLow);
};

bool CPreviewICamera::Impl::BuildAttempt(engine::StreamAttempt& attempt, int streamType) const
{
    engine::MediaEndpoint device;
    if (!engine::DeviceEndpoint(camera, device))
        return engine::Refuse(engine::Errors::kInvalidParameter);
    auto message = std::make_shared<lwmedia::ClientMessage>();
    lwmedia::Open* open = message->mutable_open();
    open->set_mode(lwmedia::Open::LIVE);
    open->set_stream_type(streamType);
    lwmedia::Locator* locator = open->mutable_locator();
    locator->set_channel(camera->GetChannelNo());

    // The stream media server named, or the one of the camera's area, else the device itself.
    int smsId = IsAllBits(serverIndex) ? camera->GetSMSId() : static_cast<int>(serverIndex);
    // An explicit index is used as the server id as it stands. Without one, the camera's SMS id is
    // taken, or its camera SMS id when that is negative. Any id of 0 or less streams from the
    // device itself.
    if (IsAllBits(serverIndex) && smsId < 0)
        smsId = camera->GetCameraSMSId();
    if (smsId > 0) {
        tessel::ISMSManager* manager = CurrentInterfaces().sms;
        tessel::StreamMediaServerStruct server;
        // A named server that can't be resolved refuses the start instead of falling back to the
        // device.
        if (!manager || !manager->GetServerStruct(server, camera->GetCmsId(), smsId) || server.address.empty() ||
            server.port == 0)
            return engine::Refuse(engine::Errors::kStreamMediaServer);
        attempt.endpoint.host = server.address;
        attempt.endpoint.port = server.port;
        // The server gets the device's credentials, and the locator carries the device's address
        // and port.
        attempt.endpoint.userName = device.userName;
        attempt.endpoint.password = device.password;
        locator->set_device_address(device.host);
        locator->set_device_port(device.port);
    } else {
        attempt.endpoint = device;
    }
    attempt.open = std::move(message);
    return true;
}

bool CPreviewICamera::Impl::StartStream(bool announce)
{
    // CameraStream becomes the camera's own type, and a type outside main to third becomes
    // MainStream. realType keeps the result.
    int type = requestedType;
    if (type == CameraStream)
        type = camera->GetStreamType();
    if (type < MainStream || type > ThirdStream)
        type = MainStream;
    engine::StreamAttempt attempt;
    if (!BuildAttempt(attempt, type))
        return false;
    engine::CStreamPlayer::Config config;
    config.mode = engine::CStreamPlayer::Mode::Live;
    config.attempts.push_back(std::move(attempt));
    config.sink = sink;
    config.port = port;
    auto next = std::make_unique<CSession>(*this, cmsId, cameraId);
    // A session already present means a restart with another stream type. StartPreview resets the
    // session first, so a fresh preview announces its first picture again.
    if (session) {
        // The old stream's thread writes its session until stopped.
        if (player)
            player->Stop();
        next->TakeOver(*session);
    }
    // The new player gets display, region, shapes and draw function before it starts, so its first
    // picture already uses them.
    auto stream = std::make_unique<engine::CStreamPlayer>(std::move(config), next.get());
    stream->SetDisplay(display);
    stream->SetRegion(region);
    for (const auto& layer : shapes)
        stream->SetShapes(layer.first, layer.second);
    stream->SetDrawFun(drawFun, drawUser);
    // The old player (already stopped) and its session go only after the new one is fully built,
    // and the GOP buffer is cleared with them.
    StopStream();
    session = std::move(next);
    player = std::move(stream);
    realType = type;
    if (announce)
        Notify(kPreviewStarted, cmsId, cameraId); // before anything the stream reports
    player->Start();
    return true;
}

void CPreviewICamera::Impl::StopStream()
{
    if (player)
        player->Stop(); // no call of the session follows
    player.reset();
    session.reset();
    std::lock_guard<std::mutex> guard(recordMutex); // a next stream starts its own GOP
    sinceKey.clear();
    sinceKeyBytes = 0;
}

void CPreviewICamera::Impl::WriteRecord(const std::string& data, bool key, std::int64_t osdMs)
{
    bool spaceLow = false;
    {
        std::lock_guard<std::mutex> guard(recordMutex);
        // A key unit empties the buffer first, so the buffer always starts at the latest key unit.
        // For example, key, p, p, key leaves only the last key.
        if (key) {
            sinceKey.clear();
            sinceKeyBytes = 0;
        }
        if (sinceKeyBytes + data.size() <= kMaxSinceKeyBytes) {
            sinceKey.push_back(BufferedUnit{data, key, osdMs});
            sinceKeyBytes += data.size();
        }
        // While not recording, the unit is only buffered.
        if (!writer)
            return;
        engine::ErrorPair error;
        if (!writer->Write(data, key, osdMs, error)) {
            spaceLow = true; // a full disk: the file is closed as it stands
        } else if (++unitsSinceCheck >= kSpaceCheckUnits) {
            unitsSinceCheck = 0;
            // On every 50th unit written, free space in the recording's folder is checked against
            // the minimum.
            spaceLow = engine::FreeBytes(recordFolder) < engine::kMinRecordFreeBytes;
        }
    }
    // Finished outside the lock, since FinishRecord takes recordMutex itself and notifies
    // observers.
    if (spaceLow)
        FinishRecord(true);
}

void CPreviewICamera::Impl::FinishRecord(bool spaceLow)
{
    std::unique_ptr<engine::CMp4Writer> closing;
    {
        std::lock_guard<std::mutex> guard(recordMutex);
        // Taking the writer under the lock stops the stream's thread from writing more. The slow
        // close runs after the lock is released.
        closing = std::move(writer);
    }
    if (!closing)
        return;
    Mediafen::VideoFileInfo info;
    // A file counts as kept when Close succeeds or still reports a path.
    const bool kept = closing->Close(&info) || !info.filePath.empty();
    // Observers get kind 9 first (only for low space), then kind 7, then kind 8 with the path.
    if (spaceLow)
        Notify(kRecordSpaceLow, cmsId, cameraId);
    Notify(kRecordStopped, cmsId, cameraId);
    if (kept)
        Notify(kRecordFileFinished, cmsId, cameraId, info.filePath);
}

CPreviewICamera::CPreviewICamera() : m_impl(std::make_unique<Impl>()) {}

CPreviewICamera::~CPreviewICamera()
{
    // The stream first (no call of it follows), then the file it wrote.
    m_impl->StopStream();
    m_impl->FinishRecord(false);
}

bool CPreviewICamera::SetParam(tessel::ICamera* camera)
{
    // Only stored here. The next StartPreview uses it, and so does any stream restart.
    m_impl->camera = camera;
    return true;
}

tessel::ICamera* CPreviewICamera::GetPreviewCamera() const
{
    // Null unless previewing.
    return m_impl->previewing ? m_impl->camera : nullptr;
}

bool CPreviewICamera::RegisterObserver(CPreviewObserver* observer)
{
    return m_impl->observers.Add(observer);
}

bool CPreviewICamera::SyncUnregisterObserver(CPreviewObserver* observer)
{
    return m_impl->observers.Remove(observer);
}

bool CPreviewICamera::StartPreview(QWidget* window, StreamType streamType, unsigned index)
{
    Impl& impl = *m_impl;
    // Checks run in order: window and camera, then the stream type offered, then the window's
    // sink. A refusal leaves a running preview untouched. A running preview is stopped (kind 1)
    // before the new one starts.
    if (!window || !impl.camera)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    if (!Offers(impl.camera, streamType))
        return engine::Refuse(engine::Errors::kNotSupported);
    std::shared_ptr<engine::CVideoSink> sink = engine::SinkOf(window);
    if (!sink)
        return engine::Refuse(engine::Errors::kInvalidParameter); // not the window's thread
    if (impl.previewing)
        StopPreview();
    impl.window = window;
    impl.sink = sink;
    impl.requestedType = streamType;
    impl.serverIndex = index;
    impl.cmsId = impl.camera->GetCmsId();
    impl.cameraId = impl.camera->GetCameraId();
    impl.cameraName = impl.camera->GetCameraName();
    impl.port = g_nextPort++;
    // With no session to take over, the new stream announces its first picture again.
    impl.session.reset();
    if (!impl.StartStream(true)) {
        // On failure no preview remains, because any old one was already stopped above.
        impl.port = -1;
        return false;
    }
    impl.previewing = true;
    return true;
}

bool CPreviewICamera::StopPreview()
{
    Impl& impl = *m_impl;
    if (!impl.previewing)
        return false;
    // The stream stops first so nothing more is written. Then come the recording (kinds 7 and 8),
    // sound (kind 15), clearing the window's picture, and kind 1 last.
    impl.StopStream();
    impl.FinishRecord(false);
    if (impl.soundOpen) {
        impl.soundOpen = false;
        impl.Notify(kSoundClosed, impl.cmsId, impl.cameraId);
    }
    if (impl.sink)
        impl.sink->Clear();
    impl.previewing = false;
    impl.realType = -1;
    impl.port = -1;
    impl.Notify(kPreviewStopped, impl.cmsId, impl.cameraId);
    return true;
}

bool CPreviewICamera::IsPreview() const
{
    return m_impl->previewing;
}

bool CPreviewICamera::StartRecord()
{
    Impl& impl = *m_impl;
    // Recording needs a running preview. If a recording is already under way, the call returns
    // true without starting a new file.
    if (!impl.previewing)
        return engine::Refuse(engine::Errors::kWrongOrder);
    {
        std::lock_guard<std::mutex> guard(impl.recordMutex);
        if (impl.writer)
            return true;
    }
    const std::string folder = engine::VideoFolder(CurrentInterfaces().system);
    engine::MakeFolder(folder);
    // Free space is checked before any file is made. Too little space sends kind 9 and refuses
    // with kDiskFull.
    if (engine::FreeBytes(folder) < engine::kMinRecordFreeBytes) {
        impl.Notify(kRecordSpaceLow, impl.cmsId, impl.cameraId);
        return engine::Refuse(engine::Errors::kDiskFull);
    }
    // "<camera>_<time>", no extension: the console renames finished files.
    const std::string path = engine::UniquePath(
        folder, engine::CleanFileName(impl.cameraName) + "_" + engine::FileTimeText(engine::NowSeconds()), "");
    auto writer = std::make_unique<engine::CMp4Writer>();
    // recordMutex is held from here until the writer is assigned. The stream's thread cannot slip
    // a unit in between the buffer's replay and the writer going live, so no unit is lost or
    // written twice.
    std::lock_guard<std::mutex> guard(impl.recordMutex);
    engine::ErrorPair error;
    int width = impl.streamWidth;
    int height = impl.streamHeight;
    // Without a size from the stream, the player's picture size is tried. If that fails too, the
    // writer opens with 0 by 0, and OnStreamOpened passes the size on when it arrives.
    if (width <= 0 || height <= 0) {
        int w = 0;
        int h = 0;
        if (impl.player && impl.player->PictureSize(w, h)) {
            width = w;
            height = h;
        }
    }
    if (!writer->Open(path, width, height, error, engine::CMp4Writer::Finish::Growing))
        return engine::Refuse(error);
    // The buffered units since the last key unit are written first, so the file starts before the
    // moment of the request.
    for (const Impl::BufferedUnit& unit : impl.sinceKey) {
        if (!writer->Write(unit.data, unit.key, unit.osdMs, error))
            break; // the stream's next unit reports the failure
    }
    impl.writer = std::move(writer);
    impl.recordPath = path;
    impl.recordFolder = folder;
    impl.unitsSinceCheck = 0;
    impl.Notify(kRecordStarted, impl.cmsId, impl.cameraId);
    return true;
}

bool CPreviewICamera::StopRecord()
{
    {
        std::lock_guard<std::mutex> guard(m_impl->recordMutex);
        // False when nothing is being recorded.
        if (!m_impl->writer)
            return false;
    }
    m_impl->FinishRecord(false);
    return true;
}

bool CPreviewICamera::IsRecord() const
{
    std::lock_guard<std::mutex> guard(m_impl->recordMutex);
    return m_impl->writer != nullptr;
}

bool CPreviewICamera::GetRecordFilePath(std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_impl->recordMutex);
    if (!m_impl->writer)
        return false;
    path = m_impl->recordPath;
    return true;
}

bool CPreviewICamera::Snapshot()
{
    Impl& impl = *m_impl;
    if (!impl.previewing || !impl.player)
        return engine::Refuse(engine::Errors::kWrongOrder);
    engine::FramePtr picture = impl.player->ShownPicture();
    if (!picture)
        return engine::Refuse(engine::Errors::kWrongOrder); // no picture yet
    // The JPEG goes to the picture folder under a unique name built from the camera name and the
    // current time. lastSnapshot changes only on success.
    const std::string folder = engine::PictureFolder(CurrentInterfaces().system);
    const std::string path = engine::UniquePath(
        folder, engine::CleanFileName(impl.cameraName) + "_" + engine::FileTimeText(engine::NowSeconds()), ".jpg");
    engine::ErrorPair error;
    if (!engine::WriteJpeg(picture.get(), path, error))
        return engine::Refuse(error);
    impl.lastSnapshot = path;
    return true;
}

bool CPreviewICamera::GetLastSnapshotPath(std::string& path) const
{
    path = m_impl->lastSnapshot;
    // True only once a snapshot has succeeded on this object.
    return !path.empty();
}

bool CPreviewICamera::OpenSound()
{
    Impl& impl = *m_impl;
    if (!impl.previewing)
        return engine::Refuse(engine::Errors::kWrongOrder);
    // Only the flag and kind 14 change here. Opening twice sends kSoundOpened once.
    if (!impl.soundOpen) {
        impl.soundOpen = true;
        impl.Notify(kSoundOpened, impl.cmsId, impl.cameraId);
    }
    return true;
}

bool CPreviewICamera::CloseSound()
{
    Impl& impl = *m_impl;
    if (!impl.soundOpen)
        return false;
    impl.soundOpen = false;
    impl.Notify(kSoundClosed, impl.cmsId, impl.cameraId);
    return true;
}

bool CPreviewICamera::IsOpenSound() const
{
    return m_impl->soundOpen;
}

bool CPreviewICamera::SetVolume(unsigned short volume)
{
    // Any value is stored as it is.
    m_impl->volume = volume;
    return true;
}

unsigned short CPreviewICamera::GetVolume() const
{
    return m_impl->volume;
}

bool CPreviewICamera::SetStreamType(StreamType streamType)
{
    Impl& impl = *m_impl;
    // Refused before anything changes: a type outside the range, or, while previewing, a type the
    // camera does not offer.
    if (streamType != CameraStream && (streamType < MainStream || streamType > ThirdStream))
        return engine::Refuse(engine::Errors::kInvalidParameter);
    if (impl.previewing && !Offers(impl.camera, streamType))
        return engine::Refuse(engine::Errors::kNotSupported); // the stream shown stays
    impl.requestedType = streamType;
    // While not previewing, the type waits for the next StartPreview.
    if (!impl.previewing)
        return true;
    // Another size: the recording ends with its file.
    impl.FinishRecord(false);
    // Restarts without kind 0. When the request can't be built, false is returned and the running
    // stream goes on.
    return impl.StartStream(false);
}

int CPreviewICamera::GetLastStreamTypeOfRealStream() const
{
    // -1 unless previewing.
    return m_impl->previewing ? m_impl->realType : -1;
}

bool CPreviewICamera::Display(bool show)
{
    // Kept for restarted players as well as applied to the running one.
    m_impl->display = show;
    if (m_impl->player)
        m_impl->player->SetDisplay(show);
    return true;
}

bool CPreviewICamera::IsDisplay() const
{
    return m_impl->display;
}

bool CPreviewICamera::SetDisplayRegion(float left, float top, float right, float bottom)
{
    const engine::DisplayRegion region{left, top, right, bottom};
    // Refused when region.IsValid() rejects it, leaving the stored region as it was.
    if (!region.IsValid())
        return engine::Refuse(engine::Errors::kInvalidParameter);
    m_impl->region = region;
    if (m_impl->player)
        m_impl->player->SetRegion(region);
    return true;
}

bool CPreviewICamera::SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer)
{
    // An empty list removes the layer from what restarted players get, and the running player
    // receives the empty list.
    if (shapes.empty())
        m_impl->shapes.erase(layer);
    else
        m_impl->shapes[layer] = shapes;
    if (m_impl->player)
        m_impl->player->SetShapes(layer, shapes);
    return true;
}

bool CPreviewICamera::RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user)
{
    m_impl->drawFun = callback;
    m_impl->drawUser = user;
    if (m_impl->player)
        m_impl->player->SetDrawFun(callback, user);
    return true;
}

bool CPreviewICamera::RefreshPlay()
{
    // Refused before a preview has started or after it has stopped.
    if (!m_impl->player)
        return engine::Refuse(engine::Errors::kWrongOrder);
    m_impl->player->Refresh();
    return true;
}

void CPreviewICamera::ClearAllBuffer()
{
    if (m_impl->player)
        m_impl->player->ClearBuffers();
}

bool CPreviewICamera::GetPictureSize(unsigned& width, unsigned& height) const
{
    int w = 0;
    int h = 0;
    // False without a player or while the player knows no size. The outputs then stay as they
    // were.
    if (!m_impl->player || !m_impl->player->PictureSize(w, h))
        return false;
    width = static_cast<unsigned>(w);
    height = static_cast<unsigned>(h);
    return true;
}

int CPreviewICamera::GetPlayPort() const
{
    // -1 unless previewing.
    return m_impl->previewing ? m_impl->port : -1;
}

} // namespace Livewell
