/*
 * Simulates a set of devices that answer protobuf frames through the frame server library. Start
 * groups the device descriptions into listeners, by fixed port or by port group, and each
 * listener's server runs Serve for every connection. Serve sends a random nonce and lets an
 * optional media handler claim the first frame. Otherwise it expects a login, where the user name
 * and an HMAC-SHA256 of the nonce, keyed by the password, pick the device; injected faults may
 * refuse, drop or delay that login. An accepted login opens a session loop that answers ability,
 * work-state and logout requests until the connection ends. One mutex guards the faults, session
 * counts and links, records and handlers, which the public methods read and set while connections
 * are being served.
 */
#include "sitesim/devices/DeviceSimulator.h"

#include "DeviceAbility.h"
#include "vexanet_device.pb.h"

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <map>
#include <set>
#include <utility>
#include <mutex>
#include <string>

namespace sitesim {
namespace {

namespace proto = vexanet::device;

// Each connection gets this many fresh random bytes, and the login digest is checked against them,
// so a digest only matches on the connection that received that nonce.
constexpr std::size_t kNonceBytes = 16;
// A client that connects and says nothing is let go after this long.
constexpr int kRequestWaitMs = 60000;
// Limits every frame read on a connection; ServeAbility raises it only while one large reply is
// sent.
constexpr std::size_t kMaxRequestFrame = 64 * 1024;

// Returns the raw binary digest (32 bytes for SHA-256), or an empty string when HMAC fails;
// SameDigest rejects an empty digest, so a failed HMAC makes the login fail.
std::string Hmac(const std::string& key, const std::string& data)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &length))
        return std::string();
    return std::string(reinterpret_cast<const char*>(mac), length);
}

// CRYPTO_memcmp takes the same time whatever the bytes are. An empty first argument is never a
// match, so an empty computed digest fails even against an empty client digest.
bool SameDigest(const std::string& a, const std::string& b)
{
    return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void FillInfo(const DeviceDescription& device, proto::DeviceInfo& info)
{
    info.set_serial_number(device.serialNo);
    info.set_alarm_in_count(device.alarmInputCount);
    info.set_analog_channel_count(device.analogChannelCount);
    info.set_analog_start_channel(device.analogStartChannel);
    info.set_audio_channel_count(device.audioChannelCount);
    info.set_ip_channel_count(device.ipChannelCount);
    info.set_zero_channel_count(device.zeroChannelCount);
    info.set_support1(device.support1);
    info.set_support2(device.support2);
    info.set_support3(device.support3);
    info.set_device_type(device.deviceType);
    info.set_multi_stream(device.multiStream);
    info.set_digital_start_channel(device.digitalStartChannel);
    info.set_digital_talk_start_channel(device.digitalTalkStartChannel);
}

// With a null device the reply carries only the status; every failed login is answered that way.
void ReplyLogin(StandinNet::CFrameConnection& connection, proto::Status status, const DeviceDescription* device)
{
    proto::Reply reply;
    proto::LoginReply* login = reply.mutable_login();
    login->set_status(status);
    if (device)
        FillInfo(*device, *login->mutable_info());
    StandinNet::SendMessage(connection, reply);
}

} // namespace

// The devices are fixed once the simulator is constructed, and Start builds the listeners. The
// members from the mutex down are touched both by connection handlers and by the public methods,
// always under the mutex.
struct CDeviceSimulator::Impl {
    struct Listener {
        std::uint16_t port = 0; // fixed, or 0 for one chosen at run time
        std::unique_ptr<StandinNet::CFrameServer> server;
        std::vector<std::size_t> devices; // indexes into `devices`, in description order
    };

    std::vector<DeviceDescription> devices;
    std::vector<std::unique_ptr<Listener>> listeners;
    bool started = false;

    mutable std::mutex mutex;
    std::map<int, DeviceFault> faults;
    // Open sessions per device id: one is added at login and taken away at logout or when the
    // connection ends.
    std::map<int, int> sessions;
    // One weak entry per open session, with several allowed per device, so a link never keeps a
    // finished connection alive.
    std::multimap<int, std::weak_ptr<StandinNet::CFrameConnection>> sessionLinks;
    std::vector<DeviceRequest> requests;
    std::map<int, AbilityFault> abilityFaults;
    std::vector<DeviceAbilityRequest> abilityRequests;
    MediaHandler mediaHandler;
    WorkStateSource workStateSource;
    std::map<int, int> workStateRequests;

