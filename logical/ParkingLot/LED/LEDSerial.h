#pragma once

#include <memory>
#include <string>

namespace ParkingLot {

struct LEDData;

// A lane's LED screen. One object per lane, built by the lane over its own
// copy of the lane's LED settings.
class CLEDSerial {
public:
    explicit CLEDSerial(std::unique_ptr<LEDData> pData);
    CLEDSerial(const CLEDSerial&) = delete;
    CLEDSerial& operator=(const CLEDSerial&) = delete;
    ~CLEDSerial();

    // Registers the screen with the LED library; failures are only logged.
    void AddLEDDev();
    // The idle text with the space counts filled in.
    bool LEDdefaultDisplayContains(int nFreeSpace, int nSpace);
    // The passage text with plate, parking time, charge and owner filled in.
    bool LEDdisplayContains(const std::string& strLicencePlate, const std::string& strParkingTime, double dCharges,
                            const std::string& strOwnerName);

    const LEDData& GetLEDData() const { return *m_pData; }

private:
    std::unique_ptr<LEDData> m_pData;
};

} // namespace ParkingLot
