/*
 * Checks how CDBVersion reads dotted version texts and how it orders them. Parsing is checked
 * through ToString over a table of inputs. Empty pieces are dropped, and a text left with other
 * than four pieces is rejected. Comparison is checked pair by pair with every relational operator.
 */
#include "controller/DBOperation/DBVersion.h"

#include <gtest/gtest.h>

namespace {

using ParkingLot::CDBVersion;

TEST(DBVersionTest, ReadsFourPartTexts)
{
    struct Case {
        const char* text;
        const char* expected; // ToString of the result
    };
    const Case cases[] = {
        {"1.0.0.0", "1.0.0.0"},
        {"1.10.0.0", "1.10.0.0"},
        {"65535.0.2.3", "65535.0.2.3"},
        {"1..2.3.4", "1.2.3.4"},           // empty pieces are dropped
        {"1.2.3.4 build 7", "1.2.3.4"},    // each piece keeps its first word
        {" 1.2.3.4", "1.2.3.4"},
        {"1.2.3", "0.0.0.0"},              // three pieces
        {"1..2.3", "0.0.0.0"},             // still three
        {"1.2.3.4.5", "0.0.0.0"},          // five pieces
        {"", "0.0.0.0"},
        {"....", "0.0.0.0"},
        {"a.b.c.d", "0.0.0.0"},            // not numbers
        {"1.x.3.4", "1.0.3.4"},
        {"1.2.3.65536", "1.2.3.0"},        // out of range is not wrapped
        {"1.2.3.-1", "1.2.3.0"},
        {"1. .3.4", "1.0.3.4"},            // a piece of blanks reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDBVersion(c.text).ToString(), c.expected);
    }
    EXPECT_FALSE(CDBVersion().IsValid());
    EXPECT_FALSE(CDBVersion("a.b.c.d").IsValid());
    EXPECT_TRUE(CDBVersion("0.0.0.1").IsValid());
}

TEST(DBVersionTest, ComparesPartByPartAsNumbers)
{
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Compared as strings, the first pair would sort the other way, so passing shows the parts are
    // compared as numbers.
    const Case cases[] = {
        {"1.2.0.0", "1.10.0.0"},
        {"1.9.9.9", "2.0.0.0"},
        {"1.0.0.0", "1.0.0.1"},
        {"1.0.9.0", "1.0.10.0"},
        {"0.0.0.0", "0.0.0.1"},
        {"9.65535.65535.65535", "10.0.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
        const CDBVersion lower(c.lower);
        const CDBVersion higher(c.higher);
        EXPECT_TRUE(lower < higher);
        EXPECT_TRUE(lower <= higher);
        EXPECT_TRUE(higher > lower);
        EXPECT_TRUE(higher >= lower);
        EXPECT_FALSE(higher < lower);
        EXPECT_FALSE(lower == higher);
    }
    EXPECT_TRUE(CDBVersion("1.2.3.4") == CDBVersion("1..2.3.4"));
    EXPECT_TRUE(CDBVersion("1.2.3.4") <= CDBVersion("1.2.3.4"));
    EXPECT_FALSE(CDBVersion("1.2.3.4") < CDBVersion("1.2.3.4"));
}

} // namespace
