/*
 * Reads two device blocks by fixed byte offsets. ReadU16 and ReadU32 assemble little-endian
 * values. The patrol reader walks fixed 12-byte slots until a zero preset, the end of the size or
 * 32 points. The channel reader finds one channel's 892-byte slice, checks that all of it fits,
 * then copies three status bytes and two clamped link counts.
 */
#include <CorvelPlayWindow/Common/DeviceBlocks.h>

#include <cstdint>

namespace CorvelPlayWindow {
namespace DeviceBlocks {

namespace {

constexpr int kMaxPatrolPoints = 32;
constexpr std::size_t kChannelStateBytes = 892;
constexpr std::size_t kChannelStatesAt = 400;
constexpr int kChannels = 64;

int ReadU16(const unsigned char* at)
{
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return at[0] | at[1] << 8;
}

std::uint32_t ReadU32(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

} // namespace

std::vector<PatrolPoint> ReadPatrolPoints(const unsigned char* block, std::size_t size)
{
    std::vector<PatrolPoint> points;
    if (!block)
        return points;
    for (int i = 0; i < kMaxPatrolPoints; ++i) {
        // Slot i starts 12 bytes after slot i-1, behind a 4-byte head: point 2 is at 4 + 24 = 28.
        const std::size_t at = 4 + 12 * static_cast<std::size_t>(i);
        // A point needs 5 bytes (preset 2, dwell 2, speed 1), so a block cut inside a slot ends
        // the list there.
        if (at + 5 > size)
            break;
        const int preset = ReadU16(block + at);
        // A zero preset ends the list even if later slots hold data.
        if (preset == 0)
            break;
        points.push_back(PatrolPoint{preset, ReadU16(block + at + 2), block[at + 4]});
    }
    return points;
}

bool ReadChannelState(const unsigned char* record, std::size_t size, int index, ChannelState& out)
{
    if (!record || index < 0 || index >= kChannels)
        return false;
    // Channel 2 starts at 400 + 2 * 892 = 2184.
    const std::size_t at = kChannelStatesAt + static_cast<std::size_t>(index) * kChannelStateBytes;
    // The whole 892-byte slice must fit, even though only bytes up to 880 are read.
    if (size < at + kChannelStateBytes)
        return false;
    const unsigned char* state = record + at;
    out.record = state[0];
    out.signal = state[1];
    out.hardware = state[2];
    // Counts past what an int holds are shown as the most it holds.
    const std::uint32_t links = ReadU32(state + 8);
    const std::uint32_t ipLinks = ReadU32(state + 876);
    out.links = links > 0x7fffffffu ? 0x7fffffff : static_cast<int>(links);
    out.ipLinks = ipLinks > 0x7fffffffu ? 0x7fffffff : static_cast<int>(ipLinks);
    return true;
}

} // namespace DeviceBlocks
} // namespace CorvelPlayWindow
