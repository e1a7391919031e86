/*
 * Serves the media side of the site. Each connection handed in runs Serve on the caller's thread.
 * Serve works out which login proves and which camera the request names, applies the camera's or
 * store's fault, and notes the request. It then keeps the connection in the live, recorded,
 * search, tag, lock or PTZ handler until that ends. Live watchers share one CLiveEncoder per
 * camera and stream type in the encoders map; the first watcher creates it and the last one stops
 * it. Recorded streams come from detail::ServeRecorded over CRecorderIndex files. Shared tables
 * sit behind Impl::mutex, while stopping and streams are atomics polled by the serving loops.
 */
#include "sitesim/media/MediaHub.h"

#include "LiveEncoder.h"
#include "PtzDesk.h"
#include "RecordedStream.h"

#include "sitesim/devices/DeviceDescription.h"
#include "sitesim/media/RecorderIndex.h"

#include "lwmedia.pb.h"

#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <openssl/rand.h>

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <set>
#include <mutex>
#include <thread>

namespace sitesim {

namespace engine = Mediafen::engine;

namespace {

// A client that connects and says nothing is let go after this long.
constexpr int kRequestWaitMs = 60000;
// Length of the random nonce sent in a server connection's Hello. Clients prove their password
// with a digest over it.
constexpr std::size_t kNonceBytes = 16;
// The error pair a search is answered with under the SearchFailure fault.
constexpr engine::ErrorPair kSearchFailed{1, 29};

// The peer's name as written into MediaRequest.peer. "?" is returned only for a value outside the
// enum.
const char* PeerName(CMediaHub::PeerKind kind)
{
    switch (kind) {
    case CMediaHub::PeerKind::EncodingDevice:
        return "encoding-device";
    case CMediaHub::PeerKind::Nvr:
        return "nvr";
    case CMediaHub::PeerKind::Cvr:
        return "cvr";
    case CMediaHub::PeerKind::StreamMediaServer:
        return "stream-media-server";
    case CMediaHub::PeerKind::StorageServer:
        return "storage-server";
    }
    return "?";
}

// True when the camera lists a storage medium of this kind (1 device, 2 storage server, 3 CVR, 4
// NVR) and id.
bool HasStorage(const SiteCamera& camera, int kind, int id)
{
    return std::any_of(camera.storage.begin(), camera.storage.end(),
                       [&](const SiteStorageMedium& s) { return s.type == kind && s.id == id; });
}

// The first camera on this device channel, or null.
const SiteCamera* CameraOfChannel(const SiteDescription& site, int deviceId, int channel)
{
    for (const SiteCamera& camera : site.cameras)
        if (camera.deviceId == deviceId && camera.channelNo == channel)
            return &camera;
    return nullptr;
}

// A track is a medium's guid on one store. The first camera holding it on that store wins, and
// null means none does.
const SiteCamera* CameraOfTrack(const SiteDescription& site, int kind, int serverId, const std::string& track)
{
    for (const SiteCamera& camera : site.cameras)
        for (const SiteStorageMedium& s : camera.storage)
            if (s.type == kind && s.id == serverId && s.guid == track)
                return &camera;
    return nullptr;
}

// Answers 0 when the camera's area is not in the site, so such a camera is refused to every stream
// media server whose id is not 0.
int SmsOfCamera(const SiteDescription& site, const SiteCamera& camera)
{
    for (const SiteArea& area : site.areas)
        if (area.id == camera.areaId)
            return area.smsId;
    return 0;
}

// The user name must match exactly, and the digest of the password with this connection's nonce
// must match the one sent.
bool Proves(const std::string& userName, const std::string& password, const lwmedia::Credentials& credentials,
            const std::string& nonce)
{
    return credentials.user_name() == userName &&
           engine::SameDigest(engine::PasswordDigest(password, nonce), credentials.digest());
}

void SetError(lwmedia::Error* error, const engine::ErrorPair& pair)
{
    error->set_module(pair.module);
    error->set_code(pair.code);
}

// The request's credentials and locator, whatever its kind.
const lwmedia::Credentials* CredentialsOf(const lwmedia::ClientMessage& message)
{
    // Null for any other body, and Serve answers that as a bad request.
    switch (message.body_case()) {
    case lwmedia::ClientMessage::kOpen:
        return &message.open().credentials();
    case lwmedia::ClientMessage::kSearch:
        return &message.search().credentials();
    case lwmedia::ClientMessage::kTag:
        return &message.tag().credentials();
    case lwmedia::ClientMessage::kLock:
        return &message.lock().credentials();
    case lwmedia::ClientMessage::kPtz:
        return &message.ptz().credentials();
    default:
        return nullptr;
    }
}

const lwmedia::Locator* LocatorOf(const lwmedia::ClientMessage& message)
{
    switch (message.body_case()) {
    case lwmedia::ClientMessage::kOpen:
        return &message.open().locator();
    case lwmedia::ClientMessage::kSearch:
        return &message.search().locator();
    case lwmedia::ClientMessage::kTag:
        return &message.tag().locator();
    case lwmedia::ClientMessage::kLock:
        return &message.lock().locator();
    case lwmedia::ClientMessage::kPtz:
        return &message.ptz().locator();
    default:
        return nullptr;
    }
}

const char* WhatOf(const lwmedia::ClientMessage& message)
{
    switch (message.body_case()) {
    case lwmedia::ClientMessage::kOpen:
        switch (message.open().mode()) {
        case lwmedia::Open::LIVE:
            return "live";
        case lwmedia::Open::PLAYBACK:
            return "playback";
        case lwmedia::Open::DOWNLOAD:
            return "download";
        }
        // An open mode outside the three known ones is recorded as "open".
        return "open";
    case lwmedia::ClientMessage::kSearch:
        return "search";
    case lwmedia::ClientMessage::kTag:
        return "tag";
    case lwmedia::ClientMessage::kLock:
        return "lock";
    case lwmedia::ClientMessage::kPtz:
        return "ptz";
    default:
        return "bad request";
    }
}

// Wall-clock seconds since 1970. RecordingNow adds the clock-ahead offset to this.
std::int64_t NowSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// One tag of one camera. Its id comes from Impl::nextTagId, which all cameras share.
struct TagEntry {
    unsigned id = 0;
    std::int64_t time = 0;
    std::string name;
};

} // namespace

// The hub's state. Every field other than the atomics and ptz is read and written under mutex.
struct CMediaHub::Impl {
    mutable std::mutex mutex;
    // SetSite replaces this pointer as a whole. Readers copy it under the lock and keep their
    // copy, so one request sees one site throughout even if SetSite runs meanwhile.
    std::shared_ptr<const SiteDescription> site = std::make_shared<SiteDescription>();
    Format recording{640, 360, 25};
    std::shared_ptr<const CTraffic> traffic;
    // Keyed by camera id, where key 0 holds the fault for every camera without a fault of its own.
    std::map<int, MediaFault> faults;
    std::map<std::pair<int, int>, MediaFault> storeFaults; // by store kind and id
    std::vector<MediaRequest> requests;
    // Keyed by (camera id, stream type). An entry lives from its first watcher until its last
    // watcher leaves or Stop runs.
    std::map<std::pair<int, int>, std::shared_ptr<detail::CLiveEncoder>> encoders;
    std::map<int, std::vector<TagEntry>> tags; // by camera
    unsigned nextTagId = 1;
    // Locked spans as (begin, end) per camera, kept exactly as the client sent them.
    std::map<int, std::vector<std::pair<std::int64_t, std::int64_t>>> locks; // by camera
    std::atomic<bool> stopping{false};
    std::atomic<int> streams{0};
    detail::CPtzDesk ptz;
    std::set<int> workStateRefused;
    // Atomic, so SetRecordingClockAhead needs no lock.
    std::atomic<std::int64_t> clockAhead{0};

