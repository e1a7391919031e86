// Resolving a picture URL: any text either resolves to a server's path or
// fails with one of the two last errors.

#include "logical/ParkingLot/LPRDataCenter/ImageDownloader.h"

#include <Plinth/Error.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size);
    ParkingLot::ImageDownloadParam param;
    Plinth::Error::ClearLastError();
    if (ParkingLot::CImageDownloader::GetDownLoadParamByUrl(param, url))
        std::abort(); // no server is registered: nothing can resolve
    const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
    if (error.module != 0 || (error.code != 1 && error.code != 3))
        std::abort();
    if (error.code == 1 && (url.size() < 8 || url.find('/', 7) == std::string::npos))
        std::abort(); // a malformed URL must say so
    return 0;
}
