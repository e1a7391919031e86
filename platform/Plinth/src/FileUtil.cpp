#include <Plinth/FileUtil.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    if (len)
        out.write(data, static_cast<std::streamsize>(len));
    out.close();
    if (!out) {
        std::remove(path.c_str()); // no half-written picture left behind
        return false;
    }
    return true;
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

} // namespace FileUtil
} // namespace Plinth
