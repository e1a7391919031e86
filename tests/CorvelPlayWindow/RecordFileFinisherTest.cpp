// Finishing a record file: the names by the player's decoder kind, and a
// recording that is never lost when reading, its first picture or the
// rename fails (times in UTC: the tests pin TZ).
#include <CorvelPlayWindow/controller/LiveView/RecordFileFinisher.h>

#include <TestSupport/StaleTemporaries.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using CorvelPlayWindow::CRecordFileFinisher;
namespace fs = std::filesystem;

// 2024-01-05 12:00:00 UTC.
constexpr std::int64_t kNoon = 1704456000;

// The player as a table row says it reads the file.
class ScriptedReader : public CorvelPlayWindow::IRecordFileReader {
public:
    // The fields script what each reader call returns. open tracks whether a StartPlayLocalFile
    // succeeded without a later StopPlay, so a test can check that the finisher let go of the file
    // on every path.
    bool opens = true;
    int kind = 0;
    std::int64_t begin = -1;
    std::int64_t end = -1;
    bool snapshots = true;
    std::int64_t osd = -1;
    bool open = false;

    // The assignment both records and returns the scripted outcome, so a refused open leaves open
    // false.
    bool StartPlayLocalFile(const std::string&) override { return open = opens; }
    void StopPlay() override { open = false; }
    int GetDecoderCompany() override { return kind; }
    std::int64_t GetBegTime() override { return begin; }
    std::int64_t GetEndTime() override { return end; }
    // Only type 0 writes a picture, holding the text "jpeg" that the tests read back. With
    // snapshots cleared or any other type the call fails and writes nothing.
    bool SnapshotByCBFunc(const std::string& picture, int type) override
    {
        if (!snapshots || type != 0)
            return false;
        std::ofstream(picture) << "jpeg";
        return true;
    }
    // Rows of kind 1 use this as the first picture's time; -1 stands for a file without one.
    std::int64_t GetOSDTime() override { return osd; }
};

// Parent folders are created first so a row can write into rec_folder/ or into the blocking folder
// beneath it.
void Write(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << content;
}

