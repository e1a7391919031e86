/*
 * Holds the log search page's decisions apart from its widgets: time span checks forwarded to
 * SearchTimeSpan, the user box entries, the input width, the export check and the export folder
 * text.
 */
#include "ui/ParkingLot/LogSearch/LogSearchRules.h"

#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/Types.h>

#include <algorithm>
#include <map>

namespace ParkingLot {
namespace LogSearchRules {

TimeRange CheckTimeRange(const QDateTime& start, const QDateTime& end)
{
    return SearchTimeSpan::Check(start, end);
}

QDateTime LatestEnd(const QDateTime& start)
{
    return SearchTimeSpan::LatestEnd(start);
}

std::int64_t ToSearchSeconds(const QDateTime& time)
{
    return SearchTimeSpan::ToUtcSeconds(time);
}

UserEntries MakeUserEntries(const std::vector<tessel::UserStruct>& users)
{
    UserEntries entries;
    // Example: users "bob", "Alice", "BOB" give all = true and the entries Alice, then BOB, the
    // later of the two keyed "BOB".
    entries.all = users.size() > 1;
    std::map<QString, const tessel::UserStruct*> byUpperName;
    for (const tessel::UserStruct& user : users)
        byUpperName[CorvelGUIToolkit::ConvertToUnicode(user.name).toUpper()] = &user;
    entries.users.reserve(byUpperName.size());
    for (const auto& named : byUpperName)
        entries.users.push_back(
            UserEntry{CorvelGUIToolkit::ConvertToUnicode(named.second->name), static_cast<unsigned>(named.second->id)});
    return entries;
}

int InputWidth(int panelWidth, int searchButtonWidth, int typeLabelWidth)
{
    // A panel narrower than its fixed parts gives no negative width.
    return std::max(0, (panelWidth - searchButtonWidth - 3 * typeLabelWidth - 60) / 3);
}

Export CheckExport(int shown, int total)
{
    if (shown <= 0)
        return Export::NoLog;
    // 12000 gives TooMany, exactly 10000 is Ok, and a shown total of 0 is NoLog whatever the
    // total.
    if (total > kMaxExportEntries)
        return Export::TooMany;
    return Export::Ok;
}

QString ExportFolder(const QString& chosen)
{
    // "C:/out" becomes "C:/out/"; an empty choice becomes "/".
    return chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
}

} // namespace LogSearchRules
} // namespace ParkingLot
