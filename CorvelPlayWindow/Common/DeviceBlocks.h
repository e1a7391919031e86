#pragma once

// Readers of the device SDK's blocks the component shows: the points of a
// patrol and one channel's state in a work-state record. They read only
// inside the size given, little-endian as the SDK lays the blocks out.

#include <cstddef>
#include <vector>

namespace CorvelPlayWindow {
namespace DeviceBlocks {

struct PatrolPoint {
    int preset = 0;
    int dwell = 0; // seconds
    int speed = 0;
};

// Point i at 4 + 12 i: preset (16 bits; 0 ends the list), dwell (16 bits),
// speed (8 bits); at most 32.
std::vector<PatrolPoint> ReadPatrolPoints(const unsigned char* block, std::size_t size);

struct ChannelState {
    int record = 0;
    int signal = 0;
    int hardware = 0;
    int links = 0;
    int ipLinks = 0;
};

// Channel `index` (0..63) of a work-state record: 892 bytes per channel from
// byte 400; status bytes at 0, 1, 2, link counts (32 bits) at 8 and 876.
// False when the record does not hold that channel.
bool ReadChannelState(const unsigned char* record, std::size_t size, int index, ChannelState& out);

} // namespace DeviceBlocks
} // namespace CorvelPlayWindow
