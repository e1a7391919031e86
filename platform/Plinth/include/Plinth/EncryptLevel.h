#pragma once

#include <Plinth/Export.h>

#include <string>

namespace Plinth {
namespace EncryptLevel {

// Password strength 0..4: 0 empty or the user name itself, 1 weak, 2 fair,
// 3 good (more than 8 characters mixing upper case, lower case and digits),
// 4 strong (as 3, with other characters too).
PLINTH_API int GetEnCryptLevel(const std::string& user, const std::string& pwd);

} // namespace EncryptLevel
} // namespace Plinth
