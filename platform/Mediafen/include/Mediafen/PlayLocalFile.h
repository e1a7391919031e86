#pragma once

#include <Mediafen/Mediafen.h>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace Mediafen {

// Opens a local video file (H.264 in MP4) to read what it holds: its kind,
// its begin and end times and its first picture. Failures set the calling
// thread's last error (Plinth::Error).
class MEDIAFEN_API CPlayLocalFile {
public:
    // State callback: kind and the user value (reserved; never called yet).
    using StateCallback = void (*)(int kind, std::intptr_t user);

    explicit CPlayLocalFile(StateCallback callback = nullptr, std::intptr_t user = 0);
    ~CPlayLocalFile();

    CPlayLocalFile(const CPlayLocalFile&) = delete;
    CPlayLocalFile& operator=(const CPlayLocalFile&) = delete;

    // Opens the file; the window must be null (files are only read, not
    // shown). False when the file cannot be read or holds no H.264 video.
    bool StartPlayLocalFile(const std::string& path, QWidget* window);
    bool StopPlay();

    // 0: a file the libraries wrote, carrying its begin and end times;
    // 1: another playable H.264 file; -1 while nothing is open.
    int GetDecoderCompany() const;
    // Seconds since 1970; -1 when the file does not carry them.
    std::int64_t GetBegTime() const;
    std::int64_t GetEndTime() const;

    // Writes the file's first picture as JPEG at its own size. The type is
    // the picture format; 0 (JPEG) is the only one.
    bool SnapshotByCBFunc(const std::string& picturePath, int type);
    // The time of the picture taken last (seconds since 1970): for kind 0 the
    // begin time plus its offset in the file, for kind 1 the file's creation
    // time plus the offset when it has one; -1 when unknown.
    std::int64_t GetOSDTime() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Mediafen
