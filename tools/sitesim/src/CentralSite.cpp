#include "sitesim/CentralSite.h"

#include <cstdio>
#include <random>

namespace sitesim {

CCentralSite::CCentralSite()
{
    AddUser(User{1, "admin", "Admin12345"});
}

void CCentralSite::AddUser(const User& user)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_users[user.name] = user;
}

std::optional<CCentralSite::User> CCentralSite::FindUser(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_users.find(name);
    if (it == m_users.end())
        return std::nullopt;
    return it->second;
}

int CCentralSite::RemainingTries(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_failedLogins.find(name);
    return kMaxLoginTries - (it == m_failedLogins.end() ? 0 : it->second);
}

int CCentralSite::CountFailedLogin(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    int& failed = m_failedLogins[name];
    if (failed < kMaxLoginTries)
        ++failed;
    return kMaxLoginTries - failed;
}

void CCentralSite::ResetTries(const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_failedLogins.erase(name);
}

std::string CCentralSite::OpenSession(int userId)
{
    static thread_local std::mt19937_64 random(std::random_device{}());
    std::lock_guard<std::mutex> guard(m_lock);
    char id[40];
    std::snprintf(id, sizeof(id), "%016llX%016llX", static_cast<unsigned long long>(random()), ++m_sessionSerial);
    m_sessions[id] = userId;
    return id;
}

bool CCentralSite::HasSession(const std::string& sessionId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sessions.count(sessionId) != 0;
}

void CCentralSite::CloseSession(const std::string& sessionId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_sessions.erase(sessionId);
}

int CCentralSite::CameraCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_cameraCount;
}

void CCentralSite::SetCameraCount(int count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_cameraCount = count < 0 ? 0 : count;
}

std::string CCentralSite::ProtocolVersion() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_protocolVersion;
}

void CCentralSite::SetProtocolVersion(const std::string& version)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_protocolVersion = version;
}

} // namespace sitesim
