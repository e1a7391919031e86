/*
 * Tests CSystemConfig's settings on the shared test database: defaults when the System table is
 * empty, round trips through Save and Load, failed saves, reset, path length limits, the
 * audio-engine lock on the alarm sound file, and the interface slots. Describe packs every field
 * into one string, so a single comparison checks all of them. Defaults builds that string for the
 * built-in values, with both paths under $HOME. SetUp empties the tables before each test.
 */
#include "LocalDatabase.h"

#include "logical/System/SystemConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using systemtest::Exec;
using systemtest::Rows;
using tessel::CSystemConfig;

class SystemConfigTest : public ::testing::Test {
protected:
    void SetUp() override { systemtest::ResetTables(); }
};

// Every field as the interface and the getters report it.
std::string Describe(CSystemConfig& c)
{
    // The string holds the auto-login and audio-engine flags, then the sound file and two paths
    // separated by '|', then the screen division and the enter, exit and highlight flags as
    // digits; e.g. the defaults end in "0110": division 0, enter and exit on, highlight off.
    return std::to_string(c.GetEnableAutoLogin()) + std::to_string(c.GetUsingAudioEngine()) + "|" +
           c.GetParkingLotAlarmSoundFile() + "|" + c.GetVideoSavedPath() + "|" + c.GetPictureSavedPath() + "|" +
           std::to_string(c.GetScreenDivision()) + std::to_string(c.GetEnableEnterKey()) +
           std::to_string(c.GetEnableExitKey()) + std::to_string(c.GetEnableHighlight());
}

std::string Defaults()
{
    const std::string home = std::getenv("HOME");
    return "00|parking_alarm.wav|" + home + "/Quillon/VUZI/Video/|" + home + "/Quillon/VUZI/Picture/|0110";
}

TEST_F(SystemConfigTest, EmptyTableGivesTheDefaultsAndAnUnchangedSaveWritesNothing)
{
    CSystemConfig config;
    config.Load();
    EXPECT_EQ(Describe(config), Defaults());
    // Save succeeds with nothing changed yet writes no row, so an untouched configuration leaves
    // the table empty.
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM System"), "0");
}

TEST_F(SystemConfigTest, SavedSettingsComeBackIncludingQuotedPaths)
{
    CSystemConfig config;
    config.Load();
    config.SetEnableAutoLogin(true);
    config.SetScreenDivision(2);
    config.SetEnableEnterKey(false);
    config.SetEnableExitKey(false);
    EXPECT_TRUE(config.SetEnableHighlight(true));
    // The sound file is set while the audio-engine flag is still off; setting the flag first would
    // make this setter refuse.
    EXPECT_TRUE(config.SetParkingLotAlarmSoundFile("/sounds/o'clock.wav"));
    // The quote and the statement text inside the path have to come back as plain text, with the
    // row count still one.
    EXPECT_TRUE(config.SetVideoSavedPath("/srv/it's video/'); DELETE FROM System; --/"));
    EXPECT_TRUE(config.SetPictureSavedPath("/srv/\"pictures\"/"));
    config.SetUsingAudioEngine(true);
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM System"), "1");

    CSystemConfig reloaded;
    reloaded.Load();
    EXPECT_EQ(Describe(reloaded),
              "11|/sounds/o'clock.wav|/srv/it's video/'); DELETE FROM System; --/|/srv/\"pictures\"/|2001");
}

TEST_F(SystemConfigTest, ASaveFailingHalfWayKeepsThePreviousRow)
{
    CSystemConfig config;
    config.Load();
    config.SetScreenDivision(1);
    ASSERT_TRUE(config.Save());
    // The delete goes through, the insert is refused.
    ASSERT_TRUE(Exec("CREATE TRIGGER FailSystemInsert BEFORE INSERT ON System BEGIN SELECT RAISE(ABORT, 'no'); END"));
    config.SetScreenDivision(2);
    {
        systemtest::AssertRecorder asserts;
        // Save returns false, and the earlier row with division 1 stays in the table.
        EXPECT_FALSE(config.Save());
    }
    EXPECT_EQ(Rows("SELECT ScreenDivision FROM System"), "1");

    // The change is still pending and goes out once the table takes it.
    ASSERT_TRUE(Exec("DROP TRIGGER FailSystemInsert"));
    EXPECT_TRUE(config.Save());
    EXPECT_EQ(Rows("SELECT ScreenDivision FROM System"), "2");
}

