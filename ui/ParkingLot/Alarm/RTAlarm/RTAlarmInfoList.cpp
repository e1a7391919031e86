/*
 * Keeps the page's alarm records as shared pointers in a std::list and copies each record in on
 * add and out again through Find, CopyRange and Filter, so no caller ever holds an entry. Lookups
 * by id walk from the front through FindEntry. The add methods use it to refuse a duplicate id,
 * and the setters use it to change the first match in place. CopyRange and Filter build their
 * result in a separate list and swap it into out, so out's old entries are dropped only once the
 * new ones are ready.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmInfoList.h"

#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterCondition.h"

#include <iterator>

namespace ParkingLot {

CRTAlarmInfoList::CRTAlarmInfoList() = default;

CRTAlarmInfoList::~CRTAlarmInfoList() = default;

CRTAlarmInfoList::Entry CRTAlarmInfoList::FindEntry(const std::string& alarmId) const
{
    for (const Entry& entry : m_entries)
        if (entry->alarmId == alarmId)
            return entry;
    return nullptr;
}

void CRTAlarmInfoList::AddFront(const AlarmInfoStruct& info)
{
    // Adding an id that is already present does nothing, so a repeated push keeps the older
    // record's fields instead of replacing them.
    if (!Contains(info.alarmId))
        m_entries.push_front(std::make_shared<AlarmInfoStruct>(info));
}

void CRTAlarmInfoList::AddBack(const AlarmInfoStruct& info)
{
    if (!Contains(info.alarmId))
        m_entries.push_back(std::make_shared<AlarmInfoStruct>(info));
}

void CRTAlarmInfoList::Remove(const std::string& alarmId)
{
    m_entries.remove_if([&alarmId](const Entry& entry) { return entry->alarmId == alarmId; });
}

void CRTAlarmInfoList::RemoveOldest(int n)
{
    // For example, with 5 entries and n = 3, positions 2 to 4 are erased; with n = 6 nothing is
    // removed, and the list is not cleared.
    if (n <= 0 || Size() < n)
        return;
    m_entries.erase(std::prev(m_entries.end(), n), m_entries.end());
}

void CRTAlarmInfoList::SetConfirmed(const std::string& alarmId, int confirmed, const QString& remark)
{
    if (const Entry entry = FindEntry(alarmId)) {
        // Only the low byte of confirmed counts: 256 casts to 0 and so reads as unconfirmed.
        entry->confirmed = static_cast<unsigned char>(confirmed) != 0;
        entry->remark = remark;
    }
}

void CRTAlarmInfoList::SetEnd(const std::string& alarmId, int value)
{
    if (const Entry entry = FindEntry(alarmId))
        entry->isEnd = value;
}

bool CRTAlarmInfoList::Find(AlarmInfoStruct& out, const std::string& alarmId) const
{
    const Entry entry = FindEntry(alarmId);
    if (!entry)
        return false;
    out = *entry;
    return true;
}

void CRTAlarmInfoList::Clear()
{
    m_entries.clear();
}

void CRTAlarmInfoList::RemoveByGateway(const std::string& parkingLotId, const std::string& entrancePairId)
{
    m_entries.remove_if([&](const Entry& entry) {
        // An empty pair id on either side matches. An empty argument removes every entry of the
        // car park, and an entry with no pair is removed whatever pair is asked for.
        return entry->parkingLotId == parkingLotId &&
               (entrancePairId.empty() || entry->entrancePairId.empty() || entry->entrancePairId == entrancePairId);
    });
}

int CRTAlarmInfoList::Size() const
{
    return static_cast<int>(m_entries.size());
}

int CRTAlarmInfoList::CopyRange(CRTAlarmInfoList& out, int from, int to) const
{
    if (to < from || from < 0)
        return -1;
    std::list<Entry> copies; // built apart, so a list may copy into itself
    int position = 0;
    // The loop stops at to or at the end, whichever comes first. For example, from = 2 and to = 5
    // on 4 entries copies positions 2 and 3 and returns 2; from == to leaves out empty and returns
    // 0.
    for (auto it = m_entries.begin(); it != m_entries.end() && position < to; ++it, ++position)
        if (position >= from)
            copies.push_back(std::make_shared<AlarmInfoStruct>(**it));
    out.m_entries.swap(copies);
    return out.Size();
}

bool CRTAlarmInfoList::Filter(CRTAlarmInfoList& out, const RTAlarmFilterCondition& condition) const
{
    const CRTAlarmFilterMatcher matcher(condition);
    std::list<Entry> copies;
    for (const Entry& entry : m_entries)
        if (matcher.Passes(*entry, RTAlarmFilterUse::WholeList))
            copies.push_back(std::make_shared<AlarmInfoStruct>(*entry));
    out.m_entries.swap(copies);
    return true;
}

int CRTAlarmInfoList::GetBadgeCount() const
{
    // Open alarms are not counted a second time: the badge has always shown
    // one per entry.
    return Size();
}

int CRTAlarmInfoList::IndexOf(const std::string& alarmId) const
{
    // An empty id never matches, even if some entry has an empty alarmId.
    if (alarmId.empty())
        return -1;
    int position = 0;
    for (const Entry& entry : m_entries) {
        if (entry->alarmId == alarmId)
            return position;
        ++position;
    }
    return -1;
}

bool CRTAlarmInfoList::GetIdAt(std::string& alarmId, int index) const
{
    if (index < 0 || index >= Size())
        return false;
    // std::next walks the list one node at a time; the bounds check above keeps it inside the
    // list.
    alarmId = (*std::next(m_entries.begin(), index))->alarmId;
    return true;
}

void CRTAlarmInfoList::ForEach(const std::function<void(const AlarmInfoStruct&)>& visit) const
{
    for (const Entry& entry : m_entries)
        visit(*entry);
}

} // namespace ParkingLot
