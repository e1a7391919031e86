#pragma once

// The media framing's helpers, shared by the rendering libraries and the
// test site's peers: password proofs, playback addresses and the client's
// first exchange with a peer. The messages are lwmedia.pb.h (target
// Mediafen_wire).

#include <Mediafen/Mediafen.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StandinNet {
class CFrameConnection;
}

namespace lwmedia {
class ClientMessage;
class ServerMessage;
} // namespace lwmedia

namespace Mediafen {
namespace engine {

// A media frame over this ends the stream (1, 11).
constexpr std::size_t kMaxMediaFrame = 8u * 1024u * 1024u;

// An error pair: the module that failed and its code (the error texts know them).
struct ErrorPair {
    int module = 0;
    int code = 0;
    bool IsError() const { return module != 0 || code != 0; }
};

// The pairs the libraries report.
namespace Errors {
constexpr ErrorPair kRefusedLogin{1, 1};
constexpr ErrorPair kConnectFailed{1, 7};
constexpr ErrorPair kStreamBroken{1, 9};
constexpr ErrorPair kTimedOut{1, 10};
constexpr ErrorPair kBadData{1, 11};
constexpr ErrorPair kWrongOrder{1, 12};
constexpr ErrorPair kInvalidParameter{1, 17};
constexpr ErrorPair kDiskFull{1, 21};
constexpr ErrorPair kNotSupported{1, 23};
constexpr ErrorPair kNoRecording{1, 33};
constexpr ErrorPair kCreateFileFailed{1, 34};
constexpr ErrorPair kOpenFileFailed{1, 35};
constexpr ErrorPair kBusy{1, 36};
constexpr ErrorPair kBadFileFormat{1, 39};
constexpr ErrorPair kSessionGone{1, 47};
constexpr ErrorPair kStreamMediaServer{3, 80};
} // namespace Errors

// Sets the calling thread's last error (Plinth) and answers false.
MEDIAFEN_API bool Refuse(const ErrorPair& error);

// HMAC-SHA256 of the nonce, keyed by the password.
MEDIAFEN_API std::string PasswordDigest(const std::string& password, const std::string& nonce);
// Constant-time; false for empty digests.
MEDIAFEN_API bool SameDigest(const std::string& a, const std::string& b);

// A playback address of the console's playback files:
//   rtsp://[user:password@]host:port/file/dvr://device:port/0/channels/<n>?range=<b>-<e>
//   rtsp://[user:password@]host:port/file/cvr://recorder:port/0/tracks/<id>?range=<b>-<e>
//   rtsp://host:port/file/tracks/<id>?range=<b>-<e>&recordtype=1|2|…
// Times are local, "%Y%m%dT%H%M%S" with an optional trailing "Z"; user and
// password may be percent-encoded.
struct PlaybackAddress {
    enum class Kind { None, Device, Recorder, Storage };
    Kind kind = Kind::None;
    std::string host; // the peer to connect to
    std::uint16_t port = 0;
    std::string userName;
    std::string password;
    std::string recorderHost; // the device, NVR or CVR the peer fetches from
    std::uint16_t recorderPort = 0;
    int channel = -1;
    std::string track;
    std::int64_t begin = -1;
    std::int64_t end = -1;
    std::vector<int> recordTypes;
    // From "/file/" to before the query: what the peer locates the camera by.
    std::string path;
};

// A whole address; false when it does not have one of the forms above.
MEDIAFEN_API bool ParsePlaybackAddress(const std::string& url, PlaybackAddress& out);
// The path part alone ("/file/…", no query), as a peer receives it.
MEDIAFEN_API bool ParsePlaybackPath(const std::string& path, PlaybackAddress& out);
// Local time text of the range; -1 when it is not one.
MEDIAFEN_API std::int64_t ParseRangeTime(const std::string& text);

// Where a media connection goes and what proves the client.
struct MediaEndpoint {
    std::string host;
    std::uint16_t port = 0;
    std::string userName;
    std::string password; // empty: no proof (storage servers)
};

// What a peer's Hello may carry as its nonce (what every camera sends).
constexpr std::size_t kMinNonce = 8;
constexpr std::size_t kMaxNonce = 64;

// Connects, reads the peer's Hello, fills the credentials of the request
// from the endpoint and the nonce, sends it and reads the first answer.
// The connection is returned for streams (null on failure, with `error`).
// Every wait is bounded by timeoutMs. `connected`, when given, sees the
// connection as soon as it is made (so another thread can close it to end
// the waits early); when it answers false the exchange ends there.
MEDIAFEN_API std::shared_ptr<StandinNet::CFrameConnection> Exchange(
    const MediaEndpoint& endpoint, lwmedia::ClientMessage& request, lwmedia::ServerMessage& reply, int timeoutMs,
    ErrorPair& error,
    const std::function<bool(const std::shared_ptr<StandinNet::CFrameConnection>&)>& connected = {});

} // namespace engine
} // namespace Mediafen
