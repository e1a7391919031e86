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
// Writes the bytes to the file, replacing it; creates missing parent folders.
PLINTH_API bool WritePicture(const std::string& path, const char* data, std::size_t len);
PLINTH_API bool FileExists(const std::string& path);
PLINTH_API bool CopyFileOverwrite(const std::string& from, const std::string& to);

} // namespace FileUtil
} // namespace Plinth
