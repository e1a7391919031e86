/*
 * Fills a lane's text templates, packs the text with the lane's colour and movement settings into
 * the LED library's display record, and sends it to the screen. The screen is keyed by car park
 * index code, passage id and direction. Entrance lanes fill the space counts into the idle text,
 * and exit lanes fill plate, time, charge and owner into the passage text. In the other case
 * placeholders are left as they are and the text is only cut to length. AddLEDDev registers the
 * screen with the library at the fixed baud rate.
 */
#include "logical/ParkingLot/LED/LEDSerial.h"

#include "logical/ParkingLot/LED/LEDData.h"

#include <Glowpanel/Glowpanel.h>
#include <Plinth/Log.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

namespace ParkingLot {
namespace {

const char* const kLEDSerialLogger = "ParkingLot.LED";
constexpr int kLEDBaudRate = 57600;

// Number texts the screen reads whatever the user's locale.
std::string Decimal(int n)
{
    // The classic locale keeps the digits plain, for example 1234 stays "1234" with no grouping
    // separator whatever the user's locale.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << n;
    return out.str();
}

std::string Charge(double d)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Two fixed decimals: 3.5 gives "3.50" and 0 gives "0.00".
    out << std::fixed << std::setprecision(2) << d;
    return out.str();
}

int Direction(const LEDData& data)
{
    // Entrance lanes are direction 0 and exit lanes 1, the same as a lane's nDirection.
    return data.isEntrance ? 0 : 1;
}

} // namespace

CLEDSerial::CLEDSerial(std::unique_ptr<LEDData> pData) : m_pData(std::move(pData))
{
    // Null settings are replaced by defaults, so every member can dereference m_pData.
    if (!m_pData)
        m_pData = std::make_unique<LEDData>();
}

CLEDSerial::~CLEDSerial() = default;

std::string CLEDSerial::FillTemplate(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& entry : values) {
        const std::string& placeholder = entry.first;
        std::string out;
        std::size_t from = 0;
        // The search resumes in the source text after each match, never in the output, so inserted
        // values are never searched. Example: "${space}/${space}" with "${space}" set to "80"
        // gives "80/80".
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
            out.append(text, from, at - from);
            out += entry.second;
            from = at + placeholder.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    if (text.size() > kMaxTextBytes) {
        // Example: if a three-byte character starts at byte 459, byte 460 is a continuation byte,
        // so cut steps back to 459 and the whole character is dropped.
        std::size_t cut = kMaxTextBytes;
        // Back off continuation bytes so no character is split.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

void CLEDSerial::BuildDisplayParam(LEDDisplayParam& param, const LEDData& data, const std::string& text)
{
    param = LEDDisplayParam();
    // Only the low byte of each setting is kept, for example 258 becomes 2. The one rolling mode
    // serves both roll-in and roll-out.
    param.fontColor = static_cast<std::uint8_t>(data.fontColor & 0xFF);
    param.rollIn = static_cast<std::uint8_t>(data.rollingMode & 0xFF);
    param.rollOut = static_cast<std::uint8_t>(data.rollingMode & 0xFF);
    param.rollSpeed = static_cast<std::uint8_t>(data.rollingSpeed & 0xFF);
    // The copy is capped at kMaxTextBytes even if a caller passes a longer text; no terminator is
    // written here.
    std::memcpy(param.text, text.data(), std::min(text.size(), kMaxTextBytes));
}

void CLEDSerial::AddLEDDev()
{
    char szPort[32];
    // For example, serial port 3 becomes "COM3".
    std::snprintf(szPort, sizeof szPort, "COM%d", m_pData->serialPort);
    const int result = LED_AddScreen(m_pData->parkingLotIndexCode.c_str(), m_pData->passageId.c_str(),
                                     static_cast<unsigned char>(m_pData->firmType & 0xFF), Direction(*m_pData), szPort,
                                     kLEDBaudRate);
    // A failure only logs, and the object stays usable; later shows report their own failures.
    if (result != LED_OK)
        PLINTH_LOG_INFO(kLEDSerialLogger, "[%s], Add LED fail, [err: %d]", __PRETTY_FUNCTION__, LED_GetLastError());
}

bool CLEDSerial::LEDdefaultDisplayContains(int nFreeSpace, int nSpace)
{
    std::string text = m_pData->defaultContent;
    // The space placeholders are filled only on entrance lanes; an exit lane's idle text goes out
    // unfilled.
    if (m_pData->isEntrance)
        text = FillTemplate(std::move(text), {{"${space}", Decimal(nSpace)}, {"${freeSpace}", Decimal(nFreeSpace)}});
    else
        text = FillTemplate(std::move(text), {});
    return Show(text, __PRETTY_FUNCTION__);
}

bool CLEDSerial::LEDdisplayContains(const std::string& strLicencePlate, const std::string& strParkingTime,
                                    double dCharges, const std::string& strOwnerName)
{
    std::string text = m_pData->displayContent;
    // The passage values are filled only on exit lanes; an entrance lane's passage text goes out
    // unfilled.
    if (!m_pData->isEntrance)
        text = FillTemplate(std::move(text), {{"${licencePlate}", strLicencePlate},
                                              {"${parkingTime}", strParkingTime},
                                              {"${charges}", Charge(dCharges)},
                                              {"${ownerName}", strOwnerName}});
    else
        text = FillTemplate(std::move(text), {});
    return Show(text, __PRETTY_FUNCTION__);
}

bool CLEDSerial::Show(const std::string& text, const char* signature)
{
    LEDDisplayParam param;
    BuildDisplayParam(param, *m_pData, text);
    const int result = LED_ShowText(m_pData->parkingLotIndexCode.c_str(), m_pData->passageId.c_str(),
                                    Direction(*m_pData), &param, m_pData->firmType);
    if (result == LED_OK)
        return true;
    // The signature passed in names the caller, so the log tells idle text from passage text.
    PLINTH_LOG_INFO(kLEDSerialLogger, "[%s], Show Info By LED fail, [err: %d]", signature, LED_GetLastError());
    return false;
}

} // namespace ParkingLot
