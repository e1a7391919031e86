#pragma once

#include <zrt/Export.h>

#include <cstddef>

// File modes of ZRT_OpenFile. The console only reads through the runtime;
// it writes files through the base library.
#define ZRT_FILE_READ 1

// ZRT_OpenFile flag: the path may name a folder (the handle then only proves
// that the folder exists). Without it, opening a folder fails.
#define ZRT_FILE_DIRECTORY 4096

// Opens path (UTF-8): a handle >= 0, or -1 on failure (ZRT_GetLastError).
ZRT_API int ZRT_OpenFile(const char* path, int mode, int flags);
// Reads up to size bytes: the number read (0 at the end), or -1.
ZRT_API long long ZRT_ReadFile(int handle, void* buffer, size_t size);
// 0, or -1 for a handle that is not open.
ZRT_API int ZRT_CloseFile(int handle);

// 1 when something (file or folder) exists at path, else 0.
ZRT_API int ZRT_FileExists(const char* path);
// Deletes a file (not a folder): 0 or -1.
ZRT_API int ZRT_DeleteFile(const char* path);
// Gives a file or folder a new name; an existing file at newPath is replaced.
// 0 or -1.
ZRT_API int ZRT_RenameFile(const char* oldPath, const char* newPath);
// Creates one folder (its parent must exist): 0, or -1 (also when it exists).
ZRT_API int ZRT_MakeDir(const char* path);
// Copies a file. With overwrite false an existing target makes it fail.
// The target appears complete or not at all: a failed copy leaves an existing
// target unchanged. 0 or -1.
ZRT_API int ZRT_CopyFile(const char* srcPath, const char* dstPath, bool overwrite);
