/*
 * Keeps an encoding device's configuration, log-in state, channel and alarm-input lists, online
 * state and disk reports, each group under its own lock. A log-in runs either on the device worker
 * thread (Login, whose task reports back through OnLoginResult) or on the caller's thread
 * (SynchLogin); both paths end in OnLoginResult, which stores the outcome and ends any handle it
 * replaces. Each change is announced through PostNotify, which queues DoNotify on the notification
 * loop. Release logs out synchronously and then empties both lists; the destructor expects that to
 * have happened.
 */
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/DeviceNotifyKind.h"
#include "logical/PhysicalResource/ElementState.h"

#include "logical/DeviceWorkThread.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/DeviceTask/EncDeviceLoginTask.h"
#include "logical/PhysicalResource/DeviceTask/LogoutTask.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <zrt/Guard.h>

#include <algorithm>
#include <mutex>

namespace ParkingLot {
namespace {

const char kEncDeviceLogger[] = "EncDevice";


// Adds the element, or hands it to the element of the same id already there.
template <class Element>
bool AddElement(std::vector<std::shared_ptr<Element>>& list, std::shared_mutex& mutex,
                const std::shared_ptr<Element>& element)
{
    // A null element is refused with false after the assert.
    if (!PLINTH_ASSERT(element))
        return false;
    // The exclusive lock covers both the search and the insert, so two callers adding the same id
    // cannot both push it.
    std::unique_lock<std::shared_mutex> lock(mutex);
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::shared_ptr<Element>& e) { return e->GetID() == element->GetID(); });
    if (it == list.end()) {
        list.push_back(element);
        return true;
    }
    // The stored element stays in the list and keeps its identity; the new one only supplies
    // values, and the result is whatever that element's Update returns.
    return (*it)->Update(element);
}

template <class Element>
std::shared_ptr<Element> FindElement(const std::vector<std::shared_ptr<Element>>& list, std::shared_mutex& mutex,
                                     unsigned id)
{
    // Linear scan under the shared lock. The first element with the id is returned, or null when
    // none matches; the returned pointer keeps the element alive after the lock is released.
    std::shared_lock<std::shared_mutex> lock(mutex);
    for (const std::shared_ptr<Element>& element : list) {
        if (element->GetID() == id)
            return element;
    }
    return nullptr;
}

} // namespace

CEncDevice::CEncDevice(int cmsId, unsigned id, const std::string& name, const tessel::LoginParam& loginParam,
                       const std::string& serialNo, int analogStartChannel, int digitalStartChannel,
                       int furtherValue1, int furtherValue2, int furtherValue3, int reservedValue,
                       int analogAlarmInCount, int ipAlarmInCount)
    : CBaseDevice(cmsId, id, name, loginParam, serialNo),
      m_nAnalogStartChannel(analogStartChannel),
      m_nDigitalStartChannel(digitalStartChannel),
      m_nFurtherValue1(furtherValue1),
      m_nFurtherValue2(furtherValue2),
      m_nFurtherValue3(furtherValue3),
      m_nReservedValue(reservedValue),
      m_nAnalogAlarmInCount(analogAlarmInCount),
      m_nIPAlarmInCount(ipAlarmInCount)
{
}

CEncDevice::~CEncDevice()
{
    (void)PLINTH_ASSERT(m_vsChanQueue.empty());
    (void)PLINTH_ASSERT(m_vsAlarmInputQueue.empty());
    // Cancels any DoNotify still queued on the notification loop, so no queued notification runs
    // against this object once it is destroyed.
    m_notifyFactory.RevokeAll();
}

std::string CEncDevice::GetLoginAddress() const
{
    // ReadShared returns a copy made under the shared lock, so the caller never reads the member
    // after the lock is released; the other getters below work the same way.
    return details::ReadShared(m_mutexDevice, m_strLoginAddress);
}

std::uint16_t CEncDevice::GetLoginPort() const
{
    return details::ReadShared(m_mutexDevice, m_nLoginPort);
}