    // With clockAhead at 3600, recordings and searches treat files up to one hour from now as
    // already existing.
    std::int64_t RecordingNow() const { return NowSeconds() + clockAhead.load(); }

    std::shared_ptr<const SiteDescription> Site() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return site;
    }
    MediaFault FaultOf(int cameraId) const
    {
        std::lock_guard<std::mutex> guard(mutex);
        auto it = faults.find(cameraId);
        if (it != faults.end())
            return it->second;
        // A camera's own fault wins over the every-camera fault stored under key 0.
        it = faults.find(0);
        return it == faults.end() ? MediaFault() : it->second;
    }
    // The store's fault for recordings asked of it, else the camera's.
    MediaFault FaultOf(int cameraId, int storeKind, int storeId) const
    {
        {
            // The store lookup and the camera lookup lock separately, because FaultOf(cameraId)
            // takes mutex itself and std::mutex is not recursive.
            std::lock_guard<std::mutex> guard(mutex);
            const auto it = storeFaults.find({storeKind, storeId});
            if (it != storeFaults.end())
                return it->second;
        }
        return FaultOf(cameraId);
    }
    void Note(MediaRequest request)
    {
        std::lock_guard<std::mutex> guard(mutex);
        requests.push_back(std::move(request));
    }

    void Serve(PeerKind kind, int peerId, const std::shared_ptr<StandinNet::CFrameConnection>& connection,
               const std::string& nonce, const lwmedia::ClientMessage& message,
               const std::vector<const DeviceDescription*>& candidates);
    void Reply(StandinNet::CFrameConnection& connection, const lwmedia::ClientMessage& message,
               const engine::ErrorPair& error, bool storing = false);

    void ServeLive(StandinNet::CFrameConnection& connection, const SiteCamera& camera, int streamType);
    void ServeSearch(StandinNet::CFrameConnection& connection, const SiteCamera& camera,
                     const lwmedia::SearchRequest& request);
    void ServeTag(StandinNet::CFrameConnection& connection, const SiteCamera& camera,
                  const lwmedia::TagRequest& request);
    void ServeLock(StandinNet::CFrameConnection& connection, const SiteCamera& camera,
                   const lwmedia::LockRequest& request);
    bool IsLocked(int cameraId, std::int64_t begin, std::int64_t end) const;
    void ServePtz(const std::shared_ptr<StandinNet::CFrameConnection>& connection, const SiteCamera& camera,
                  const lwmedia::PtzRequest& request);
};

