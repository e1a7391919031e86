/*
 * Small string helpers: a non-overlapping replace, a split on a separator string, and trimming of
 * ASCII whitespace.
 */
#include <Plinth/StringUtil.h>

namespace Plinth {
namespace StringUtil {

std::string StringReplace(const std::string& s, const std::string& from, const std::string& to)
{
    // An empty pattern would match at every position, so the text comes back unchanged.
    if (from.empty())
        return s;
    std::string result;
    result.reserve(s.size());
    std::size_t pos = 0;
    // Matches are taken left to right without overlap: replacing "aa" with "b" in "aaa" gives
    // "ba".
    for (std::size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        result.append(s, pos, hit - pos);
        result += to;
    }
    result.append(s, pos, std::string::npos);
    return result;
}

std::vector<std::string> SplitString(const std::string& s, const std::string& sep)
{
    std::vector<std::string> pieces;
    if (sep.empty()) {
        pieces.push_back(s);
        return pieces;
    }
    std::size_t pos = 0;
    for (std::size_t hit; (hit = s.find(sep, pos)) != std::string::npos; pos = hit + sep.size())
        pieces.push_back(s.substr(pos, hit - pos));
    // The piece after the last separator is always pushed, so "a,,b" split on "," gives "a", "",
    // "b", and an empty string gives one empty piece.
    pieces.push_back(s.substr(pos));
    return pieces;
}

std::string Trim(const std::string& s)
{
    static const char blanks[] = " \t\r\n\f\v";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

} // namespace StringUtil
} // namespace Plinth
