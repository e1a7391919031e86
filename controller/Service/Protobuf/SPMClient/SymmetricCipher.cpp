/*
 * Enciphers and deciphers byte strings with AES-128-CBC and PKCS#7 padding through OpenSSL's EVP
 * interface. The key and IV are copied from the protocol settings when the object is built. Every
 * public method goes through the one helper Run, which checks sizes, runs a single context over
 * the whole input and trims the output to the bytes actually written. Encrypt stages into a local
 * buffer so the caller's string changes only on success, while Decrypt appends straight into the
 * caller's string.
 */
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/ProtocolSettings.h"

#include <openssl/evp.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// AES-128 takes a 16-byte key, and in CBC mode both the IV and the cipher block are 16 bytes.
constexpr std::size_t kKeyBytes = 16;
constexpr std::size_t kIvBytes = 16;
constexpr std::size_t kBlockBytes = 16;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Runs the whole input through one context and appends the result to `out`.
// Padding is switched on after initialisation: a switch made before it does
// not survive initialisation on every OpenSSL version.
int Run(bool encrypt, const std::string& key, const std::string& iv, const std::string& in, std::string& out)
{
    // Capping the input at INT_MAX minus one block keeps the int length handed to OpenSSL, and the
    // padded output, within int range.
    if (key.size() != kKeyBytes || iv.size() != kIvBytes || in.size() > static_cast<std::size_t>(INT_MAX) - kBlockBytes)
        return 1;
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return 1;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return 1;
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1)
        return 1;

    const std::size_t start = out.size();
    // Padding adds at most one block, so input plus 16 bytes is always enough room: 20 plain bytes
    // encipher to 32, and 32 cipher bytes decipher to at most 32.
    out.resize(start + in.size() + kBlockBytes);
    auto* dst = reinterpret_cast<unsigned char*>(&out[start]);
    int updated = 0;
    // An empty input skips the update call, but Final still runs, so enciphering an empty input
    // yields one 16-byte padding block.
    if (!in.empty()
        && EVP_CipherUpdate(ctx.get(), dst, &updated, reinterpret_cast<const unsigned char*>(in.data()),
                            static_cast<int>(in.size()))
               != 1) {
        out.resize(start);
        return 1;
    }
    int finalBytes = 0;
    const int finalOk = EVP_CipherFinal_ex(ctx.get(), dst + updated, &finalBytes);
    // When Final fails, the bytes written by Update are kept and only the unused spare room is
    // dropped.
    out.resize(start + static_cast<std::size_t>(updated) + (finalOk == 1 ? static_cast<std::size_t>(finalBytes) : 0));
    return finalOk == 1 ? 0 : 1;
}

} // namespace

// Key and IV are read once here; later changes to the settings reach this object only through
// SetKeyAndIv.
CSymmetricCipher::CSymmetricCipher()
    : m_key(rpc_protobuf::CProtocolSettings::Instance().GetCipherKey()),
      m_iv(rpc_protobuf::CProtocolSettings::Instance().GetCipherIv())
{
}

int CSymmetricCipher::Decrypt(const std::string& cipherText, std::string& plain) const
{
    return Run(false, m_key, m_iv, cipherText, plain);
}

int CSymmetricCipher::Encrypt(const std::string& plain, std::string& cipherText) const
{
    // Staging in a local string leaves cipherText as it was when Run fails.
    std::string out;
    const int result = Run(true, m_key, m_iv, plain, out);
    if (result == 0)
        cipherText.swap(out);
    return result;
}

int CSymmetricCipher::EncryptToBase64(const std::string& plain, std::string& text) const
{
    std::string cipherBytes;
    const int result = Encrypt(plain, cipherBytes);
    if (result != 0)
        return result;
    char* encoded = nullptr;
    if (Base64Encode(reinterpret_cast<const unsigned char*>(cipherBytes.data()), static_cast<int>(cipherBytes.size()),
                     &encoded)
        >= 0) {
        text.assign(encoded);
        std::free(encoded);
    }
    return 0;
}

// Sizes are not checked here; a key or IV that is not 16 bytes makes every later call fail with 1
// in Run.
void CSymmetricCipher::SetKeyAndIv(const std::string& key, const std::string& iv)
{
    m_key = key;
    m_iv = iv;
}
