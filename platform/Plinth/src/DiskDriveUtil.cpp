/*
 * Reports a file system's total and available size in bytes through statvfs, returning 0 or an
 * errno value.
 */
#include <Plinth/DiskDriveUtil.h>

#include <sys/statvfs.h>

#include <cerrno>

namespace Plinth {
namespace DiskDriveUtil {

int GetLocalDriveSpace(const std::string& path, uint64_t& total, uint64_t& free)
{
    total = 0;
    free = 0;
    if (path.empty())
        return ENOENT;
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0)
        return errno ? errno : EIO;
    total = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
    // f_bavail counts blocks free to unprivileged users; e.g. 1000 such blocks of 4096 bytes give
    // 4096000.
    free = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return 0;
}

} // namespace DiskDriveUtil
} // namespace Plinth
