#pragma once

#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace tessel {
struct UserStruct;
}

namespace ParkingLot {

// The decisions of the log search page and its conditions, apart from the
// widgets that show them.
namespace LogSearchRules {

// The most entries one export writes.
constexpr int kMaxExportEntries = 10000;

// The time span rule of every search form (SearchTimeSpan); the page shows
// its own notices.
using TimeRange = SearchTimeSpan::Verdict;
TimeRange CheckTimeRange(const QDateTime& start, const QDateTime& end);
QDateTime LatestEnd(const QDateTime& start);
// Seconds since 1970 UTC of a local time, as the search sends them (the
// date fields hold only what 32 unsigned bits carry).
std::int64_t ToSearchSeconds(const QDateTime& time);

struct UserEntry {
    QString name;
    unsigned id = 0;
};
struct UserEntries {
    bool all = false; // "All" leads the list
    std::vector<UserEntry> users;
};
// The user box's entries: "All" when the list holds more than one user; the
// users ordered by upper-case name, names equal but for case collapsed into
// the one later in the list.
UserEntries MakeUserEntries(const std::vector<tessel::UserStruct>& users);

// The common width of the condition inputs for a panel of `panelWidth`.
int InputWidth(int panelWidth, int searchButtonWidth, int typeLabelWidth);

enum class Export { NoLog, TooMany, Ok };
// `shown`: the total the pager holds; `total`: the last result's total.
Export CheckExport(int shown, int total);
// The chosen folder as the export remembers it: ending with "/".
QString ExportFolder(const QString& chosen);

} // namespace LogSearchRules

} // namespace ParkingLot
