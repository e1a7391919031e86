/*
 * Parses the console's rtsp playback addresses and performs one request and reply exchange with a
 * media server. The small parsers read host:port, numbers, percent-encoded text and range times
 * strictly, answering false on anything else. ParsePlaybackAddress splits a URL into credentials,
 * server, a /file/ path handled by ParsePlaybackPath, and a query that must carry a range.
 * Exchange connects, reads the server's Hello with its nonce, proves the password with an HMAC of
 * that nonce inside the request's credentials, sends the request, reads one reply and hands the
 * open connection back. Failures leave an ErrorPair, which Refuse can record as the thread's last
 * error.
 */
#include <Mediafen/engine/Wire.h>

#include "lwmedia.pb.h"

#include <Plinth/Error.h>
#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <chrono>
#include <ctime>

namespace Mediafen {
namespace engine {
namespace {

// Digits only, 1 to 5 of them, value 1..65535: "080" gives 80, while "0" and "65536" fail; five
// digits cannot overflow the unsigned.
bool ReadPort(const std::string& text, std::uint16_t& port)
{
    if (text.empty() || text.size() > 5)
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// At most 9 digits keeps the long below one billion before the comparison with max; no sign is
// accepted, so the result is never negative. Example: "100001" with max 100000 fails.
bool ReadNumber(const std::string& text, int max, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    long number = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        number = number * 10 + (c - '0');
    }
    if (number > max)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Letters, digits, '.', '-' and '_' only, so a colon, and with it an IPv6 literal, is refused.
bool IsHostText(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

// Refuses ".." anywhere, not only as a path step, so "a..b" fails as well as "../x".
bool IsTrackText(const std::string& track)
{
    if (track.empty() || track.size() > 128 || track.find("..") != std::string::npos)
        return false;
    for (char c : track) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '_' && c != '.' && c != '{' && c != '}')
            return false;
    }
    return true;
}

// "host:port" at the start of `text`, up to the next '/' (or the end).
bool ReadHostPort(const std::string& text, std::string& host, std::uint16_t& port, std::size_t& used)
{
    const std::size_t slash = text.find('/');
    const std::string part = text.substr(0, slash);
    const std::size_t colon = part.rfind(':');
    if (colon == std::string::npos)
        return false;
    host = part.substr(0, colon);
    if (!IsHostText(host) || !ReadPort(part.substr(colon + 1), port))
        return false;
    used = part.size();
    return true;
}

// "a%2Fb" becomes "a/b"; a '%' without two hex digits after it fails. Decoded bytes are not
// checked here, so callers validate the result.
bool PercentDecode(const std::string& in, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(in[i + 2])))
            return false;
        out += static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return true;
}

// Case-sensitive; rest is written only on a match.
bool StartsWith(const std::string& text, const char* prefix, std::size_t& rest)
{
    const std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0)
        return false;
    rest = p.size();
    return true;
}

} // namespace

// Records the error as the calling thread's last error and returns false, so a caller can return
// its result directly.
bool Refuse(const ErrorPair& error)
{
    Plinth::Error::SetLastError(error.module, error.code);
    return false;
}

// HMAC-SHA256 keyed by the password over the server's nonce: 32 raw bytes, or empty when OpenSSL
// fails.
std::string PasswordDigest(const std::string& password, const std::string& nonce)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), password.data(), static_cast<int>(password.size()),
              reinterpret_cast<const unsigned char*>(nonce.data()), nonce.size(), mac, &length))
        return std::string();
    return std::string(reinterpret_cast<const char*>(mac), length);
}

