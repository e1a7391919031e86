#pragma once

#include "controller/Plugin/PluginAppParam.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tessel {

// Reads the plug-in list ("Plugin.xml"): root "PluginList", one "Plugin"
// element per entry with the attributes "id", "type" and, for applications,
// "drag" (in that order), and the library's file name as its text. The file
// is outside input: no network, no DTD, no entity substitution, and a file
// over the size limit yields no entries, like an unreadable one.
class CPluginListParser {
public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Parses the file at `path` (8-bit encoding).
    explicit CPluginListParser(const std::string& path);
    // Parses a document held in memory (same rules and limit).
    CPluginListParser(const char* data, std::size_t size);

    // Copies out the application names with their parameters (parallel
    // lists) and the manager names, which are read but never loaded.
    void GetPluginLists(std::vector<std::string>& appNames, std::vector<PluginAppParam>& appParams,
                        std::vector<std::string>& managerNames) const;

private:
    void Walk(void* document);

    std::vector<std::string> m_vecAppNames;
    std::vector<PluginAppParam> m_vecAppParams;
    std::vector<std::string> m_vecManagerNames;
};

} // namespace tessel