    // Returned as a copy, so the handler is called without the mutex held; a handler that calls
    // back into the simulator therefore does not deadlock.
    MediaHandler MediaHandlerOf() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return mediaHandler;
    }

    void ServeWorkState(StandinNet::CFrameConnection& connection, const DeviceDescription& device,
                        std::uint64_t sequence);
    // Answers one capability request of a session; false when the session ends.
    bool ServeAbility(Listener& listener, StandinNet::CFrameConnection& connection, const DeviceDescription& device,
                      const proto::AbilityRequest& request);
    void Serve(Listener& listener, const std::shared_ptr<StandinNet::CFrameConnection>& connection);
    void Note(DeviceRequest request)
    {
        std::lock_guard<std::mutex> guard(mutex);
        requests.push_back(std::move(request));
    }
    DeviceFault FaultOf(int deviceId) const
    {
        std::lock_guard<std::mutex> guard(mutex);
        auto it = faults.find(deviceId);
        return it == faults.end() ? DeviceFault() : it->second;
    }
    void CountSession(int deviceId, int delta)
    {
        std::lock_guard<std::mutex> guard(mutex);
        sessions[deviceId] += delta;
    }
    // The connections of open sessions, for DropSessions.
    void LinkSession(int deviceId, const std::shared_ptr<StandinNet::CFrameConnection>& connection, bool open)
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (open) {
            sessionLinks.emplace(deviceId, connection);
            return;
        }
        // Removes only the entry of this connection; the device's other sessions keep their links,
        // and expired entries never compare equal to a live connection.
        auto range = sessionLinks.equal_range(deviceId);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.lock() == connection) {
                sessionLinks.erase(it);
                return;
            }
        }
    }
};

