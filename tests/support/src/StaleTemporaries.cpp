#include <TestSupport/StaleTemporaries.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace lwtest {

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t EndedProcess()
{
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
    for (const std::string& path : planted.stale)
        if (fs::exists(fs::symlink_status(path, ec)))
            faults.push_back("left: " + path);
    for (const std::string& path : planted.kept)
        if (!fs::exists(fs::symlink_status(path, ec)))
            faults.push_back("removed: " + path);
    return faults;
}

} // namespace lwtest
