#pragma once

#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace ParkingLot {

struct RTAlarmFilterCondition;

// The real-time alarm page's list of display records, front to back (the
// page puts the newest at the front). Keyed by alarmId, each id at most
// once. Records are copied in and out; the entries never leave the list.
// GUI thread; every operation scans from the front.
class CRTAlarmInfoList {
public:
    CRTAlarmInfoList();
    ~CRTAlarmInfoList();
    CRTAlarmInfoList(const CRTAlarmInfoList&) = delete;
    CRTAlarmInfoList& operator=(const CRTAlarmInfoList&) = delete;

    // A copy of the record, unless its id is present already.
    void AddFront(const AlarmInfoStruct& info);
    void AddBack(const AlarmInfoStruct& info);
    void Remove(const std::string& alarmId);
    // n entries from the back, when n > 0 and the list holds at least n.
    void RemoveOldest(int n);
    // The first entry with the id; nothing when absent.
    void SetConfirmed(const std::string& alarmId, int confirmed, const QString& remark);
    void SetEnd(const std::string& alarmId, int value);
    // False, out untouched, when absent.
    bool Find(AlarmInfoStruct& out, const std::string& alarmId) const;
    void Clear();
    // The car park's entries of that pair, of no pair, or (empty pair id)
    // all of them.
    void RemoveByGateway(const std::string& parkingLotId, const std::string& entrancePairId);
    int Size() const;
    // Copies of the entries at positions [from, to) into out (cleared first);
    // out's size, or -1 (out untouched) when to < from or from < 0.
    int CopyRange(CRTAlarmInfoList& out, int from, int to) const;
    // Copies of the entries passing the condition, as the page's re-filter
    // of its whole list applies it, in list order. Always true.
    bool Filter(CRTAlarmInfoList& out, const RTAlarmFilterCondition& condition) const;
    // What the alarm badge counts: one per entry.
    int GetBadgeCount() const;
    // -1 when absent or when the id is empty.
    int IndexOf(const std::string& alarmId) const;
    bool GetIdAt(std::string& alarmId, int index) const;
    // Visits every entry, front to back; the visitor must not change the list.
    void ForEach(const std::function<void(const AlarmInfoStruct&)>& visit) const;

private:
    using Entry = std::shared_ptr<AlarmInfoStruct>;

    Entry FindEntry(const std::string& alarmId) const;
    bool Contains(const std::string& alarmId) const { return FindEntry(alarmId) != nullptr; }

    std::list<Entry> m_entries;
};

} // namespace ParkingLot
