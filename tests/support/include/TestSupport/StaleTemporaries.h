#pragma once

#include <string>
#include <vector>

namespace lwtest {

// What killed runs leave in a folder, and what a clean-up of it must leave
// alone. Stale: "<name>.lwtmp-<pid>" and another file's temporary, of
// processes that no longer run, holding partial rows. Kept: the temporary
// of a process that runs and one of this process, names that only look
// alike, a folder and a link named as temporaries, and a finished file.
struct PlantedTemporaries {
    std::vector<std::string> stale;
    std::vector<std::string> kept;
};

// `folder` ends with '/'.
PlantedTemporaries PlantTemporaries(const std::string& folder, const std::string& name);
// One line per planted path in the wrong state; empty when all are right.
std::vector<std::string> TemporaryFaults(const PlantedTemporaries& planted);

} // namespace lwtest