void CMediaHub::Impl::Reply(StandinNet::CFrameConnection& connection, const lwmedia::ClientMessage& message,
                            const engine::ErrorPair& error, bool storing)
{
    // Builds a refusal of the reply type matching the request, so the client reads the message it
    // expects. With storing set, the OpenReply carries the storing flag and no error. Bodies of
    // any other kind get an End carrying the error.
    lwmedia::ServerMessage reply;
    switch (message.body_case()) {
    case lwmedia::ClientMessage::kOpen: {
        lwmedia::OpenReply* open = reply.mutable_open_reply();
        open->set_ok(false);
        open->set_storing(storing);
        if (!storing)
            SetError(open->mutable_error(), error);
        break;
    }
    case lwmedia::ClientMessage::kSearch:
        reply.mutable_search_reply()->set_ok(false);
        SetError(reply.mutable_search_reply()->mutable_error(), error);
        break;
    case lwmedia::ClientMessage::kTag:
        reply.mutable_tag_reply()->set_ok(false);
        SetError(reply.mutable_tag_reply()->mutable_error(), error);
        break;
    case lwmedia::ClientMessage::kLock:
        reply.mutable_lock_reply()->set_ok(false);
        SetError(reply.mutable_lock_reply()->mutable_error(), error);
        break;
    case lwmedia::ClientMessage::kPtz:
        reply.mutable_ptz_reply()->set_ok(false);
        // A PTZ reply echoes the request's sequence so the client can pair the two.
        reply.mutable_ptz_reply()->set_sequence(message.ptz().sequence());
        SetError(reply.mutable_ptz_reply()->mutable_error(), error);
        break;
    default:
        reply.mutable_end()->mutable_error()->set_module(error.module);
        reply.mutable_end()->mutable_error()->set_code(error.code);
        break;
    }
    StandinNet::SendMessage(connection, reply);
}