void CDeviceSimulator::Impl::Serve(Listener& listener, const std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    // The frame limit is set before anything is read, so even the first frame is capped at 64 KiB.
    connection->SetMaxFrameSize(kMaxRequestFrame);
    const std::uint16_t port = listener.server->Port();

    std::string nonce(kNonceBytes, '\0');
    // When no random bytes can be had, the connection ends before any greeting is sent.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&nonce[0]), static_cast<int>(nonce.size())) != 1)
        return;
    proto::Greeting greeting;
    greeting.set_nonce(nonce);
    if (StandinNet::SendMessage(*connection, greeting) != StandinNet::EResult::Ok)
        return;

    std::string firstFrame;
    // The first frame is kept raw rather than parsed, because the media handler may claim it in a
    // format of its own.
    if (connection->ReceiveFrame(firstFrame, kRequestWaitMs) != StandinNet::EResult::Ok)
        return;
    // The handler gets the nonce and every device on this listener. If it returns true, it has
    // taken the connection, and nothing is recorded or answered here.
    if (const MediaHandler handler = MediaHandlerOf()) {
        std::vector<const DeviceDescription*> candidates;
        for (std::size_t index : listener.devices)
            candidates.push_back(&devices[index]);
        if (handler(connection, nonce, firstFrame, candidates))
            return;
    }
    proto::Request request;
    // A first frame that does not parse ends the connection with no record and no reply.
    if (!request.ParseFromString(firstFrame))
        return;
    DeviceRequest record;
    record.kind = DeviceRequest::Kind::Login;
    record.port = port;
    if (request.body_case() != proto::Request::kLogin) {
        record.outcome = "bad request";
        Note(record);
        ReplyLogin(*connection, proto::STATUS_BAD_REQUEST, nullptr);
        return;
    }

    // Several devices may share the port: the user name, then the password
    // proof, pick the device.
    const proto::LoginRequest& login = request.login();
    record.userName = login.user_name();
    const DeviceDescription* device = nullptr;
    // The first device in description order whose user name and digest both match wins. For
    // example, two devices sharing a port with user "admin" but different passwords are told apart
    // by the digest alone.
    for (std::size_t index : listener.devices) {
        const DeviceDescription& candidate = devices[index];
        if (candidate.userName == login.user_name() && SameDigest(Hmac(candidate.password, nonce), login.digest())) {
            device = &candidate;
            break;
        }
    }
    if (!device) {
        record.outcome = "bad credentials";
        Note(record);
        ReplyLogin(*connection, proto::STATUS_BAD_CREDENTIALS, nullptr);
        return;
    }
    record.deviceId = device->id;

    // Faults are looked up only after the credentials have matched, so a login with bad
    // credentials is never refused, dropped or delayed by a fault.
    const DeviceFault fault = FaultOf(device->id);
    switch (fault.kind) {
    case DeviceFault::Kind::Refuse:
        record.outcome = "refused";
        Note(record);
        ReplyLogin(*connection, proto::STATUS_REFUSED, nullptr);
        return;
    case DeviceFault::Kind::DropConnection:
        record.outcome = "dropped";
        Note(record);
        connection->Close();
        return;
    case DeviceFault::Kind::Delay:
        // Recorded on arrival: the client may have given up by the answer.
        record.outcome = "delayed";
        Note(record);
        // When SleepFor returns false, the connection is left with no answer, and no session is
        // counted or linked.
        if (!listener.server->SleepFor(static_cast<int>(fault.delay.count())))
            return;
        break;
    case DeviceFault::Kind::None:
        record.outcome = "ok";
        Note(record);
        break;
    }

    // The session lasts until the client logs out or goes away. Counted
    // before the answer, so a client that has it sees the session open.
    CountSession(device->id, 1);
    LinkSession(device->id, connection, true);
    ReplyLogin(*connection, proto::STATUS_OK, device);
    // Waits with no time limit (-1) for each request of the session.
    for (;;) {
        proto::Request next;
        const StandinNet::EResult result = StandinNet::ReceiveMessage(*connection, next, -1);
        // An Error while the connection is still open counts as a single bad frame. Any other
        // non-Ok result ends the loop.
        if (result == StandinNet::EResult::Error && connection->IsOpen())
            continue; // an unreadable frame; the next one starts cleanly
        if (result != StandinNet::EResult::Ok)
            break;
        if (next.body_case() == proto::Request::kAbility) {
            if (!ServeAbility(listener, *connection, *device, next.ability()))
                break;
            continue;
        }
        if (next.body_case() == proto::Request::kWorkState) {
            ServeWorkState(*connection, *device, next.work_state().sequence());
            continue;
        }
        // Request kinds other than ability, work state and logout get no reply, and the session
        // goes on.
        if (next.body_case() != proto::Request::kLogout)
            continue;
        DeviceRequest logout;
        logout.kind = DeviceRequest::Kind::Logout;
        logout.port = port;
        logout.deviceId = device->id;
        logout.userName = login.user_name();
        logout.outcome = "ok";
        Note(logout);
        // Ended before the answer, so a client that has it sees the session gone.
        LinkSession(device->id, connection, false);
        CountSession(device->id, -1);
        proto::Reply reply;
        reply.mutable_logout()->set_status(proto::STATUS_OK);
        StandinNet::SendMessage(*connection, reply);
        return;
    }
    // Reached when the connection closes or a receive fails; the session is ended without
    // recording a logout.
    LinkSession(device->id, connection, false);
    CountSession(device->id, -1);
}

// The source is copied and the counter raised under the mutex, but the source is called outside
// it. The reply's ok is false when no source is set or the source returns false.
void CDeviceSimulator::Impl::ServeWorkState(StandinNet::CFrameConnection& connection, const DeviceDescription& device,
                                            std::uint64_t sequence)
{
    WorkStateSource source;
    {
        std::lock_guard<std::mutex> guard(mutex);
        source = workStateSource;
        ++workStateRequests[device.id];
    }
    std::vector<ChannelWorkState> channels;
    proto::Reply reply;
    proto::WorkStateReply* answer = reply.mutable_work_state();
    answer->set_sequence(sequence);
    answer->set_ok(source && source(device.id, channels));
    for (const ChannelWorkState& channel : channels) {
        // Channel type 1 counts from the digital start, and any other type from the analog start.
        // For example, with digitalStartChannel 33, channelNo 35 becomes index 2.
        const int start = static_cast<int>(channel.channelType == 1 ? device.digitalStartChannel
                                                                     : device.analogStartChannel);
        const int index = channel.channelNo - start;
        // Channels below the start channel, or 64 or more past it, are left out of the reply.
        if (index < 0 || index >= 64)
            continue;
        proto::ChannelWorkState* out = answer->add_channels();
        out->set_index(static_cast<std::uint32_t>(index));
        // Only the low byte is kept, so 0x1FF is sent as 0xFF; negative link counts below become
        // 0.
        out->set_record(static_cast<std::uint32_t>(channel.record & 0xff));
        out->set_signal(static_cast<std::uint32_t>(channel.signal & 0xff));
        out->set_hardware(static_cast<std::uint32_t>(channel.hardware & 0xff));
        out->set_links(static_cast<std::uint32_t>(std::max(0, channel.links)));
        out->set_ip_links(static_cast<std::uint32_t>(std::max(0, channel.ipLinks)));
    }
    StandinNet::SendMessage(connection, reply);
}

