/*
 * Runs a frame server for the hub: each connection the server accepts is handed to the hub's
 * ServeServerConnection together with this peer's kind and server id. Start, Stop, Port and
 * SetRefuseConnections pass straight through to that server, and destruction stops it.
 */
#include "sitesim/media/MediaHub.h"

#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>

namespace sitesim {

struct CMediaPeer::Impl {
    CMediaHub& hub;
    CMediaHub::PeerKind kind;
    int serverId;
    std::unique_ptr<StandinNet::CFrameServer> server;

    Impl(CMediaHub& h, CMediaHub::PeerKind k, int id) : hub(h), kind(k), serverId(id) {}
};

CMediaPeer::CMediaPeer(CMediaHub& hub, CMediaHub::PeerKind kind, int serverId)
    : m_impl(std::make_unique<Impl>(hub, kind, serverId))
{
    // The callback captures the Impl rather than the peer, so it reaches the hub, kind and id
    // through the object that also owns the server.
    Impl* impl = m_impl.get();
    m_impl->server = std::make_unique<StandinNet::CFrameServer>(
        [impl](const std::shared_ptr<StandinNet::CFrameConnection>& connection) {
            impl->hub.ServeServerConnection(impl->kind, impl->serverId, connection);
        });
}

CMediaPeer::~CMediaPeer()
{
    // Stopping here, before the Impl and its server are destroyed, ends serving while the hub and
    // the Impl the callback uses are still in place.
    Stop();
}

bool CMediaPeer::Start(std::uint16_t port)
{
    return m_impl->server->Start(port);
}

void CMediaPeer::Stop()
{
    m_impl->server->Stop();
}

std::uint16_t CMediaPeer::Port() const
{
    return m_impl->server->Port();
}

void CMediaPeer::SetRefuseConnections(bool refuse)
{
    m_impl->server->SetRefuseConnections(refuse);
}

} // namespace sitesim