bool SameDigest(const std::string& a, const std::string& b)
{
    // An empty digest never matches, so a failed PasswordDigest cannot pass; CRYPTO_memcmp takes
    // the same time wherever the bytes differ.
    return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::int64_t ParseRangeTime(const std::string& text)
{
    // YYYYMMDDTHHMMSS with an optional Z (written after a local time).
    std::string t = text;
    if (!t.empty() && t.back() == 'Z')
        t.pop_back();
    // Characters 0-3 are the year, 4-5 the month, 6-7 the day, 8 the 'T', and 9-14 hours, minutes
    // and seconds.
    if (t.size() != 15 || t[8] != 'T')
        return -1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(t[i])))
            return -1;
    }
    std::tm tm{};
    tm.tm_year = std::stoi(t.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(t.substr(4, 2)) - 1;
    tm.tm_mday = std::stoi(t.substr(6, 2));
    tm.tm_hour = std::stoi(t.substr(9, 2));
    tm.tm_min = std::stoi(t.substr(11, 2));
    tm.tm_sec = std::stoi(t.substr(13, 2));
    // tm_year 70..1100 allows years 1970 to 3000; seconds up to 60 allow a leap second.
    if (tm.tm_year < 70 || tm.tm_year > 1100 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 ||
        tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
        return -1;
    // -1 lets mktime decide whether daylight saving applies; the fields are read as local time and
    // the result is seconds since the epoch, -1 when it cannot be represented.
    tm.tm_isdst = -1;
    const std::time_t value = std::mktime(&tm);
    return value < 0 ? -1 : static_cast<std::int64_t>(value);
}

bool ParsePlaybackPath(const std::string& path, PlaybackAddress& out)
{
    // Kind stays None until the end, so a false return never leaves a kind set, though other
    // fields may already be written.
    out.kind = PlaybackAddress::Kind::None;
    if (path.size() > 1024)
        return false;
    std::size_t at = 0;
    if (!StartsWith(path, "/file/", at))
        return false;
    const std::string rest = path.substr(at);
    std::size_t used = 0;
    if (StartsWith(rest, "dvr://", used) || StartsWith(rest, "cvr://", used)) {
        const bool device = rest.compare(0, 3, "dvr") == 0;
        const std::string target = rest.substr(used);
        std::size_t hostEnd = 0;
        if (!ReadHostPort(target, out.recorderHost, out.recorderPort, hostEnd))
            return false;
        const std::string tail = target.substr(hostEnd);
        const char* prefix = device ? "/0/channels/" : "/0/tracks/";
        std::size_t idAt = 0;
        if (!StartsWith(tail, prefix, idAt))
            return false;
        const std::string id = tail.substr(idAt);
        if (device) {
            if (!ReadNumber(id, 100000, out.channel))
                return false;
        } else {
            // Track ids come percent-encoded; the decoded id must still be plain.
            std::string track;
            if (!PercentDecode(id, track) || !IsTrackText(track))
                return false;
            out.track = track;
        }
        out.kind = device ? PlaybackAddress::Kind::Device : PlaybackAddress::Kind::Recorder;
    } else if (StartsWith(rest, "tracks/", used)) {
        std::string track;
        if (!PercentDecode(rest.substr(used), track) || !IsTrackText(track))
            return false;
        out.track = track;
        out.kind = PlaybackAddress::Kind::Storage;
    } else {
        return false;
    }
    out.path = path;
    return true;
}

bool ParsePlaybackAddress(const std::string& url, PlaybackAddress& out)
{
    // Reset first, so fields of an earlier parse never survive into this one.
    out = PlaybackAddress();
    if (url.size() > 2048)
        return false;
    std::size_t at = 0;
    if (!StartsWith(url, "rtsp://", at))
        return false;
    const std::size_t pathAt = url.find("/file/", at);
    if (pathAt == std::string::npos)
        return false;
    std::string authority = url.substr(at, pathAt - at);
    // The last '@' ends the user info and the first ':' inside it ends the user name, so a
    // password may hold ':' without encoding.
    const std::size_t atSign = authority.rfind('@');
    if (atSign != std::string::npos) {
        const std::string userInfo = authority.substr(0, atSign);
        authority = authority.substr(atSign + 1);
        const std::size_t colon = userInfo.find(':');
        const std::string user = userInfo.substr(0, colon);
        const std::string password = colon == std::string::npos ? std::string() : userInfo.substr(colon + 1);
        if (!PercentDecode(user, out.userName) || !PercentDecode(password, out.password))
            return false;
    }
    std::size_t used = 0;
    // used must cover the whole authority: anything after the port, such as a path segment before
    // /file/, makes used fall short and fails.
    if (!ReadHostPort(authority, out.host, out.port, used) || used != authority.size())
        return false;

    const std::size_t queryAt = url.find('?', pathAt);
    const std::string path = url.substr(pathAt, queryAt == std::string::npos ? std::string::npos : queryAt - pathAt);
    // Parsed into a separate address and copied over field by field, so the credentials, host and
    // port read above are kept.
    PlaybackAddress located;
    if (!ParsePlaybackPath(path, located))
        return false;
    out.kind = located.kind;
    out.recorderHost = located.recorderHost;
    out.recorderPort = located.recorderPort;
    out.channel = located.channel;
    out.track = located.track;
    out.path = located.path;

    if (queryAt == std::string::npos)
        return false; // the range is required
    std::string query = url.substr(queryAt + 1);
    bool haveRange = false;
    // Items are split on '&'; each needs '=', and keys other than range and recordtype are
    // ignored. A lone '?' leaves no items, so haveRange stays false.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string item = query.substr(0, amp);
        query = amp == std::string::npos ? std::string() : query.substr(amp + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            return false;
        const std::string key = item.substr(0, eq);
        std::string value;
        if (!PercentDecode(item.substr(eq + 1), value))
            return false;
        if (key == "range") {
            // Split at the first '-', which the time format never contains; an end that fails to
            // parse is -1 and so falls below begin.
            const std::size_t dash = value.find('-');
            if (dash == std::string::npos)
                return false;
            out.begin = ParseRangeTime(value.substr(0, dash));
            out.end = ParseRangeTime(value.substr(dash + 1));
            if (out.begin < 0 || out.end < out.begin)
                return false;
            haveRange = true;
        } else if (key == "recordtype") {
            std::size_t from = 0;
            // "1|4" gives types 1 and 4; an empty piece, as in "1||4" or after a trailing '|',
            // fails ReadNumber. The cap of 64 counts across repeated recordtype items.
            while (from <= value.size()) {
                const std::size_t bar = value.find('|', from);
                int type = 0;
                if (!ReadNumber(value.substr(from, bar == std::string::npos ? std::string::npos : bar - from), 1000,
                                type) ||
                    out.recordTypes.size() >= 64)
                    return false;
                out.recordTypes.push_back(type);
                if (bar == std::string::npos)
                    break;
                from = bar + 1;
            }
        }
    }
    return haveRange;
}

namespace {

constexpr std::size_t kMaxHelloFrame = 1024;

void FillCredentials(lwmedia::Credentials* credentials, const MediaEndpoint& endpoint, const std::string& nonce)
{
    // With neither name nor password the credentials are left unset.
    if (endpoint.password.empty() && endpoint.userName.empty())
        return;
    credentials->set_user_name(endpoint.userName);
    credentials->set_digest(PasswordDigest(endpoint.password, nonce));
}

// A timeout, an oversized or malformed frame, and any other failure map to three distinct errors.
ErrorPair ReceiveError(StandinNet::EResult result)
{
    switch (result) {
    case StandinNet::EResult::Timeout:
        return Errors::kTimedOut;
    case StandinNet::EResult::TooLarge:
    case StandinNet::EResult::Error:
        return Errors::kBadData;
    default:
        return Errors::kStreamBroken;
    }
}

} // namespace

// The steps run in a fixed order: connect, let the caller see or refuse the connection, read the
// Hello under the small frame limit, check its nonce, then fill credentials, send, and read one
// reply. On success the connection is returned open for further traffic; on failure the result is
// null and error is set.
std::shared_ptr<StandinNet::CFrameConnection> Exchange(
    const MediaEndpoint& endpoint, lwmedia::ClientMessage& request, lwmedia::ServerMessage& reply, int timeoutMs,
    ErrorPair& error, const std::function<bool(const std::shared_ptr<StandinNet::CFrameConnection>&)>& connected)
{
    error = ErrorPair();
    if (endpoint.host.empty() || endpoint.port == 0) {
        error = Errors::kInvalidParameter;
        return nullptr;
    }
    StandinNet::SConnectResult made = StandinNet::Connect(endpoint.host, endpoint.port, timeoutMs);
    if (!made) {
        error = Errors::kConnectFailed;
        return nullptr;
    }
    std::shared_ptr<StandinNet::CFrameConnection> connection = made.connection;
    if (connected && !connected(connection)) {
        connection->Close();
        error = Errors::kStreamBroken;
        return nullptr;
    }
    // A Hello is a few bytes; nothing bigger is read before the proof is sent.
    connection->SetMaxFrameSize(kMaxHelloFrame);
    connection->SetSendTimeout(timeoutMs);

    lwmedia::Hello hello;
    StandinNet::EResult result = StandinNet::ReceiveMessage(*connection, hello, timeoutMs);
    if (result != StandinNet::EResult::Ok) {
        error = ReceiveError(result);
        return nullptr;
    }
    const std::string& nonce = hello.nonce();
    // The nonce must lie within kMinNonce..kMaxNonce bytes before it is used as HMAC input.
    if (nonce.size() < kMinNonce || nonce.size() > kMaxNonce) {
        connection->Close();
        error = Errors::kBadData;
        return nullptr;
    }
    // Only after the Hello checks out may media-sized frames be read.
    connection->SetMaxFrameSize(kMaxMediaFrame);
    // Only these five request kinds carry credentials; any other body is refused before anything
    // is sent.
    switch (request.body_case()) {
    case lwmedia::ClientMessage::kOpen:
        FillCredentials(request.mutable_open()->mutable_credentials(), endpoint, nonce);
        break;
    case lwmedia::ClientMessage::kSearch:
        FillCredentials(request.mutable_search()->mutable_credentials(), endpoint, nonce);
        break;
    case lwmedia::ClientMessage::kTag:
        FillCredentials(request.mutable_tag()->mutable_credentials(), endpoint, nonce);
        break;
    case lwmedia::ClientMessage::kLock:
        FillCredentials(request.mutable_lock()->mutable_credentials(), endpoint, nonce);
        break;
    case lwmedia::ClientMessage::kPtz:
        FillCredentials(request.mutable_ptz()->mutable_credentials(), endpoint, nonce);
        break;
    default:
        error = Errors::kInvalidParameter;
        return nullptr;
    }
    if (StandinNet::SendMessage(*connection, request) != StandinNet::EResult::Ok) {
        error = Errors::kStreamBroken;
        return nullptr;
    }
    result = StandinNet::ReceiveMessage(*connection, reply, timeoutMs);
    if (result != StandinNet::EResult::Ok) {
        error = ReceiveError(result);
        return nullptr;
    }
    return connection;
}

} // namespace engine
} // namespace Mediafen