// The fault is copied under the mutex, the answer is computed, and then the request is recorded
// before any drop or delay, so dropped and delayed requests also appear in AbilityRequests.
bool CDeviceSimulator::Impl::ServeAbility(Listener& listener, StandinNet::CFrameConnection& connection,
                                          const DeviceDescription& device, const proto::AbilityRequest& request)
{
    AbilityFault fault;
    {
        std::lock_guard<std::mutex> guard(mutex);
        auto it = abilityFaults.find(device.id);
        if (it != abilityFaults.end())
            fault = it->second;
    }
    const detail::AbilityAnswer answer =
        detail::AnswerAbility(device, request.ability_type(), request.input(), request.buffer_size(), fault);
    {
        DeviceAbilityRequest record;
        record.deviceId = device.id;
        record.abilityType = request.ability_type();
        record.input = request.input();
        record.bufferSize = request.buffer_size();
        record.outcome = answer.text;
        std::lock_guard<std::mutex> guard(mutex);
        abilityRequests.push_back(std::move(record));
    }
    // A drop closes the connection and returns false, which ends the session loop in Serve.
    if (answer.outcome == detail::AbilityAnswer::Outcome::Drop) {
        connection.Close();
        return false;
    }
    // A delay that SleepFor cuts short ends the session with no reply.
    if (answer.delay.count() > 0 && !listener.server->SleepFor(static_cast<int>(answer.delay.count())))
        return false;

    proto::Reply reply;
    proto::AbilityReply* ability = reply.mutable_ability();
    ability->set_sequence(request.sequence());
    switch (answer.outcome) {
    case detail::AbilityAnswer::Outcome::Ok:
        ability->set_outcome(proto::AbilityReply::ABILITY_OK);
        ability->set_document(answer.document);
        break;
    case detail::AbilityAnswer::Outcome::TooSmall:
        ability->set_outcome(proto::AbilityReply::ABILITY_BUFFER_TOO_SMALL);
        break;
    case detail::AbilityAnswer::Outcome::TooLarge:
        ability->set_outcome(proto::AbilityReply::ABILITY_RESULT_TOO_LARGE);
        break;
    case detail::AbilityAnswer::Outcome::BadRequest:
        ability->set_outcome(proto::AbilityReply::ABILITY_BAD_REQUEST);
        break;
    // Covers NotSupported; Drop never gets here, because it returned above.
    default:
        ability->set_outcome(proto::AbilityReply::ABILITY_NOT_SUPPORTED);
        break;
    }
    // Documents may be larger than any request frame; the limit is raised
    // for this answer only.
    const std::size_t frame = reply.ByteSizeLong();
    if (frame > kMaxRequestFrame)
        connection.SetMaxFrameSize(frame);
    const bool sent = StandinNet::SendMessage(connection, reply) == StandinNet::EResult::Ok;
    // The 64 KiB limit is restored even when the send failed, so later incoming frames are capped
    // again.
    connection.SetMaxFrameSize(kMaxRequestFrame);
    return sent;
}

// Nothing listens until Start is called.
CDeviceSimulator::CDeviceSimulator(std::vector<DeviceDescription> devices) : m_impl(std::make_unique<Impl>())
{
    m_impl->devices = std::move(devices);
}

CDeviceSimulator::~CDeviceSimulator()
{
    Stop();
}

