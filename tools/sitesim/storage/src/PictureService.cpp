/*
 * Serves pictures over a frame protocol. The frame server calls Serve for each connection; Serve
 * records the connection in `live` and runs Converse until that conversation ends. Converse
 * answers a hello with accept or refuse. It then answers picture requests, trying in order: drop,
 * delay, hold, busy, failure, stored picture, picture source and not found. Every setting, fault
 * counter and recorded path sits in Impl under one mutex, so a setter takes effect from the next
 * request it reaches. Stop sets `stopRequested` and wakes any delay waits before it stops the
 * frame server.
 */
#include "sitesim/storage/PictureService.h"

#include <SpoolwickWire/spoolwick.pb.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace sitesim {
namespace {

// Receive timeout, so the loop rechecks IsRunning at least this often once the server stops.
constexpr int kPollMs = 500;
// When the record is full the oldest path is erased, so RequestedPaths holds the latest 10000.
constexpr std::size_t kMaxRecordedPaths = 10000;
// Frames in both directions; room for pictures over the client's limit.
constexpr std::size_t kMaxFrameSize = 8u * 1024u * 1024u;

using spoolwick::wire::Frame;
using spoolwick::wire::PictureReply;

} // namespace

// State shared by the public setters and every connection's Converse; each field below `lock` is
// read and written only while holding it.
struct CPictureService::Impl {
    Impl()
        : server([this](const std::shared_ptr<StandinNet::CFrameConnection>& c) { Serve(c); })
    {
        server.SetMaxFrameSize(kMaxFrameSize);
    }

    StandinNet::CFrameServer server;

    mutable std::mutex lock;
    std::map<std::string, std::string> pictures;
    PictureSource source;
    bool refuseClients = false;
    int busyAnswers = 0;
    int failureAnswers = 0;
    PictureReply::Status failureStatus = PictureReply::FAILED;
    int dropRequests = 0;
    // Gives each served connection a distinct key in `live`, starting at 1.
    int connectionSerial = 0;
    // Weak pointers, so this map does not keep finished connections alive; DropConnections locks
    // them to close those still present.
    std::map<int, std::weak_ptr<StandinNet::CFrameConnection>> live;
    std::vector<std::string> paths;
    std::chrono::milliseconds delay{0};
    std::shared_ptr<CAnswerHold> hold;
    bool stopRequested = false; // cuts a delay short
    std::condition_variable stopping;

    // Returns when the connection is to close.
    void Converse(StandinNet::CFrameConnection& connection)
    {
        // Picture requests count only after a hello that was accepted; a picture request before
        // that takes the final branch and ends the conversation.
        bool greeted = false;
        while (server.IsRunning()) {
            std::string payload;
            const StandinNet::EResult received = connection.ReceiveFrame(payload, kPollMs);
            // A timeout only loops back to check the server again; any other non-Ok result ends
            // the conversation.
            if (received == StandinNet::EResult::Timeout)
                continue;
            if (received != StandinNet::EResult::Ok)
                return;
            Frame request;
            if (!request.ParseFromString(payload))
                return;

            Frame answer;
            // The answer carries the request's seq so the client can pair them.
            answer.set_seq(request.seq());
            if (request.has_hello()) {
                std::lock_guard<std::mutex> guard(lock);
                // refuseClients is read once, at the hello, so changing it later does not affect a
                // connection already greeted.
                greeted = !refuseClients;
                answer.mutable_hello_reply()->set_accepted(greeted);
                answer.mutable_hello_reply()->set_version(1);
            } else if (request.has_picture_request() && greeted) {
                PictureReply* reply = answer.mutable_picture_reply();
                std::unique_lock<std::mutex> guard(lock);
                const std::string& path = request.picture_request().path();
                // The path is recorded before any fault is applied, so dropped, delayed and failed
                // requests appear in RequestedPaths too.
                if (paths.size() >= kMaxRecordedPaths)
                    paths.erase(paths.begin());
                paths.push_back(path);
                // A drop comes before every other fault, the delay included.
                if (dropRequests > 0) {
                    --dropRequests;
                    connection.Close();
                    return;
                }
                // The lock is released while the answer is held back.
                if (delay.count() > 0 && stopping.wait_for(guard, delay, [this] { return stopRequested; }))
                    return;
                // The hold is copied and the lock released before Pass, because Pass's second
                // check takes `lock` itself and std::mutex cannot be locked twice by one thread.
                // Pass returning false ends the conversation with no answer.
                if (const std::shared_ptr<CAnswerHold> held = hold) {
                    guard.unlock();
                    const bool go = held->Pass(
                        [&connection] { return connection.IsOpen() && !connection.PeerHungUp(); },
                        [this] {
                            std::lock_guard<std::mutex> stop(lock);
                            return !stopRequested;
                        });
                    guard.lock();
                    if (!go)
                        return;
                }
                // Busy and failure counts are checked before the lookup is used, so they override
                // even pictures that exist; busy answers are used up before failure answers.
                const auto it = pictures.find(path);
                if (busyAnswers > 0) {
                    --busyAnswers;
                    reply->set_status(PictureReply::BUSY);
                } else if (failureAnswers > 0) {
                    --failureAnswers;
                    reply->set_status(failureStatus);
                } else if (it != pictures.end()) {
                    reply->set_status(PictureReply::FOUND);
                    reply->set_picture(it->second);
                } else if (source) {
                    // Made outside the lock; held back as the source says.
                    const PictureSource ask = source;
                    guard.unlock();
                    const PictureAnswer made = ask(path);
                    guard.lock();
                    // The source's own delay is also cut short by Stop, like the service-wide
                    // delay.
                    if (made.delay.count() > 0 &&
                        stopping.wait_for(guard, made.delay, [this] { return stopRequested; }))
                        return;
                    reply->set_status(made.found ? PictureReply::FOUND : PictureReply::NOT_FOUND);
                    if (made.found)
                        reply->set_picture(made.bytes);
                } else {
                    reply->set_status(PictureReply::NOT_FOUND);
                }
            } else {
                return; // out of order: not a client of this service
            }
            // A refused hello is still sent and then ends the conversation, because `greeted`
            // stays false.
            if (StandinNet::SendMessage(connection, answer) != StandinNet::EResult::Ok || !greeted)
                return;
        }
    }

