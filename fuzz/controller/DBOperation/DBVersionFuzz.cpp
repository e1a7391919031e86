// Version texts come from database files and settings files on disk.
#include "controller/DBOperation/DBVersion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParkingLot::CDBVersion version(text);

    // The text form reads back as the same version.
    const ParkingLot::CDBVersion again(version.ToString());
    if (!(again == version) || again.IsValid() != version.IsValid())
        std::abort();

    // The order is total and agrees with itself.
    const ParkingLot::CDBVersion reference("1.2.3.4");
    const int relations = (version < reference) + (version == reference) + (version > reference);
    if (relations != 1 || (version <= reference) == (version > reference))
        std::abort();
    return 0;
}
