/*
 * Wraps POSIX file calls for the runtime: a handle is the raw descriptor, and each failure stores
 * an errno through Fail and answers -1. Opening is read-only, and ZRT_CopyFile builds the target
 * in a temporary file that is renamed over it only after the data, mode and sync have all
 * succeeded.
 */
#include <zrt/File.h>

#include "LastError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zrt_detail::Fail;

int FailErrno()
{
    return Fail(errno);
}

// Loops because write may take fewer bytes than asked; EINTR retries, and any other error leaves
// errno for the caller.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int ZRT_OpenFile(const char* path, int mode, int flags)
{
    // Only ZRT_FILE_READ is accepted, and any flag bit besides ZRT_FILE_DIRECTORY is refused.
    if (!path || !*path || mode != ZRT_FILE_READ || (flags & ~ZRT_FILE_DIRECTORY) != 0)
        return Fail(EINVAL);
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FailErrno();
    if (!(flags & ZRT_FILE_DIRECTORY)) {
        struct stat st;
        // The error is captured before close, which may overwrite errno.
        int error = 0;
        if (::fstat(fd, &st) != 0)
            error = errno;
        else if (S_ISDIR(st.st_mode))
            error = EISDIR;
        if (error != 0) {
            ::close(fd);
            return Fail(error);
        }
    }
    return fd;
}

long long ZRT_ReadFile(int handle, void* buffer, size_t size)
{
    // A null buffer is allowed only for a zero-byte read.
    if (handle < 0 || (!buffer && size > 0))
        return Fail(EINVAL);
    ssize_t n;
    do {
        n = ::read(handle, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return FailErrno();
    return n;
}

int ZRT_CloseFile(int handle)
{
    if (handle < 0)
        return Fail(EBADF);
    // Linux releases the descriptor even when close reports EINTR: no retry.
    if (::close(handle) != 0 && errno != EINTR)
        return FailErrno();
    return 0;
}

int ZRT_FileExists(const char* path)
{
    if (!path || !*path)
        return 0;
    struct stat st;
    // stat follows symbolic links, so a link whose target is gone reads as 0.
    return ::stat(path, &st) == 0 ? 1 : 0;
}

int ZRT_DeleteFile(const char* path)
{
    if (!path || !*path)
        return Fail(EINVAL);
    return ::unlink(path) == 0 ? 0 : FailErrno();
}

int ZRT_RenameFile(const char* oldPath, const char* newPath)
{
    if (!oldPath || !*oldPath || !newPath || !*newPath)
        return Fail(EINVAL);
    return std::rename(oldPath, newPath) == 0 ? 0 : FailErrno();
}

int ZRT_MakeDir(const char* path)
{
    if (!path || !*path)
        return Fail(EINVAL);
    // The mode 0777 is narrowed by the process umask.
    return ::mkdir(path, 0777) == 0 ? 0 : FailErrno();
}

int ZRT_CopyFile(const char* srcPath, const char* dstPath, bool overwrite)
{
    if (!srcPath || !*srcPath || !dstPath || !*dstPath)
        return Fail(EINVAL);

    const int src = ::open(srcPath, O_RDONLY | O_CLOEXEC);
    if (src < 0)
        return FailErrno();
    struct stat st;
    int error = 0;
    if (::fstat(src, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    if (error != 0) {
        ::close(src);
        return Fail(error);
    }
    struct stat dstStat;
    if (::stat(dstPath, &dstStat) == 0) {
        // An existing folder target is refused with EISDIR even with overwrite; an existing file
        // without overwrite gives EEXIST.
        if (!overwrite || S_ISDIR(dstStat.st_mode)) {
            ::close(src);
            return Fail(overwrite ? EISDIR : EEXIST);
        }
    }

    // Copy into a temporary file beside the target and rename it into place,
    // so a failure never leaves a half-written target.
    std::string temp = std::string(dstPath) + ".zrtcopy-XXXXXX";
    // mkostemp replaces the six X's, so "a.cfg.zrtcopy-XXXXXX" becomes a unique name, and creates
    // that file exclusively with mode 0600.
    const int dst = ::mkostemp(temp.data(), O_CLOEXEC);
    if (dst < 0) {
        error = errno;
        ::close(src);
        return Fail(error);
    }

    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(src, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(dst, buffer, static_cast<size_t>(n))) {
            error = errno;
            break;
        }
    }
    // The temporary file starts with mode 0600, so the source's permission bits are copied before
    // it replaces the target.
    if (error == 0 && ::fchmod(dst, st.st_mode & 07777) != 0)
        error = errno;
    // fsync puts the data on disk before the rename makes the new name visible.
    if (error == 0 && ::fsync(dst) != 0)
        error = errno;
    // EINTR from close still releases the descriptor, so it is not counted as a failure.
    if (::close(dst) != 0 && error == 0 && errno != EINTR)
        error = errno;
    ::close(src);
    if (error == 0 && ::rename(temp.c_str(), dstPath) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Fail(error);
    }
    return 0;
}
