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
// a file: "<path>.lwtmp-<process id>". A crash can leave the temporary.
PLINTH_API std::string TemporaryPathFor(const std::string& path);
// Replaces the file by `data` in one step through its temporary, flushed to
// disk first; the file keeps its permissions (new files: 0644 less umask).
PLINTH_API bool ReplaceFileContents(const std::string& path, const std::string& data);
// Removes the temporaries in `folder` (not below it) of processes that no
// longer run; answers how many went. Run at start-up.
PLINTH_API int RemoveStaleTemporaries(const std::string& folder);
// The same, the first time this process asks for that folder (later calls
// answer 0): writers call it before their first temporary in a folder of
// the operator's, which start-up does not know. Any thread.
PLINTH_API int RemoveStaleTemporariesOnce(const std::string& folder);

} // namespace FileUtil
} // namespace Plinth
