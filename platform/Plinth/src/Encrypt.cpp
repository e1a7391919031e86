/*
 * Encodes and decodes standard base64 with OpenSSL's EVP block functions, in chunks so each call's
 * length fits an int. Decoding checks the alphabet and padding itself before calling OpenSSL, then
 * trims the bytes the padding produced.
 */
#include <Plinth/Encrypt.h>

#include <openssl/evp.h>

#include <algorithm>

namespace Plinth {
namespace Encrypt {

namespace {

// Being a multiple of 3, it also makes 4 * kChunk / 3 = 16384 a multiple of 4, so decode chunks
// split only between 4-character groups.
constexpr std::size_t kChunk = 3 * 4096; // bytes per EVP call

bool IsBase64Char(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string Base64Encode_8Bit(const std::string& in)
{
    std::string out;
    // Four characters per started 3-byte group: 10 bytes give 4 * 4 = 16.
    out.reserve(4 * ((in.size() + 2) / 3));
    // EVP_EncodeBlock takes an int length; whole 3-byte groups keep the chunks independent.
    unsigned char buffer[4 * kChunk / 3 + 1];
    for (std::size_t pos = 0; pos < in.size(); pos += kChunk) {
        const std::size_t len = std::min(kChunk, in.size() - pos);
        const int n = EVP_EncodeBlock(buffer, reinterpret_cast<const unsigned char*>(in.data() + pos),
                                      static_cast<int>(len));
        out.append(reinterpret_cast<const char*>(buffer), n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    return out;
}

bool Base64Decode_8Bit(const std::string& in, std::string& out)
{
    out.clear();
    if (in.empty())
        return true;
    // EVP_DecodeBlock skips blanks and ignores padding; check the form first.
    if (in.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    if (in[in.size() - 1] == '=')
        padding = in[in.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < in.size() - padding; ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(in[i])))
            return false;
    }
    std::string decoded;
    decoded.reserve(in.size() / 4 * 3);
    unsigned char buffer[kChunk];
    for (std::size_t pos = 0; pos < in.size(); pos += 4 * kChunk / 3) {
        const std::size_t len = std::min(4 * kChunk / 3, in.size() - pos);
        const int n = EVP_DecodeBlock(buffer, reinterpret_cast<const unsigned char*>(in.data() + pos),
                                      static_cast<int>(len));
        // Each chunk must yield exactly 3 bytes per 4 characters, padded groups included; e.g. 8
        // characters give 6 bytes.
        if (n < 0 || static_cast<std::size_t>(n) != len / 4 * 3)
            return false;
        decoded.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    // The padding decodes as zero bytes.
    decoded.resize(decoded.size() - padding);
    // out stays empty on every failure, since it was cleared first and only takes the result here.
    out.swap(decoded);
    return true;
}

} // namespace Encrypt
} // namespace Plinth
