#pragma once

// What the server tests share: configuration records, an observer of every
// server kind, and a simulated operator session.

#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/Server/CurrentSession.h"

#include <tessel/ICVRServer.h>
#include <tessel/INVRServer.h>
#include <tessel/IParkEventServer.h>
#include <tessel/IStorageServer.h>
#include <tessel/IStreamMediaServer.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {

constexpr int kCmsId = 7;

inline ParkingLot::ServerConfigStruct ServerConfig(int serverId, int type, const std::string& name = "Server")
{
    ParkingLot::ServerConfigStruct config;
    config.base.cmsId = kCmsId;
    config.base.serverId = serverId;
    config.base.serverType = type;
    config.base.name = name;
    config.base.address = "127.0.0.1";
    return config;
}

// One notification as any server kind sends it.
struct Notice {
    int cmsId;
    int serverId;
    int kind;
    // Compares all three fields, so gtest can compare whole vectors of notices.
    bool operator==(const Notice& o) const { return cmsId == o.cmsId && serverId == o.serverId && kind == o.kind; }
};

// Observes servers of every kind; records what arrives and on which thread.
class CServerRecorder : public tessel::ICVRServerObserver,
                        public tessel::INVRServerObserver,
                        public tessel::IStorageServerObserver,
                        public tessel::IStreamMediaServerObserver,
                        public tessel::IParkEventServerObserver {
public:
    void OnCVRServerNotify(const tessel::ICVRServerObserver::Param& p) override { Add(p.cmsId, p.serverId, p.kind); }
    void OnNVRServerNotify(const tessel::INVRServerObserver::Param& p) override { Add(p.cmsId, p.serverId, p.kind); }
    void OnStorageServerNotify(const tessel::IStorageServerObserver::Param& p) override
    {
        Add(p.cmsId, p.serverId, p.kind);
    }
    void OnStreamMediaServerNotify(const tessel::IStreamMediaServerObserver::Param& p) override
    {
        Add(p.cmsId, p.serverId, p.kind);
    }
    void OnParkEventServerNotify(const tessel::IParkEventServerObserver::Param& p) override
    {
        Add(p.cmsId, p.serverId, p.kind);
    }

    // Returns a copy taken under the lock, so the caller can inspect it while notices keep
    // arriving.
    std::vector<Notice> Notices() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_notices;
    }
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (const Notice& n : Notices())
            kinds.push_back(n.kind);
        return kinds;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_notices.clear();
        m_threads.clear();
    }
    // True when no notice arrived on the given thread, and also when nothing has arrived at all.
    bool NoneOn(std::thread::id thread) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (std::thread::id t : m_threads) {
            if (t == thread)
                return false;
        }
        return true;
    }

private:
    void Add(int cmsId, int serverId, int kind)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_notices.push_back({cmsId, serverId, kind});
        m_threads.push_back(std::this_thread::get_id());
    }

    // Mutable so the const readers can lock it.
    mutable std::mutex m_lock;
    std::vector<Notice> m_notices;
    std::vector<std::thread::id> m_threads;
};

// An operator logged in to a central server reached in `netZoneId`, in
// place of the central-server and user managers while it lives.
class CSimulatedSession : public ParkingLot::details::ISessionSource {
public:
    CSimulatedSession(int userId, std::string sessionId, int netZoneId)
        : m_userId(userId), m_sessionId(std::move(sessionId)), m_netZoneId(netZoneId)
    {
        ParkingLot::details::SetSessionSource(this);
    }
    ~CSimulatedSession() { ParkingLot::details::SetSessionSource(nullptr); }
    CSimulatedSession(const CSimulatedSession&) = delete;
    CSimulatedSession& operator=(const CSimulatedSession&) = delete;

    // No central server current and nobody logged in.
    static CSimulatedSession None() { return CSimulatedSession(); }

    // When nobody is logged in, it returns false and leaves ids untouched. Otherwise it reports
    // only the current zone and empties the others.
    bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids) override
    {
        if (!m_loggedIn)
            return false;
        ids.curNetZoneId = m_netZoneId;
        ids.otherNetZoneIds.clear();
        return true;
    }
    // When nobody is logged in, the user id is -1 and the session id is empty.
    int GetCurrentUserId() override { return m_loggedIn ? m_userId : -1; }
    std::string GetCurrentSessionId() override { return m_loggedIn ? m_sessionId : std::string(); }

private:
    // Used only by None, and the only place m_loggedIn is false. None returns a prvalue, which
    // C++17 copy elision builds in place despite the deleted copy, so the pointer passed to
    // SetSessionSource is the caller's object.
    CSimulatedSession() : m_loggedIn(false) { ParkingLot::details::SetSessionSource(this); }

    bool m_loggedIn = true;
    int m_userId = -1;
    std::string m_sessionId;
    int m_netZoneId = -1;
};

} // namespace lwtest
