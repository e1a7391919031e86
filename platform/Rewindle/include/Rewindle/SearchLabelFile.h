#pragma once

#include <Rewindle/BaseSearchFile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessel {
class ICamera;
}

namespace Rewindle {

// Searches and edits the tags of one camera's recordings, on the recorder
// of the given record files. The found files are CLabelFile objects.
class REWINDLE_API CSearchLabelFile : public CBaseSearchFile {
public:
    CSearchLabelFile();
    ~CSearchLabelFile() override;

    // Tags within the files' span whose name holds `name` (all for an empty
    // name). The files are only read during the call.
    bool SearchLabelFiles(const tessel::ICamera* camera, std::vector<CPlaybackFile*> files, const std::string& name);
    // The index the new tag will have in the found files; all bits set when
    // refused. Kind 16 (or 17) follows.
    unsigned InsertLabelFile(std::int64_t time, const std::string& name);
    bool ModifyLabelFile(unsigned fileIndex, const std::string& name);
    bool DeleteLabelFiles(unsigned fileIndex);
};

} // namespace Rewindle
