#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace lwtest {

// A file held by its writer in another process, as a console elsewhere
// (another machine, another process namespace) holds the file it writes:
// a child process that takes the writers' lock on the existing file and
// keeps it until Kill() or the end of this object.
class CHeldFile {
public:
    explicit CHeldFile(const std::string& path);
    ~CHeldFile();
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;
    // The child took the lock.
    bool Holding() const { return m_holding; }
    // Kills the child (SIGKILL) and waits for it: the file is left as a
    // killed writer leaves it.
    void Kill();

private:
    pid_t m_child = -1;
    int m_hold = -1;
    bool m_holding = false;
};

// What killed runs leave in a folder, and what a clean-up of it must leave
// alone. Stale: "<name>.lwtmp-<pid>", its second name "-2" and another
// file's temporary, of processes that no longer run, holding partial rows,
// one of them held by a writer that was then killed. Kept: the temporary of
// a process that runs and one of this process, one a live writer elsewhere
// holds (its name's process does not run here), names that only look
// alike, a folder and a link named as temporaries, and a finished file.
struct PlantedTemporaries {
    std::vector<std::string> stale;
    std::vector<std::string> kept;
    std::vector<std::shared_ptr<CHeldFile>> writers; // the live writer
};

// `folder` ends with '/'.
PlantedTemporaries PlantTemporaries(const std::string& folder, const std::string& name);
// One line per planted path in the wrong state; empty when all are right.
std::vector<std::string> TemporaryFaults(const PlantedTemporaries& planted);

} // namespace lwtest