    // Registers the connection in `live` for DropConnections, converses, and unregisters it when
    // the conversation ends.
    void Serve(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
    {
        int id = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            id = ++connectionSerial;
            live[id] = connection;
        }
        Converse(*connection);
        std::lock_guard<std::mutex> guard(lock);
        live.erase(id);
    }
};

CPictureService::CPictureService()
    : m_impl(std::make_unique<Impl>())
{
}

CPictureService::~CPictureService()
{
    // Stop before `m_impl` is destroyed, so delay waits are woken and the frame server is stopped.
    Stop();
}

bool CPictureService::Start(std::uint16_t port)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        // Cleared so a service started again after Stop can delay answers; left true, every delay
        // wait would return at once.
        m_impl->stopRequested = false;
    }
    return m_impl->server.Start(port);
}

void CPictureService::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->stopRequested = true;
    }
    // Wakes every delay wait still pending, after the flag is set under the lock, so none misses
    // it.
    m_impl->stopping.notify_all();
    m_impl->server.Stop();
}

std::uint16_t CPictureService::Port() const
{
    return m_impl->server.Port();
}

void CPictureService::AddPicture(const std::string& path, std::string picture)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // A picture already at this path is replaced.
    m_impl->pictures[path] = std::move(picture);
}

void CPictureService::SetPictureSource(PictureSource source)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->source = std::move(source);
}

void CPictureService::SetRefuseClients(bool refuse)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refuseClients = refuse;
}

void CPictureService::SetBusyAnswers(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // The count is replaced, not added to; 0 or less stops busy answers.
    m_impl->busyAnswers = count;
}

void CPictureService::SetFailureAnswers(EFailure failure, int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->failureStatus = failure == EFailure::NotFound ? PictureReply::NOT_FOUND : PictureReply::FAILED;
    // One failure kind covers all pending failure answers; a new call replaces both the kind and
    // the count.
    m_impl->failureAnswers = count;
}

void CPictureService::SetDropRequests(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->dropRequests = count;
}

void CPictureService::DropConnections()
{
    // Connections are collected under the lock and closed after it is released, so `lock` is not
    // held during Close; expired entries are skipped.
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> connections;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const auto& entry : m_impl->live)
            if (auto connection = entry.second.lock())
                connections.push_back(std::move(connection));
    }
    for (const auto& connection : connections)
        connection->Close();
}

void CPictureService::SetDelay(std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->delay = delay;
}

void CPictureService::SetAnswerHold(std::shared_ptr<CAnswerHold> hold)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->hold = std::move(hold);
}

std::vector<std::string> CPictureService::RequestedPaths() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // Returns a copy, so the caller's list does not change as new requests arrive.
    return m_impl->paths;
}

std::size_t CPictureService::ConnectionCount() const
{
    // Counted by the frame server, not from `live`.
    return m_impl->server.ConnectionCount();
}

} // namespace sitesim
