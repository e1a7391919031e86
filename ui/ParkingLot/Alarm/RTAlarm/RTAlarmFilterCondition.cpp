/*
 * Tests a real-time alarm against the filter form's condition. The matcher compiles the name
 * pattern and hashes the picked ids once. Passes then checks alarm type, level and confirm state,
 * then source, then name, stopping at the first failure. The form's source type codes are mapped
 * to the alarm record's own source kind codes before they are compared.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterCondition.h"

#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

namespace ParkingLot {

namespace {

// Source kind codes as they appear in an alarm record's sourceKind, not the form's source type
// codes.
enum SourceKind { kCamera = 1, kAlarmInput = 2, kParkingLot = 6, kDevice = 7, kServer = 8, kModule = 10 };

// The source kind each source type admits (-1: no source type of that code).
int SourceKindOf(int sourceType)
{
    switch (sourceType) {
    case 0:
        return kParkingLot;
    case 1:
        return kCamera;
    case 2:
        return kServer;
    case 3:
        return kAlarmInput;
    case 4:
        return kDevice;
    case 5:
        return kModule;
    default:
        return -1;
    }
}

} // namespace

CRTAlarmFilterMatcher::CRTAlarmFilterMatcher(const RTAlarmFilterCondition& condition)
    : m_condition(condition), m_ids(condition.sourceIds.begin(), condition.sourceIds.end())
{
    if (condition.nameFragment.empty())
        return;
    m_bAnyName = false;
    // The whole name must match; the fragment is pattern syntax, unescaped.
    // The bare pattern decides validity, so that anchoring cannot make a
    // broken fragment such as ")(" valid.
    const QString pattern = QStringLiteral(".*") + QString::fromStdString(condition.nameFragment) + QStringLiteral(".*");
    const QRegularExpression::PatternOptions options =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    // Example: the fragment gate gives .*gate.*, anchored to the whole name, so "Gate 3" passes
    // regardless of case. An invalid fragment makes NamePasses refuse every alarm.
    m_bNameValid = QRegularExpression(pattern, options).isValid();
    if (m_bNameValid)
        m_name = QRegularExpression(QRegularExpression::anchoredPattern(pattern), options);
}

bool CRTAlarmFilterMatcher::Passes(const AlarmInfoStruct& alarm, RTAlarmFilterUse use) const
{
    if (m_condition.alarmType != -1 && m_condition.alarmType != alarm.alarmType)
        return false;
    if (m_condition.alarmLevel != 0 && m_condition.alarmLevel != alarm.alarmLevel)
        return false;
    // Confirm state 0, or any other value, lets both confirmed and unconfirmed alarms pass.
    if ((m_condition.confirmState == 1 && !alarm.confirmed) || (m_condition.confirmState == 2 && alarm.confirmed))
        return false;
    return SourcePasses(alarm, use) && NamePasses(alarm);
}

bool CRTAlarmFilterMatcher::NamePasses(const AlarmInfoStruct& alarm) const
{
    if (m_bAnyName)
        return true;
    return m_bNameValid && m_name.match(alarm.alarmName).hasMatch();
}

bool CRTAlarmFilterMatcher::SourcePasses(const AlarmInfoStruct& alarm, RTAlarmFilterUse use) const
{
    const int sourceType = m_condition.sourceType;
    if (sourceType == -1) {
        if (use == RTAlarmFilterUse::Arrival)
            return true;
        switch (alarm.sourceKind) {
        case kCamera:
        case kAlarmInput:
        case kParkingLot:
        case kDevice:
        case kServer:
        case kModule:
            return true;
        default:
            return false;
        }
    }
    // Example: form type 2 maps to kind 8; the alarm passes only with sourceKind 8 and a sourceId
    // among the picked ids, so an empty id list passes none.
    const int kind = SourceKindOf(sourceType);
    if (kind == -1 || alarm.sourceKind != kind)
        return false;
    // Module-kind alarms pass on their kind alone; no id is checked.
    if (kind == kModule)
        return true;
    const std::string& id = kind == kParkingLot ? alarm.parkingLotId : alarm.sourceId;
    return m_ids.count(id) != 0;
}

bool RTAlarmPassesOnArrival(const RTAlarmFilterCondition& condition, const AlarmInfoStruct& alarm)
{
    // A matcher is built on every call, so the pattern is compiled each time.
    return CRTAlarmFilterMatcher(condition).Passes(alarm, RTAlarmFilterUse::Arrival);
}

} // namespace ParkingLot
