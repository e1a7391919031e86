/*
 * Finds the first recorded header line whose name matches case-insensitively and returns its
 * value, or nullopt when none does.
 */
#include "sitesim/RecordedRequest.h"

#include <strings.h>

namespace sitesim {

std::optional<std::string> RecordedRequest::Header(const std::string& name) const
{
    for (const std::string& line : headerLines) {
        const std::size_t colon = line.find(':');
        // A colon at exactly name.size() rejects longer names sharing the prefix, and lines with
        // no colon.
        if (colon != name.size() || ::strncasecmp(line.c_str(), name.c_str(), name.size()) != 0)
            continue;
        const std::size_t value = line.find_first_not_of(" \t", colon + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return std::nullopt;
}

} // namespace sitesim