int CEncDevice::GetAnalogStartChannel() const
{
    return details::ReadShared(m_mutexDevice, m_nAnalogStartChannel);
}

int CEncDevice::GetDigitalStartChannel() const
{
    return details::ReadShared(m_mutexDevice, m_nDigitalStartChannel);
}

int CEncDevice::GetReservedValue() const
{
    return details::ReadShared(m_mutexDevice, m_nReservedValue);
}

void CEncDevice::GetLastLoginError(int& errorModule, int& errorCode) const
{
    // Both values are read under one lock, so the pair always comes from the same log-in outcome.
    ReadLock lock(m_mutexDevice);
    errorModule = m_nLastErrorModule;
    errorCode = m_nLastErrorCode;
}

bool CEncDevice::Login(bool queued)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // The task carries the manager's shared pointer to this device. That reference is what keeps
    // the `this` captured by the callback valid until the result arrives, even if the manager
    // drops the device meanwhile.
    std::shared_ptr<CEncDevice> self = CEncDeviceManager::Instance().Get(GetID());
    auto* task = new details::CEncDeviceLoginTask(
        std::move(self), queued, [this](const DeviceLoginData& data, bool flag) { OnLoginResult(data, flag); });
    // A device its manager does not hold cannot be kept alive by the task.
    if (!task->HasDevice()) {
        // The task was never handed to the thread, so it is deleted here.
        delete task;
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    CDeviceWorkThread& thread = CDeviceWorkThread::Instance();
    const bool posted = queued ? thread.PostTask(task) : thread.PostPriorityTask(task);
    // A refused post is reported the same way as a device the manager does not hold: false, with
    // last error (0, 2).
    if (!posted) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    return true;
}

int CEncDevice::SynchLogin(int& errorModule, int& errorCode)
{
    // When already logged in, the current handle is returned and errorModule and errorCode are not
    // written.
    if (IsLoggedIn())
        return GetLoginHandle();
    DeviceLoginData data;
    // On failure the error pair goes both to the thread's last error and to the out parameters. On
    // success the out parameters keep whatever the caller put in them.
    if (!DeviceLoginData::RequestLoginData(data, GetLoginParam())) {
        Plinth::Error::SetLastError(data.errorModule, data.errorCode);
        errorModule = data.errorModule;
        errorCode = data.errorCode;
    }
    // Runs on failure too, so the address and port tried and the error are stored and kLoginFailed
    // is posted. After a failure the handle returned is whatever the device already held: -1
    // unless another log-in completed meanwhile.
    OnLoginResult(data, false);
    return GetLoginHandle();
}

void CEncDevice::OnLoginResult(const DeviceLoginData& data, bool)
{
    const unsigned id = GetID();
    // A failure leaves the handle and the device details as they were. Only the address and port
    // tried and the error pair are recorded, which is what GetLastLoginError later reports.
    if (data.HasError()) {
        {
            WriteLock lock(m_mutexDevice);
            m_strLoginAddress = data.addressUsed;
            m_nLoginPort = data.portUsed;
            m_nLastErrorModule = data.errorModule;
            m_nLastErrorCode = data.errorCode;
        }
        PostNotify(0, DeviceNotify::kLoginFailed);
        return;
    }
    if (data.loginHandle == -1) {
        // The task found the device logged in already.
        (void)PLINTH_ASSERT(0);
        return;
    }

    PLINTH_LOG_DEBUG(kEncDeviceLogger, "Device [%s] (id %u) logged in.", GetName().c_str(), id);
    // The old handle is read under the same lock that stores the new one, so a concurrent Logout
    // either takes the old handle first or finds and takes the new one.
    int previousHandle = -1;
    {
        WriteLock lock(m_mutexDevice);
        previousHandle = m_nLoginHandle;
        m_strSerialNo = data.serialNo;
        m_nDeviceType = data.deviceType;
        m_byMultiStream = data.multiStreamByte;
        m_strLoginAddress = data.addressUsed;
        m_nLoginPort = data.portUsed;
        m_nAnalogStartChannel = data.analogStartChannel;
        m_nDigitalStartChannel = data.digitalStartChannel;
        m_nLoginHandle = data.loginHandle;
        m_nLastErrorModule = 0;
        m_nLastErrorCode = 0;
    }
    // Two log-ins that overlapped (one waiting, one asynchronous): the one
    // replaced must not stay open on the device.
    if (previousHandle != -1 && previousHandle != data.loginHandle)
        CDeviceWorkThread::Instance().PostTask(new details::CLogoutTask(previousHandle));
    // Log-in notifications carry cmsId 0, while online and disk notifications carry the device's
    // cmsId.
    PostNotify(0, DeviceNotify::kLoggedIn);
}

