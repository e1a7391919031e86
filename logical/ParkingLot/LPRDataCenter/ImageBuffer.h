#pragma once

#include "logical/ParkingLot/LPRDataCenter/ImageData.h"

#include <Plinth/NonThreadSafe.h>

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

namespace ParkingLot {
namespace details {
constexpr std::uint32_t kImageBufferSize = 0x200000; // 2 MiB
}

// One picture block: pictures laid one after the other, indexed by URL.
class CImageBuffer : public Plinth::CNonThreadSafe {
public:
    CImageBuffer(); // the block zero-filled, all of it free
    CImageBuffer(const CImageBuffer&) = delete;
    CImageBuffer& operator=(const CImageBuffer&) = delete;

    // False when the picture does not fit the free bytes (a picture exactly
    // as long as the free bytes does not), is 2 MiB or more, or its URL is
    // held already. *ppStored (when given) gets the stored bytes' address.
    bool Store(const std::string& strUrl, const char* pData, std::uint32_t uImageSize,
               const char** ppStored = nullptr);
    bool HasRoom(std::uint32_t uImageSize) const;
    // Fills out with the entry of the URL, the block kept alive through it.
    bool Lookup(const std::string& strUrl, ImageData& out) const;
    // Empties the block. A block still held by a reader is left to it and a
    // fresh one takes its place.
    void Reset();

    std::uint32_t FreeBytes() const;
    std::size_t Count() const;

private:
    struct Entry {
        std::uint32_t nOffset = 0;
        std::uint32_t nLength = 0;
    };

    mutable std::shared_mutex m_mutex;
    std::map<std::string, Entry> m_index;
    std::shared_ptr<char[]> m_block;
    std::uint32_t m_nWritePos = 0;
    std::uint32_t m_nFree = details::kImageBufferSize;
};

} // namespace ParkingLot
