/*
 * Rates a password from 0 to 4 by its length and how many of four character kinds it mixes.
 */
#include <Plinth/EncryptLevel.h>

#include <cctype>

namespace Plinth {
namespace EncryptLevel {

int GetEnCryptLevel(const std::string& user, const std::string& pwd)
{
    if (pwd.empty() || pwd == user)
        return 0;
    bool lower = false, upper = false, digit = false, other = false;
    for (unsigned char c : pwd) {
        if (std::islower(c))
            lower = true;
        else if (std::isupper(c))
            upper = true;
        else if (std::isdigit(c))
            digit = true;
        else
            other = true;
    }
    const int kinds = int(lower) + int(upper) + int(digit) + int(other);
    // E.g. "abc123" has 6 characters and 2 kinds, giving 2; "Abc123!xyz" has 10 and 4, giving 4.
    if (pwd.size() < 6 || kinds < 2)
        return 1;
    if (pwd.size() <= 8 || kinds < 3)
        return 2;
    return kinds == 4 ? 4 : 3;
}

} // namespace EncryptLevel
} // namespace Plinth
