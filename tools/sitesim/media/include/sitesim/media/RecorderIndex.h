#pragma once

#include <cstdint>
#include <vector>

namespace sitesim {

// One record file of a camera on a recorder.
struct RecordSegment {
    std::int64_t begin = 0; // seconds since 1970
    std::int64_t end = 0;
    int recordType = 1;     // 1, 2, 3, 4, 5, 8 or 20
    std::uint64_t size = 0; // bytes
};

// The recordings a recorder keeps of a camera: a deterministic function of
// the camera and the hour, so every run and every recorder agree. Files of
// 5 to 20 minutes, mostly scheduled (type 1) with alarms, motion, commands
// and events between, split at the hour and with gaps; kept for 7 days up
// to now (the last file still growing).
class CRecorderIndex {
public:
    static constexpr std::int64_t kRetentionSeconds = 7 * 24 * 3600;
    static constexpr std::uint64_t kBytesPerSecond = 40000;

    // The files that overlap (begin, end), in time order, of the types asked
    // (all when `types` is empty).
    static std::vector<RecordSegment> Files(int cameraId, std::int64_t begin, std::int64_t end, std::int64_t now,
                                            const std::vector<int>& types = {});
};

} // namespace sitesim
