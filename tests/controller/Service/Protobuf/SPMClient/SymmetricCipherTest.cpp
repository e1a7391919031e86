/*
 * Checks CSymmetricCipher against a fixed AES-128-CBC known answer, its error returns, an input
 * several kilobytes long, and where it gets its key and IV. Each cipher takes its key and IV from
 * the shared CProtocolSettings singleton when it is constructed. So the last test builds its
 * ciphers first and then restores the default key for the tests that follow.
 */
#include "controller/Service/Protobuf/SPMClient/ProtocolSettings.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// From the command line, not from this code:
//   printf 'Lotwarden car park reply' | openssl enc -aes-128-cbc \
//     -K 7170777a33237461726e6d656c6f216b -iv 33313436323032343631333530343137
// (key "qpwz3#tarnmelo!k", IV "3146202461350417" as ASCII bytes, PKCS#7 padding).
const char kPlain[] = "Lotwarden car park reply";
const unsigned char kCipherBytes[] = {0x6e, 0x3e, 0x54, 0xa6, 0xfa, 0x3d, 0x1b, 0x05, 0x18, 0x30, 0xdb,
                                      0x4a, 0xeb, 0xe6, 0x3d, 0x60, 0xa6, 0xca, 0xff, 0xfc, 0x3c, 0xae,
                                      0xca, 0x2c, 0x86, 0x38, 0xb0, 0x14, 0x21, 0x05, 0x18, 0xa6};
// The same with `-a -A`.
const char kCipherBase64[] = "bj5Upvo9GwUYMNtK6+Y9YKbK//w8rsoshjiwFCEFGKY=";

std::string CipherText()
{
    // The array is not null-terminated, so the length is given explicitly.
    return std::string(reinterpret_cast<const char*>(kCipherBytes), sizeof(kCipherBytes));
}

TEST(SymmetricCipher, MatchesOpensslKnownAnswer)
{
    const CSymmetricCipher cipher;
    std::string plain = "kept:";
    ASSERT_EQ(0, cipher.Decrypt(CipherText(), plain));
    EXPECT_EQ(std::string("kept:") + kPlain, plain); // appended, padding removed

    std::string cipherText;
    ASSERT_EQ(0, cipher.Encrypt(kPlain, cipherText));
    EXPECT_EQ(CipherText(), cipherText);

    // Unlike Decrypt, which appends, EncryptToBase64 must replace the existing text.
    std::string text = "replaced";
    ASSERT_EQ(0, cipher.EncryptToBase64(kPlain, text));
    EXPECT_EQ(kCipherBase64, text);
}

TEST(SymmetricCipher, RefusesWhatDoesNotDecipher)
{
    const CSymmetricCipher cipher;
    std::string plain;
    EXPECT_EQ(1, cipher.Decrypt(std::string(), plain)); // no final block
    // 31 bytes is not a whole number of 16-byte blocks.
    EXPECT_EQ(1, cipher.Decrypt(CipherText().substr(0, 31), plain)); // cut block
    std::string flipped = CipherText();
    flipped.back() ^= 0x5a; // last block no longer ends in valid padding
    EXPECT_EQ(1, cipher.Decrypt(flipped, plain));
}

TEST(SymmetricCipher, HandlesInputsBeyondOneKilobyte)
{
    std::string big(5000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    const CSymmetricCipher cipher;
    std::string cipherText;
    ASSERT_EQ(0, cipher.Encrypt(big, cipherText));
    // PKCS#7 always adds padding: 5000 = 312·16 + 8, so 8 bytes pad it to 313·16 = 5008.
    EXPECT_EQ(5008u, cipherText.size());
    std::string plain;
    ASSERT_EQ(0, cipher.Decrypt(cipherText, plain));
    EXPECT_EQ(big, plain);
}

TEST(SymmetricCipher, TakesKeyAndIvFromSettings)
{
    auto& settings = rpc_protobuf::CProtocolSettings::Instance();
    EXPECT_EQ("qpwz3#tarnmelo!k", settings.GetCipherKey());
    EXPECT_EQ("3146202461350417", settings.GetCipherIv());

    // Each construction copies the key set just before it, as GetKey later shows.
    settings.SetCipherKey("another-16-bytes");
    const CSymmetricCipher changed;
    settings.SetCipherKey("short");
    const CSymmetricCipher unusable;
    settings.SetCipherKey(rpc_protobuf::CProtocolSettings::kDefaultCipherKey);

    EXPECT_EQ("another-16-bytes", changed.GetKey());
    std::string plain;
    // A wrong key may still end in valid-looking padding, so only a matching result counts as
    // failure.
    EXPECT_FALSE(changed.Decrypt(CipherText(), plain) == 0 && plain == kPlain);
    std::string out = "untouched";
    // A five-byte key makes both calls fail without writing to the output.
    EXPECT_EQ(1, unusable.Encrypt(kPlain, out));
    EXPECT_EQ(1, unusable.EncryptToBase64(kPlain, out));
    EXPECT_EQ("untouched", out);
}

} // namespace