// A missing file yields an empty string, since the stream then reads nothing.
std::string Read(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RecordFileFinisher, TimesGoIntoTheFileNameOnly)
{
    struct Row {
        const char* path;
        const char* expected;
    };
    // The text goes in before the last "_" of the file name, never before one in a folder. With no
    // "_" it goes before the extension. A leading dot is not an extension, so "clip.mp4" becomes
    // "clip_T.mp4" but ".hidden" becomes ".hidden_T".
    const Row rows[] = {
        {"/v/Gate_20240105120000", "/v/Gate_T_20240105120000"},
        {"/v/Gate_A_1", "/v/Gate_A_T_1"},
        {"/my_videos/clip", "/my_videos/clip_T"},
        {"/v/clip.mp4", "/v/clip_T.mp4"},
        {"/v/.hidden", "/v/.hidden_T"},
        {"clip", "clip_T"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(CRecordFileFinisher::InsertIntoName(row.path, "_T"), row.expected);
    }
}

// What a crash leaves is told by its name's form, not by an extension.
TEST(RecordFileFinisher, AnUnfinishedRecordingIsKnownByItsNamesForm)
{
    struct Row {
        const char* name;
        bool unfinished;
    };
    // The rows accept a camera name (which may hold "_", spaces or dots), then "_", exactly
    // fourteen digits and an optional "_" with a number. Any extension, a missing camera, thirteen
    // digits, a non-digit or a trailing "_" rejects the name.
    const Row rows[] = {
        {"Gate_20261216061159", true},
        {"192.168.1.64_20261216061159", true},
        {"Gate 1.2_20261216061159", true},
        {"Gate_A_20261216061159", true},
        {"Gate_20261216061159_2", true}, // the name was taken
        {"Gate_20261216061159_20261216061230_20261216061159.mp4", false},
        {"Gate_20261216061159_20261216061230_20261216061159.jpg", false},
        {"Gate_20261216061159.mp4.lwtmp-42", false},
        {"_20261216061159", false}, // no camera
        {"Gate_2026121606115", false},
        {"Gate_2026121606115x", false},
        {"Gate_20261216061159_", false},
        {"Gate_x_2", false},
        {"20261216061159", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CRecordFileFinisher::IsUnfinishedName(row.name), row.unfinished);
    }
}

TEST(RecordFileFinisher, NamesByDecoderKindAndKeepsTheRecordingWhenAStepFails)
{
    struct Row {
        const char* name;
        const char* file; // under the folder
        // Each row carries its own reader, copied at the start of its run so every run begins with
        // open false.
        ScriptedReader reader;
        // A folder that holds a file cannot be replaced by a rename, so the finisher's move onto
        // that name fails.
        const char* blockVideo; // a non-empty folder where the video would go
        bool renamed;
        const char* video; // under the folder
        const char* picture;
        std::int64_t begin;
        std::int64_t end;
    };
    // Readers built here open and snapshot; only the kind, begin, end and osd vary.
    auto reader = [](int kind, std::int64_t begin, std::int64_t end, std::int64_t osd) {
        ScriptedReader r;
        r.kind = kind;
        r.begin = begin;
        r.end = end;
        r.osd = osd;
        return r;
    };
    ScriptedReader unreadable = reader(0, kNoon, kNoon + 60, -1);
    unreadable.opens = false;
    ScriptedReader noPicture0 = reader(0, kNoon, kNoon + 60, -1);
    noPicture0.snapshots = false;
    // Kind 1 takes neither the file's begin nor its end, so -1 there does not matter; the missing
    // picture alone must stop the rename.
    ScriptedReader noPicture1 = reader(1, -1, -1, kNoon);
    noPicture1.snapshots = false;
    // now, kNoon + 100, shows as 12:01:40, the end of every kind 1 name. recordStart, kNoon + 5,
    // shows as 12:00:05, the begin used when kind 1 has no time stamp.
    const std::int64_t now = kNoon + 100;
    const std::int64_t recordStart = kNoon + 5;
    // Each renamed row's video is the recorded name with "_", the begin, "_" and the end inserted
    // as InsertIntoName does, plus ".mp4"; the picture has the same name with ".jpg". The kind 0
    // row turns begin kNoon and end kNoon + 60 into 12:00:00 and 12:01:00.
    const Row rows[] = {
        {"kind 0 takes begin and end from the file", "Gate_20240105120000", reader(0, kNoon, kNoon + 60, -1), nullptr,
         true, "Gate_01-05 12:00:00_01-05 12:01:00_20240105120000.mp4",
         "Gate_01-05 12:00:00_01-05 12:01:00_20240105120000.jpg", kNoon, kNoon + 60},
        {"kind 1 begins at its first picture and ends now", "Gate_20240105120000", reader(1, -1, -1, kNoon + 10),
         nullptr, true, "Gate_01-05 12:00:10_01-05 12:01:40_20240105120000.mp4",
         "Gate_01-05 12:00:10_01-05 12:01:40_20240105120000.jpg", kNoon + 10, now},
        {"kind 1 without a time stamp begins with the recording", "Gate_20240105120000", reader(1, -1, -1, -1),
         nullptr, true, "Gate_01-05 12:00:05_01-05 12:01:40_20240105120000.mp4",
         "Gate_01-05 12:00:05_01-05 12:01:40_20240105120000.jpg", recordStart, now},
        {"a name without \"_\" gets the times at its end", "clip", reader(0, kNoon, kNoon + 60, -1), nullptr, true,
         "clip_01-05 12:00:00_01-05 12:01:00.mp4", "clip_01-05 12:00:00_01-05 12:01:00.jpg", kNoon, kNoon + 60},
        {"another kind keeps its name", "Gate_20240105120000", reader(7, kNoon, kNoon + 60, -1), nullptr, false,
         nullptr, nullptr, 0, 0},
        {"an unreadable file keeps its name", "Gate_20240105120000", unreadable, nullptr, false, nullptr, nullptr, 0,
         0},
        {"kind 0 without a first picture keeps its name", "Gate_20240105120000", noPicture0, nullptr, false, nullptr,
         nullptr, 0, 0},
        {"kind 1 without a first picture keeps its name", "Gate_20240105120000", noPicture1, nullptr, false, nullptr,
         nullptr, 0, 0},
        {"a refused rename keeps the name", "Gate_20240105120000", reader(0, kNoon, kNoon + 60, -1),
         "Gate_01-05 12:00:00_01-05 12:01:00_20240105120000.mp4", false, nullptr, nullptr, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh folder per row keeps one row's files out of the next row's counts.
        lwtest::TempProgramFolder folder;
        const std::string dir = folder.path() + "rec_folder/";
        const std::string path = dir + row.file;
        Write(path, "video");
        if (row.blockVideo)
            Write(dir + row.blockVideo + "/keep", "x");
        ScriptedReader scripted = row.reader;
        CRecordFileFinisher::Result result;
        EXPECT_EQ(CRecordFileFinisher::Finish(path, scripted, now, recordStart, result), row.renamed);
        // Every row, failing ones included, must have stopped the player.
        EXPECT_FALSE(scripted.open); // the player let go of the file
        if (!row.renamed) {
            EXPECT_EQ(Read(path), "video");
            // No picture of a file that kept its name is left behind, but for
            // a refused rename, which made its picture first.
            std::size_t pictures = 0;
            // Pictures are counted by their ".jpg" extension. The refused-rename row is the only
            // one expected to leave one, made before the rename failed.
            for (const auto& entry : fs::directory_iterator(dir))
                pictures += entry.path().extension() == ".jpg" ? 1 : 0;
            EXPECT_EQ(pictures, row.blockVideo ? 1u : 0u);
            continue;
        }
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(result.videoPath, dir + row.video);
        EXPECT_EQ(result.picturePath, dir + row.picture);
        EXPECT_EQ(Read(result.videoPath), "video");
        EXPECT_EQ(Read(result.picturePath), "jpeg");
        EXPECT_EQ(result.begin, row.begin);
        EXPECT_EQ(result.end, row.end);
        // Only the two files, both in the reported file's folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    }
}

TEST(RecordFileFinisher, AnOlderCopyAtTheVideoNameIsReplaced)
{
    lwtest::TempProgramFolder folder;
    const std::string path = folder.path() + "Gate_20240105120000";
    const std::string video = folder.path() + "Gate_01-05 12:00:00_01-05 12:01:00_20240105120000.mp4";
    // The default reader is kind 0, so begin and end come from the file, and now, kNoon + 61, does
    // not enter the name.
    Write(path, "new");
    Write(video, "old");
    ScriptedReader reader;
    reader.begin = kNoon;
    reader.end = kNoon + 60;
    CRecordFileFinisher::Result result;
    // The rename must overwrite "old" with "new" rather than fail on the taken name.
    ASSERT_TRUE(CRecordFileFinisher::Finish(path, reader, kNoon + 61, kNoon, result));
    EXPECT_EQ(result.videoPath, video);
    EXPECT_EQ(Read(video), "new");
}

// A recording its writer still holds (another console's running recording)
// is never finished under it, nor is a picture made of it; once its writer
// is gone, it is finished.
TEST(RecordFileFinisher, ARecordingItsWriterHoldsIsLeftAlone)
{
    lwtest::TempProgramFolder folder;
    const std::string path = folder.path() + "Gate_20240105120000";
    Write(path, "video");
    // CHeldFile keeps the path open as a writer; Holding confirms it took hold before Finish is
    // tried.
    lwtest::CHeldFile writer(path);
    ASSERT_TRUE(writer.Holding());
    ScriptedReader reader;
    reader.begin = kNoon;
    reader.end = kNoon + 60;
    CRecordFileFinisher::Result result;
    EXPECT_FALSE(CRecordFileFinisher::Finish(path, reader, kNoon + 61, kNoon, result));
    EXPECT_EQ(Read(path), "video");
    // Only one entry remains, the recording itself, so no picture was made while the writer held
    // the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // Once the writer is killed, the same call on the same path succeeds and moves the content
    // intact.
    writer.Kill();
    ASSERT_TRUE(CRecordFileFinisher::Finish(path, reader, kNoon + 61, kNoon, result));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Read(result.videoPath), "video");
}

} // namespace
