/*
 * Serves lookups of a device's address and port, one request per connection, through a single
 * frame server. Entries come from AddEntry or AddDevices. Since AddDevices copies each device's
 * current PortOf, it gives port 0 for devices whose simulator is not yet started. A single fault,
 * set with SetFault, applies to every later lookup and can refuse it, drop the connection or delay
 * the answer. Each request is recorded with its outcome for Requests.
 */
#include "sitesim/devices/ResolveServer.h"

#include "sitesim/devices/DeviceSimulator.h"

#include "vexanet_device.pb.h"

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <mutex>

namespace sitesim {
namespace {

namespace proto = vexanet::device;

// How long a connection may stay silent before its single request arrives.
constexpr int kResolveWaitMs = 60000;
constexpr std::size_t kMaxResolveFrame = 64 * 1024;

} // namespace

struct CResolveServer::Impl {
    std::unique_ptr<StandinNet::CFrameServer> server;
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    DeviceFault fault;
    std::vector<DeviceRequest> requests;

    void Serve(const std::shared_ptr<StandinNet::CFrameConnection>& connection);
    void Note(const DeviceRequest& request)
    {
        std::lock_guard<std::mutex> guard(mutex);
        requests.push_back(request);
    }
    // By name when a name is asked for, else by serial number.
    bool Find(const DeviceRequest& request, Entry& found) const
    {
        std::lock_guard<std::mutex> guard(mutex);
        const bool byName = !request.lookupName.empty();
        for (const Entry& entry : entries) {
            if (byName ? entry.name == request.lookupName
                       : (!request.lookupSerial.empty() && entry.serialNo == request.lookupSerial)) {
                found = entry;
                return true;
            }
        }
        return false;
    }
};

void CResolveServer::Impl::Serve(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    connection->SetMaxFrameSize(kMaxResolveFrame);
    proto::Request request;
    // A receive that fails or times out ends the connection with nothing recorded.
    if (StandinNet::ReceiveMessage(*connection, request, kResolveWaitMs) != StandinNet::EResult::Ok)
        return;

    DeviceRequest record;
    record.kind = DeviceRequest::Kind::Resolve;
    record.port = server->Port();
    proto::Reply reply;
    proto::ResolveReply* answer = reply.mutable_resolve();
    // Any request other than resolve is recorded and answered as a bad request, with empty lookup
    // fields.
    if (request.body_case() != proto::Request::kResolve) {
        record.outcome = "bad request";
        Note(record);
        answer->set_status(proto::STATUS_BAD_REQUEST);
        StandinNet::SendMessage(*connection, reply);
        return;
    }
    record.lookupName = request.resolve().device_name();
    record.lookupSerial = request.resolve().serial_number();

    // The fault is copied under the mutex so the sleep below does not hold it.
    DeviceFault currentFault;
    {
        std::lock_guard<std::mutex> guard(mutex);
        currentFault = fault;
    }
    switch (currentFault.kind) {
    case DeviceFault::Kind::Refuse:
        record.outcome = "refused";
        Note(record);
        answer->set_status(proto::STATUS_REFUSED);
        StandinNet::SendMessage(*connection, reply);
        return;
    case DeviceFault::Kind::DropConnection:
        record.outcome = "dropped";
        Note(record);
        connection->Close();
        return;
    // Only this copy, marked "delayed" and with no device id, is recorded; the outcome found after
    // the delay is not recorded, as the check before sending shows.
    case DeviceFault::Kind::Delay: {
        // Recorded on arrival: the client may have given up by the answer.
        DeviceRequest delayed = record;
        delayed.outcome = "delayed";
        Note(delayed);
        // If SleepFor returns false, the connection ends with no answer.
        if (!server->SleepFor(static_cast<int>(currentFault.delay.count())))
            return;
        break;
    }
    case DeviceFault::Kind::None:
        break;
    }

    Entry found;
    if (Find(record, found)) {
        record.deviceId = found.deviceId;
        record.outcome = "ok";
        answer->set_status(proto::STATUS_OK);
        answer->set_address(found.address);
        answer->set_port(found.port);
    } else {
        record.outcome = "not found";
        answer->set_status(proto::STATUS_NOT_FOUND);
    }
    if (currentFault.kind != DeviceFault::Kind::Delay)
        Note(record);
    StandinNet::SendMessage(*connection, reply);
}

// The server is created here but listens only after Start.
CResolveServer::CResolveServer() : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    impl.server = std::make_unique<StandinNet::CFrameServer>(
        [&impl](const std::shared_ptr<StandinNet::CFrameConnection>& connection) { impl.Serve(connection); });
}

CResolveServer::~CResolveServer()
{
    Stop();
}

void CResolveServer::AddEntry(const Entry& entry)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->entries.push_back(entry);
}

// Fills in the id, name, serial number and current port of each device; the address is not set
// here.
void CResolveServer::AddDevices(const CDeviceSimulator& devices)
{
    for (const DeviceDescription& device : devices.Devices()) {
        Entry entry;
        entry.deviceId = device.id;
        entry.name = device.name;
        entry.serialNo = device.serialNo;
        entry.port = devices.PortOf(device.id);
        AddEntry(entry);
    }
}

bool CResolveServer::Start(std::uint16_t port)
{
    return m_impl->server->Start(port);
}

void CResolveServer::Stop()
{
    m_impl->server->Stop();
}

std::uint16_t CResolveServer::Port() const
{
    return m_impl->server->Port();
}

// Replaces the one fault shared by every later request.
void CResolveServer::SetFault(const DeviceFault& fault)
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->fault = fault;
}

std::vector<DeviceRequest> CResolveServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    return m_impl->requests;
}

void CResolveServer::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->mutex);
    m_impl->requests.clear();
}

} // namespace sitesim
