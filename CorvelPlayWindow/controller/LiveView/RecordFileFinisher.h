#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace CorvelPlayWindow {

// What finishing a record file reads of it: the operations of the multimedia
// library's local-file player (Mediafen::CPlayLocalFile) it calls.
class IRecordFileReader {
public:
    virtual ~IRecordFileReader();
    virtual bool StartPlayLocalFile(const std::string& path) = 0;
    virtual void StopPlay() = 0;
    // 0: the libraries' own file with its begin and end times; 1: another
    // H.264 file; the file keeps its name for any other kind.
    virtual int GetDecoderCompany() = 0;
    virtual std::int64_t GetBegTime() = 0;
    virtual std::int64_t GetEndTime() = 0;
    virtual bool SnapshotByCBFunc(const std::string& picturePath, int type) = 0;
    // The time stamp of the picture taken last; -1 when unknown.
    virtual std::int64_t GetOSDTime() = 0;
};

// Gives a record file the live view has closed its video name, with its
// begin and end times in it, and its first picture beside it. Whatever
// fails, the recording is kept: under its reported name, with the failure
// logged naming it. A file its writer still holds (a running recording, of
// this console or another) is never touched.
class CRecordFileFinisher {
public:
    struct Result {
        std::string videoPath;
        std::string picturePath;
        std::int64_t begin = 0;
        std::int64_t end = 0;
    };

    // A reader over the multimedia library's local-file player.
    static std::unique_ptr<IRecordFileReader> LocalFilePlayer();

    // `now` is the moment of finishing; `recordStart` when the recording of
    // this file began, the begin of a file whose first picture has no time
    // stamp. True when the file was renamed (then `result` is filled).
    static bool Finish(const std::string& path, IRecordFileReader& reader, std::int64_t now,
                       std::int64_t recordStart, Result& result);

    // Finish with the local-file player on the finishing thread, one file at
    // a time in the order asked; `done` follows on the GUI thread, in the
    // same order.
    using Done = std::function<void(bool finished, const Result& result)>;
    static void FinishLater(const std::string& path, std::int64_t now, std::int64_t recordStart, Done done);
    // Finishes, on the finishing thread, the recordings an earlier run left
    // in `folder` without their finishing (cut by a crash: still under the
    // name the live view gave them), logging each one finished or not.
    static void FinishLeftRecordings(const std::string& folder);
    // Whether a file name is a recording's before its finishing:
    // "<camera>_<yyyyMMddhhmmss>", possibly followed by "_<n>".
    static bool IsUnfinishedName(const std::string& name);
    static constexpr std::size_t kTimeDigits = 14;
    // Waits until every finishing asked before the call has run; false on time-out.
    static bool WaitForIdle(std::chrono::milliseconds timeout);

    // The path with `text` inserted before the last "_" of its file name; in
    // a name without "_", before its extension, or appended without one. The
    // folder part is never touched.
    static std::string InsertIntoName(const std::string& path, const std::string& text);
};

} // namespace CorvelPlayWindow
