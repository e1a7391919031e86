/*
 * Renames closed recording files after the time span they hold and takes a first picture beside
 * each, on one shared worker loop kept off the GUI thread. FinishLater runs Finish for one file on
 * that loop and passes the outcome to a callback; FinishLeftRecordings scans a folder for files
 * still carrying the unfinished name pattern and finishes those no other program holds. Finish
 * opens the file through an IRecordFileReader, picks the begin and end times by the decoder kind,
 * saves a picture named with those times, then renames the recording to the matching ".mp4".
 */
#include <CorvelPlayWindow/controller/LiveView/RecordFileFinisher.h>

#include <Mediafen/PlayLocalFile.h>
#include <Plinth/Error.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>
#include <Plinth/StringUtil.h>
#include <Plinth/TimeUtil.h>
#include <zrt/File.h>

#include <CorvelGUIToolkit/RunOnLoop.h>

#include <algorithm>
#include <ctime>

#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace CorvelPlayWindow {

namespace {

const char kLogger[] = "CLiveViewController";
// Stands in for the begin time in a kind 1 picture name taken before that time is known; replaced
// once the picture's time stamp is read.
const char kNullTime[] = "$NULL$";

// A time value turned into the text placed into finished file names.
std::string Text(std::int64_t t)
{
    return Plinth::TimeUtil::TimeT2StrShortDatetime(t);
}

// The reader Finish uses outside tests: each IRecordFileReader call goes straight to a local-file
// player, and StartPlayLocalFile passes null as the player's second argument.
class CLocalFilePlayer : public IRecordFileReader {
public:
    bool StartPlayLocalFile(const std::string& path) override { return m_player.StartPlayLocalFile(path, nullptr); }
    void StopPlay() override { m_player.StopPlay(); }
    int GetDecoderCompany() override { return m_player.GetDecoderCompany(); }
    std::int64_t GetBegTime() override { return m_player.GetBegTime(); }
    std::int64_t GetEndTime() override { return m_player.GetEndTime(); }
    bool SnapshotByCBFunc(const std::string& picturePath, int type) override
    {
        return m_player.SnapshotByCBFunc(picturePath, type);
    }
    std::int64_t GetOSDTime() override { return m_player.GetOSDTime(); }

private:
    Mediafen::CPlayLocalFile m_player;
};

void LogSnapshotFailure(const std::string& picture, const std::string& path)
{
    // The last error is read first so nothing logged in between can replace it.
    const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
    PLINTH_LOG_ERROR(kLogger, "Failed to SnapshotByCBFunc, module: %d, code: %d, path: %s", error.module,
                     error.code, picture.c_str());
    PLINTH_LOG_ERROR(kLogger, "The recording keeps its name %s", path.c_str());
}

// The path with its last ".jpg" made ".mp4".
std::string VideoOfPicture(const std::string& picture)
{
    const std::string jpg = ".jpg";
    // Only a trailing ".jpg" is swapped: "cam_1.jpg" gives "cam_1.mp4", while "cam_1" gives
    // "cam_1.mp4" by appending.
    if (picture.size() >= jpg.size() && picture.compare(picture.size() - jpg.size(), jpg.size(), jpg) == 0)
        return picture.substr(0, picture.size() - jpg.size()) + ".mp4";
    return picture + ".mp4";
}

// Opening, decoding and snapshotting a recording takes long: never on the
// GUI thread. One loop for the process, which the console and the plate
// plug-in share.
Plinth::CMessageLoopWorkThread& FinishingLoop()
{
    return Plinth::CMessageLoopForRecordFinish::Instance();
}

} // namespace

IRecordFileReader::~IRecordFileReader() = default;

void CRecordFileFinisher::FinishLater(const std::string& path, std::int64_t now, std::int64_t recordStart, Done done)
{
    struct Outcome {
        bool finished = false;
        Result result;
    };
    const std::string what = "finishing the recording " + path;
    // The path and times are copied into the work lambda so they outlive the caller, and each call
    // makes its own reader. The callback gets finished false on any failure, and is skipped when
    // empty.
    CorvelGUIToolkit::RunOnLoop(
        FinishingLoop(), what.c_str(),
        [path, now, recordStart] {
            Outcome outcome;
            std::unique_ptr<IRecordFileReader> reader = LocalFilePlayer();
            outcome.finished = Finish(path, *reader, now, recordStart, outcome.result);
            return outcome;
        },
        [done = std::move(done)](const Outcome& outcome) {
            if (done)
                done(outcome.finished, outcome.result);
        });
}

