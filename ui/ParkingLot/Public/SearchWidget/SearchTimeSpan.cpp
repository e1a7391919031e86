/*
 * Checks a search form's start and end times against the span rule and shows a translated notice
 * when a span is refused. It also converts times to epoch seconds and pulls the start forward when
 * the end moves.
 */
#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"

#include "controller/Public/InformationMgr.h"

#include <QCoreApplication>

namespace ParkingLot {
namespace SearchTimeSpan {

namespace {

// QT_TRANSLATE_NOOP only marks the texts under SearchTimeSpan; RefusalText translates them later
// in the caller's context.
const char kStartAfterEnd[] = QT_TRANSLATE_NOOP("SearchTimeSpan", "The start time should be earlier than the end time.");
const char kLongerThanAMonth[] = QT_TRANSLATE_NOOP("SearchTimeSpan", "Search for logs within Max. one month!");

} // namespace

QDateTime LatestEnd(const QDateTime& start)
{
    return start.addMonths(1).addDays(1);
}

Verdict Check(const QDateTime& start, const QDateTime& end)
{
    // Equal start and end pass.
    if (start > end)
        return Verdict::StartAfterEnd;
    // Start Jan 31 10:00: addMonths gives Feb 28 or 29 10:00, plus a day Mar 1 10:00. An end after
    // that is refused; an end exactly at it passes.
    if (LatestEnd(start) < end)
        return Verdict::LongerThanAMonth;
    return Verdict::Ok;
}

QString RefusalText(Verdict verdict, const char* context)
{
    switch (verdict) {
    case Verdict::StartAfterEnd: return QCoreApplication::translate(context, kStartAfterEnd);
    case Verdict::LongerThanAMonth: return QCoreApplication::translate(context, kLongerThanAMonth);
    case Verdict::Ok: break;
    }
    return QString();
}

bool Accept(const QDateTime& start, const QDateTime& end, const char* context, QWidget* form)
{
    const Verdict verdict = Check(start, end);
    if (verdict == Verdict::Ok)
        return true;
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(RefusalText(verdict, context), form, false);
    return false;
}

std::int64_t ToUtcSeconds(const QDateTime& time)
{
    return time.toSecsSinceEpoch();
}

QDateTime StartForEnd(const QDateTime& start, const QDateTime& end)
{
    // No extra day here, unlike Check. Start Jan 10 08:00 with end Feb 12 moves the start; an end
    // at exactly Feb 10 08:00 keeps it.
    if (!(start.addMonths(1) < end))
        return start;
    QDateTime moved = start;
    // Start Jan 10 08:00, end Feb 12: the date becomes Jan 12, and setDate keeps 08:00.
    moved.setDate(end.date().addMonths(-1));
    return moved;
}

} // namespace SearchTimeSpan
} // namespace ParkingLot