void CMediaHub::Impl::Serve(PeerKind kind, int peerId, const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                            const std::string& nonce, const lwmedia::ClientMessage& message,
                            const std::vector<const DeviceDescription*>& candidates)
{
    // Raises the frame limit, which on server connections was 64 KiB for the greeting, to the
    // media limit before anything is served.
    connection->SetMaxFrameSize(engine::kMaxMediaFrame);
    MediaRequest record;
    record.peer = PeerName(kind);
    record.peerId = peerId;
    record.what = WhatOf(message);
    const lwmedia::Credentials* credentials = CredentialsOf(message);
    const lwmedia::Locator* locator = LocatorOf(message);
    // A body without credentials or a locator, and any request after Stop, is refused as a bad
    // request before any login is checked.
    if (!credentials || !locator || stopping) {
        record.outcome = "bad request";
        Note(record);
        Reply(*connection, message, engine::Errors::kInvalidParameter);
        return;
    }
    record.userName = credentials->user_name();
    // The stream type is recorded for live opens only.
    if (message.has_open() && message.open().mode() == lwmedia::Open::LIVE)
        record.streamType = message.open().stream_type();

    const std::shared_ptr<const SiteDescription> site = Site();
    const SiteCamera* camera = nullptr;
    bool loginOk = false;
    int recorderKind = 0; // the storage kind the recording is asked from
    int recorderId = 0;
    switch (kind) {
    case PeerKind::EncodingDevice:
    case PeerKind::Nvr:
    case PeerKind::Cvr: {
        const DeviceDescription* device = nullptr;
        // The first candidate device whose credentials prove against the nonce is the one logged
        // in to. If none proves, loginOk stays false.
        for (const DeviceDescription* candidate : candidates)
            if (Proves(candidate->userName, candidate->password, *credentials, nonce)) {
                device = candidate;
                break;
            }
        if (!device)
            break;
        loginOk = true;
        // On device ports peerId is -1 (see ServeDeviceConnection), so the record takes the proven
        // device's id.
        record.peerId = device->id;
        if (kind == PeerKind::EncodingDevice) {
            // An encoding device names its camera by channel. A recorder names it by track guid on
            // its own store (4 for an NVR, 3 for a CVR).
            camera = CameraOfChannel(*site, device->id, locator->channel());
            recorderKind = 1;
        } else {
            recorderKind = kind == PeerKind::Nvr ? 4 : 3;
            camera = CameraOfTrack(*site, recorderKind, device->id, locator->track());
        }
        recorderId = device->id;
        break;
    }
    case PeerKind::StreamMediaServer: {
        // Live: the device by its port and log-in; recorded: the recorder the
        // address names, the same way.
        std::uint16_t port = 0;
        bool isDevice = true;
        int channel = locator->channel();
        std::string track;
        // A live locator names the device by its port. Other requests carry a playback path. A
        // path that does not parse, or one that names a storage server, leaves the login failed.
        if (message.has_open() && message.open().mode() == lwmedia::Open::LIVE) {
            port = static_cast<std::uint16_t>(locator->device_port());
        } else {
            engine::PlaybackAddress address;
            if (!engine::ParsePlaybackPath(locator->address(), address) ||
                address.kind == engine::PlaybackAddress::Kind::Storage)
                break;
            port = address.recorderPort;
            isDevice = address.kind == engine::PlaybackAddress::Kind::Device;
            channel = address.channel;
            track = address.track;
        }
        if (isDevice) {
            for (const SiteEncodeDevice& device : site->encodeDevices)
                if (device.port == port && Proves(device.userName, device.password, *credentials, nonce)) {
                    loginOk = true;
                    // Here the record keeps the stream media server's own id, not the device's.
                    record.peerId = peerId;
                    camera = CameraOfChannel(*site, device.id, channel);
                    recorderKind = 1;
                    recorderId = device.id;
                    break;
                }
        } else {
            // CVRs are tried before NVRs, and the first server on the port whose credentials prove
            // is used.
            for (int storageKind : {3, 4}) {
                const std::vector<SiteServer>& recorders = storageKind == 3 ? site->cvrs : site->nvrs;
                for (const SiteServer& server : recorders)
                    if (server.port == port && Proves(server.userName, server.password, *credentials, nonce)) {
                        loginOk = true;
                        camera = CameraOfTrack(*site, storageKind, server.id, track);
                        recorderKind = storageKind;
                        recorderId = server.id;
                        break;
                    }
                if (loginOk)
                    break;
            }
        }
        // A stream media server serves the cameras of its areas only.
        if (camera && SmsOfCamera(*site, *camera) != peerId) {
            // This refusal comes before the login and fault checks, and it is noted with the
            // camera's id.
            record.cameraId = camera->id;
            record.outcome = "refused";
            Note(record);
            Reply(*connection, message, engine::Errors::kStreamMediaServer);
            return;
        }
        break;
    }
    case PeerKind::StorageServer: {
        // Storage server addresses carry no credentials.
        loginOk = true;
        // Takes the locator's track, or the track of a storage-kind playback address when one
        // parses. Any other address keeps the locator's track.
        std::string track = locator->track();
        if (!locator->address().empty()) {
            engine::PlaybackAddress address;
            if (engine::ParsePlaybackPath(locator->address(), address) &&
                address.kind == engine::PlaybackAddress::Kind::Storage)
                track = address.track;
        }
        camera = CameraOfTrack(*site, 2, peerId, track);
        recorderKind = 2;
        recorderId = peerId;
        break;
    }
    }

    if (camera)
        record.cameraId = camera->id;
    const bool live = message.has_open() && message.open().mode() == lwmedia::Open::LIVE;
    // Only requests for recordings note the store, and only they are subject to the store's fault.
    if (!live) {
        record.storeKind = recorderKind;
        record.storeId = recorderId;
    }
    const MediaFault fault =
        !camera ? MediaFault() : live ? FaultOf(camera->id) : FaultOf(camera->id, recorderKind, recorderId);
    // RefuseLogin makes a login that did prove look refused.
    if (!loginOk || fault.kind == MediaFault::Kind::RefuseLogin) {
        record.outcome = "refused login";
        Note(record);
        Reply(*connection, message, engine::Errors::kRefusedLogin);
        return;
    }
    if (!camera) {
        record.outcome = "no camera";
        Note(record);
        Reply(*connection, message, engine::Errors::kInvalidParameter);
        return;
    }
    // SlowPeer delays the whole answer once here. ServeLive delays each live unit again.
    if (fault.kind == MediaFault::Kind::SlowPeer && fault.delay.count() > 0)
        std::this_thread::sleep_for(fault.delay);

    // Every request except a live open, PTZ included, needs the camera to record on the store it
    // was asked of. The NoRecording fault refuses such requests in the same way.
    if (!live && (!HasStorage(*camera, recorderKind, recorderId) || fault.kind == MediaFault::Kind::NoRecording)) {
        record.outcome = "no recording";
        Note(record);
        Reply(*connection, message, engine::Errors::kNoRecording);
        return;
    }
    // EndStream refuses any open with the fault's pair. On a live stream that is already running,
    // ServeLive ends it with the same pair.
    if (fault.kind == MediaFault::Kind::EndStream && message.has_open()) {
        record.outcome = "refused";
        Note(record);
        Reply(*connection, message, engine::ErrorPair{fault.module, fault.code});
        return;
    }

    switch (message.body_case()) {
    case lwmedia::ClientMessage::kOpen:
        if (live) {
            Format format;
            // Only stream types 0, 1 and 2 have a live format.
            if (!LiveFormat(message.open().stream_type(), format)) {
                record.outcome = "bad request";
                Note(record);
                Reply(*connection, message, engine::Errors::kInvalidParameter);
                return;
            }
            record.outcome = "ok";
            Note(record);
            ServeLive(*connection, *camera, message.open().stream_type());
        } else {
            // StillStoring answers ok=false with storing set and no error, and nothing is played.
            if (fault.kind == MediaFault::Kind::StillStoring) {
                record.outcome = "storing";
                Note(record);
                Reply(*connection, message, engine::ErrorPair(), true);
                return;
            }
            detail::RecordedRequest recorded;
            recorded.cameraId = camera->id;
            recorded.cameraName = camera->name;
            recorded.open = message.open();
            {
                std::lock_guard<std::mutex> guard(mutex);
                recorded.format = recording;
                recorded.traffic = traffic;
            }
            // A storage server's address may name the record types to play.
            const std::vector<int> types(recorded.open.record_types().begin(), recorded.open.record_types().end());
            // Files overlapping [begin, end] as of the shifted clock, so a file may begin before
            // the asked begin. An empty result is answered as no recording.
            recorded.files = CRecorderIndex::Files(camera->id, recorded.open.begin(), recorded.open.end(),
                                                   RecordingNow(), types);
            if (recorded.files.empty()) {
                record.outcome = "no recording";
                Note(record);
                Reply(*connection, message, engine::Errors::kNoRecording);
                return;
            }
            record.outcome = "ok";
            Note(record);
            // streams counts this playback or download only while ServeRecorded runs on this
            // thread.
            ++streams;
            detail::ServeRecorded(
                *connection, recorded,
                [this, id = camera->id, recorderKind, recorderId] { return FaultOf(id, recorderKind, recorderId); },
                stopping);
            --streams;
        }
        return;
    case lwmedia::ClientMessage::kSearch:
        if (fault.kind == MediaFault::Kind::SearchFailure) {
            record.outcome = "refused";
            Note(record);
            Reply(*connection, message, kSearchFailed);
            return;
        }
        record.outcome = "ok";
        Note(record);
        ServeSearch(*connection, *camera, message.search());
        return;
    case lwmedia::ClientMessage::kTag:
        record.outcome = "ok";
        Note(record);
        ServeTag(*connection, *camera, message.tag());
        return;
    case lwmedia::ClientMessage::kLock:
        record.outcome = "ok";
        Note(record);
        ServeLock(*connection, *camera, message.lock());
        return;
    case lwmedia::ClientMessage::kPtz:
        // PTZ is served only on encoding device ports. Other peers get kNotSupported after they
        // have passed every check above.
        if (kind != PeerKind::EncodingDevice) {
            record.outcome = "bad request";
            Note(record);
            Reply(*connection, message, engine::Errors::kNotSupported);
            return;
        }
        record.outcome = "ok";
        Note(record);
        ServePtz(connection, *camera, message.ptz());
        return;
    // Other bodies were already answered above, since they carry no credentials.
    default:
        return;
    }
}

