#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <string>

namespace ParkingLot {

// The real-time alarm pictures on disk: the folder "TempPicData" of the
// program folder, holding the 20 newest pictures (the oldest file goes as
// the next is written). Emptying and deleting the folder remove only what
// lies in it: links are removed, never followed. GUI thread, but for Store,
// which does the disk part of a reserved picture on any thread.
class CAlarmPictureFolder {
public:
    static constexpr int kMaxFiles = 20;
    static constexpr const char* kFolderName = "TempPicData";
    // The tick that names the files; clock() unless a test gives another.
    using Clock = std::function<std::clock_t()>;

    explicit CAlarmPictureFolder(Clock clock = Clock());
    ~CAlarmPictureFolder();
    CAlarmPictureFolder(const CAlarmPictureFolder&) = delete;
    CAlarmPictureFolder& operator=(const CAlarmPictureFolder&) = delete;

    // Empties the folder left by an earlier run and makes it anew. False (and
    // logged) when it cannot be made: every write then fails.
    bool Create();
    // Writes the bytes as the next picture: true with path set to the file;
    // false, path untouched, for empty bytes or a failed write (logged).
    bool Write(const std::string& bytes, std::string& path);
    // Write's bookkeeping without the disk: path set to the next picture's
    // file, evicted to the file it pushes out (empty when none). False as Write.
    bool Reserve(const std::string& bytes, std::string& path, std::string& evicted);
    // Deletes the evicted file, then writes the bytes to path (a failure logged).
    static bool Store(const std::string& path, const std::string& bytes, const std::string& evicted);
    // Deletes the folder with its pictures (when Create composed its path).
    void Remove();

    const std::string& Path() const { return m_strPath; }
    // Oldest first.
    const std::deque<std::string>& Files() const { return m_files; }

private:
    Clock m_clock;
    std::string m_strPath;
    bool m_bReady = false;
    unsigned m_nCounter = 0; // two pictures within one tick get two names
    std::deque<std::string> m_files;
};

} // namespace ParkingLot