void CRecordFileFinisher::FinishLeftRecordings(const std::string& folder)
{
    auto task = [folder] {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::vector<std::string> left;
        // An error opening or advancing the iterator ends the scan; files already collected are
        // still finished.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Links are never followed.
            const fs::file_status status = it->symlink_status(ec);
            const fs::path& path = it->path();
            // Names are gathered before any is finished, so renames never disturb the iteration. A
            // name with an extension fails IsUnfinishedName, so finished ".mp4" and ".jpg" files
            // are skipped.
            if (!ec && fs::is_regular_file(status) && IsUnfinishedName(path.filename().string()))
                left.push_back(path.string());
        }
        for (const std::string& path : left) {
            // Still held by its writer: another console's running recording.
            const int held = Plinth::FileUtil::TakeUnheldFile(path);
            if (held < 0) {
                PLINTH_LOG_INFO(kLogger, "The recording %s is in use by another program; left alone", path.c_str());
                continue;
            }
            ::close(held);
            std::error_code timeError;
            const auto written = fs::last_write_time(path, timeError);
            // Cut by the crash: its last write is the end of what was recorded.
            const std::int64_t cut =
                timeError ? static_cast<std::int64_t>(std::time(nullptr))
                          : static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                (written - fs::file_time_type::clock::now()) + std::chrono::system_clock::now()
                                    .time_since_epoch()).count());
            Result result;
            std::unique_ptr<IRecordFileReader> reader = LocalFilePlayer();
            // The cut serves as both end and fallback start, so a kind 1 file with no time stamp
            // gets begin equal to end.
            if (Finish(path, *reader, cut, cut, result))
                PLINTH_LOG_INFO(kLogger, "Finished the recording %s left by an earlier run: %s", path.c_str(),
                                result.videoPath.c_str());
            else
                PLINTH_LOG_ERROR(kLogger, "Could not finish the recording %s left by an earlier run", path.c_str());
        }
    };
    // If posting fails no work runs and nothing is retried.
    if (!FinishingLoop().PostTask(Plinth::NewTask(task)))
        PLINTH_LOG_ERROR(kLogger, "The recordings left in %s are not finished: no finishing thread", folder.c_str());
}

bool CRecordFileFinisher::WaitForIdle(std::chrono::milliseconds timeout)
{
    return FinishingLoop().WaitForIdle(timeout);
}

// A fresh reader for each file, so two finishes never share a player.
std::unique_ptr<IRecordFileReader> CRecordFileFinisher::LocalFilePlayer()
{
    return std::make_unique<CLocalFilePlayer>();
}

bool CRecordFileFinisher::IsUnfinishedName(const std::string& name)
{
    // "<camera>_<yyyyMMddhhmmss>", or with "_<n>" after it when that name
    // was taken. By the name's end alone: a camera's name may hold dots
    // ("192.168.1.64"), blanks and "_".
    const auto digits = [](const std::string& text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Example with a counter: "cam_<time>_2" has "2" after its last "_"; that length differs from
    // kTimeDigits, so the field before it must be the time.
    std::size_t cut = name.rfind('_');
    if (cut == std::string::npos || !digits(name.substr(cut + 1)))
        return false;
    if (name.size() - cut - 1 != kTimeDigits) {
        const std::size_t end = cut;
        // The cut == 0 check keeps cut - 1 from wrapping round when "_" is the first character.
        cut = cut == 0 ? std::string::npos : name.rfind('_', cut - 1);
        if (cut == std::string::npos)
            return false;
        const std::string time = name.substr(cut + 1, end - cut - 1);
        if (time.size() != kTimeDigits || !digits(time))
            return false;
    }
    // A name starting with "_<time>" has no camera part and is refused.
    return cut > 0; // a camera's part before the time
}

std::string CRecordFileFinisher::InsertIntoName(const std::string& path, const std::string& text)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Times go before the name's last "_" field: "/d/cam_T" with "_B_E" gives "/d/cam_B_E_T", and
    // "/d/cam_T_2" gives "/d/cam_T_B_E_2".
    std::size_t at = path.find_last_of('_');
    if (at == std::string::npos || at < nameStart) {
        // No "_" in the name: before its extension (a leading dot is none).
        at = path.find_last_of('.');
        // "/d/clip.dat" with "_A" gives "/d/clip_A.dat"; "/d/.x" has only a leading dot and gives
        // "/d/.x_A".
        if (at == std::string::npos || at <= nameStart)
            at = path.size();
    }
    return path.substr(0, at) + text + path.substr(at);
}

