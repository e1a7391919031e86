#pragma once

#include <tessel/Types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Rewindle {
class CPlaybackFile;
}

namespace ParkingLot {

// Where a camera's recordings of a span lie: the recorder to log in to first
// (GetPlayBackStore) and one playback-file object per storage location from
// the store index on (GetPlaybackFile), each carrying the address the
// playback library fetches it from. The objects stay owned here until the
// next GetPlaybackFile or the helper's destruction.
class CPlayBackFileHelp {
public:
    CPlayBackFileHelp();
    ~CPlayBackFileHelp();
    CPlayBackFileHelp(const CPlayBackFileHelp&) = delete;
    CPlayBackFileHelp& operator=(const CPlayBackFileHelp&) = delete;

    void SetStoreIndex(int index) { m_nStoreIndex = index; }
    int GetStoreIndex() const { return m_nStoreIndex; }
    // The camera's storage locations at the last GetPlaybackFile.
    int GetStoreCount() const { return m_nStoreCount; }

    // Seconds since 1970. False with last error (0, 3) for a span out of
    // range, (0, 207) for an unknown camera; false when no location (at or
    // after the store index) gave an object.
    bool GetPlaybackFile(std::vector<Rewindle::CPlaybackFile*>& files, int cameraId, std::int64_t begin,
                         std::int64_t end);
    // Store id -1 (all bits): nothing to log in to. False for an unknown
    // camera or recorder and for a store index beyond the locations.
    bool GetPlayBackStore(std::string& storeName, unsigned int& storeId, tessel::Device::DeviceCategory& category,
                          int cameraId);

private:
    void ReleaseFiles();

    std::vector<Rewindle::CPlaybackFile*> m_vecFiles;
    int m_nStoreIndex = 0;
    int m_nStoreCount = 0;
};

} // namespace ParkingLot