void CMediaHub::Impl::ServePtz(const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                               const SiteCamera& camera, const lwmedia::PtzRequest& request)
{
    // A negative session means the camera's PTZ is offline. The open is noted in the PTZ records
    // and the connection is closed without a reply.
    const int session = ptz.OpenSession(camera.id, connection, request.client());
    if (session < 0) {
        PtzRecord record;
        record.cameraId = camera.id;
        record.op = "open";
        record.outcome = "offline";
        ptz.Note(record);
        connection->Close();
        return;
    }
    // Answers one PTZ request. Slow sleeps first. Held waits for the hold to pass this answer,
    // offering the connection's state and the hub's stopping flag as conditions. If Pass answers
    // false, nothing is sent and the session ends.
    const auto answer = [&](const lwmedia::PtzRequest& ask) {
        const PtzFault fault = ptz.FaultOf(camera.id);
        if (fault.kind == PtzFault::Kind::Slow && fault.delay.count() > 0)
            std::this_thread::sleep_for(fault.delay);
        if (fault.kind == PtzFault::Kind::Held && fault.hold &&
            !fault.hold->Pass([&connection] { return connection->IsOpen() && !connection->PeerHungUp(); },
                              [this] { return !stopping; }))
            return false;
        lwmedia::ServerMessage reply;
        ptz.Handle(camera.id, session, ask, *reply.mutable_ptz_reply());
        return StandinNet::SendMessage(*connection, reply) == StandinNet::EResult::Ok;
    };
    // A first request other than OPEN gets no answer, and the session opened for it is closed at
    // once. Only sessions that are served count in streams.
    if (request.op() == lwmedia::PtzRequest::OPEN && answer(request)) {
        ++streams;
        while (!stopping && connection->IsOpen()) {
            lwmedia::ClientMessage next;
            // Polls every 200 ms so that Stop and a closed connection are noticed between
            // requests.
            const StandinNet::EResult result = StandinNet::ReceiveMessage(*connection, next, 200);
            if (result == StandinNet::EResult::Timeout)
                continue;
            // A receive error, a message that is not PTZ, or an answer that fails to go out ends
            // the session.
            if (result != StandinNet::EResult::Ok || !next.has_ptz() || !answer(next.ptz()))
                break;
        }
        --streams;
    }
    // The session and the connection are closed whichever way the loop ended.
    ptz.CloseSession(camera.id, session);
    connection->Close();
}

