// LED screens: the record's layout, the templates, and what reaches a
// screen's serial port (a pseudo-terminal standing for COM<n>).
#include "logical/ParkingLot/LED/LEDData.h"
#include "logical/ParkingLot/LED/LEDSerial.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <Glowpanel/Glowpanel.h>
#include <StandinProbe/StandinProbe.h>
#include <TestSupport/PseudoTerminal.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstring>
#include <locale>
#include <memory>
#include <string>

namespace {

using namespace ParkingLot;
using namespace std::chrono_literals;

// A frame is kHeader bytes, the LEDDisplayParam record (470 bytes, checked in TheRecordLayout) and
// two closing bytes, the last being LED_FRAME_END, so kFrame is 5 + 470 + 2 = 477.
constexpr std::size_t kHeader = 5;
constexpr std::size_t kFrame = kHeader + sizeof(LEDDisplayParam) + 2;

class LEDSerialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(LED_Init(), LED_OK); }
    static void TearDownTestSuite() { LED_Cleanup(); }

    // A screen on COM3 of an entrance (or exit) lane.
    // Screens stay added for the process: each gets keys of its own unless named.
    std::unique_ptr<CLEDSerial> Screen(bool entrance, const std::string& defaultContent,
                                       const std::string& displayContent, std::string passageId = std::string())
    {
        // Shared by every case in the process, so the first unnamed screen gets passage id
        // lane-101, the next lane-102, and no id repeats.
        static int s_serial = 100;
        if (passageId.empty())
            passageId = "lane-" + std::to_string(++s_serial);
        // Remapped on each call because each case owns a new pseudo-terminal; what a screen writes
        // to COM3 then arrives at this fixture's m_tty.
        lwtest::MapSerialPort(3, m_tty.SlavePath());
        auto data = std::make_unique<LEDData>();
        data->serialPort = 3;
        data->parkingLotIndexCode = "lot-1";
        data->passageId = passageId;
        data->isEntrance = entrance;
        data->firmType = 0x105;
        data->fontColor = 2;
        data->rollingMode = 28;
        data->rollingSpeed = 0x133;
        data->defaultContent = defaultContent;
        data->displayContent = displayContent;
        auto screen = std::make_unique<CLEDSerial>(std::move(data));
        screen->AddLEDDev();
        return screen;
    }

    // The text of the next record written to the screen's port.
    std::string ShownText()
    {
        // Waits up to 3s for one whole frame; a short read returns a marker text, so the
        // comparison fails readably and no index below runs past the end.
        const std::string frame = m_tty.Read(kFrame, 3s);
        if (frame.size() != kFrame)
            return "<no frame>";
        EXPECT_EQ(static_cast<unsigned char>(frame[0]), LED_FRAME_START);
        EXPECT_EQ(static_cast<unsigned char>(frame[kFrame - 1]), LED_FRAME_END);
        // The text starts at record byte 9 (frame byte 14) and the record ends at byte 469, so the
        // field is 461 bytes: at most 460 of text plus this zero.
        EXPECT_EQ(frame[kHeader + 460 + 9], '\0') << "a zero always ends the text";
        return std::string(frame.c_str() + kHeader + 9);
    }

    lwtest::TempProgramFolder m_folder;
    lwtest::PseudoTerminal m_tty;
};

TEST_F(LEDSerialTest, TheRecordLayout)
{
    EXPECT_EQ(sizeof(LEDDisplayParam), 470u);
    LEDDisplayParam fresh;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&fresh);
    // A fresh record has defaults in bytes 0 and 2 to 8 (byte 1 is not checked) and zeros from
    // byte 9, the text, to the end.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 255);
    EXPECT_EQ(bytes[6], 50);
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8], 16);
    for (std::size_t i = 9; i < sizeof fresh; ++i)
        ASSERT_EQ(bytes[i], 0) << i;

    LEDData data;
    // Fields wider than a byte keep only their low byte: 0x204 gives 4, and 0x11E gives 0x1E in
    // both bytes 4 and 5.
    data.fontColor = 0x204;
    data.rollingMode = 0x11E;
    data.rollingSpeed = 7;
    LEDDisplayParam param;
    CLEDSerial::BuildDisplayParam(param, data, "Hi");
    bytes = reinterpret_cast<const unsigned char*>(&param);
    EXPECT_EQ(bytes[0], 4) << "low byte of the colour";
    EXPECT_EQ(bytes[4], 0x1E);
    EXPECT_EQ(bytes[5], 0x1E);
    EXPECT_EQ(bytes[6], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 9)), "Hi");
}

