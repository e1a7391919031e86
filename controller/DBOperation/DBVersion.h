#pragma once

#include <string>

namespace ParkingLot {

// A four-part version number such as 1.0.0.0; 0.0.0.0 means no version.
class CDBVersion {
public:
    CDBVersion() = default;
    // Exactly four dot-separated numbers (empty pieces are skipped); any other
    // text gives 0.0.0.0. A piece that is not a number from 0 to 65535 reads as 0.
    explicit CDBVersion(const std::string& text);

    bool IsValid() const;
    std::string ToString() const;

    unsigned short GetMajor() const { return m_nMajor; }
    unsigned short GetMinor() const { return m_nMinor; }
    unsigned short GetThird() const { return m_nThird; }
    unsigned short GetFourth() const { return m_nFourth; }

    bool operator==(const CDBVersion& other) const;
    bool operator!=(const CDBVersion& other) const { return !(*this == other); }
    bool operator<(const CDBVersion& other) const;
    bool operator<=(const CDBVersion& other) const { return !(other < *this); }
    bool operator>(const CDBVersion& other) const { return other < *this; }
    bool operator>=(const CDBVersion& other) const { return !(*this < other); }

private:
    unsigned short m_nMajor = 0;
    unsigned short m_nMinor = 0;
    unsigned short m_nThird = 0;
    unsigned short m_nFourth = 0;
};

} // namespace ParkingLot
