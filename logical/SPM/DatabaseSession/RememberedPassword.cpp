/*
 * Seals and opens remembered passwords with AES-256-GCM under one 32-byte key kept in a file in
 * the executable's folder. Seal loads the key and creates the file if it is absent. Open only
 * loads it, so a missing file makes sealed passwords unreadable instead of producing a new key.
 * The key file is accepted only as a regular file of exactly 32 bytes, owned by the effective
 * user, with no group or other permission bits. A sealed text is the prefix followed by the Base64
 * of a 12-byte random nonce, the cipher text and a 16-byte tag. Each loaded key copy is wiped
 * after use.
 */
#include "logical/SPM/DatabaseSession/RememberedPassword.h"

#include <Plinth/Encrypt.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ParkingLot {
namespace RememberedPassword {

const char kKeyFileName[] = "LoggedUser.key";
// '$' is outside the Base64 alphabet, so no older row starts like this.
const char kSealedPrefix[] = "$gcm1$";

namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
const char kRememberedPasswordLogger[] = "LoggedUser";

using Key = std::array<unsigned char, kKeyBytes>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string KeyFilePath()
{
    return Plinth::FileUtil::GetCurExeDir() + kKeyFileName;
}

// Loops until size bytes have arrived and retries reads interrupted by a signal. End of file
// before that (read returns 0), or any other error, gives false.
bool ReadFully(int fd, unsigned char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The same loop for writing; a write of 0 bytes counts as failure, so the loop cannot spin.
bool WriteFully(int fd, const unsigned char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the key file; false (with a warning) when it is not ours alone or
// not a key.
bool ReadKey(const std::string& path, Key& key)
{
    // O_NOFOLLOW refuses a symbolic link at the final component. The checks below use fstat on
    // this descriptor, so they apply to the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // Mode 0600 or 0400 passes; 0640 fails because of the group read bit.
    if (ok && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)) {
        PLINTH_LOG_WARN(kRememberedPasswordLogger,
                        "The key file of remembered passwords may be read by others; it is not used.");
        ok = false;
    } else if (ok && st.st_size != static_cast<off_t>(kKeyBytes)) {
        PLINTH_LOG_WARN(kRememberedPasswordLogger,
                        "The key file of remembered passwords has the wrong size; it is not used.");
        ok = false;
    }
    // The key is read only when every check passed; the descriptor is closed on each path.
    ok = ok && ReadFully(fd, key.data(), key.size());
    ::close(fd);
    return ok;
}

// Writes a new random key under a temporary name and links it into place, so
// the key file appears whole or not at all, and never replaces another.
bool CreateKey(const std::string& path)
{
    Key key{};
    // RAND_bytes returns 1 on success; any other result leaves no file behind.
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return false;
    // A crash can leave it; the next start removes it by its name.
    const std::string temporary = Plinth::FileUtil::TemporaryPathFor(path);
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if the temporary name reappeared after the unlink. The file
    // starts with owner read and write only.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // fchmod sets exactly 0600 whatever umask applied at creation. fsync puts the bytes on disk
    // before the name appears.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteFully(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // EEXIST: another instance made it first; that one is used.
    if (ok && ::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)
        ok = false;
    ::unlink(temporary.c_str());
    OPENSSL_cleanse(key.data(), key.size());
    return ok;
}

bool LoadKey(Key& key, bool create)
{
    const std::string path = KeyFilePath();
    struct stat st {};
    // lstat counts a symbolic link at the path as present, so nothing is created over it, and
    // ReadKey then refuses it. Any error other than a missing file fails without creating one.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT || !create)
            return false;
        if (!CreateKey(path)) {
            PLINTH_LOG_WARN(kRememberedPasswordLogger, "The key file of remembered passwords cannot be created.");
            return false;
        }
    }
    return ReadKey(path, key);
}

} // namespace

bool IsSealed(const std::string& stored)
{
    // Compares the prefix's characters without its terminating null; a shorter string fails the
    // compare.
    return stored.compare(0, sizeof(kSealedPrefix) - 1, kSealedPrefix) == 0;
}

bool Seal(const std::string& plain, std::string& stored)
{
    Key key{};
    if (!LoadKey(key, true)) {
        PLINTH_LOG_WARN(kRememberedPasswordLogger, "No usable key: the password is not remembered.");
        return false;
    }
    // Sized up front as nonce + text + tag. An 8-byte password gives 36 bytes, which is 48 Base64
    // characters after the prefix.
    std::string sealed(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&sealed[0]);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    // The cipher is chosen first and the nonce length set before the key and nonce are given. GCM
    // adds no padding, so Final writes nothing and the tag sits right after plain.size() bytes of
    // cipher text.
    bool ok = ctx && RAND_bytes(out, static_cast<int>(kNonceBytes)) == 1
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), out) == 1
        && EVP_EncryptUpdate(ctx.get(), out + kNonceBytes, &length,
                             reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), out + kNonceBytes + length, &finalLength) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                               out + kNonceBytes + plain.size()) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) {
        PLINTH_LOG_WARN(kRememberedPasswordLogger, "The password cannot be encrypted; it is not remembered.");
        return false;
    }
    stored = kSealedPrefix + Plinth::Encrypt::Base64Encode_8Bit(sealed);
    return true;
}

bool Open(const std::string& stored, std::string& plain)
{
    if (!IsSealed(stored))
        return false;
    std::string sealed;
    // After decoding, fewer than 28 bytes (12 nonce + 16 tag) cannot be a sealed password.
    if (!Plinth::Encrypt::Base64Decode_8Bit(stored.substr(sizeof(kSealedPrefix) - 1), sealed)
        || sealed.size() < kNonceBytes + kTagBytes)
        return false;
    Key key{};
    // Opening never creates a key.
    if (!LoadKey(key, false))
        return false;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    const std::size_t textSize = sealed.size() - kNonceBytes - kTagBytes;
    std::string text(textSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&text[0]);
    std::array<unsigned char, kTagBytes> tag{};
    // The tag is copied out so it can be handed to SET_TAG before DecryptFinal. DecryptFinal
    // checks it, so a wrong key or altered bytes fail there.
    std::memcpy(tag.data(), in + kNonceBytes + textSize, kTagBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), in) == 1
        && EVP_DecryptUpdate(ctx.get(), out, &length, in + kNonceBytes, static_cast<int>(textSize)) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), out + length, &finalLength) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) {
        // On failure the partly decrypted bytes are wiped, and plain is left untouched.
        OPENSSL_cleanse(&text[0], text.size());
        return false;
    }
    plain.swap(text);
    return true;
}

} // namespace RememberedPassword
} // namespace ParkingLot
