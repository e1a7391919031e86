// The GPIO barrier on a file that records each line change.
#include "logical/ParkingLot/Ramp/RampData.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"
#include "logical/ParkingLot/Ramp/RampWinE.h"

#include <Hostnook/Hostnook.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace ParkingLot;

class RampWinETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the library's record setting at gpio.log in the temp folder, so each line change
        // is appended there as "group line value".
        std::ofstream(m_folder.path() + HOSTNOOK_SETTINGS_FILE) << "record=" << Record() << "\n";
    }
    std::string Record() const { return m_folder.path() + "gpio.log"; }
    std::string Changes() const
    {
        std::ifstream in(Record());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void ClearChanges() const { std::ofstream(Record(), std::ios::trunc); }

    lwtest::TempProgramFolder m_folder;
};

TEST_F(RampWinETest, OperationsSwitchTheRelayLines)
{
    RampWinEData data;
    data.nOpenRelayNo = 1;
    data.nCloseRelayNo = 3;
    CRampWinE ramp(data);
    EXPECT_TRUE(ramp.Init());
    // Uninit answers false here, and the cases below still drive the lines.
    EXPECT_FALSE(ramp.Uninit());
    EXPECT_FALSE(ramp.IsFault());

    struct Case {
        const char* name;
        std::function<bool()> run;
        const char* changes; // "group line value" a line
    };
    const Case cases[] = {
        {"Open", [&] { return ramp.Open(); }, "0 2 1\n0 2 0\n"},
        {"Release", [&] { return ramp.Release(); }, "0 2 1\n0 2 0\n"},
        {"Close", [&] { return ramp.Close(); }, "0 2 0\n0 4 1\n0 4 0\n"},
        {"KeepOpen", [&] { return ramp.KeepOpen(true); }, "0 2 1\n"},
        {"KeepOpen false", [&] { return ramp.KeepOpen(false); }, "0 2 0\n0 4 1\n0 4 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearChanges();
        EXPECT_TRUE(c.run());
        // Pulse ends are written off the caller's thread, so the record is read only once every
        // pulse has ended, within a limit of 3000.
        ASSERT_TRUE(details::WaitPulsesEnded(3000)) << "the pulse thread ends every pulse";
        EXPECT_EQ(Changes(), c.changes);
    }
}

TEST_F(RampWinETest, APulseEndsOffTheCallersThreadAndANewCommandEndsItFirst)
{
    RampWinEData data;
    data.nOpenRelayNo = 1;
    data.nCloseRelayNo = 3;
    CRampWinE ramp(data);
    EXPECT_TRUE(ramp.Open());
    EXPECT_EQ(Changes(), "0 2 1\n") << "the caller is back while the line is high";
    ASSERT_TRUE(details::WaitPulsesEnded(3000));
    EXPECT_EQ(Changes(), "0 2 1\n0 2 0\n");

    // Held open during a pulse: the pulse's end comes first, nothing after it.
    ClearChanges();
    EXPECT_TRUE(ramp.Open());
    EXPECT_TRUE(ramp.KeepOpen(true));
    ASSERT_TRUE(details::WaitPulsesEnded(3000));
    EXPECT_EQ(Changes(), "0 2 1\n0 2 0\n0 2 1\n");
}

TEST_F(RampWinETest, TheLibraryTakesOnlyValidLines)
{
    // Group -1 is refused with -1 and writes nothing; only the valid call reaches the record.
    EXPECT_EQ(set_gpio(-1, 2, 1), -1);
    EXPECT_EQ(set_gpio(0, 2, 1), 0);
    EXPECT_EQ(Changes(), "0 2 1\n");
}

} // namespace
