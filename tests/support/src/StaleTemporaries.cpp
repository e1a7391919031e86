/*
 * Plants temporary files for a cleanup test. Names ending in .lwtmp- plus the pid of an ended
 * process are meant to be removed. Names with a live pid or this process's pid, a non-numeric or
 * extended suffix, a directory, a symlink, or a file still locked by a helper child must stay.
 * CHeldFile forks a child that takes an exclusive flock and holds it until it is killed or its
 * parent dies, and it reports over a pipe whether the lock was taken. TemporaryFaults compares
 * what exists against the plan and lists each mismatch.
 */
#include <TestSupport/StaleTemporaries.h>

#include <filesystem>
#include <fstream>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lwtest {

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child exits at once and is reaped, so the returned pid names a process that has already
    // ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void Write(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "\"1\",\"partial";
}

} // namespace

CHeldFile::CHeldFile(const std::string& path)
{
    int ready[2];
    int hold[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    // Taken before the fork, so the child uses only this pointer and makes no C++ library calls.
    const char* name = path.c_str();
    m_child = ::fork();
    if (m_child == 0) {
        // Only system calls here: the parent has threads.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        ::close(hold[1]);
        const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
        // Set to 1 only if the file opened and the non-blocking exclusive lock succeeded; either
        // failure sends 0.
        const char taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
        if (::write(ready[1], &taken, 1) != 1)
            ::_exit(1);
        char none = 0;
        // Until killed, or until the parent is gone.
        while (::read(hold[0], &none, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    // Keeping this write end open keeps the child blocked in its read; closing it gives the child
    // end-of-file.
    m_hold = hold[1];
    char taken = 0;
    if (m_child > 0) {
        ssize_t n = 0;
        while ((n = ::read(ready[0], &taken, 1)) < 0 && errno == EINTR) {
        }
        // False if the fork failed, if the child ended before reporting, or if the lock was not
        // taken.
        m_holding = n == 1 && taken == 1;
    }
    ::close(ready[0]);
}

CHeldFile::~CHeldFile()
{
    Kill();
}

void CHeldFile::Kill()
{
    // SIGKILL ends the child and its lock with it; waitpid reaps the child before the pipe end is
    // closed.
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    m_child = -1;
    if (m_hold >= 0)
        ::close(m_hold);
    m_hold = -1;
    m_holding = false;
}

PlantedTemporaries PlantTemporaries(const std::string& folder, const std::string& name)
{
    const std::string gone = std::to_string(EndedProcess());
    const std::string goneToo = std::to_string(EndedProcess());
    PlantedTemporaries planted;
    planted.stale = {folder + name + ".lwtmp-" + gone, folder + "other.jpg.lwtmp-" + goneToo};
    planted.kept = {folder + name + ".lwtmp-1", // init always runs
                    folder + "mine.lwtmp-" + std::to_string(::getpid()),
                    folder + name + ".lwtmp-x",
                    folder + name + ".lwtmp-" + gone + ".bak",
                    folder + ".lwtmp-" + gone,
                    folder + "finished.csv"};
    for (const std::string& path : planted.stale)
        Write(path);
    for (const std::string& path : planted.kept)
        Write(path);
    // Second names, and the writers' locks: held by a writer that was
    // killed (gone with it), and by one that runs where this process cannot
    // see it.
    const std::string second = folder + name + ".lwtmp-" + gone + "-2";
    const std::string killed = folder + "killed.mp4.lwtmp-" + gone;
    const std::string live = folder + "live.mp4.lwtmp-" + goneToo;
    for (const std::string& path : {second, killed, live})
        Write(path);
    // This holder locks the file and is then killed at once, so the lock is gone with its process.
    CHeldFile(killed).Kill();
    // A holder that failed shows as the live file removed.
    planted.writers.push_back(std::make_shared<CHeldFile>(live));
    planted.kept.push_back(live);
    planted.stale.push_back(second);
    planted.stale.push_back(killed);
    const std::string directory = folder + "folder.lwtmp-" + gone;
    fs::create_directory(directory);
    planted.kept.push_back(directory);
    const std::string target = folder + "target.txt";
    Write(target);
    const std::string link = folder + "link.lwtmp-" + gone;
    fs::create_symlink(target, link);
    planted.kept.push_back(link);
    planted.kept.push_back(target);
    return planted;
}

std::vector<std::string> TemporaryFaults(const PlantedTemporaries& planted)
{
    std::vector<std::string> faults;
    std::error_code ec;
    // symlink_status checks a link itself rather than its target; a status error counts as absent.
    for (const std::string& path : planted.stale)
        if (fs::exists(fs::symlink_status(path, ec)))
            faults.push_back("left: " + path);
    for (const std::string& path : planted.kept)
        if (!fs::exists(fs::symlink_status(path, ec)))
            faults.push_back("removed: " + path);
    return faults;
}

} // namespace lwtest
