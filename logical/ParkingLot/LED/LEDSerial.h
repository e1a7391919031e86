#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct LEDDisplayParam;

namespace ParkingLot {

struct LEDData;

// A lane's LED screen on a serial port, driven through the LED library. One
// object per lane, built by the lane over its own copy of the lane's LED
// settings. Not locked: the screens call it from the GUI thread.
class CLEDSerial {
public:
    // The longest text a screen takes; a zero byte always follows it.
    static constexpr std::size_t kMaxTextBytes = 460;

    explicit CLEDSerial(std::unique_ptr<LEDData> pData);
    CLEDSerial(const CLEDSerial&) = delete;
    CLEDSerial& operator=(const CLEDSerial&) = delete;
    ~CLEDSerial();

    // Registers the screen with the LED library; failures are only logged.
    void AddLEDDev();
    // The idle text with the space counts filled in (entrance lanes).
    bool LEDdefaultDisplayContains(int nFreeSpace, int nSpace);
    // The passage text with plate, parking time, charge and owner filled in (exit lanes).
    bool LEDdisplayContains(const std::string& strLicencePlate, const std::string& strParkingTime, double dCharges,
                            const std::string& strOwnerName);

    const LEDData& GetLEDData() const { return *m_pData; }

    // Replaces the placeholders in order, each in one forward pass over the
    // text that does not rescan what it inserted, and cuts the result to
    // kMaxTextBytes on a UTF-8 character boundary.
    static std::string FillTemplate(std::string text,
                                    const std::vector<std::pair<std::string, std::string>>& values);
    // The record with the lane's colour and movement settings and the text.
    static void BuildDisplayParam(LEDDisplayParam& param, const LEDData& data, const std::string& text);

private:
    bool Show(const std::string& text, const char* signature);

    std::unique_ptr<LEDData> m_pData;
};

} // namespace ParkingLot
