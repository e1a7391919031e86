#pragma once

#include <Plinth/Export.h>

#include <string>
#include <vector>

namespace Plinth {
namespace StringUtil {

// Replaces every occurrence of `from` (none when it is empty).
PLINTH_API std::string StringReplace(const std::string& s, const std::string& from, const std::string& to);
// Pieces between separators, empty ones included; an empty separator gives the whole text.
PLINTH_API std::vector<std::string> SplitString(const std::string& s, const std::string& sep);
// Without leading and trailing white space.
PLINTH_API std::string Trim(const std::string& s);
inline std::string StringTrim(const std::string& s) { return Trim(s); }

} // namespace StringUtil
} // namespace Plinth
