/*
 * Checks Md5UpperHex and the Base64 pair against standard test vectors and edge cases. Every MD5
 * case is run through both the C-string and the std::string overloads. Base64Encode allocates the
 * text, which the caller frees with std::free, and returns its length. Base64Decode returns the
 * decoded byte count, or -1 on bad input.
 */
#include "controller/Service/Protobuf/SPMClient/Digest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Md5UpperHex, MatchesRfc1321Vectors)
{
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.digest, Md5UpperHex(c.text)) << c.text;
        // The std::string overload must give the same upper-case digest as the C-string one.
        EXPECT_EQ(c.digest, Md5UpperHex(std::string(c.text))) << c.text;
    }
}

TEST(Md5UpperHex, StopsAtTheFirstZeroByte)
{
    // Even given its full length of 7, the std::string overload hashes only up to the first zero
    // byte, so "abc\0def" hashes as "abc".
    EXPECT_EQ(Md5UpperHex("abc"), Md5UpperHex(std::string("abc\0def", 7)));
}

TEST(Base64, MatchesRfc4648Vectors)
{
    const struct {
        const char* data;
        const char* text;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        const std::string data = c.data;
        char* text = nullptr;
        // The encoded length is whole groups of four. For the 4 bytes "foob": (4+2)/3*4 = 8,
        // giving "Zm9vYg==".
        ASSERT_EQ(static_cast<int>(data.size() + 2) / 3 * 4,
                  Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()),
                               &text));
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(c.text, text);
        std::free(text);

        // Seeded with "stale" to show that decoding replaces the output rather than appending to
        // it.
        std::string decoded = "stale";
        EXPECT_EQ(static_cast<int>(data.size()), Base64Decode(c.text, decoded)) << c.text;
        EXPECT_EQ(data, decoded);
    }
}

TEST(Base64, EncodesEveryByteValue)
{
    const unsigned char bytes[] = {0x00, 0xfb, 0xff};
    char* text = nullptr;
    // The bits 00000000 11111011 11111111 split into the 6-bit groups 0, 15, 47, 63, which are
    // "A", "P", "v", "/".
    ASSERT_EQ(4, Base64Encode(bytes, 3, &text));
    EXPECT_STREQ("APv/", text); // "+" and "/" are the last two characters
    std::free(text);
}

TEST(Base64, DecodeStopsOrFailsOnForeignCharacters)
{
    std::string out;
    EXPECT_EQ(3, Base64Decode("Zm9v\r\nZm9v", out)); // a group starting outside the alphabet ends the text
    EXPECT_EQ("foo", out);
    EXPECT_EQ(-1, Base64Decode("Zm9", out));      // cut group
    EXPECT_EQ(-1, Base64Decode("Zm!v", out));     // foreign character inside a group
    EXPECT_EQ(-1, Base64Decode("Zg==Zm9v", out)); // data after "="
    // out held "foo" before the three failures, so a failed decode leaves it empty.
    EXPECT_TRUE(out.empty());
}

} // namespace