void CEncDevice::Logout(bool asynchronous)
{
    // The handle leaves the device in one step, so it is ended only once.
    int handle = -1;
    {
        WriteLock lock(m_mutexDevice);
        handle = m_nLoginHandle;
        m_nLoginHandle = -1;
    }
    if (handle == -1)
        return;
    // Either way the device already reads as logged out. When asynchronous, the worker thread ends
    // the session later; otherwise VNS_Logout runs on the caller's thread before Logout returns.
    if (asynchronous)
        CDeviceWorkThread::Instance().PostTask(new details::CLogoutTask(handle));
    else
        VNS_Logout(handle);
}

// Only on the device's own thread (asserted). Returns false for a null channel; otherwise true
// when the channel is added, or the existing channel's Update result when one with the same id is
// already there.
bool CEncDevice::AddChannel(const std::shared_ptr<CChannel>& channel)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    return AddElement(m_vsChanQueue, m_mutexChannel, channel);
}

bool CEncDevice::AddAlarmInput(const std::shared_ptr<CPhysiAlarmInput>& alarmInput)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    return AddElement(m_vsAlarmInputQueue, m_mutexAlarmInput, alarmInput);
}

std::shared_ptr<CChannel> CEncDevice::FindChannel(unsigned id) const
{
    // Null when no channel has that id.
    return FindElement(m_vsChanQueue, m_mutexChannel, id);
}

std::shared_ptr<CPhysiAlarmInput> CEncDevice::FindAlarmInput(unsigned id) const
{
    return FindElement(m_vsAlarmInputQueue, m_mutexAlarmInput, id);
}

bool CEncDevice::GetChannels(std::vector<std::shared_ptr<CChannel>>& channels) const
{
    // What the caller had goes outside the lock.
    channels = details::ReadShared(m_mutexChannel, m_vsChanQueue);
    // True even when the device has no channels and the vector comes back empty.
    return true;
}

bool CEncDevice::GetAlarmInputs(std::vector<std::shared_ptr<CPhysiAlarmInput>>& alarmInputs) const
{
    // What the caller had goes outside the lock.
    alarmInputs = details::ReadShared(m_mutexAlarmInput, m_vsAlarmInputQueue);
    return true;
}

void CEncDevice::ClearElements()
{
    // The elements die outside the locks: an element's last reference may be
    // the one to this device.
    std::vector<std::shared_ptr<CChannel>> channels;
    std::vector<std::shared_ptr<CPhysiAlarmInput>> alarmInputs;
    {
        std::unique_lock<std::shared_mutex> lock(m_mutexChannel);
        // Each swap leaves its member list empty. The two lists are emptied under separate locks,
        // so a reader in between can see the channels gone while the alarm inputs remain.
        channels.swap(m_vsChanQueue);
    }
    {
        std::unique_lock<std::shared_mutex> lock(m_mutexAlarmInput);
        alarmInputs.swap(m_vsAlarmInputQueue);
    }
}

void CEncDevice::Release()
{
    // The log-out is synchronous, so the handle has been ended before the elements are dropped and
    // before Release returns.
    Logout(false);
    ClearElements();
}

