/*
 * Gives the shared connection texts, looked up in the StatusDetFunction translation context each
 * time they are asked for.
 */
#include "ui/ParkingLot/ResourceMgr/StatusDetFunction.h"

#include <QCoreApplication>

namespace StatusDetFunction {

QString tr(const char* sourceText)
{
    return QCoreApplication::translate("StatusDetFunction", sourceText);
}

QString GetConnectedText()
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; tr translates it at call time, so a
    // language switch shows on the next call.
    return tr(QT_TRANSLATE_NOOP("StatusDetFunction", "Connected"));
}

QString GetExceptionDescription(int exceptionNo)
{
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("StatusDetFunction", "Not connected."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Connected falied."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Login failed."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Get device configuration failed."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Get device status failed."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Send SNMP failed."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Event Server receive SNMP failed."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Offline from VAG."),
        QT_TRANSLATE_NOOP("StatusDetFunction", "Get device status from VAG failed."),
    };
    // Numbers are 1-based: 3 reads kTexts[2]. 0, negatives and anything above 9 never index the
    // table.
    if (exceptionNo < 1 || exceptionNo > 9)
        return QString();
    return tr(kTexts[exceptionNo - 1]);
}

} // namespace StatusDetFunction
