#include "sitesim/storage/PictureService.h"

#include <SpoolwickWire/spoolwick.pb.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <map>
#include <mutex>

namespace sitesim {
namespace {

constexpr int kPollMs = 500;
constexpr std::size_t kMaxRecordedPaths = 10000;
// Frames in both directions; room for pictures over the client's limit.
constexpr std::size_t kMaxFrameSize = 8u * 1024u * 1024u;

using spoolwick::wire::Frame;
using spoolwick::wire::PictureReply;

} // namespace

struct CPictureService::Impl {
    Impl()
        : server([this](const std::shared_ptr<StandinNet::CFrameConnection>& c) { Serve(c); })
    {
        server.SetMaxFrameSize(kMaxFrameSize);
    }

    StandinNet::CFrameServer server;

    mutable std::mutex lock;
    std::map<std::string, std::string> pictures;
    bool refuseClients = false;
    int busyAnswers = 0;
    int failureAnswers = 0;
    PictureReply::Status failureStatus = PictureReply::FAILED;
    int dropRequests = 0;
    int connectionSerial = 0;
    std::map<int, std::weak_ptr<StandinNet::CFrameConnection>> live;
    std::vector<std::string> paths;

    // Returns when the connection is to close.
    void Converse(StandinNet::CFrameConnection& connection)
    {
        bool greeted = false;
        while (server.IsRunning()) {
            std::string payload;
            const StandinNet::EResult received = connection.ReceiveFrame(payload, kPollMs);
            if (received == StandinNet::EResult::Timeout)
                continue;
            if (received != StandinNet::EResult::Ok)
                return;
            Frame request;
            if (!request.ParseFromString(payload))
                return;

            Frame answer;
            answer.set_seq(request.seq());
            if (request.has_hello()) {
                std::lock_guard<std::mutex> guard(lock);
                greeted = !refuseClients;
                answer.mutable_hello_reply()->set_accepted(greeted);
                answer.mutable_hello_reply()->set_version(1);
            } else if (request.has_picture_request() && greeted) {
                PictureReply* reply = answer.mutable_picture_reply();
                std::lock_guard<std::mutex> guard(lock);
                const std::string& path = request.picture_request().path();
                if (paths.size() >= kMaxRecordedPaths)
                    paths.erase(paths.begin());
                paths.push_back(path);
                if (dropRequests > 0) {
                    --dropRequests;
                    connection.Close();
                    return;
                }
                const auto it = pictures.find(path);
                if (busyAnswers > 0) {
                    --busyAnswers;
                    reply->set_status(PictureReply::BUSY);
                } else if (failureAnswers > 0) {
                    --failureAnswers;
                    reply->set_status(failureStatus);
                } else if (it == pictures.end()) {
                    reply->set_status(PictureReply::NOT_FOUND);
                } else {
                    reply->set_status(PictureReply::FOUND);
                    reply->set_picture(it->second);
                }
            } else {
                return; // out of order: not a client of this service
            }
            if (StandinNet::SendMessage(connection, answer) != StandinNet::EResult::Ok || !greeted)
                return;
        }
    }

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
    Stop();
}

bool CPictureService::Start(std::uint16_t port)
{
    return m_impl->server.Start(port);
}

void CPictureService::Stop()
{
    m_impl->server.Stop();
}

std::uint16_t CPictureService::Port() const
{
    return m_impl->server.Port();
}

void CPictureService::AddPicture(const std::string& path, std::string picture)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->pictures[path] = std::move(picture);
}

std::string CPictureService::GetPicture(const std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    const auto it = m_impl->pictures.find(path);
    return it == m_impl->pictures.end() ? std::string() : it->second;
}

void CPictureService::SetRefuseClients(bool refuse)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refuseClients = refuse;
}

void CPictureService::SetBusyAnswers(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->busyAnswers = count;
}

void CPictureService::SetFailureAnswers(EFailure failure, int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->failureStatus = failure == EFailure::NotFound ? PictureReply::NOT_FOUND : PictureReply::FAILED;
    m_impl->failureAnswers = count;
}

void CPictureService::SetDropRequests(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->dropRequests = count;
}

void CPictureService::DropConnections()
{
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

std::vector<std::string> CPictureService::RequestedPaths() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->paths;
}

std::size_t CPictureService::ConnectionCount() const
{
    return m_impl->server.ConnectionCount();
}

} // namespace sitesim
