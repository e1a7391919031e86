// The alarm pictures on disk and the real sound and voice: the folder's
// 20 newest files, two pictures within one tick, a folder that cannot be
// made, a link in the folder's place; a smoke run of the flite engine and
// the sound effect, skipped without them.
#include "tests/logical/PhysicalResource/LogCapture.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmPictureFolder.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmSound.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmVoice.h"

#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>

#include <QAudioDeviceInfo>
#include <QTemporaryDir>
#include <QTextToSpeech>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using ParkingLot::CAlarmPictureFolder;

std::string Folder(const lwtest::TempProgramFolder& home)
{
    return home.path() + CAlarmPictureFolder::kFolderName;
}

// The 21st picture deletes the first; the folder then still holds 20.
TEST(AlarmPictureFolder, KeepsTheTwentyNewest)
{
    lwtest::TempProgramFolder home;
    CAlarmPictureFolder pictures;
    ASSERT_TRUE(pictures.Create());
    std::string first;
    std::string path = "untouched";
    EXPECT_FALSE(pictures.Write(std::string(), path));
    EXPECT_EQ("untouched", path);
    for (int n = 0; n < 21; ++n) {
        ASSERT_TRUE(pictures.Write("jpeg " + std::to_string(n), path));
        EXPECT_EQ(Folder(home), fs::path(path).parent_path().string());
        if (n == 0)
            first = path;
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(20, std::distance(fs::directory_iterator(Folder(home)), fs::directory_iterator()));
    EXPECT_EQ(20u, pictures.Files().size());
    EXPECT_EQ(path, pictures.Files().back());

    pictures.Remove();
    EXPECT_FALSE(fs::exists(Folder(home)));
}

// Two pictures within one clock tick get two names.
TEST(AlarmPictureFolder, OneTickTwoNames)
{
    lwtest::TempProgramFolder home;
    CAlarmPictureFolder pictures([] { return std::clock_t(42); });
    ASSERT_TRUE(pictures.Create());
    std::string a, b;
    ASSERT_TRUE(pictures.Write("first", a));
    ASSERT_TRUE(pictures.Write("second", b));
    EXPECT_NE(a, b);
    std::ifstream in(a);
    std::string text;
    in >> text;
    EXPECT_EQ("first", text);
}

// A folder left by an earlier run is emptied; a link in its place is removed
// without touching what it points to.
TEST(AlarmPictureFolder, EmptiesTheOldFolderAndNeverFollowsALink)
{
    lwtest::TempProgramFolder home;
    fs::create_directories(Folder(home));
    std::ofstream(Folder(home) + "/old.jpg") << "old";
    CAlarmPictureFolder pictures;
    ASSERT_TRUE(pictures.Create());
    EXPECT_FALSE(fs::exists(Folder(home) + "/old.jpg"));

    // Elsewhere, not a program folder.
    QTemporaryDir elsewhere;
    const std::string outside = elsewhere.path().toStdString() + "/";
    std::ofstream(outside + "keep.txt") << "keep";
    pictures.Remove();
    fs::create_directory_symlink(outside, Folder(home));
    ASSERT_TRUE(pictures.Create());
    EXPECT_TRUE(fs::exists(outside + "keep.txt"));
    EXPECT_FALSE(fs::is_symlink(Folder(home)));
    EXPECT_TRUE(fs::is_directory(Folder(home)));

    // Removing the folder does not follow a link inside it either.
    fs::create_directory_symlink(outside, Folder(home) + "/link");
    pictures.Remove();
    EXPECT_FALSE(fs::exists(Folder(home)));
    EXPECT_TRUE(fs::exists(outside + "keep.txt"));
}

// A folder that cannot be made is logged; alarms then come in without pictures.
TEST(AlarmPictureFolder, AFolderThatCannotBeMade)
{
    lwtest::TempProgramFolder home;
    const std::optional<std::string> previous =
        std::getenv("LOTWARDEN_HOME") ? std::optional<std::string>(std::getenv("LOTWARDEN_HOME")) : std::nullopt;
    // The program folder's parent does not exist: nothing can be made there.
    setenv("LOTWARDEN_HOME", (home.path() + "missing/deeper/").c_str(), 1);
    lwtest::CRootLogCapture log;
    CAlarmPictureFolder pictures;
    EXPECT_FALSE(pictures.Create());
    EXPECT_TRUE(log.Contains("Create Dir Failed, Err["));
    std::string path;
    EXPECT_FALSE(pictures.Write("bytes", path));
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(log.Contains("Filed to Write Picture."));
    EXPECT_FALSE(fs::exists(home.path() + "missing")) << "writing made no folder either";
    setenv("LOTWARDEN_HOME", previous ? previous->c_str() : "", 1);
}

// The flite engine and the sound effect as the console uses them: speech
// queues and drains, a purge empties the queue; a play returns at once.
TEST(AlarmVoiceSmoke, RealEngineSpeaksAndPurges)
{
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")) ||
        QAudioDeviceInfo::defaultOutputDevice().isNull())
        GTEST_SKIP() << "no speech engine or no audio output";
    std::unique_ptr<ParkingLot::CAlarmVoice> voice = ParkingLot::CAlarmVoice::Create();
    if (!voice)
        GTEST_SKIP() << "the engine did not start";
    EXPECT_EQ(0, voice->Speak(QStringLiteral("Blocked vehicle")));
    EXPECT_EQ(0, voice->Speak(QStringLiteral("Motion")));
    EXPECT_EQ(0, voice->Speak(QString()));
    EXPECT_LE(voice->QueuedCount(), 1);
    EXPECT_TRUE(lwtest::WaitUntil([&] { return voice->QueuedCount() == 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(0, voice->Speak(QStringLiteral("one")));
    EXPECT_EQ(0, voice->Speak(QStringLiteral("two")));
    EXPECT_EQ(0, voice->Purge());
    EXPECT_EQ(0, voice->QueuedCount());

    lwtest::TempProgramFolder home;
    ParkingLot::CAlarmSound sound;
    sound.Play(QString::fromStdString(std::string(LW_TEST_SOUND_FILE)));
    sound.Play(QString::fromStdString(std::string(LW_TEST_SOUND_FILE)));
    sound.Play(QString::fromStdString(home.path() + "missing.wav"));
    lwtest::ProcessQtEvents(50);
}

} // namespace
