#pragma once

#include <Plinth/Export.h>

#include <string>

namespace Plinth {
namespace Encrypt {

// Standard Base64 (RFC 4648, padded, no line breaks).
PLINTH_API std::string Base64Encode_8Bit(const std::string& in);
// False, with `out` emptied, on anything but well-formed padded Base64.
PLINTH_API bool Base64Decode_8Bit(const std::string& in, std::string& out);

} // namespace Encrypt
} // namespace Plinth
