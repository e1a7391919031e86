/*
 * Opens FFmpeg's shared libraries while the program runs, named by the major versions it was
 * compiled against, and resolves every function in the engine's list into one table of pointers.
 * Av() builds that table on its first call and hands out the same one afterwards. If any library
 * cannot be opened or any function is missing, the table has every pointer null and `loaded`
 * false.
 */
#include "AvLib.h"

#include <Plinth/Log.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace Mediafen {
namespace engine {

namespace {

const char kLogger[] = "Mediafen";

// The major versions compiled against name the libraries to open.
const char* const kLibraries[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

AvLib Load()
{
    AvLib lib;
    std::vector<void*> handles;
    for (const char* name : kLibraries) {
        // Kept open for the life of the process, like a linked library.
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            PLINTH_LOG_ERROR(kLogger, "Cannot open %s: %s; no video can play.", name, reason ? reason : "");
            return AvLib();
        }
        handles.push_back(handle);
    }
    // Each name is looked up in the libraries in list order, and the first one that has it wins.
    const auto find = [&handles](const char* name) -> void* {
        for (void* handle : handles)
            if (void* symbol = dlsym(handle, name))
                return symbol;
        PLINTH_LOG_ERROR(kLogger, "FFmpeg has no %s; no video can play.", name);
        return nullptr;
    };
    // Stays false once any function is missing, but every name is still looked up, so each missing
    // one is logged.
    bool all = true;
#define LW_AV_RESOLVE(name)                                                      \
    lib.name = reinterpret_cast<decltype(&::name)>(find(#name));               \
    all = all && lib.name != nullptr;
    LW_AV_FUNCTIONS(LW_AV_RESOLVE)
#undef LW_AV_RESOLVE
    if (!all)
        return AvLib();
    lib.loaded = true;
    return lib;
}

} // namespace

const AvLib& Av()
{
    // A function-local static: Load runs once even when several threads make the first call
    // together.
    static const AvLib lib = Load();
    return lib;
}

} // namespace engine
} // namespace Mediafen