void CMediaHub::Impl::ServeLive(StandinNet::CFrameConnection& connection, const SiteCamera& camera, int streamType)
{
    Format format;
    LiveFormat(streamType, format);
    std::shared_ptr<detail::CLiveEncoder> encoder;
    std::shared_ptr<detail::CLiveWatcher> watcher;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // operator[] creates an empty slot. The first watcher of a camera and stream type starts
        // the encoder, under the lock, so two watchers never start two encoders.
        auto& slot = encoders[{camera.id, streamType}];
        if (!slot)
            slot = std::make_shared<detail::CLiveEncoder>(
                camera.id, camera.name, format, [this, id = camera.id] { return ptz.View(id); }, traffic);
        encoder = slot;
        // AddWatcher forces a key frame, so the newcomer's first picture comes on the next frame
        // instead of at the next two-second group.
        watcher = encoder->AddWatcher();
    }
    ++streams;

    lwmedia::ServerMessage reply;
    lwmedia::OpenReply* open = reply.mutable_open_reply();
    open->set_ok(true);
    open->set_width(format.width);
    open->set_height(format.height);
    open->set_fps(format.fps);
    // The OpenReply gives the stream type's fixed size and rate. If the send fails, the loop is
    // skipped but the watcher is still removed below.
    bool sending = StandinNet::SendMessage(connection, reply) == StandinNet::EResult::Ok;

    // One value for the whole stream, handed to FlipBytes with each unit under CorruptPackets.
    std::uint32_t flip = 0x2545f491u;
    while (sending && connection.IsOpen() && !connection.PeerHungUp() && !stopping) {
        // Waits at most 100 ms, so faults, hang-ups and Stop are noticed even when no unit
        // arrives.
        std::shared_ptr<const detail::LiveUnit> unit = watcher->Pop(100);
        // The camera's fault is read again for each unit, so a fault set mid-stream applies from
        // the next unit on.
        const MediaFault fault = FaultOf(camera.id);
        // StopClosed drops the connection without a word. EndStream below sends an End with the
        // fault's pair. StopSilent keeps the connection open but discards every popped unit.
        if (fault.kind == MediaFault::Kind::StopClosed) {
            connection.Close();
            break;
        }
        if (fault.kind == MediaFault::Kind::EndStream) {
            lwmedia::ServerMessage end;
            SetError(end.mutable_end()->mutable_error(), engine::ErrorPair{fault.module, fault.code});
            StandinNet::SendMessage(connection, end);
            break;
        }
        if (!unit || fault.kind == MediaFault::Kind::StopSilent)
            continue;
        if (fault.kind == MediaFault::Kind::SlowPeer && fault.delay.count() > 0)
            std::this_thread::sleep_for(fault.delay);
        lwmedia::ServerMessage message;
        lwmedia::AccessUnit* out = message.mutable_unit();
        out->set_pts(unit->pts90k);
        out->set_key(unit->key);
        out->set_osd_time_ms(unit->osdTimeMs);
        // Copied, because the unit is shared with other watchers and CorruptPackets alters the
        // bytes.
        std::string data = unit->data;
        if (fault.kind == MediaFault::Kind::CorruptPackets)
            detail::FlipBytes(data, flip);
        out->set_data(std::move(data));
        out->set_send_stamp_ns(detail::SteadyNs());
        sending = StandinNet::SendMessage(connection, message) == StandinNet::EResult::Ok;
    }

    --streams;
    std::shared_ptr<detail::CLiveEncoder> idle;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // The last watcher stops the encoder. The map entry is erased only while it still holds
        // this encoder, because Stop may already have swapped the map out and stopped it.
        if (encoder->RemoveWatcher(watcher) == 0) {
            auto it = encoders.find({camera.id, streamType});
            if (it != encoders.end() && it->second == encoder) {
                idle = it->second;
                encoders.erase(it);
            }
        }
    }
    if (idle)
        idle->Stop(); // outside the lock: it waits for the frame being encoded
}

bool CMediaHub::Impl::IsLocked(int cameraId, std::int64_t begin, std::int64_t end) const
{
    std::lock_guard<std::mutex> guard(mutex);
    auto it = locks.find(cameraId);
    if (it == locks.end())
        return false;
    // A file counts as locked only when one span covers it whole. A span of 100 to 200 locks a
    // file of 120 to 180, but not one of 150 to 250.
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::pair<std::int64_t, std::int64_t>& span) {
                           return span.first <= begin && end <= span.second;
                       });
}

void CMediaHub::Impl::ServeSearch(StandinNet::CFrameConnection& connection, const SiteCamera& camera,
                                  const lwmedia::SearchRequest& request)
{
    // An empty list asks for files of every type.
    const std::vector<int> types(request.record_types().begin(), request.record_types().end());
    const std::vector<RecordSegment> files =
        CRecorderIndex::Files(camera.id, request.begin(), request.end(), RecordingNow(), types);
    lwmedia::ServerMessage reply;
    lwmedia::SearchReply* search = reply.mutable_search_reply();
    search->set_ok(true);
    for (const RecordSegment& file : files) {
        lwmedia::RecordFile* out = search->add_files();
        out->set_begin(file.begin);
        out->set_end(file.end);
        out->set_record_type(file.recordType);
        out->set_size(file.size);
        // IsLocked takes the mutex once per file, so the list is built without holding it.
        out->set_locked(IsLocked(camera.id, file.begin, file.end));
    }
    StandinNet::SendMessage(connection, reply);
}

