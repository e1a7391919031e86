#pragma once

#include <Mediafen/VideoFileInfo.h>
#include <Mediafen/engine/Frame.h>
#include <Mediafen/engine/Wire.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Mediafen {
namespace engine {

// File names from outside text (camera names): path separators, "..",
// control characters become "_", so the name stays in its folder.
MEDIAFEN_API std::string CleanFileName(const std::string& name);
// Local time as "YYYYMMDDhhmmss".
MEDIAFEN_API std::string FileTimeText(std::int64_t seconds);
// The folder to save into: the configured one, else the program folder's
// `fallback` (e.g. "Capture/"); with a trailing '/'.
MEDIAFEN_API std::string SaveFolder(const std::string& configured, const std::string& fallback);
MEDIAFEN_API bool MakeFolder(const std::string& folder);
// Bytes free for the user on the file system of the folder (of its nearest
// existing parent); 0 when unknown.
MEDIAFEN_API std::uint64_t FreeBytes(const std::string& folder);
// Records stop below this.
constexpr std::uint64_t kMinRecordFreeBytes = 100ull * 1024ull * 1024ull;

// The picture as JPEG at its own size, written under a temporary name and
// renamed into place when whole.
MEDIAFEN_API bool WriteJpeg(const AVFrame* picture, const std::string& path, ErrorPair& error);

// An MP4 file written from H.264 access units as they come (the stream
// copied, no re-encoding), carrying the times of its first and last picture.
// Units before the first key unit are dropped.
class MEDIAFEN_API CMp4Writer {
public:
    // The metadata keys of the begin and end times (seconds since 1970).
    static const char* const kBeginKey;
    static const char* const kEndKey;

    CMp4Writer();
    ~CMp4Writer(); // closes

    CMp4Writer(const CMp4Writer&) = delete;
    CMp4Writer& operator=(const CMp4Writer&) = delete;

    // How a crash leaves the file.
    enum class Finish {
        // Written under a temporary name beside it, renamed to `path` by
        // Close: a file at `path` is always whole (clips, downloads).
        Whole,
        // Written at `path` in fragments, each playable once written: what
        // was recorded before a crash stays (recordings). The end time is
        // then the last picture's; readers find it from the pictures.
        Growing,
    };

    // Creates the file (MP4 whatever the name); the picture size is the stream's.
    bool Open(const std::string& path, int width, int height, ErrorPair& error, Finish finish = Finish::Whole);
    bool IsOpen() const;
    // The stream's picture size when Open did not know it yet; ignored once
    // the first picture went out or for a size no camera has.
    void SetPictureSize(int width, int height);
    // A failed write (disk full) leaves the writer to be closed.
    bool Write(const std::string& unit, bool key, std::int64_t osdTimeMs, ErrorPair& error);
    bool HasPictures() const;
    std::int64_t BeginMs() const;
    std::int64_t EndMs() const;
    std::uint64_t BytesWritten() const;
    // Finishes the file; a file without a picture is removed. Fills what it
    // knows of the file into `info` when given. A Whole file whose end
    // could not be written is removed.
    bool Close(VideoFileInfo* info = nullptr);
    // Closes and removes the file.
    void Discard();
    const std::string& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
} // namespace Mediafen
