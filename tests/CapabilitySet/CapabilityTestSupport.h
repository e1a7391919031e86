#pragma once

// Fixture files and the log lines of the capability module.

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lwtest {

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(LW_CAPABILITY_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One checked value of a record: its name, what was read, what is expected.
struct FieldRow {
    const char* field;
    long long actual;
    long long expected;
};
#define LW_FIELD(expr, value) ::lwtest::FieldRow{#expr, static_cast<long long>(expr), static_cast<long long>(value)}

inline void ExpectFields(const std::vector<FieldRow>& rows)
{
    for (const FieldRow& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(row.actual, row.expected);
    }
}

} // namespace lwtest
