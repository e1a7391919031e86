// The serial relay controller on pseudo-terminals standing for COM ports.
#include "logical/ParkingLot/Ramp/RampData.h"
#include "logical/ParkingLot/Ramp/RampSerial.h"

#include <Portwain/Portwain.h>
#include <StandinProbe/StandinProbe.h>
#include <StandinSerial/SerialPort.h>
#include <TestSupport/PseudoTerminal.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace {

using namespace ParkingLot;
using lwtest::PseudoTerminal;
using namespace std::chrono_literals;

// Ports stay open for the process, so each case uses numbers of its own.
class RampSerialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SERIAL_PORT_Init(), 0); }
    static void TearDownTestSuite() { SERIAL_PORT_Cleanup(); }

    static RampSerialData Data(int openPort, int openRelay, int closePort, int closeRelay)
    {
        RampSerialData data;
        data.strParkingLotId = "lot-1";
        data.strGatewayId = "gate-1";
        data.nOpenPort = openPort;
        data.nOpenRelayNo = openRelay;
        data.nClosePort = closePort;
        data.nCloseRelayNo = closeRelay;
        return data;
    }

    // "O(002,1)\0" is eight characters and an explicit zero; taking 9 bytes keeps that zero, which
    // building from the pointer alone would stop at.
    static std::string Command(const char* text) { return std::string(text, 9); }

    lwtest::TempProgramFolder m_folder;
};

TEST_F(RampSerialTest, OpenPulsesTheOpeningRelay)
{
    PseudoTerminal tty;
    ASSERT_TRUE(tty.IsOpen());
    lwtest::MapSerialPort(3, tty.SlavePath());
    // Opening relay 2 and closing relay 1 share COM3; the command writes the relay in three
    // digits, 2 as 002.
    CRampSerial ramp(Data(3, 2, 3, 1));
    EXPECT_TRUE(ramp.Init());
    EXPECT_FALSE(ramp.IsFault());

    const auto start = PseudoTerminal::Clock::now();
    PseudoTerminal::Clock::time_point returnedAt;
    // Open runs on its own thread so the test can read both writes as they arrive and compare when
    // Open returned with when the off command came.
    auto open = std::async(std::launch::async, [&] {
        const bool ok = ramp.Open();
        returnedAt = PseudoTerminal::Clock::now();
        return ok;
    });
    EXPECT_EQ(tty.Read(9, 3s), Command("O(002,1)\0"));
    PseudoTerminal::Clock::time_point offAt;
    EXPECT_EQ(tty.Read(9, 3s, &offAt), Command("O(002,0)\0"));
    EXPECT_TRUE(open.get());
    EXPECT_GE(offAt - start, 500ms) << "the relay is held for the pulse";
    EXPECT_LT(returnedAt, offAt) << "the caller does not wait out the pulse";
}

TEST_F(RampSerialTest, TheRelayDigitIsTheFirstOfTheNumber)
{
    PseudoTerminal tty;
    lwtest::MapSerialPort(4, tty.SlavePath());
    // With relay 12 the commands name 001, and KeepOpen(true) sends only the on command.
    CRampSerial ramp(Data(4, 12, 4, 2));
    ramp.Init();
    EXPECT_TRUE(ramp.KeepOpen(true));
    EXPECT_EQ(tty.Read(9, 3s), Command("O(001,1)\0")) << "kept open: on, no pulse";
    EXPECT_EQ(tty.ReadAvailable(), "");
}

TEST_F(RampSerialTest, LanesOnOnePortShareIt)
{
    PseudoTerminal tty;
    lwtest::MapSerialPort(1, tty.SlavePath());
    StandinProbe::ScopedProbe probe;
    // Both controllers use COM1; the probe must show one open, and the second controller still
    // drives the port, its relay 3 written as 003.
    CRampSerial entry(Data(1, 1, 1, 2));
    CRampSerial exit(Data(1, 3, 1, 2));
    entry.Init();
    exit.Init();
    int opens = 0;
    for (const std::string& e : StandinProbe::Entries())
        opens += e.rfind("Portwain::SERIAL_PORT_OpenComm(COM1,", 0) == 0 ? 1 : 0;
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(exit.IsFault());
    EXPECT_TRUE(exit.KeepOpen(true));
    EXPECT_EQ(tty.Read(9, 3s), Command("O(003,1)\0"));
}

TEST_F(RampSerialTest, CloseWithoutItsPortStillReleasesTheOpeningRelay)
{
    PseudoTerminal tty;
    lwtest::MapSerialPort(5, tty.SlavePath());
    // Port 6 points at a path that does not exist, so only the closing port fails to open.
    lwtest::MapSerialPort(6, m_folder.path() + "no-such-tty");
    CRampSerial ramp(Data(5, 1, 6, 2));
    EXPECT_TRUE(ramp.Init()) << "true in every case";
    EXPECT_TRUE(ramp.IsFault());
    EXPECT_FALSE(ramp.Close());
    // Close fails for want of its port, yet the opening relay 1 on port 5 is still switched off.
    EXPECT_EQ(tty.Read(9, 3s), Command("O(001,0)\0"));
}

TEST_F(RampSerialTest, PortNumbersOutOfRangeAreNeverOpened)
{
    struct Case {
        const char* name;
        int port;
    };
    // Ports 0, -3 and 256 fall outside 1 to 255: Init still answers true, the controller reports a
    // fault and every operation fails.
    for (const Case& c : {Case{"zero", 0}, Case{"negative", -3}, Case{"above 255", 256}}) {
        SCOPED_TRACE(c.name);
        CRampSerial ramp(Data(c.port, 1, c.port, 2));
        EXPECT_TRUE(ramp.Init());
        EXPECT_TRUE(ramp.IsFault());
        EXPECT_FALSE(ramp.Open());
        EXPECT_FALSE(ramp.KeepOpen(true));
        EXPECT_FALSE(ramp.Close());
    }
    // Known rates map to their index (110 to 1, 9600 to 7, 57600 to 12, 256000 to 15); any other
    // rate, such as 12345, gets 7, the index of 9600.
    EXPECT_EQ(CRampSerial::BaudIndex(110), 1);
    EXPECT_EQ(CRampSerial::BaudIndex(9600), 7);
    EXPECT_EQ(CRampSerial::BaudIndex(57600), 12);
    EXPECT_EQ(CRampSerial::BaudIndex(256000), 15);
    EXPECT_EQ(CRampSerial::BaudIndex(12345), 7);
}

TEST_F(RampSerialTest, PortNamesMapToDevicesOnlyThroughTheMap)
{
    // Map entries win; any other COMn becomes /dev/ttyS(n-1), so COM1 is ttyS0. Zero, above 255, a
    // leading zero, a path tail, lowercase or no number are refused.
    lwtest::MapSerialPort(7, "/dev/pts/77");
    struct Case {
        const char* name;
        bool ok;
        const char* path;
    };
    const Case cases[] = {
        {"COM7", true, "/dev/pts/77"}, {"COM1", true, "/dev/ttyS0"},  {"COM255", true, "/dev/ttyS254"},
        {"COM0", false, ""},           {"COM256", false, ""},         {"COM07", false, ""},
        {"COM1/../x", false, ""},      {"com1", false, ""},           {"COM", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        EXPECT_EQ(StandinSerial::ResolvePort(c.name, path), c.ok);
        if (c.ok)
            EXPECT_EQ(path, c.path);
    }
}

} // namespace
