#pragma once

#include <QDateTime>

#include <cstdint>

class QWidget;

namespace ParkingLot {

// The time span of every search form (records, plate recognitions, alarms,
// logs): the start no later than the end, the end at most one calendar
// month and one day after the start.
namespace SearchTimeSpan {

enum class Verdict { Ok, StartAfterEnd, LongerThanAMonth };

// Start plus one calendar month (a 29th to 31st falls back to the last day
// of a shorter month), plus one day; in local time, across summer time.
QDateTime LatestEnd(const QDateTime& start);
Verdict Check(const QDateTime& start, const QDateTime& end);

// The refusal's notice, translated in `context` (the form's class name):
// "The start time should be earlier than the end time." or "Search for logs
// within Max. one month!"; empty for Ok.
QString RefusalText(Verdict verdict, const char* context);
// Checks the span; a refused one is shown as a notice at the bottom right of
// the screen, over `form`, and answers false.
bool Accept(const QDateTime& start, const QDateTime& end, const char* context, QWidget* form);

// Seconds since 1970-01-01 00:00:00 UTC, computed in 64 bits.
std::int64_t ToUtcSeconds(const QDateTime& time);

// The start once the end has moved to `end`: a start more than one calendar
// month before the end moves to the date one month before the end's, at its
// own time of day; otherwise it stays.
QDateTime StartForEnd(const QDateTime& start, const QDateTime& end);

} // namespace SearchTimeSpan
} // namespace ParkingLot