void CEncDevice::UpdateOnlineStatus(bool online, int statusValue)
{
    // An entity that is not valid ignores status updates.
    if (!IsValid())
        return;
    // A notification is posted only when the online flag flips. For example, online true→true with
    // status 5→7 stores 7 silently, while true→false posts kOffline.
    if (details::StoreOnlineState(m_mutexStatus, m_bOnline, m_nStatusValue, online, statusValue))
        PostNotify(GetEncDeviceStruct().cmsId, online ? DeviceNotify::kOnline : DeviceNotify::kOffline);
}

bool CEncDevice::SetDiskStatus(const std::vector<DiskStatusStruct>& disks)
{
    {
        ZRT_Guard guard(m_mutexDiskStatus);
        // The list is replaced whole, not merged, and kDiskStatus is posted on every call, even
        // when nothing changed.
        m_vecDiskStatus = disks;
    }
    PostNotify(GetCmsId(), DeviceNotify::kDiskStatus);
    return true;
}

bool CEncDevice::GetDiskStatus(std::vector<DiskStatusStruct>& disks) const
{
    ZRT_Guard guard(m_mutexDiskStatus);
    // The copy is made under the same mutex SetDiskStatus uses. The result is true even when the
    // list is empty.
    disks = m_vecDiskStatus;
    return true;
}

tessel::EncDeviceStruct CEncDevice::GetEncDeviceStruct() const
{
    tessel::EncDeviceStruct record;
    // The base part is taken before the device lock. The encoding-device fields are then read
    // under one shared lock, so they form one consistent snapshot.
    static_cast<tessel::BaseDeviceStruct&>(record) = GetBaseDeviceStruct();
    record.encSpareValue = 0;
    record.encSpareText.clear();
    record.reservedValue = 1;
    ReadLock lock(m_mutexDevice);
    record.analogStartChannel = m_nAnalogStartChannel;
    record.digitalStartChannel = m_nDigitalStartChannel;
    record.furtherValue1 = m_nFurtherValue1;
    record.furtherValue2 = m_nFurtherValue2;
    record.furtherValue3 = m_nFurtherValue3;
    record.analogAlarmInCount = m_nAnalogAlarmInCount;
    record.ipAlarmInCount = m_nIPAlarmInCount;
    return record;
}

void CEncDevice::Update(const std::shared_ptr<CEncDevice>& other)
{
    // Ignored for a null pointer, for the device itself, and for a device with another id.
    if (!other || other.get() == this || other->GetID() != GetID())
        return;
    // The login parameters are compared before they are overwritten. When they differ, the
    // existing session is ended synchronously after the update, so the next log-in uses the new
    // parameters.
    const bool changed = GetLoginParam() != other->GetLoginParam();
    const tessel::EncDeviceStruct record = other->GetEncDeviceStruct();
    {
        WriteLock lock(m_mutexDevice);
        m_strName = record.name;
        m_loginParam = record.loginParam;
        m_strSerialNo = record.serialNo;
        m_nAnalogStartChannel = record.analogStartChannel;
        m_nDigitalStartChannel = record.digitalStartChannel;
        m_nFurtherValue1 = record.furtherValue1;
        m_nFurtherValue2 = record.furtherValue2;
        m_nFurtherValue3 = record.furtherValue3;
    }
    if (changed)
        Logout(false);
}

void CEncDevice::PostNotify(int cmsId, int kind)
{
    tessel::IEncDeviceObserver::Param param;
    param.cmsId = cmsId;
    param.deviceId = static_cast<int>(GetID());
    param.kind = kind;
    // Observers are not called here. The call is queued on the notification loop, so they run on
    // that loop's thread whichever thread changed the state, and the factory lets the destructor
    // cancel it.
    Plinth::CMessageLoopForNotify::Instance().PostTask(m_notifyFactory.NewRunnableMethod(&CEncDevice::DoNotify, param));
}

void CEncDevice::DoNotify(const tessel::IEncDeviceObserver::Param& param)
{
    // Calls OnEncDeviceNotify on each registered observer with the queued parameters.
    NotifyObservers(&tessel::IEncDeviceObserver::OnEncDeviceNotify, param);
}

} // namespace ParkingLot
