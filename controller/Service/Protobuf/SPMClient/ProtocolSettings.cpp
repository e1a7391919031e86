/*
 * Holds the reply cipher's key and IV for the whole process, starting from the two defaults until
 * the settings layer replaces them. Every getter returns a copy taken under m_lock, so a reader
 * never sees a string that a setter is half-way through replacing.
 */
#include "controller/Service/Protobuf/SPMClient/ProtocolSettings.h"

namespace rpc_protobuf {

const char* const CProtocolSettings::kDefaultCipherKey = "qpwz3#tarnmelo!k";
const char* const CProtocolSettings::kDefaultCipherIv = "3146202461350417";

CProtocolSettings::CProtocolSettings() : m_cipherKey(kDefaultCipherKey), m_cipherIv(kDefaultCipherIv) {}

std::string CProtocolSettings::GetCipherKey() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_cipherKey;
}

std::string CProtocolSettings::GetCipherIv() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_cipherIv;
}

void CProtocolSettings::SetCipherKey(const std::string& key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_cipherKey = key;
}

void CProtocolSettings::SetCipherIv(const std::string& iv)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_cipherIv = iv;
}

} // namespace rpc_protobuf
