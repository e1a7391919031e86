// The plug-in list is outside input: any bytes must parse without fault,
// and the two application lists must stay parallel.
#include "controller/Plugin/PluginListParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tessel::CPluginListParser parser(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    std::vector<tessel::PluginAppParam> params;
    std::vector<std::string> managers;
    parser.GetPluginLists(names, params, managers);
    if (names.size() != params.size())
        std::abort();
    for (const std::string& name : names) {
        if (name.empty())
            std::abort();
    }
    return 0;
}