void CMediaHub::Impl::ServeTag(StandinNet::CFrameConnection& connection, const SiteCamera& camera,
                               const lwmedia::TagRequest& request)
{
    lwmedia::ServerMessage reply;
    lwmedia::TagReply* tag = reply.mutable_tag_reply();
    tag->set_ok(true);
    {
        std::lock_guard<std::mutex> guard(mutex);
        // operator[] creates an empty list for a camera that has no tags yet.
        std::vector<TagEntry>& list = tags[camera.id];
        switch (request.op()) {
        case lwmedia::TagRequest::LIST:
            // LIST matches times within [begin, end] inclusive and names containing request.name.
            // An empty name matches every tag.
            for (const TagEntry& entry : list)
                if (entry.time >= request.begin() && entry.time <= request.end() &&
                    entry.name.find(request.name()) != std::string::npos) {
                    lwmedia::Tag* out = tag->add_tags();
                    out->set_id(entry.id);
                    out->set_time(entry.time);
                    out->set_name(entry.name);
                }
            break;
        case lwmedia::TagRequest::INSERT:
            // Names must be 1 to 128 bytes long, and the same rule applies to MODIFY.
            if (request.name().empty() || request.name().size() > 128) {
                tag->set_ok(false);
                SetError(tag->mutable_error(), engine::Errors::kInvalidParameter);
                break;
            }
            // One counter serves all cameras. It starts at 1, and ids are never reused, even after
            // DELETE.
            list.push_back(TagEntry{nextTagId, request.time(), request.name()});
            tag->set_id(nextTagId++);
            break;
        case lwmedia::TagRequest::MODIFY:
        case lwmedia::TagRequest::DELETE: {
            // MODIFY and DELETE look the id up within this camera's tags only. An unknown id fails
            // with kInvalidParameter.
            auto it = std::find_if(list.begin(), list.end(), [&](const TagEntry& e) { return e.id == request.id(); });
            if (it == list.end() ||
                (request.op() == lwmedia::TagRequest::MODIFY && (request.name().empty() || request.name().size() > 128))) {
                tag->set_ok(false);
                SetError(tag->mutable_error(), engine::Errors::kInvalidParameter);
            } else if (request.op() == lwmedia::TagRequest::MODIFY) {
                it->name = request.name();
            } else {
                list.erase(it);
            }
            break;
        }
        }
    }
    StandinNet::SendMessage(connection, reply);
}

void CMediaHub::Impl::ServeLock(StandinNet::CFrameConnection& connection, const SiteCamera& camera,
                                const lwmedia::LockRequest& request)
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        auto& list = locks[camera.id];
        // Each span is first removed if an equal one exists, so locking twice keeps one entry.
        // Unlocking removes only exactly equal spans, and a span that merely overlaps stays.
        for (const lwmedia::Span& span : request.spans()) {
            const std::pair<std::int64_t, std::int64_t> entry{span.begin(), span.end()};
            list.erase(std::remove(list.begin(), list.end(), entry), list.end());
            if (request.lock())
                list.push_back(entry);
        }
    }
    lwmedia::ServerMessage reply;
    // Always answers ok, whatever the spans were.
    reply.mutable_lock_reply()->set_ok(true);
    StandinNet::SendMessage(connection, reply);
}

CMediaHub::CMediaHub() : m_impl(std::make_unique<Impl>())
{
    // The encoder's statistics on every close are noise here.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
}

CMediaHub::~CMediaHub()
{
    Stop();
}

void CMediaHub::SetTraffic(std::shared_ptr<const CTraffic> traffic)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->traffic = std::move(traffic);
}

void CMediaHub::SetSite(const SiteDescription& site)
{
    // Copied before the lock is taken, and readers holding the old pointer keep their old site.
    auto copy = std::make_shared<const SiteDescription>(site);
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->site = std::move(copy);
}

void CMediaHub::SetRecordingFormat(const Format& format)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->recording = format;
}

CMediaHub::Format CMediaHub::RecordingFormat() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->recording;
}

// Stream type 1 gives 640x360 at 25. Any type other than 0, 1 or 2 returns false and leaves format
// unchanged.
bool CMediaHub::LiveFormat(int streamType, Format& format)
{
    switch (streamType) {
    case 0:
        format = Format{1280, 720, 25};
        return true;
    case 1:
        format = Format{640, 360, 25};
        return true;
    case 2:
        format = Format{320, 180, 12};
        return true;
    default:
        return false;
    }
}

void CMediaHub::SetFault(int cameraId, const MediaFault& fault)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    // Kind::None erases the entry, so the every-camera fault under id 0 applies to that camera
    // again.
    if (fault.kind == MediaFault::Kind::None)
        m_impl->faults.erase(cameraId);
    else
        m_impl->faults[cameraId] = fault;
}

void CMediaHub::SetRecordingClockAhead(std::int64_t seconds)
{
    // Takes effect on the next RecordingNow, including for searches and opens already being
    // served.
    m_impl->clockAhead = seconds;
}

void CMediaHub::SetStoreFault(int storeKind, int storeId, const MediaFault& fault)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (fault.kind == MediaFault::Kind::None)
        m_impl->storeFaults.erase({storeKind, storeId});
    else
        m_impl->storeFaults[{storeKind, storeId}] = fault;
}

void CMediaHub::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->faults.clear();
    m_impl->storeFaults.clear();
}

std::vector<MediaRequest> CMediaHub::Requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->requests;
}

void CMediaHub::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->requests.clear();
}

int CMediaHub::LiveEncoderCount() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return static_cast<int>(m_impl->encoders.size());
}

