#pragma once

#include <string>
#include <vector>

namespace Sqlite3DO {

// One value bound to a statement parameter (?1, ?2, ...). Values from outside
// the code always travel this way, never inside the SQL text.
class CSQLite3Param {
public:
    enum class Type { Null, Integer, Real, Text };

    CSQLite3Param() = default; // NULL
    CSQLite3Param(int value) : m_type(Type::Integer), m_nInteger(value) {}
    CSQLite3Param(long long value) : m_type(Type::Integer), m_nInteger(value) {}
    CSQLite3Param(double value) : m_type(Type::Real), m_dReal(value) {}
    CSQLite3Param(std::string value) : m_type(Type::Text), m_strText(std::move(value)) {}
    CSQLite3Param(const char* value) : m_type(Type::Text), m_strText(value ? value : "") {}

    Type GetType() const { return m_type; }
    long long GetInteger() const { return m_nInteger; }
    double GetReal() const { return m_dReal; }
    const std::string& GetText() const { return m_strText; }

private:
    Type m_type = Type::Null;
    long long m_nInteger = 0;
    double m_dReal = 0.0;
    std::string m_strText;
};

using CSQLite3ParamList = std::vector<CSQLite3Param>;

} // namespace Sqlite3DO
