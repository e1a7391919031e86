/*
 * Decides from a failure code whether a verification-code picture is wanted, and builds the
 * failure text. Strings are translated in the CBaseWidget context so they share that class's
 * translations.
 */
#include "ui/UserManage/LoginFailure.h"

#include <QCoreApplication>

namespace ParkingLot {

namespace {
constexpr int kPasswordErrorCode = 10002;

QString BaseWidgetText(const char* text)
{
    return QCoreApplication::translate("ParkingLot::CBaseWidget", text);
}
} // namespace

bool CLoginFailure::AsksForVerifyCode(int code)
{
    // Three closed ranges: 10006 and 10010 ask for a code, while 10007 and 10017 do not.
    return (code >= 10000 && code <= 10006) || (code >= 10010 && code <= 10016) || (code >= 10018 && code <= 10020);
}

QString CLoginFailure::Text(int code, bool hasServer, int remainingTimes, const QString& errorText)
{
    QString text = BaseWidgetText("Logins failed.") + QLatin1Char(' ');
    // For 10002 without a server record nothing is added, so the result is "Logins failed. "
    // followed directly by the error text.
    if (code != kPasswordErrorCode) {
        text += QLatin1Char(' ');
    } else if (hasServer) {
        text += QLatin1Char(' ') + BaseWidgetText("you can still login %1 time(s).").arg(remainingTimes) +
            QLatin1Char('\n');
    }
    return text + errorText;
}

} // namespace ParkingLot
