#include "logical/ParkingLot/LED/LEDSerial.h"

#include "logical/ParkingLot/LED/LEDData.h"

#include <utility>

namespace ParkingLot {

CLEDSerial::CLEDSerial(std::unique_ptr<LEDData> pData) : m_pData(std::move(pData))
{
    if (!m_pData)
        m_pData = std::make_unique<LEDData>();
}

CLEDSerial::~CLEDSerial() = default;

// The screen library's add and show calls come with the lane commands; until
// then no LED object is built (the lane's LED factory answers none), and an
// object built by hand drives nothing and reports every show as failed.
void CLEDSerial::AddLEDDev() {}

bool CLEDSerial::LEDdefaultDisplayContains(int, int)
{
    return false;
}

bool CLEDSerial::LEDdisplayContains(const std::string&, const std::string&, double, const std::string&)
{
    return false;
}

} // namespace ParkingLot
