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
#include <sys/file.h>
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
// Names tried for one file's temporary before giving up: taken ones belong
// to another writer (or to someone who planted them) and are never reused.
constexpr int kTemporaryNames = 16;

bool AllDigits(const std::string& text, std::size_t most)
{
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process id of a temporary's name ("<pid>" or "<pid>-<n>"); 0 when it
// is none of ours.
pid_t TemporaryOwner(const std::string& name)
{
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return 0;
    std::string digits = name.substr(mark + sizeof(kTemporaryMark) - 1);
    const std::size_t dash = digits.find('-');
    if (dash != std::string::npos) {
        if (!AllDigits(digits.substr(dash + 1), 3))
            return 0;
        digits.resize(dash);
    }
    if (!AllDigits(digits, 9))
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

// The non-blocking lock every writer holds; 0, or the errno of the refusal.
int TryLock(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Renames `from` to `to`, replacing a regular file there but never a link
// or anything else.
bool RenameOverRegular(const std::string& from, const std::string& to)
{
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = EEXIST;
            return false;
        }
        // Should a link take its place meanwhile, rename replaces the link
        // itself: nothing outside is written, no link stays at the name.
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    if (errno != ENOENT)
        return false;
    // Nothing there: nothing may be replaced either, whatever appears meanwhile.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without it: the look above is all there is.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::string TemporaryPathFor(const std::string& path)
{
    return path + kTemporaryMark + std::to_string(::getpid());
}

int CreateHeldFile(const std::string& path, int mode)
{
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // A file system without locks is still written; its sweeps then go by
    // the process id alone.
    TryLock(fd);
    return fd;
}

CTemporaryFile::~CTemporaryFile()
{
    Discard();
}

bool CTemporaryFile::Create(const std::string& path, int mode)
{
    Discard();
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const fs::path parent = fs::path(path).parent_path();
    RemoveStaleTemporariesOnce(parent.empty() ? "." : parent.string());
    const std::string first = TemporaryPathFor(path);
    for (int n = 1; n <= kTemporaryNames; ++n) {
        const std::string name = n == 1 ? first : first + "-" + std::to_string(n);
        const int fd = CreateHeldFile(name, mode);
        if (fd >= 0) {
            m_fd = fd;
            m_path = path;
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool CTemporaryFile::Commit(bool sync)
{
    if (m_fd < 0)
        return false;
    bool ok = !sync || ::fsync(m_fd) == 0;
    // Only the file this writer made takes the name, never one put in its
    // temporary's place.
    struct stat mine {};
    struct stat named {};
    ok = ok && ::fstat(m_fd, &mine) == 0 && ::lstat(m_temporary.c_str(), &named) == 0 &&
         S_ISREG(named.st_mode) && SameFile(mine, named);
    ok = ok && RenameOverRegular(m_temporary, m_path);
    if (!ok) {
        const int failure = errno;
        Discard();
        errno = failure;
        return false;
    }
    // The lock goes only now: the temporary was never unheld under its name.
    Close();
    return true;
}

void CTemporaryFile::Discard()
{
    if (m_fd < 0)
        return;
    struct stat mine {};
    struct stat named {};
    if (::fstat(m_fd, &mine) == 0 && ::lstat(m_temporary.c_str(), &named) == 0 && SameFile(mine, named))
        ::unlink(m_temporary.c_str());
    Close();
}

void CTemporaryFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_temporary.clear();
}

bool ReplaceFileContents(const std::string& path, const std::string& data)
{
    if (path.empty())
        return false;
    struct stat st {};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode))
        return false; // a link is never replaced, nor followed
    CTemporaryFile file;
    if (!file.Create(path, 0666))
        return false;
    const int fd = file.Descriptor();
    if ((existed && ::fchmod(fd, st.st_mode & 07777) != 0) || !WriteAll(fd, data.data(), data.size()))
        return false;
    return file.Commit(true);
}

int TakeUnheldFile(const std::string& path)
{
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    // Non-blocking: a pipe put there meanwhile never stalls the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat opened {};
    // Any refusal but "held" leaves the file too: it cannot be told unheld.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(named, opened) || TryLock(fd) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
        // A process of that id still runs here: maybe another console writing.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        // Its writer may run where this process cannot see it (another
        // machine, another process namespace): only a file nobody holds goes.
        const int held = TakeUnheldFile(entry.path().string());
        if (held < 0)
            continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            ++removed;
        ::close(held);
    }
    return removed;
}

int RemoveStaleTemporariesInFolders(const std::string& parent, const std::string& prefix)
{
    std::error_code ec;
    int removed = 0;
    const auto isFolder = [](const fs::directory_entry& entry) {
        std::error_code typeError;
        return fs::is_directory(entry.symlink_status(typeError));
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(parent.empty() ? "." : parent, ec)) {
        if (!isFolder(entry) || entry.path().filename().string().compare(0, prefix.size(), prefix) != 0)
            continue;
        removed += RemoveStaleTemporaries(entry.path().string());
        std::error_code innerError;
        for (const fs::directory_entry& inner : fs::directory_iterator(entry.path(), innerError))
            if (isFolder(inner))
                removed += RemoveStaleTemporaries(inner.path().string());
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