TEST_F(LEDSerialTest, TemplatesFillTheirPlaceholders)
{
    StandinProbe::ScopedProbe probe;
    const std::string idle = "Free ${freeSpace} of ${space}";
    const std::string passage = "Plate ${licencePlate} ${parkingTime} Fee ${charges} ${ownerName}";
    {
        SCOPED_TRACE("entrance");
        // An entrance fills only the idle template (12 and 80 land in it) and sends the passage
        // template unfilled; an exit does the reverse.
        auto screen = Screen(true, idle, passage, "in-1");
        EXPECT_TRUE(screen->LEDdefaultDisplayContains(12, 80));
        EXPECT_EQ(ShownText(), "Free 12 of 80");
        EXPECT_TRUE(screen->LEDdisplayContains("AB123", "1h30m", 12.5, "Owner 7"));
        EXPECT_EQ(ShownText(), passage) << "an entrance shows the passage text as configured";
    }
    {
        SCOPED_TRACE("exit");
        auto screen = Screen(false, idle, passage, "out-1");
        EXPECT_TRUE(screen->LEDdefaultDisplayContains(12, 80));
        EXPECT_EQ(ShownText(), idle);
        EXPECT_TRUE(screen->LEDdisplayContains("AB123", "1h30m", 12.5, "Owner 7"));
        // Each placeholder takes its value, the charge with two decimals, so 12.5 becomes 12.50.
        EXPECT_EQ(ShownText(), "Plate AB123 1h30m Fee 12.50 Owner 7");
        EXPECT_TRUE(screen->LEDdisplayContains("", "", 0, ""));
        // Empty values leave the spaces around their placeholders: three spaces follow Plate and
        // one ends the text, and a zero charge prints as 0.00.
        EXPECT_EQ(ShownText(), "Plate   Fee 0.00 ");
    }
    bool added = false;
    // Only the exit screen's registration is looked for: lot-1, out-1, 5 as the low byte of
    // firmType 0x105, COM3 and 57600 baud.
    for (const std::string& e : StandinProbe::Entries())
        added = added || e == "Glowpanel::LED_AddScreen(lot-1, out-1, 5, 1, COM3, 57600)";
    EXPECT_TRUE(added) << "port COM3 at 57600 baud, the model's low byte, exit direction";
}

TEST_F(LEDSerialTest, ValuesAreInsertedOnceAndCut)
{
    using Values = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(CLEDSerial::FillTemplate("${charges} ${charges}", {{"${charges}", "0.00"}}), "0.00 0.00");
    EXPECT_EQ(CLEDSerial::FillTemplate("P ${licencePlate}!", {{"${licencePlate}", "x${licencePlate}"}}),
              "P x${licencePlate}!")
        << "a value holding its own placeholder is not rescanned";
    // Pairs are applied in order, so a placeholder brought in by an earlier value is replaced by a
    // later pair: ${licencePlate} becomes ${charges}, then 1.00.
    EXPECT_EQ(CLEDSerial::FillTemplate("${licencePlate}", Values{{"${licencePlate}", "${charges}"},
                                                                  {"${charges}", "1.00"}}),
              "1.00")
        << "a later placeholder inside an earlier value is replaced";

    // One byte plus 300 two-byte characters is 601 bytes; after 229 characters the text has 1 +
    // 458 = 459 bytes and the next would end at 461, past 460, so the cut falls at 459 and splits
    // no character.
    std::string longText = "a";
    for (int i = 0; i < 300; ++i)
        longText += "\xC3\xA9"; // é, two bytes
    const std::string cut = CLEDSerial::FillTemplate(longText, {});
    EXPECT_EQ(cut.size(), 459u) << "cut before the character that would cross 460 bytes";
    EXPECT_EQ(cut, longText.substr(0, 459));

    auto screen = Screen(false, "", "${ownerName}");
    // With one-byte characters the cut lands exactly on 460 and fills the field.
    EXPECT_TRUE(screen->LEDdisplayContains("", "", 0, std::string(1000, 'x')));
    EXPECT_EQ(ShownText(), std::string(460, 'x'));
}

TEST_F(LEDSerialTest, FailuresAreLogged)
{
    lwtest::CRootLogCapture log;
    auto data = std::make_unique<LEDData>();
    data->serialPort = 0; // no such port
    data->parkingLotIndexCode = "lot-9";
    data->passageId = "in-9";
    CLEDSerial screen(std::move(data));
    // AddLEDDev fails for port 0 and logs error 3; the unadded screen then refuses to show and
    // logs error 4.
    screen.AddLEDDev();
    EXPECT_TRUE(log.Contains("], Add LED fail, [err: 3]"));
    EXPECT_FALSE(screen.LEDdefaultDisplayContains(1, 2));
    EXPECT_TRUE(log.Contains("], Show Info By LED fail, [err: 4]"));
}

TEST_F(LEDSerialTest, TheChargeKeepsItsPointUnderACommaLocale)
{
    auto screen = Screen(false, "", "Fee ${charges}");
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // The skip happens only when setlocale failed, which leaves the locale as it was, so nothing
    // needs restoring.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Both the C locale and the C++ global locale are switched, so the charge meets a comma
    // decimal whichever one its formatting uses.
    std::locale::global(std::locale("de_DE.UTF-8"));
    // The result is checked only after both locales are restored, so no later case runs under the
    // comma locale.
    const bool shown = screen->LEDdisplayContains("", "", 12.5, "");
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(shown);
    EXPECT_EQ(ShownText(), "Fee 12.50");
}

} // namespace
