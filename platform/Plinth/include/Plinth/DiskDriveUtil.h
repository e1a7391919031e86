#pragma once

#include <Plinth/Export.h>

#include <cstdint>
#include <string>

namespace Plinth {
namespace DiskDriveUtil {

// Size and space free to the user of the file system holding `path`, in
// bytes; 0 on success, else the errno value.
PLINTH_API int GetLocalDriveSpace(const std::string& path, uint64_t& total, uint64_t& free);

} // namespace DiskDriveUtil
} // namespace Plinth