TEST_F(SystemConfigTest, ResetEmptiesTheTableOnlyWhenSomethingDiffers)
{
    CSystemConfig config;
    config.Load();
    config.SetScreenDivision(3);
    ASSERT_TRUE(config.Save());
    // ResetToDefaults restores the in-memory values and, because they differed from the defaults,
    // also empties the table.
    EXPECT_TRUE(config.ResetToDefaults());
    EXPECT_EQ(Describe(config), Defaults());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM System"), "0");
    CSystemConfig reloaded;
    reloaded.Load();
    EXPECT_EQ(Describe(reloaded), Defaults());

    // Already at the defaults: the table is left alone.
    ASSERT_TRUE(Exec("INSERT INTO System (ScreenDivision) VALUES (4)"));
    // reloaded already holds the defaults, so ResetToDefaults returns true without touching the
    // row inserted behind its back; the decision rests on memory, not on the table.
    EXPECT_TRUE(reloaded.ResetToDefaults());
    EXPECT_EQ(Rows("SELECT ScreenDivision FROM System"), "4");
}

TEST_F(SystemConfigTest, PathsAreLimitedTo260Characters)
{
    CSystemConfig config;
    // The limit counts characters: 260 pass and 261 fail, and a refused value leaves the previous
    // one in place.
    const std::string limit(260, 'v');
    EXPECT_TRUE(config.SetVideoSavedPath(limit));
    EXPECT_FALSE(config.SetVideoSavedPath(limit + "v"));
    EXPECT_EQ(config.GetVideoSavedPath(), limit);

    std::string wide; // 260 two-byte characters
    for (int i = 0; i < 260; ++i)
        wide += "\xC3\xA9";
    // This is 520 bytes but 260 characters, so it is accepted, while one more character is
    // refused.
    EXPECT_TRUE(config.SetPictureSavedPath(wide));
    EXPECT_FALSE(config.SetPictureSavedPath(wide + "x"));
    EXPECT_EQ(config.GetPictureSavedPath(), wide);

    systemtest::AssertRecorder asserts;
    // A refused sound file reports one assertion and keeps the default name.
    EXPECT_FALSE(config.SetParkingLotAlarmSoundFile(limit + "w"));
    EXPECT_EQ(asserts.Texts().size(), 1u);
    EXPECT_EQ(config.GetParkingLotAlarmSoundFile(), "parking_alarm.wav");
}

TEST_F(SystemConfigTest, SoundFileIsFixedWhileTheAudioEngineSpeaks)
{
    CSystemConfig config;
    config.SetUsingAudioEngine(true);
    // While the audio-engine flag is on, the setter refuses any file; turning the flag off lets
    // the same call succeed.
    EXPECT_FALSE(config.SetParkingLotAlarmSoundFile("bell.wav"));
    EXPECT_EQ(config.GetParkingLotAlarmSoundFile(), "parking_alarm.wav");
    config.SetUsingAudioEngine(false);
    EXPECT_TRUE(config.SetParkingLotAlarmSoundFile("bell.wav"));
    EXPECT_EQ(config.GetParkingLotAlarmSoundFile(), "bell.wav");
}

TEST_F(SystemConfigTest, OverlongStoredPathIsIgnored)
{
    // The values are in column order; the eighth is a 261-character video path, one over the
    // limit.
    ASSERT_TRUE(Exec("INSERT INTO System VALUES (1, 0, 'bell.wav', 1, 1, 1, 0, '" + std::string(261, 'x') +
                     "', '/pictures/')"));
    CSystemConfig config;
    config.Load();
    // Load drops only the overlong path and falls back to its default, while the picture path and
    // the auto-login flag from the same row are still taken.
    EXPECT_EQ(config.GetVideoSavedPath(), std::string(std::getenv("HOME")) + "/Quillon/VUZI/Video/");
    EXPECT_EQ(config.GetPictureSavedPath(), "/pictures/");
    EXPECT_TRUE(config.GetEnableAutoLogin());
}

TEST_F(SystemConfigTest, InterfaceSlotsAnswerInTheirPlaces)
{
    CSystemConfig config;
    config.SetEnableAutoLogin(true);
    config.SetVideoSavedPath("/v/");
    config.SetPictureSavedPath("/p/");
    config.SetParkingLotAlarmSoundFile("s.wav");
    config.SetUsingAudioEngine(true);
    // Reading through the ISystemConfig base checks that each interface getter reaches the
    // matching field, and that the reserved slots return fixed values.
    tessel::ISystemConfig& shared = config;
    EXPECT_EQ(shared.SystemConfigReserved3(), 1);
    EXPECT_TRUE(shared.GetEnableAutoLogin());
    EXPECT_FALSE(shared.GetEnableHighlight());
    EXPECT_EQ(shared.GetVideoSavedPath(), "/v/");
    EXPECT_EQ(shared.GetPictureSavedPath(), "/p/");
    EXPECT_EQ(shared.GetParkingLotAlarmSoundFile(), "s.wav");
    EXPECT_TRUE(shared.GetUsingAudioEngine());
    EXPECT_EQ(shared.SystemConfigReserved31(), "QuillonClient");
    EXPECT_EQ(shared.SystemConfigReserved33(), 21);
    EXPECT_FALSE(shared.SystemConfigReserved36(nullptr));
}

} // namespace
