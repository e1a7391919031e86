#pragma once

#include <Plinth/Singleton.h>

#include <mutex>
#include <string>

namespace rpc_protobuf {

// The protocol's settings that the client settings layer reads and overrides.
// Until it does, the defaults below are what the central server uses.
class CProtocolSettings : public Plinth::CSingleton<CProtocolSettings> {
    friend class Plinth::CSingleton<CProtocolSettings>;
    CProtocolSettings();

public:
    // Key and IV of the reply cipher: 16 characters each, used as 16 bytes.
    static const char* const kDefaultCipherKey;
    static const char* const kDefaultCipherIv;

    std::string GetCipherKey() const;
    std::string GetCipherIv() const;
    void SetCipherKey(const std::string& key);
    void SetCipherIv(const std::string& iv);

private:
    mutable std::mutex m_lock;
    std::string m_cipherKey;
    std::string m_cipherIv;
};

} // namespace rpc_protobuf
