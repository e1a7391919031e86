#pragma once

#include <string>

namespace rpc_protobuf {

// What a log-in sends. Every request goes to the central-server manager's
// endpoint, so the server address, spare address and port are carried only.
struct SPMLoginParam {
    std::string m_strUserName = "admin";
    std::string m_strPassword; // as typed; no built-in default
    std::string m_strClientAddress = "127.0.0.1";
    int m_nClientPort = 8950; // every log-in sends 8950
    int m_nLoginMode = 0;     // 0 current domain user, 1 other domain user, 2 user name and password
    std::string m_strVerifyCode;
    std::string m_strServerAddress = "127.0.0.1";
    std::string m_strSpareAddress = "127.0.0.1";
    int m_nServerPort = 80;
};

} // namespace rpc_protobuf