int CMediaHub::LiveWatchers(int cameraId, int streamType) const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    auto it = m_impl->encoders.find({cameraId, streamType});
    // Watchers takes the encoder's own lock while the hub's mutex is held.
    return it == m_impl->encoders.end() ? 0 : it->second->Watchers();
}

int CMediaHub::StreamCount() const
{
    // Counts live watchers, recorded streams and served PTZ sessions while they run.
    return m_impl->streams.load();
}

bool CMediaHub::ServeDeviceConnection(PeerKind kind, const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                                      const std::string& nonce, const std::string& firstFrame,
                                      const std::vector<const DeviceDescription*>& candidates)
{
    lwmedia::ClientMessage message;
    // A device's own requests use field numbers below 20, so they never
    // parse into one of these.
    if (!message.ParseFromString(firstFrame) || message.body_case() == lwmedia::ClientMessage::BODY_NOT_SET)
        return false;
    // peerId -1 makes Serve take the id of the device whose login proves. The answer is true even
    // when Serve refuses, since the frame was a media request.
    m_impl->Serve(kind, -1, connection, nonce, message, candidates);
    return true;
}

void CMediaHub::ServeServerConnection(PeerKind kind, int serverId,
                                      const std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    // This limit applies only to reading the first request. Serve raises it before serving media.
    connection->SetMaxFrameSize(64 * 1024);
    // A fresh random nonce for each connection. If RAND_bytes fails, the connection is left
    // without a Hello.
    std::string nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&nonce[0]), static_cast<int>(nonce.size())) != 1)
        return;
    lwmedia::Hello hello;
    hello.set_nonce(nonce);
    if (StandinNet::SendMessage(*connection, hello) != StandinNet::EResult::Ok)
        return;
    lwmedia::ClientMessage message;
    // A client that stays silent for kRequestWaitMs, or whose frame fails to arrive as a message,
    // is dropped without a record or reply.
    const StandinNet::EResult result = StandinNet::ReceiveMessage(*connection, message, kRequestWaitMs);
    if (result != StandinNet::EResult::Ok)
        return;
    // An empty body is noted as a bad request and left without a reply.
    if (message.body_case() == lwmedia::ClientMessage::BODY_NOT_SET) {
        MediaRequest record;
        record.peer = PeerName(kind);
        record.peerId = serverId;
        record.what = "bad request";
        record.outcome = "bad request";
        m_impl->Note(record);
        return;
    }
    // Server connections have no candidates. Serve finds the device or recorder from the site
    // instead.
    m_impl->Serve(kind, serverId, connection, nonce, message, {});
}

PtzView CMediaHub::PtzViewOf(int cameraId) const
{
    return m_impl->ptz.View(cameraId);
}

std::vector<PtzPoint> CMediaHub::PtzPatrol(int cameraId, int patrol) const
{
    return m_impl->ptz.Patrol(cameraId, patrol);
}

bool CMediaHub::HasPtzPreset(int cameraId, int preset) const
{
    return m_impl->ptz.HasPreset(cameraId, preset);
}

bool CMediaHub::WorkStates(int deviceId, std::vector<ChannelWorkState>& channels) const
{
    channels.clear();
    // The site is taken first. LiveWatchers locks mutex itself, so the channel loop runs outside
    // the guard.
    const std::shared_ptr<const SiteDescription> site = m_impl->Site();
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        if (m_impl->workStateRefused.count(deviceId))
            return false;
    }
    for (const SiteCamera& camera : site->cameras) {
        if (camera.deviceId != deviceId)
            continue;
        ChannelWorkState state;
        state.channelNo = camera.channelNo;
        state.channelType = camera.channelType;
        state.record = camera.recording ? 1 : 0;
        state.signal = camera.signal;
        state.hardware = camera.hardware;
        // links adds up the watchers of the three live stream types.
        for (int streamType = 0; streamType < 3; ++streamType)
            state.links += LiveWatchers(camera.id, streamType);
        channels.push_back(state);
    }
    return true;
}

void CMediaHub::SetWorkStateRefused(int deviceId, bool refused)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (refused)
        m_impl->workStateRefused.insert(deviceId);
    else
        m_impl->workStateRefused.erase(deviceId);
}

void CMediaHub::SetPtzFault(int cameraId, const PtzFault& fault)
{
    m_impl->ptz.SetFault(cameraId, fault);
}

void CMediaHub::SetPtzOffline(int cameraId, bool offline)
{
    m_impl->ptz.SetOffline(cameraId, offline);
}

std::vector<PtzRecord> CMediaHub::PtzRecords() const
{
    return m_impl->ptz.Records();
}

void CMediaHub::ClearPtzRecords()
{
    m_impl->ptz.ClearRecords();
}

void CMediaHub::Stop()
{
    // Set first so the serving loops and new requests see it. The encoders are swapped out under
    // the lock and stopped outside it, because Stop joins each encoder's thread.
    m_impl->stopping = true;
    std::map<std::pair<int, int>, std::shared_ptr<detail::CLiveEncoder>> encoders;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        encoders.swap(m_impl->encoders);
    }
    for (auto& entry : encoders)
        entry.second->Stop();
}

} // namespace sitesim
