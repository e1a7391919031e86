#pragma once

#include <Plinth/Export.h>

#include <cstddef>
#include <string>

namespace Plinth {
namespace FileUtil {

// The program folder, with a trailing '/': $LOTWARDEN_HOME when set, else the
// folder handed to InitCurExeDirUtf8, else the executable's folder.
PLINTH_API std::string GetCurExeDir();
// An empty path forgets the folder handed over before.
PLINTH_API void InitCurExeDirUtf8(const std::string& path);

// Creates the folder and every missing parent; true when it exists afterwards.
PLINTH_API bool MakeFullPathDir(const std::string& path);
// Deletes the folder with everything in it (links are removed, not followed).
PLINTH_API bool DeleteDir(const std::string& path);
// Writes the bytes to the file, replacing it in one step (ReplaceFileContents);
// creates missing parent folders. Any thread.
PLINTH_API bool WritePicture(const std::string& path, const char* data, std::size_t len);
PLINTH_API bool FileExists(const std::string& path);
PLINTH_API bool CopyFileOverwrite(const std::string& from, const std::string& to);

// Files of the program folder are written under a temporary name beside
// them and then renamed (or linked) into place, so a crash never leaves half
// a file: "<path>.lwtmp-<process id>" ("-<n>" appended when that name is
// taken). A crash can leave the temporary.
PLINTH_API std::string TemporaryPathFor(const std::string& path);

// Creates `path` for this writer alone: never through a link, never over an
// existing file, close-on-exec, read-write, and holds an advisory lock on it
// that tells every sweep the file is being written (released with the
// descriptor's last copy). -1 on failure, errno set.
PLINTH_API int CreateHeldFile(const std::string& path, int mode = 0644);

// A file written under its temporary (TemporaryPathFor) and given its name
// in one step when whole. Every writer of the console goes through it: the
// temporary is created by CreateHeldFile, so it is its writer's alone and
// held until Commit or Discard; Create first sweeps the folder's stale
// temporaries (RemoveStaleTemporariesOnce). Not thread-safe.
class PLINTH_API CTemporaryFile {
public:
    CTemporaryFile() = default;
    ~CTemporaryFile(); // discards a file not committed
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    // False when no free temporary name could be created (errno set).
    bool Create(const std::string& path, int mode = 0644);
    bool IsOpen() const { return m_fd >= 0; }
    // The writer's descriptor; it stays this object's (a stream of its own
    // takes a dup()).
    int Descriptor() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    const std::string& TemporaryPath() const { return m_temporary; }
    // Gives the temporary its name (flushed to disk first when `sync`) and
    // closes it. A regular file at the name is replaced; a link or anything
    // else there is never replaced or followed: false, as for any failure,
    // and the temporary is removed.
    bool Commit(bool sync = false);
    // Closes and removes the temporary.
    void Discard();

private:
    void Close();
    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
};

// Replaces the file by `data` in one step through its temporary, flushed to
// disk first; the file keeps its permissions (new files: 0644 less umask).
// A link at `path` is refused, never replaced or followed.
PLINTH_API bool ReplaceFileContents(const std::string& path, const std::string& data);
// Takes the lock of CreateHeldFile on an existing regular file (never
// through a link) when nobody holds it, and answers a descriptor holding it,
// for the caller to close when done with the file; -1 when it is held, when
// that cannot be told, or for anything but a regular file.
PLINTH_API int TakeUnheldFile(const std::string& path);
// Removes the temporaries in `folder` (not below it) that no writer holds,
// of processes that no longer run here; answers how many went. Run at
// start-up.
PLINTH_API int RemoveStaleTemporaries(const std::string& folder);
// The same, the first time this process asks for that folder (later calls
// answer 0): writers call it before their first temporary in a folder of
// the operator's, which start-up does not know. Any thread.
PLINTH_API int RemoveStaleTemporariesOnce(const std::string& folder);
// RemoveStaleTemporaries in every folder of `parent` whose name starts with
// `prefix`, and in the folders directly inside those (links are not
// followed): exports that make a new folder each time sweep the earlier ones.
PLINTH_API int RemoveStaleTemporariesInFolders(const std::string& parent, const std::string& prefix);

} // namespace FileUtil
} // namespace Plinth
