// A work-state record of any length; the first byte chooses the channel
// (as channel - start channel, also out of range). A channel is read only
// when the record holds it whole.
#include <CorvelPlayWindow/Common/DeviceBlocks.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int index = static_cast<int>(static_cast<int8_t>(data[0]));
    // Short inputs are spread over a whole record so that real channels get read.
    std::vector<unsigned char> record(data + 1, data + size);
    if (size % 2 == 0 && record.size() < 57760) {
        std::vector<unsigned char> whole(57760, 0);
        for (std::size_t i = 0; i < record.size(); ++i)
            whole[400 + (i * 131) % (57760 - 400)] = record[i];
        record.swap(whole);
    }
    CorvelPlayWindow::DeviceBlocks::ChannelState state;
    const bool read = CorvelPlayWindow::DeviceBlocks::ReadChannelState(record.data(), record.size(), index, state);
    if (read && (index < 0 || index > 63 || record.size() < 400 + 892 * static_cast<std::size_t>(index + 1)))
        std::abort();
    if (read && (state.links < 0 || state.ipLinks < 0))
        std::abort();
    return 0;
}
