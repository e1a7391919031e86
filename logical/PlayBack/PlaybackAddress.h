#pragma once

#include <cstdint>
#include <string>

// The texts of the playback addresses handed to the playback library, shared
// by the console and the plate plug-in. User names, passwords and track ids
// are percent-encoded, so a '@', ':' or '/' in them never names another host
// or path. A composed address carries credentials: never log or show it.
namespace ParkingLot {
namespace PlaybackAddress {

// 915120000 < begin < 1893427200 and 915120000 <= end < 1893427200.
bool IsSpanInRange(std::int64_t begin, std::int64_t end);
// Local time "%Y%m%dT%H%M%S", with a literal "Z" for device addresses;
// false (out empty) for a time that has no local time.
bool RangeTime(std::int64_t seconds, bool zulu, std::string& out);
// All but the unreserved characters percent-encoded.
std::string Encode(const std::string& text);

// Every composer fails (url empty) for a server address that is not a host
// name or dotted address, and for a time without a local time.
struct Endpoint {
    std::string address;
    std::uint16_t port = 0;
};

// "rtsp://user:password@<sms>/file/dvr://<device>/0/channels/<n>?range=<b>Z-<e>Z"
bool ComposeDevice(std::string& url, const std::string& user, const std::string& password, const Endpoint& sms,
                   const Endpoint& device, unsigned channel, std::int64_t begin, std::int64_t end);
// "rtsp://user:password@<sms>/file/cvr://<recorder>/0/tracks/<track>?range=<b>-<e>"
// (the form of CVR and NVR recordings alike).
bool ComposeRecorder(std::string& url, const std::string& user, const std::string& password, const Endpoint& sms,
                     const Endpoint& recorder, const std::string& track, std::int64_t begin, std::int64_t end);
// "rtsp://<storage>/file/tracks/<track>?range=<b>-<e>&recordtype=1|2|3|4|5|8|20"
bool ComposeStorage(std::string& url, const Endpoint& storage, const std::string& track, std::int64_t begin,
                    std::int64_t end);

} // namespace PlaybackAddress
} // namespace ParkingLot
