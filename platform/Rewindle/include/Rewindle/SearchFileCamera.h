#pragma once

#include <Rewindle/BaseSearchFile.h>
#include <Rewindle/PlaybackFile.h>

#include <cstdint>
#include <vector>

namespace tessel {
class ICamera;
}

namespace Rewindle {

// Searches one camera's recordings on the recorders of its record storages,
// in their order: the first that answers gives the files.
class REWINDLE_API CSearchFileCamera : public CBaseSearchFile {
public:
    CSearchFileCamera();
    ~CSearchFileCamera() override;

    // Starts the search (kind 0, then 3 with the files or 2 with an error
    // pair). False at once for a null camera, an empty type list or an
    // inverted span.
    bool SearchRecordFiles(const tessel::ICamera* camera, std::int64_t begin, std::int64_t end,
                           const std::vector<RecordFileType::Type>& types);
    // Bytes of the found files within the span (by the share of each file inside it).
    std::uint64_t CalculateTotalSizeByTime(std::int64_t begin, std::int64_t end) const;
    // By index in the found files; results follow as kinds 4 to 12.
    bool LockRecordFile(const std::vector<unsigned>& fileIndexes);
    bool UnlockRecordFile(const std::vector<unsigned>& fileIndexes);
};

} // namespace Rewindle
