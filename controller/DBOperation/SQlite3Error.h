#pragma once

#include <exception>
#include <string>

namespace Sqlite3DO {

// Every sqlite failure of the wrapper arrives as this exception: sqlite's
// (extended) result code and its message.
class CSQlite3Error : public std::exception {
public:
    CSQlite3Error(int code, std::string message);
    CSQlite3Error(const CSQlite3Error& other);
    CSQlite3Error& operator=(const CSQlite3Error& other);
    ~CSQlite3Error() override;

    const char* what() const noexcept override;

    int GetErrorCode() const { return m_nErrorCode; }
    const std::string& GetErrorMessage() const { return m_strMessage; }

private:
    int m_nErrorCode;
    std::string m_strMessage;
};

} // namespace Sqlite3DO
