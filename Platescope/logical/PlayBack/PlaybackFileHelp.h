#pragma once

#include <tessel/Types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Rewindle {
class CPlaybackFile;
}

namespace tessel {
class ICamera;
}

namespace Platescope {

// The record store to log in to before a plate event's playback.
struct PlaybackStoreParam {
    unsigned int storeId = static_cast<unsigned int>(-1); // -1: nothing to log in to
    tessel::Device::DeviceCategory deviceCategory = tessel::Device::EncodeDevice;
    unsigned int reserved1 = 0;
    unsigned int reserved2 = 0;
};

// Where a camera's recordings around a plate event are kept: the record
// store to log in to (GetPlayBackStore) and one continuous-file object of
// the playback library for a span (GetPlaybackFile), built from the
// camera's record stores in its own order from the store index on. Owns
// the file objects it hands out until the next build or its destruction.
// RTSP addresses carry credentials, percent-encoded: never log or show them.
class CPlayBackFileHelp {
public:
    CPlayBackFileHelp();
    ~CPlayBackFileHelp();
    CPlayBackFileHelp(const CPlayBackFileHelp&) = delete;
    CPlayBackFileHelp& operator=(const CPlayBackFileHelp&) = delete;

    void SetStoreIndex(int index) { m_nStoreIndex = index; }
    int GetStoreIndex() const { return m_nStoreIndex; }
    // The camera's record stores at the last GetPlaybackFile that found it.
    int GetStoreCount() const { return m_nStoreCount; }

    static void ReleasePlaybackFiles(std::vector<Rewindle::CPlaybackFile*>& files);

    // Times in seconds since 1970; smsId -1 for no stream media server.
    // False with last error (0, 3) for a span out of range, (0, 207) for an
    // unknown camera.
    bool GetPlaybackFile(std::vector<Rewindle::CPlaybackFile*>& files, int cameraId, std::int64_t start,
                         std::int64_t end, unsigned int smsId);
    // Store id -1: no log-in needed.
    bool GetPlayBackStore(std::string& storeName, unsigned int& storeId, tessel::Device::DeviceCategory& category,
                          int cameraId, unsigned int smsId);

    // One builder per media type (1 device, 2 storage server, 3 CVR, 4 NVR);
    // each answers a new file object or null.
    Rewindle::CPlaybackFile* ComDVRUrl(tessel::ICamera* camera, std::int64_t start, std::int64_t end,
                                       unsigned int smsId);
    Rewindle::CPlaybackFile* ComSSUrl(tessel::ICamera* camera, int storeId, const std::string& guid,
                                      std::int64_t start, std::int64_t end);
    Rewindle::CPlaybackFile* ComCVRUrl(tessel::ICamera* camera, int storeId, const std::string& guid,
                                       std::int64_t start, std::int64_t end, unsigned int smsId);
    Rewindle::CPlaybackFile* ComNVRUrl(tessel::ICamera* camera, int storeId, const std::string& guid,
                                       std::int64_t start, std::int64_t end, unsigned int smsId);

    // Local time "%Y%m%dT%H%M%S", with a trailing "Z" for device addresses.
    static std::string RangeTime(std::int64_t seconds, bool zulu);
    // User information of an RTSP address: all but unreserved characters
    // percent-encoded, so ':', '@' or '/' in a password keep the address whole.
    static std::string EncodeUserInfo(const std::string& text);
    // 915120000 < start < 1893427200 and 915120000 <= end < 1893427200.
    static bool IsSpanInRange(std::int64_t start, std::int64_t end);

private:
    std::vector<Rewindle::CPlaybackFile*> m_vecFiles;
    int m_nStoreIndex = 0;
    int m_nStoreCount = 0;
};

} // namespace Platescope
