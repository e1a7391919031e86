#pragma once

// Folders a benchmark makes for its own use (program folders, files it
// writes), removed when it ends: at exit, or by EndAtOnce for a benchmark that
// ends without running destructors.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lwbench {

inline std::vector<std::string>& MadeFolders()
{
    static auto* folders = new std::vector<std::string>; // read at exit
    return *folders;
}

inline void RemoveMadeFolders()
{
    for (const std::string& folder : MadeFolders()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    MadeFolders().clear();
}

// A new folder from `pattern` (as for mkdtemp), without a trailing '/';
// empty when none could be made.
inline std::string MakeTemporaryFolder(std::string pattern)
{
    if (!mkdtemp(pattern.data()))
        return {};
    static const bool removedAtExit = std::atexit(&RemoveMadeFolders) == 0;
    (void)removedAtExit;
    MadeFolders().push_back(pattern);
    return pattern;
}

// Ends the process with `code` at once (its singletons' threads and sockets
// end with it), its folders removed first.
[[noreturn]] inline void EndAtOnce(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    RemoveMadeFolders();
    std::_Exit(code);
}

} // namespace lwbench
