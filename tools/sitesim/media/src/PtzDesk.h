#pragma once

#include "sitesim/media/Ptz.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace StandinNet {
class CFrameConnection;
}
namespace lwmedia {
class PtzRequest;
class PtzReply;
} // namespace lwmedia

namespace sitesim {
namespace detail {

// The pan-tilt-zoom heads of the site's cameras: moves at speed until
// stopped, lens, presets, patrols stepped with dwell, a pattern recorded
// and replayed, switches and the PTZ lock held by one session. Any thread.
class CPtzDesk {
public:
    CPtzDesk();
    ~CPtzDesk();

    // A new session number for a connection of the camera (registered so
    // that going offline closes it); -1 while the camera is offline.
    int OpenSession(int cameraId, const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                    const std::string& client);
    void CloseSession(int cameraId, int session);
    // Answers one request of the session; the record is kept.
    void Handle(int cameraId, int session, const lwmedia::PtzRequest& request, lwmedia::PtzReply& reply);

    PtzView View(int cameraId) const;
    std::vector<PtzPoint> Patrol(int cameraId, int patrol) const;
    bool HasPreset(int cameraId, int preset) const;

    void SetFault(int cameraId, const PtzFault& fault);
    PtzFault FaultOf(int cameraId) const;
    // Offline: the camera's sessions are closed and new ones refused.
    void SetOffline(int cameraId, bool offline);
    bool IsOffline(int cameraId) const;
    void ClearFaults();

    void Note(const PtzRecord& record);
    std::vector<PtzRecord> Records() const;
    void ClearRecords();

    struct Head;

private:
    Head& HeadOf(int cameraId);

    mutable std::mutex m_mutex;
    std::map<int, std::unique_ptr<Head>> m_heads;
    std::map<int, PtzFault> m_faults;
    std::map<int, bool> m_offline;
    std::vector<PtzRecord> m_records;
    std::map<int, std::string> m_clients; // by session
    int m_nextSession = 1;
};

} // namespace detail
} // namespace sitesim
