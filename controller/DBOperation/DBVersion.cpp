#include "controller/DBOperation/DBVersion.h"

#include <tuple>
#include <vector>

namespace ParkingLot {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Splits at every delimiter, drops empty pieces and keeps of each piece its
// first blank-separated word (a piece of blanks only gives the empty text).
void SplitString(const std::string& text, char delimiter, std::vector<std::string>& pieces)
{
    pieces.clear();
    std::size_t start = 0;
    // The `<=` makes sure the text after the last dot is still visited. A text ending in a dot
    // gives an empty range there, which is then skipped.
    while (start <= text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string::npos)
            end = text.size();
        // Empty ranges between adjacent dots are dropped, so "1..2.3.4" still yields the four
        // pieces 1, 2, 3 and 4.
        if (end > start) {
            std::size_t first = start;
            while (first < end && IsBlank(text[first]))
                ++first;
            std::size_t last = first;
            while (last < end && !IsBlank(text[last]))
                ++last;
            // Only the first word is kept: " 3 beta" becomes "3".
            pieces.emplace_back(text, first, last - first);
        }
        start = end + 1;
    }
}

// Leading decimal digits; none, or a value above 65535, gives 0.
unsigned short ToPart(const std::string& piece)
{
    unsigned long value = 0;
    std::size_t i = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned long>(piece[i] - '0');
        // The check runs after each digit, so the value never grows far past 65535. For example,
        // "65536" gives 0, while "12a" gives 12.
        if (value > 0xFFFF)
            return 0;
    }
    return static_cast<unsigned short>(value);
}

} // namespace

CDBVersion::CDBVersion(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(text, '.', pieces);
    if (pieces.size() != 4)
        return;
    m_nMajor = ToPart(pieces[0]);
    m_nMinor = ToPart(pieces[1]);
    m_nThird = ToPart(pieces[2]);
    m_nFourth = ToPart(pieces[3]);
}

bool CDBVersion::IsValid() const
{
    return m_nMajor != 0 || m_nMinor != 0 || m_nThird != 0 || m_nFourth != 0;
}

std::string CDBVersion::ToString() const
{
    return std::to_string(m_nMajor) + '.' + std::to_string(m_nMinor) + '.' + std::to_string(m_nThird) + '.' +
           std::to_string(m_nFourth);
}

bool CDBVersion::operator==(const CDBVersion& other) const
{
    return std::tie(m_nMajor, m_nMinor, m_nThird, m_nFourth) ==
           std::tie(other.m_nMajor, other.m_nMinor, other.m_nThird, other.m_nFourth);
}

bool CDBVersion::operator<(const CDBVersion& other) const
{
    return std::tie(m_nMajor, m_nMinor, m_nThird, m_nFourth) <
           std::tie(other.m_nMajor, other.m_nMinor, other.m_nThird, other.m_nFourth);
}

} // namespace ParkingLot
