#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ParkingLot {

// One stored picture as GetImage hands it out. pData points into a picture
// block; spBlock keeps that block alive for as long as this record (or a
// copy) lives, so the bytes stay valid even when the downloader resets or
// frees its blocks meanwhile.
struct ImageData {
    std::string strUrl;
    const char* pData = nullptr;
    std::uint32_t nDataLen = 0;
    bool bUsed = false;            // for holders that copy the bytes
    std::uint32_t nBufferLen = 0;  // for holders that copy the bytes
    std::string strText;
    std::shared_ptr<const void> spBlock;
};

} // namespace ParkingLot
