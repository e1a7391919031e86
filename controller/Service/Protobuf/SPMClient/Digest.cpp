/*
 * Wraps OpenSSL's MD5 and Plinth's Base64 codec in C-style helpers. The MD5 helper treats null as
 * empty text and returns empty on failure. Base64Encode hands back a malloc'd text, and
 * Base64Decode cuts input to whole four-character groups before decoding.
 */
#include "controller/Service/Protobuf/SPMClient/Digest.h"

#include <Plinth/Encrypt.h>

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool InAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string Md5UpperHex(const char* text)
{
    if (!text)
        text = "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestBytes = 0;
    if (EVP_Digest(text, std::strlen(text), digest, &digestBytes, EVP_md5(), nullptr) != 1)
        return std::string();
    std::string hex;
    hex.reserve(digestBytes * 2);
    char pair[3];
    for (unsigned int i = 0; i < digestBytes; ++i) {
        // Each byte becomes two uppercase hex digits, so MD5's 16 bytes give 32 characters.
        std::snprintf(pair, sizeof(pair), "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string Md5UpperHex(const std::string& text)
{
    return Md5UpperHex(text.c_str());
}

int Base64Encode(const unsigned char* data, int length, char** text)
{
    if (!text || length < 0 || (!data && length > 0))
        return -1;
    const std::string encoded =
        Plinth::Encrypt::Base64Encode_8Bit(length > 0 ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)) : std::string());
    // The caller owns this buffer and must release it with free; the returned length excludes the
    // terminator.
    char* buffer = static_cast<char*>(std::malloc(encoded.size() + 1));
    if (!buffer)
        return -1;
    std::memcpy(buffer, encoded.c_str(), encoded.size() + 1);
    *text = buffer;
    return static_cast<int>(encoded.size());
}

int Base64Decode(const char* text, std::string& out)
{
    out.clear();
    if (!text)
        return -1;
    // Whole groups up to the first group that does not start in the alphabet;
    // the decoder rejects anything malformed inside them.
    const std::size_t length = std::strlen(text);
    std::size_t end = 0;
    // Only each group's first character is checked. For a six-character text whose fifth character
    // is in the alphabet, end reaches 8, which exceeds 6 and is rejected.
    while (end < length && InAlphabet(text[end]))
        end += 4;
    if (end > length)
        return -1;
    if (!Plinth::Encrypt::Base64Decode_8Bit(std::string(text, end), out))
        return -1;
    return static_cast<int>(out.size());
}
