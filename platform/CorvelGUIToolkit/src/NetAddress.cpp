/*
 * Checks whether text is a dotted IPv4 address or a valid host name, and pads each part of an IPv4
 * address to three digits. Text made only of digits and dots has to pass the IPv4 check, and any
 * other text is judged as a host name.
 */
#include <CorvelGUIToolkit/NetAddress.h>

#include <QRegularExpression>
#include <QStringList>

namespace CorvelGUIToolkit {

namespace {

bool IsDottedNumbers(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9.]+$"));
    return re.match(text).hasMatch();
}

bool IsIp4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        bool ok = false;
        // Each part has at most three digits, so the bound of 255 catches 256 or 999, while a
        // leading zero as in 010 still passes.
        const int value = part.toInt(&ok);
        if (!ok || value > 255)
            return false;
    }
    return true;
}

bool IsHostName(const QString& text)
{
    // Each label is 1 to 63 letters, digits or hyphens and cannot start or end with a hyphen, so
    // an empty label from a trailing dot fails.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (text.isEmpty() || text.size() > 253)
        return false;
    const QStringList labels = text.split(QLatin1Char('.'));
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    return true;
}

} // namespace

bool ParseIp4(const QString& address)
{
    // So 1.2.3 is rejected rather than being taken as a host name.
    if (IsDottedNumbers(address))
        return IsIp4(address);
    return IsHostName(address);
}

QString IPToFullString(const QString& address)
{
    if (!IsDottedNumbers(address) || !IsIp4(address))
        return address;
    const QStringList parts = address.split(QLatin1Char('.'));
    QStringList full;
    for (const QString& part : parts)
        full << QStringLiteral("%1").arg(part.toInt(), 3, 10, QLatin1Char('0'));
    return full.join(QLatin1Char('.'));
}

} // namespace CorvelGUIToolkit
