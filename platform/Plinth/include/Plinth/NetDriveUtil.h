#pragma once

#include <Plinth/Export.h>

#include <string>
#include <vector>

namespace Plinth {
namespace NetDriveUtil {

// The host's IPv4 addresses as dotted texts (empty when it cannot be resolved).
PLINTH_API std::vector<std::string> GetAddressByName(const std::string& host);
// MAC addresses ("aa:bb:cc:dd:ee:ff") of the network interfaces, loopback and
// all-zero addresses left out, ordered by interface name.
PLINTH_API std::vector<std::string> GetLocalMacAddr();

} // namespace NetDriveUtil
} // namespace Plinth
