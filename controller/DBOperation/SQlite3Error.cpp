/*
 * Exception carrying sqlite's result code and message. what() returns the stored message's buffer,
 * which stays valid while the exception object lives.
 */
#include "controller/DBOperation/SQlite3Error.h"

#include <utility>

namespace Sqlite3DO {

CSQlite3Error::CSQlite3Error(int code, std::string message)
    : m_nErrorCode(code), m_strMessage(std::move(message))
{
}

CSQlite3Error::CSQlite3Error(const CSQlite3Error& other)
    : std::exception(other), m_nErrorCode(other.m_nErrorCode), m_strMessage(other.m_strMessage)
{
}

CSQlite3Error& CSQlite3Error::operator=(const CSQlite3Error& other) = default;

CSQlite3Error::~CSQlite3Error() = default;

const char* CSQlite3Error::what() const noexcept
{
    return m_strMessage.c_str();
}

} // namespace Sqlite3DO
