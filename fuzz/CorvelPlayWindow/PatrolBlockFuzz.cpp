// A patrol block as a device hands it: the points read stay inside the
// block, never more than 32, none with preset 0.
#include <CorvelPlayWindow/Common/DeviceBlocks.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly `size` bytes, so a read past it is seen.
    const std::vector<unsigned char> block(data, data + size);
    const auto points = CorvelPlayWindow::DeviceBlocks::ReadPatrolPoints(block.data(), block.size());
    if (points.size() > 32)
        std::abort();
    for (const auto& point : points)
        if (point.preset <= 0 || point.preset > 0xffff || point.speed > 0xff)
            std::abort();
    return 0;
}
