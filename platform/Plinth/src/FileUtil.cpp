#include <Plinth/FileUtil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Plinth {
namespace FileUtil {

namespace {

std::mutex g_lock;
std::string g_exeDir; // handed over by InitCurExeDirUtf8

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string ExecutableDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "./";
    return WithSlash(exe.parent_path().string());
}

} // namespace

std::string GetCurExeDir()
{
    // Read at every call: tests switch it per case.
    if (const char* home = std::getenv("LOTWARDEN_HOME"); home && *home)
        return WithSlash(home);
    {
        std::lock_guard<std::mutex> guard(g_lock);
        if (!g_exeDir.empty())
            return g_exeDir;
    }
    return ExecutableDir();
}

void InitCurExeDirUtf8(const std::string& path)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_exeDir = WithSlash(path);
}

bool MakeFullPathDir(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool DeleteDir(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec)))
        return false;
    fs::remove_all(path, ec);
    return !ec;
}

bool WritePicture(const std::string& path, const char* data, std::size_t len)
{
    if (path.empty() || (!data && len))
        return false;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    // Through a temporary: a crash never leaves half a picture at its name.
    return ReplaceFileContents(path, len ? std::string(data, len) : std::string());
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool CopyFileOverwrite(const std::string& from, const std::string& to)
{
    std::error_code ec;
    if (from.empty() || to.empty() || !fs::is_regular_file(from, ec))
        return false;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

namespace {

const char kTemporaryMark[] = ".lwtmp-";

// The process id of a temporary's name; 0 when it is none of ours.
pid_t TemporaryOwner(const std::string& name)
{
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return 0;
    const std::string digits = name.substr(mark + sizeof(kTemporaryMark) - 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string TemporaryPathFor(const std::string& path)
{
    return path + kTemporaryMark + std::to_string(::getpid());
}

bool ReplaceFileContents(const std::string& path, const std::string& data)
{
    if (path.empty())
        return false;
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    const fs::path parent = fs::path(path).parent_path();
    RemoveStaleTemporariesOnce(parent.empty() ? "." : parent.string());
    const std::string temporary = TemporaryPathFor(path);
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = (!existed || ::fchmod(fd, st.st_mode & 07777) == 0) && WriteAll(fd, data.data(), data.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

int RemoveStaleTemporaries(const std::string& folder)
{
    std::error_code ec;
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const pid_t owner = TemporaryOwner(entry.path().filename().string());
        std::error_code typeError;
        // Links are never ours: a temporary is a file created where it lies.
        if (owner <= 0 || !fs::is_regular_file(entry.symlink_status(typeError)) || owner == ::getpid())
            continue;
        // A process of that id still runs: maybe another console writing.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            ++removed;
    }
    return removed;
}

int RemoveStaleTemporariesOnce(const std::string& folder)
{
    // Never destroyed: writers may still run while the program exits.
    static auto* lock = new std::mutex;
    static auto* cleaned = new std::set<std::string>;
    std::error_code ec;
    fs::path key = fs::weakly_canonical(folder.empty() ? "." : folder, ec);
    if (ec)
        key = fs::path(folder.empty() ? "." : folder).lexically_normal();
    std::string name = key.string();
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    {
        std::lock_guard<std::mutex> guard(*lock);
        if (!cleaned->insert(name).second)
            return 0;
    }
    return RemoveStaleTemporaries(name);
}

} // namespace FileUtil
} // namespace Plinth