// The simulator is started only once: started is set before the checks, so a Start that fails on
// duplicate ids or on a port cannot be tried again.
bool CDeviceSimulator::Start()
{
    Impl& impl = *m_impl;
    if (impl.started)
        return false;
    impl.started = true;

    std::set<int> ids;
    for (const DeviceDescription& device : impl.devices) {
        if (!ids.insert(device.id).second)
            return false;
    }

    // Shared by fixed port first, else by group; otherwise a listener each.
    std::map<std::pair<int, int>, Impl::Listener*> shared;
    for (std::size_t index = 0; index < impl.devices.size(); ++index) {
        const DeviceDescription& device = impl.devices[index];
        // The tag 1 or 2 keeps fixed port 5 apart from group 5. For example, devices (port 0,
        // group 5), (port 8000), (port 0, group 5) give two listeners: group 5 with devices 0 and
        // 2, and port 8000 with device 1.
        const std::pair<int, int> key =
            device.port != 0 ? std::make_pair(1, int(device.port)) : std::make_pair(2, device.portGroup);
        // A device with neither a port nor a group gets a listener of its own, picked by the
        // system at run time.
        const bool sharing = device.port != 0 || device.portGroup != 0;
        Impl::Listener* listener = sharing && shared.count(key) ? shared[key] : nullptr;
        if (!listener) {
            impl.listeners.push_back(std::make_unique<Impl::Listener>());
            listener = impl.listeners.back().get();
            listener->port = device.port;
            if (sharing)
                shared[key] = listener;
        }
        listener->devices.push_back(index);
    }
    for (auto& listener : impl.listeners) {
        Impl::Listener* target = listener.get();
        // The callback holds a reference to Impl and a raw Listener pointer. Both stay valid
        // because listeners are never removed from the vector while the simulator exists.
        listener->server = std::make_unique<StandinNet::CFrameServer>(
            [&impl, target](const std::shared_ptr<StandinNet::CFrameConnection>& connection) {
                impl.Serve(*target, connection);
            });
        // If any listener fails to start, the ones already started are stopped as well.
        if (!listener->server->Start(listener->port)) {
            Stop();
            return false;
        }
    }
    return true;
}

// Only stops the servers; the listeners, descriptions, faults and records are all kept.
void CDeviceSimulator::Stop()
{
    for (auto& listener : m_impl->listeners) {
        if (listener->server)
            listener->server->Stop();
    }
}

const std::vector<DeviceDescription>& CDeviceSimulator::Devices() const
{
    return m_impl->devices;
}

// Gives the port the server actually has, which matters when the system chose it. It is 0 for an
// unknown id or a listener that is not running.
std::uint16_t CDeviceSimulator::PortOf(int deviceId) const
{
    for (const auto& listener : m_impl->listeners) {
        for (std::size_t index : listener->devices) {
            if (m_impl->devices[index].id == deviceId)
                return listener->server && listener->server->IsRunning() ? listener->server->Port() : 0;
        }
    }
    return 0;
}

// The connections are collected under the mutex and closed outside it. Each Serve loop then sees
// its receive fail and unlinks and uncounts its own session. Returns how many live connections
// were closed.
int CDeviceSimulator::DropSessions(int deviceId)
{
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> open;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        auto range = m_impl->sessionLinks.equal_range(deviceId);
        for (auto it = range.first; it != range.second; ++it) {
            if (auto connection = it->second.lock())
                open.push_back(std::move(connection));
        }
    }
    for (const auto& connection : open)
        connection->Close();
    return static_cast<int>(open.size());
}

// Setting kind None removes the device's fault instead of storing it.
void CDeviceSimulator::SetFault(int deviceId, const DeviceFault& fault)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (fault.kind == DeviceFault::Kind::None)
        m_impl->faults.erase(deviceId);
    else
        m_impl->faults[deviceId] = fault;
}

// Clears both login faults and ability faults; recorded requests stay.
void CDeviceSimulator::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->faults.clear();
    m_impl->abilityFaults.clear();
}

void CDeviceSimulator::SetAbilityFault(int deviceId, const AbilityFault& fault)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    if (fault.kind == AbilityFault::Kind::None)
        m_impl->abilityFaults.erase(deviceId);
    else
        m_impl->abilityFaults[deviceId] = fault;
}

std::vector<DeviceAbilityRequest> CDeviceSimulator::AbilityRequests() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->abilityRequests;
}

void CDeviceSimulator::ClearAbilityRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->abilityRequests.clear();
}

// Gives 0 for a device that has never had a session.
int CDeviceSimulator::SessionCount(int deviceId) const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    auto it = m_impl->sessions.find(deviceId);
    return it == m_impl->sessions.end() ? 0 : it->second;
}

std::vector<DeviceRequest> CDeviceSimulator::Requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->requests;
}

void CDeviceSimulator::SetWorkStateSource(WorkStateSource source)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->workStateSource = std::move(source);
}

int CDeviceSimulator::WorkStateRequests(int deviceId) const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    const auto it = m_impl->workStateRequests.find(deviceId);
    return it == m_impl->workStateRequests.end() ? 0 : it->second;
}

void CDeviceSimulator::SetMediaHandler(MediaHandler handler)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->mediaHandler = std::move(handler);
}

void CDeviceSimulator::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->requests.clear();
}

} // namespace sitesim
