/*
 * Turns a password into a random 16-byte salt and a 32-byte PBKDF2-HMAC-SHA256 key. A candidate is
 * later checked by deriving again with the same salt and iteration count. A verifier whose salt is
 * empty matches nothing.
 */
#include "ui/UserManage/PasswordVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace ParkingLot {

namespace {
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
} // namespace

CPasswordVerifier CPasswordVerifier::Make(const QString& password)
{
    CPasswordVerifier verifier;
    QByteArray salt(kSaltBytes, '\0');
    // If the random source fails, the verifier comes back with no salt and no key, so IsEmpty is
    // true.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return verifier;
    verifier.m_key = Derive(password, salt);
    // The salt is set only together with a key, so a failed derivation also leaves the verifier
    // empty.
    if (!verifier.m_key.isEmpty())
        verifier.m_salt = salt;
    return verifier;
}

QByteArray CPasswordVerifier::Derive(const QString& password, const QByteArray& salt)
{
    const QByteArray bytes = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), bytes.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                          salt.size(), kIterations, EVP_sha256(), kKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data()))
        != 1)
        return QByteArray();
    return key;
}

bool CPasswordVerifier::Matches(const QString& password) const
{
    if (IsEmpty())
        return false;
    const QByteArray key = Derive(password, m_salt);
    // Sizes are compared first so that CRYPTO_memcmp never reads past the shorter array.
    return key.size() == m_key.size() && CRYPTO_memcmp(key.constData(), m_key.constData(), key.size()) == 0;
}

} // namespace ParkingLot