bool CRecordFileFinisher::Finish(const std::string& path, IRecordFileReader& reader, std::int64_t now,
                                 std::int64_t recordStart, Result& result)
{
    // A file its writer (or another finisher) still holds is no recording
    // left behind: it is never renamed under them. Held here until renamed.
    const int held = Plinth::FileUtil::TakeUnheldFile(path);
    if (held < 0) {
        PLINTH_LOG_ERROR(kLogger,
                         "The recording %s is in use by another program (or cannot be opened); it keeps its name",
                         path.c_str());
        return false;
    }
    // Keeps the file held until every return path, so no other finisher takes it while it is read
    // and renamed.
    struct Release {
        int fd;
        ~Release() { ::close(fd); }
    } release{held};
    if (!reader.StartPlayLocalFile(path)) {
        PLINTH_LOG_ERROR(kLogger, "Cannot read the recording %s; it keeps its name", path.c_str());
        // StopPlay runs even after a failed start.
        reader.StopPlay();
        return false;
    }
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::string picture;
    // Kind 0 reads begin and end from the file itself; kind 1 gets only a begin time, from the
    // first picture's time stamp; any other kind is left alone.
    switch (reader.GetDecoderCompany()) {
    case 0: {
        begin = reader.GetBegTime();
        end = reader.GetEndTime();
        // With path "/d/cam_T", begin B and end E, the picture becomes "/d/cam_B_E_T.jpg".
        const std::string base = InsertIntoName(path, "_" + Text(begin) + "_" + Text(end));
        picture = base + ".jpg";
        const bool taken = reader.SnapshotByCBFunc(picture, 0);
        if (!taken)
            LogSnapshotFailure(picture, path); // the error of the failed call, before anything else runs
        // The player is stopped before returning on either outcome.
        reader.StopPlay();
        if (!taken)
            return false;
        break;
    }
    case 1: {
        // This kind gives no end time, so the end is the moment the caller passed.
        end = now;
        const std::string inserted = std::string("_") + kNullTime + "_" + Text(now);
        // The picture must be saved before its time stamp can be read, so it first carries the
        // placeholder in its name.
        const std::string first = InsertIntoName(path, inserted) + ".jpg";
        if (!reader.SnapshotByCBFunc(first, 0)) {
            LogSnapshotFailure(first, path);
            reader.StopPlay();
            return false;
        }
        begin = reader.GetOSDTime();
        reader.StopPlay();
        // A negative time stamp means the picture carries none.
        if (begin < 0)
            begin = recordStart; // no time stamp: the recording's own start
        // Only the part inserted here carries the placeholder; a camera name
        // may hold the same characters.
        picture = InsertIntoName(path, Plinth::StringUtil::StringReplace(inserted, kNullTime, Text(begin))) + ".jpg";
        // Any file already at the final picture name is removed so the rename meets none.
        ZRT_DeleteFile(picture.c_str());
        if (ZRT_RenameFile(first.c_str(), picture.c_str()) == -1) {
            PLINTH_LOG_ERROR(kLogger, "Failed to rename %s to %s; the recording keeps its name %s", first.c_str(),
                             picture.c_str(), path.c_str());
            // The placeholder-named picture is removed so it does not stay behind.
            ZRT_DeleteFile(first.c_str());
            return false;
        }
        break;
    }
    default:
        reader.StopPlay();
        PLINTH_LOG_ERROR(kLogger, "The recording %s is of an unknown kind; it keeps its name", path.c_str());
        return false;
    }

    // The video takes the picture's base name, so "/d/cam_B_E_T.jpg" pairs with
    // "/d/cam_B_E_T.mp4".
    const std::string video = VideoOfPicture(picture);
    // Names carry the camera and second-exact times: a file there is an
    // older copy of this very recording.
    ZRT_DeleteFile(video.c_str());
    // If this rename fails, result is left untouched and the recording keeps its name.
    if (ZRT_RenameFile(path.c_str(), video.c_str()) == -1) {
        PLINTH_LOG_ERROR(kLogger, "Failed to rename %s to %s; the recording keeps its name", path.c_str(),
                         video.c_str());
        return false;
    }
    // Result is filled only once both the picture and the recording carry their final names.
    result.videoPath = video;
    result.picturePath = picture;
    result.begin = begin;
    result.end = end;
    return true;
}

} // namespace CorvelPlayWindow
