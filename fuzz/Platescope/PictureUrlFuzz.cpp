// The plug-in's picture URLs come from the event server: whatever the text,
// a URL resolves only to a known server's routes, with the host taken from
// that server and the path sent on as it came; otherwise it fails with one
// of its two last errors.

#include "FakeServers.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/logical/ImageDownloader.h"

#include <Plinth/Error.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char kNvrHost[] = "http://127.0.0.1:8080";

// Servers 11 (storage and NVR), 12 (NVR only) and 13 (storage only); no
// connection is ever made.
struct Site {
    lwtest::CFakeCameraCms cms;
    lwtest::CFakeStorageManager storage;
    lwtest::CFakeNVRManager nvr;

    Site()
    {
        for (int id : {11, 13}) {
            lwtest::FakeStorageData data;
            data.connect = [] { return 5; };
            storage.servers[id] = data;
        }
        for (int id : {11, 12}) {
            lwtest::FakeNVRData data;
            data.connect = [] { return 7L; };
            data.configAddress = "127.0.0.1";
            data.configPort = 8080;
            nvr.servers[id] = data;
        }
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(&cms);
        set.SetStorageServerManager(&storage);
        set.SetNVRServerManager(&nvr);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Site site;
    static Platescope::CImageDownloader downloader;
    const std::string url(reinterpret_cast<const char*>(data), size);
    Platescope::ImageDownloadParam param;
    Plinth::Error::ClearLastError();
    if (!downloader.GetDownLoadParamByUrl(param, url)) {
        const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
        if (error.module != 0 || (error.code != 1 && error.code != 3))
            __builtin_trap();
        return 0;
    }
    const std::size_t slash = url.find('/', 7);
    if (slash == std::string::npos)
        __builtin_trap();
    const std::string id = url.substr(7, slash - 7);
    const std::string path = url.substr(slash);
    if (id.find_first_not_of("0123456789") != std::string::npos)
        __builtin_trap(); // only a server id names the server
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            __builtin_trap();
    if (!param.ssPath.empty() && (param.ssPath != path || param.ssHandle != 5))
        __builtin_trap();
    if (!param.httpUrl.empty() && (param.httpUrl != kNvrHost + path || param.httpHandle != 7))
        __builtin_trap();
    if (param.ssPath.empty() && param.httpUrl.empty())
        __builtin_trap();
    return 0;
}
