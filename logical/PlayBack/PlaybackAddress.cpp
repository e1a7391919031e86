/*
 * Builds the RTSP playback addresses from endpoints, credentials, track ids and a time span. Each
 * composer clears url, checks every host with IsHostText and formats the span through Range and
 * RangeTime before concatenating, so url stays empty unless every step passed. Encode
 * percent-encodes user names, passwords and tracks on the way in.
 */
#include "logical/PlayBack/PlaybackAddress.h"

#include <cctype>
#include <ctime>

namespace ParkingLot {
namespace PlaybackAddress {
namespace {

constexpr std::int64_t kAddressEarliest = 915120000;
constexpr std::int64_t kAddressLatest = 1893427200;

// Gives "?range=<from>-<to>"; if either end fails, out is left untouched and false is returned.
bool Range(std::int64_t begin, std::int64_t end, bool zulu, std::string& out)
{
    std::string from;
    std::string to;
    if (!RangeTime(begin, zulu, from) || !RangeTime(end, zulu, to))
        return false;
    out = "?range=" + from + "-" + to;
    return true;
}

// A server address from the configuration is a host name or a dotted
// address; anything else ('@', '/', ':' ...) could name another host.
bool IsHostText(const std::string& host)
{
    // 253 characters is the longest DNS host name; an empty address is refused too.
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        // Letters, digits, '.', '-' and '_' only, so "host-a" passes while "user@host" or an IPv6
        // text with ':' fails.
        if (!std::isalnum(u) && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

std::string Host(const Endpoint& endpoint)
{
    // For example {"host-a", 554} gives "host-a:554".
    return endpoint.address + ":" + std::to_string(endpoint.port);
}

std::string Credentials(const std::string& user, const std::string& password)
{
    return Encode(user) + ":" + Encode(password) + "@";
}

} // namespace

bool IsSpanInRange(std::int64_t begin, std::int64_t end)
{
    return kAddressEarliest < begin && begin < kAddressLatest && kAddressEarliest <= end && end < kAddressLatest;
}

bool RangeTime(std::int64_t seconds, bool zulu, std::string& out)
{
    out.clear();
    const std::time_t time = static_cast<std::time_t>(seconds);
    // The round trip rejects seconds that do not fit in time_t, as on a platform with a 32-bit
    // time_t.
    if (static_cast<std::int64_t>(time) != seconds)
        return false;
    std::tm local{};
    if (!localtime_r(&time, &local))
        return false;
    // Room for the 16 characters of the zulu form with a four-digit year plus the terminator;
    // strftime returns 0 if the text does not fit.
    char text[25] = {};
    if (std::strftime(text, sizeof text, zulu ? "%Y%m%dT%H%M%SZ" : "%Y%m%dT%H%M%S", &local) == 0)
        return false;
    out = text;
    return true;
}

std::string Encode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Keeps the RFC 3986 unreserved characters and writes every other byte as '%' and two
    // upper-case hex digits: "a b@" becomes "a%20b%40", since space is 0x20 and '@' is 0x40.
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
            u == '_' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}

bool ComposeDevice(std::string& url, const std::string& user, const std::string& password, const Endpoint& sms,
                   const Endpoint& device, unsigned channel, std::int64_t begin, std::int64_t end)
{
    url.clear();
    std::string range;
    if (!IsHostText(sms.address) || !IsHostText(device.address) || !Range(begin, end, true, range))
        return false;
    url = "rtsp://" + Credentials(user, password) + Host(sms) + "/file/dvr://" + Host(device) + "/0" +
          "/channels/" + std::to_string(channel) + range;
    return true;
}

bool ComposeRecorder(std::string& url, const std::string& user, const std::string& password, const Endpoint& sms,
                     const Endpoint& recorder, const std::string& track, std::int64_t begin, std::int64_t end)
{
    url.clear();
    std::string range;
    if (!IsHostText(sms.address) || !IsHostText(recorder.address) || !Range(begin, end, false, range))
        return false;
    url = "rtsp://" + Credentials(user, password) + Host(sms) + "/file/cvr://" + Host(recorder) + "/0" +
          "/tracks/" + Encode(track) + range;
    return true;
}

bool ComposeStorage(std::string& url, const Endpoint& storage, const std::string& track, std::int64_t begin,
                    std::int64_t end)
{
    url.clear();
    std::string range;
    if (!IsHostText(storage.address) || !Range(begin, end, false, range))
        return false;
    // Storage addresses carry no credentials and always end with the same record-type list.
    url = "rtsp://" + Host(storage) + "/file/tracks/" + Encode(track) + range + "&recordtype=1|2|3|4|5|8|20";
    return true;
}

} // namespace PlaybackAddress
} // namespace ParkingLot
