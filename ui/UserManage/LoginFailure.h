#pragma once

#include <QString>

namespace ParkingLot {

// What a failed log-in or user switch leads to: whether a verification-code
// picture is fetched first, and the failure box's text.
class CLoginFailure {
public:
    static bool AsksForVerifyCode(int code);
    // "Logins failed." + " " and, for 10002 with a server record, " you can
    // still login N time(s).\n"; for other codes a second blank; then the
    // error text.
    static QString Text(int code, bool hasServer, int remainingTimes, const QString& errorText);
};

} // namespace ParkingLot
