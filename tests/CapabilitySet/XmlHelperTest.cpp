// The shared readers and text helpers of the capability documents.

#include "CapabilitySet/XmlHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace CapabilitySet;

// Each row pins StringToNumber to stream-extraction rules. Leading blanks are skipped and reading
// stops at the first character that cannot continue the number, so "12abc" gives 12 and "1.5"
// gives 1. Text with no number gives 0. A value out of range clamps to the type's limit instead of
// wrapping, so "99999999999" gives INT_MAX and UINT_MAX.
TEST(CapabilityTextHelpers, NumbersReadLikeStreamInputWithoutOverflow)
{
    struct Row {
        const char* text;
        int asInt;
        unsigned int asUInt;
    };
    const Row rows[] = {
        {"", 0, 0u},
        {"42", 42, 42u},
        {"  17 apples", 17, 17u},
        {"12abc", 12, 12u},
        {"abc", 0, 0u},
        {"-5", -5, 4294967291u}, // unsigned stream input wraps, as the library defines
        {"99999999999", INT_MAX, UINT_MAX},
        {"-99999999999", INT_MIN, UINT_MAX},
        {"1.5", 1, 1u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StringToNumber<int>(row.text), row.asInt);
        EXPECT_EQ(StringToNumber<unsigned int>(row.text), row.asUInt);
    }
    EXPECT_EQ(NumberToString<unsigned int>(4294967295u), "4294967295");
    EXPECT_EQ(NumberToString<unsigned int>(7u), "7");
}

TEST(CapabilityTextHelpers, SplittingDropsEmptyPiecesAndKeepsFirstTokens)
{
    // The vector starts non-empty so the checks below show that each call replaces the output
    // rather than appending to it.
    std::vector<std::string> strings = {"left over"};
    SplitString(strings, ",a, b c,,d,", ',');
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b", "d"}));
    SplitString(strings, "a,  ,b", ',');
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "", "b"})) << "a blank piece gives an empty string";
    SplitString(strings, "", ',');
    EXPECT_TRUE(strings.empty());

    std::vector<int> ints = {9};
    // Empty pieces are skipped and blanks around a number are ignored, so "1,,2, 3" gives three
    // values.
    SplitIntList("1,,2, 3", ints);
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
    SplitIntList(",", ints);
    EXPECT_TRUE(ints.empty());
    // A piece that is not a number reads as 0, as in StringToNumber, instead of being dropped like
    // an empty piece.
    SplitIntList("x,4", ints);
    EXPECT_EQ(ints, (std::vector<int>{0, 4}));

    EXPECT_EQ(FirstToken(""), "");
    EXPECT_EQ(FirstToken(" \t "), "");
    EXPECT_EQ(FirstToken("  ab cd"), "ab");
    // A null pointer gives an empty string and is not read.
    EXPECT_EQ(XmlCharToString(nullptr), "");
    EXPECT_EQ(XmlCharToString(reinterpret_cast<const unsigned char*>("text")), "text");
}

} // namespace
