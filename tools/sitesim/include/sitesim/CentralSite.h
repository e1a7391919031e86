#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace sitesim {

// What the simulated central server knows of its site: users, sessions,
// cameras. Thread-safe; every RPC handler reads it.
class CCentralSite {
public:
    struct User {
        int id = 0;
        std::string name;
        std::string password;
    };

    static constexpr int kMaxLoginTries = 5;

    // The demo site: user "admin" (password "Admin12345", id 1), 64 cameras.
    CCentralSite();

    void AddUser(const User& user);
    std::optional<User> FindUser(const std::string& name) const;

    // Failed log-ins left before the user is locked.
    int RemainingTries(const std::string& name) const;
    // Counts one failed log-in; returns the tries left.
    int CountFailedLogin(const std::string& name);
    void ResetTries(const std::string& name);

    // A new session id for the user.
    std::string OpenSession(int userId);
    bool HasSession(const std::string& sessionId) const;
    void CloseSession(const std::string& sessionId);

    int CameraCount() const;
    void SetCameraCount(int count);

    std::string ProtocolVersion() const;
    void SetProtocolVersion(const std::string& version);

private:
    mutable std::mutex m_lock;
    std::map<std::string, User> m_users;
    std::map<std::string, int> m_failedLogins;
    std::map<std::string, int> m_sessions; // session id -> user id
    unsigned long long m_sessionSerial = 0;
    int m_cameraCount = 64;
    std::string m_protocolVersion = "1.0";
};

} // namespace sitesim
