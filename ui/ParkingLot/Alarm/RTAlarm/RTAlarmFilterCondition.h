#pragma once

#include <QRegularExpression>
#include <QVector>

#include <string>
#include <unordered_set>

namespace ParkingLot {

struct AlarmInfoStruct;

// The real-time alarm filter as the form yields it and the page applies it.
struct RTAlarmFilterCondition {
    int sourceType = -1;  // -1 all, 0 car park, 1 camera, 2 server, 3 alarm input, 4 device, 5 linkage alarm
    int alarmType = -1;   // -1 all
    int confirmState = 0; // 0 all, 1 confirmed only, 2 unconfirmed only
    std::string nameFragment; // UTF-8, trimmed; a pattern, not a plain text
    int alarmLevel = 0;   // 0 all, else 1 high, 2 medium, 3 low
    QVector<std::string> sourceIds; // the picked resources' ids as decimal text (car parks: their index codes)
};

// The page tests the rule on its whole list when it re-filters and on each
// new alarm as it arrives; the two differ only under source type All.
enum class RTAlarmFilterUse {
    WholeList, // source type All passes the source kinds 1, 2, 6, 7, 8 and 10
    Arrival,   // source type All passes every alarm
};

// One condition made ready for many alarms (the name pattern compiled and
// the ids hashed once).
class CRTAlarmFilterMatcher {
public:
    explicit CRTAlarmFilterMatcher(const RTAlarmFilterCondition& condition);

    bool Passes(const AlarmInfoStruct& alarm, RTAlarmFilterUse use) const;

private:
    bool NamePasses(const AlarmInfoStruct& alarm) const;
    bool SourcePasses(const AlarmInfoStruct& alarm, RTAlarmFilterUse use) const;

    RTAlarmFilterCondition m_condition;
    std::unordered_set<std::string> m_ids;
    bool m_bAnyName = true;
    bool m_bNameValid = true;
    QRegularExpression m_name;
};

// Whether a newly arrived alarm passes the condition.
bool RTAlarmPassesOnArrival(const RTAlarmFilterCondition& condition, const AlarmInfoStruct& alarm);

} // namespace ParkingLot
