/*
 * Keeps one alarm input's configuration under a reader-writer lock and its online flag and status
 * value as atomics, and turns status changes and log-in results into observer notifications.
 * PostNotify packs the input's id and a notification kind into a parameter and posts a task to the
 * notification message loop. DoNotify later runs there and calls each observer's
 * OnPhysiAlarmInputNotify. The tasks come from a scoped factory that the destructor revokes.
 */
#include "logical/PhysicalResource/PhysiAlarmInput.h"
#include "logical/PhysicalResource/DeviceNotifyKind.h"
#include "logical/PhysicalResource/ElementState.h"

#include <Plinth/MessageLoop.h>
#include <zrt/Guard.h>

#include <mutex>

namespace ParkingLot {
namespace {

using ReadLock = std::shared_lock<std::shared_mutex>;
using WriteLock = std::unique_lock<std::shared_mutex>;


} // namespace

CPhysiAlarmInput::CPhysiAlarmInput(unsigned id, int firstValue, const std::string& name, int inputNo, bool online,
                                   int statusValue, int lastValue, std::shared_ptr<CEncDevice> device)
    : CEntity<unsigned>(id),
      CEncDeviceElement(std::move(device)),
      m_nFirstValue(firstValue),
      m_strName(name),
      m_nInputNo(inputNo),
      m_bOnline(online),
      m_nStatusValue(statusValue),
      m_nLastValue(lastValue)
{
}

CPhysiAlarmInput::~CPhysiAlarmInput()
{
    // Revoked first, so a task still queued on the notification loop no longer reaches DoNotify on
    // this input.
    m_notifyFactory.RevokeAll();
}

int CPhysiAlarmInput::GetFirstValue() const
{
    return details::ReadShared(m_mutexConfig, m_nFirstValue);
}

std::string CPhysiAlarmInput::GetName() const
{
    return details::ReadShared(m_mutexConfig, m_strName);
}

int CPhysiAlarmInput::GetChannelNo() const
{
    return details::ReadShared(m_mutexConfig, m_nInputNo);
}

void CPhysiAlarmInput::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    // StoreOnlineState works under the status mutex, and a notification is posted only when it
    // returns true: kOnline for online true, kOffline for false.
    if (details::StoreOnlineState(m_mutexStatus, m_bOnline, m_nStatusValue, online, statusValue))
        PostNotify(online ? DeviceNotify::kOnline : DeviceNotify::kOffline);
}

bool CPhysiAlarmInput::Update(const std::shared_ptr<CPhysiAlarmInput>& other)
{
    // Null or self reports success with nothing copied. For self, taking a shared and then a
    // unique lock on the same shared_mutex in one thread would block forever.
    if (!other || other.get() == this)
        return true;
    // A reader lock on the source and a writer lock on this input, so the three fields are copied
    // as one set.
    ReadLock theirs(other->m_mutexConfig);
    WriteLock mine(m_mutexConfig);
    m_strName = other->m_strName;
    m_nFirstValue = other->m_nFirstValue;
    m_nInputNo = other->m_nInputNo;
    return true;
}

tessel::PhysiAlarmInputStruct CPhysiAlarmInput::GetPhysiAlarmInputStruct() const
{
    tessel::PhysiAlarmInputStruct record;
    record.device = BuildDeviceRecord();
    record.alarmInputId = static_cast<int>(GetID());
    // The online flag and status are atomics read without the config lock, so they may be from a
    // different moment than the config fields below. The last value is const and needs no lock.
    record.online = m_bOnline.load() ? 1 : 0;
    record.statusValue = m_nStatusValue.load();
    record.lastValue = m_nLastValue;
    ReadLock lock(m_mutexConfig);
    record.firstValue = m_nFirstValue;
    record.name = m_strName;
    record.inputNo = m_nInputNo;
    return record;
}

void CPhysiAlarmInput::NotifyLoginResult(bool success)
{
    // true posts kLoggedIn, false kLoginFailed.
    PostNotify(success ? DeviceNotify::kLoggedIn : DeviceNotify::kLoginFailed);
}

void CPhysiAlarmInput::PostNotify(int kind)
{
    tessel::IPhysiAlarmInputObserver::Param param;
    param.alarmInputId = static_cast<int>(GetID());
    param.kind = kind;
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CPhysiAlarmInput::DoNotify, param));
}

void CPhysiAlarmInput::DoNotify(const tessel::IPhysiAlarmInputObserver::Param& param)
{
    NotifyObservers(&tessel::IPhysiAlarmInputObserver::OnPhysiAlarmInputNotify, param);
}

} // namespace ParkingLot
