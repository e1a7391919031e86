/*
 * Starts asynchronous log-ins for a batch of encoding devices and gathers one result per requested
 * id. Each manager keeps a map of open waits keyed by (id, category) and a result list, both under
 * m_mutex. MultiNoWaitLogin fills them; DeviceObserver's reports (on the notification loop) and
 * EndWaits move waits into results; WaitAll runs GUI events until the map is empty. Each such move
 * posts an empty queued call to wake that loop. A process-wide registry lets AbandonWaits end
 * every manager's waits at quit, and a flag stops any later batch.
 */
#include "controller/Public/DeviceLoginWaitManager.h"

#include "logical/PhysicalResource/EncDeviceManager.h"

#include <CorvelGUIToolkit/Wait.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <tessel/IEncDevice.h>
#include <tessel/Types.h>

#include <atomic>
#include <mutex>
#include <set>

namespace ParkingLot {
namespace {

const char kLogger[] = "DeviceLoginWait";

// Error codes stored with errorModule 0; module 0's error table reads them as a removed server and
// an operation cancelled by the user.
constexpr int kErrorRemoved = 106;
constexpr int kErrorCancelled = 51;
// Notification kinds for a finished and a failed log-in; the observer drops every other kind.
constexpr int kNotifyLoggedIn = 2;
constexpr int kNotifyLoginFailed = 3;

using ReadLock = std::shared_lock<std::shared_mutex>;
using WriteLock = std::unique_lock<std::shared_mutex>;

// The managers alive, for the quit; never destroyed (a manager may outlive
// the exit handlers).
std::mutex& RegistryMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::set<CDeviceLoginWaitManager*>& Registry()
{
    static auto* managers = new std::set<CDeviceLoginWaitManager*>;
    return *managers;
}
// Set by AbandonWaits and never cleared, so every later MultiNoWaitLogin returns false.
std::atomic<bool> g_abandoned{false};

} // namespace

// The devices' log-in reports, on the notification loop.
class CDeviceLoginWaitManager::DeviceObserver : public tessel::IEncDeviceObserver {
public:
    explicit DeviceObserver(CDeviceLoginWaitManager& owner) : m_owner(owner) {}

    void OnEncDeviceNotify(const Param& param) override
    {
        if (param.kind != kNotifyLoggedIn && param.kind != kNotifyLoginFailed)
            return;
        int errorModule = 0;
        int errorCode = 0;
        // Only a failure fetches the device's last error; a success, or a failure from a device
        // already removed, reports (0, 0).
        if (param.kind == kNotifyLoginFailed) {
            if (std::shared_ptr<CEncDevice> device = CEncDeviceManager::Instance().Get(param.deviceId))
                device->GetLastLoginError(errorModule, errorCode);
        }
        // Always EncodeDevice, the only category MultiNoWaitLogin puts in the wait map, so the key
        // matches.
        m_owner.SetLoginResult(param.deviceId, tessel::Device::EncodeDevice, errorModule, errorCode);
    }

private:
    CDeviceLoginWaitManager& m_owner;
};

CDeviceLoginWaitManager::CDeviceLoginWaitManager(QObject* parent)
    : QObject(parent), m_pObserver(std::make_unique<DeviceObserver>(*this))
{
    std::lock_guard<std::mutex> guard(RegistryMutex());
    // Under the registry mutex, so AbandonWaits on another thread never walks the set while it
    // changes.
    Registry().insert(this);
}

CDeviceLoginWaitManager::~CDeviceLoginWaitManager()
{
    {
        std::lock_guard<std::mutex> guard(RegistryMutex());
        // Erased before the observers are released, so from here on AbandonWaits cannot reach this
        // manager.
        Registry().erase(this);
    }
    ReleaseObservers();
}

void CDeviceLoginWaitManager::AbandonWaits()
{
    g_abandoned = true;
    // The mutex is held across every EndWaits, and destructors erase under it, so no manager is
    // destroyed mid-call.
    std::lock_guard<std::mutex> guard(RegistryMutex());
    for (CDeviceLoginWaitManager* manager : Registry())
        manager->EndWaits();
}

bool CDeviceLoginWaitManager::MultiNoWaitLogin(const QList<unsigned>& ids, const QList<int>& categories)
{
    const int waiting = GetWaitCount();
    if (waiting > 0) {
        PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][MultiNoWaitLogin] Wait Count = [%d]", waiting);
        return false;
    }
    // Mismatched lengths, an empty batch or a quit in progress return before the clear below,
    // leaving the previous results untouched.
    if (ids.size() != categories.size() || ids.isEmpty() || g_abandoned)
        return false;

    // No wait is open here, so this mainly stops listening to the devices of the previous batch
    // before its results are cleared.
    CancelWait();
    {
        WriteLock lock(m_mutex);
        m_listResult.clear();
    }

    bool started = false;
    CEncDeviceManager& devices = CEncDeviceManager::Instance();
    for (int i = 0; i < ids.size(); ++i) {
        const int id = static_cast<int>(ids[i]);
        const int category = categories[i];
        // Every id gets one result. Ids of other categories and removed devices get theirs at
        // once, logged-in devices get one with their handle, and waited ones get theirs when a
        // report or a cancel arrives. For ids {5, 7} with categories {EncodeDevice, CVRServer}, id
        // 7 gets {7, CVRServer, -1, 0, 0} right here.
        LoginResult result{id, category, -1, 0, 0};
        if (category != tessel::Device::EncodeDevice) {
            AppendResult(result);
            continue;
        }

        std::shared_ptr<CEncDevice> device = devices.Get(ids[i]);
        if (!device) {
            PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][MultiNoWaitLogin] [%d]-[%d] Device Removed.", id,
                            category);
            result.errorCode = kErrorRemoved;
            AppendResult(result);
            continue;
        }
        // Listening first: a log-in that ends from now on is reported.
        Observe(device);
        if (device->IsLoggedIn()) {
            PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][MultiNoWaitLogin] [%d]-[%d] Device is Login.", id,
                            category);
            result.loginHandle = device->GetLoginHandle();
            AppendResult(result);
            continue;
        }

        {
            WriteLock lock(m_mutex);
            // Inserted before Login: a report that reaches SetLoginResult while Login is still
            // running then finds its key instead of being dropped.
            m_mapWait.insert(WaitKey(id, category), category);
        }
        if (device->Login(false)) {
            PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][MultiNoWaitLogin] [%d]-[%d] Device is Add to Wait.",
                            id, category);
            started = true;
            continue;
        }
        {
            WriteLock lock(m_mutex);
            // The log-in never started, so GetWaitCount and WaitAll must not count this device.
            m_mapWait.remove(WaitKey(id, category));
        }
        PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][MultiNoWaitLogin] [%d]-[%d] Device AsyncLogin Failed.",
                        id, category);
        // Looked up again because the device may have gone during the failed Login; an existing
        // one reports whatever handle it now has.
        if (std::shared_ptr<CEncDevice> again = devices.Get(ids[i])) {
            result.loginHandle = again->GetLoginHandle();
        } else {
            PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][MultiNoWaitLogin] [%d]-[%d] Device is Removed.", id,
                            category);
            result.errorCode = kErrorRemoved;
        }
        AppendResult(result);
    }
    return started;
}

bool CDeviceLoginWaitManager::MultiNoWaitLogin(const QPair<QList<unsigned>, QList<int>>& devices)
{
    return MultiNoWaitLogin(devices.first, devices.second);
}

void CDeviceLoginWaitManager::CancelWait()
{
    // ReleaseObservers runs after EndWaits has released m_mutex: it waits for a report being
    // delivered, and that report's SetLoginResult needs the same lock.
    EndWaits();
    ReleaseObservers();
}

void CDeviceLoginWaitManager::EndWaits()
{
    WriteLock lock(m_mutex);
    if (m_mapWait.isEmpty())
        return;
    for (auto it = m_mapWait.constBegin(); it != m_mapWait.constEnd(); ++it) {
        const int id = it.key().first;
        const int category = it.key().second;
        LoginResult result{id, category, -1, 0, 0};
        // A device that is logged in but whose report has not arrived keeps its handle with code
        // 0; otherwise the result carries (0, 51).
        if (std::shared_ptr<CEncDevice> device = CEncDeviceManager::Instance().Get(static_cast<unsigned>(id)))
            result.loginHandle = device->GetLoginHandle();
        if (result.loginHandle == -1)
            result.errorCode = kErrorCancelled;
        m_listResult.append(result);
        PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][CancelWait] [%d]-[%d] Device is Cancelled.", id,
                        category);
    }
    m_mapWait.clear();
    // Wakes a WaitAll on the owner's thread.
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
}

void CDeviceLoginWaitManager::SetLoginResult(int id, int category, int errorModule, int errorCode)
{
    WriteLock lock(m_mutex);
    PLINTH_LOG_INFO(kLogger, "[CDeviceLoginWaitManager][SetLoginResult] [%d]-[%d] Device Login Finish, Error [%d]-[%d].",
                    id, category, errorModule, errorCode);
    // The last error is recorded even for a report that no wait is open for.
    if (errorCode != 0)
        Plinth::Error::SetLastError(errorModule, errorCode);
    // Reports for cancelled or never-waited devices stop here, so no id gets a second result.
    if (m_mapWait.remove(WaitKey(id, category)) == 0)
        return; // not waited for (any more)
    LoginResult result{id, category, -1, errorModule, errorCode};
    if (category == tessel::Device::EncodeDevice) {
        if (std::shared_ptr<CEncDevice> device = CEncDeviceManager::Instance().Get(static_cast<unsigned>(id)))
            result.loginHandle = device->GetLoginHandle();
    }
    m_listResult.append(result);
    // Wakes a WaitAll on the owner's thread (this runs on the notification loop).
    QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
}

int CDeviceLoginWaitManager::GetWaitCount() const
{
    ReadLock lock(m_mutex);
    return m_mapWait.size();
}

void CDeviceLoginWaitManager::WaitAll()
{
    const auto none = [this] { return GetWaitCount() == 0; };
    // Each qWaitFor round ends either when the predicate holds or at its time limit, and the loop
    // leaves only once no wait is open. While a wait stays open and nothing ends it, this never
    // returns.
    while (!none())
        CorvelGUIToolkit::qWaitFor(none, 200);
}

int CDeviceLoginWaitManager::GetFirstHandle()
{
    // Results are in append order, not request order: for ids {5, 7} where 5 waits and 7 is a CVR
    // server, 7's result (handle -1) comes first.
    WaitAll();
    ReadLock lock(m_mutex);
    return m_listResult.isEmpty() ? -1 : m_listResult.first().loginHandle;
}

int CDeviceLoginWaitManager::GetResultCount() const
{
    ReadLock lock(m_mutex);
    return m_listResult.size();
}

void CDeviceLoginWaitManager::GetResults(QList<LoginResult>& results) const
{
    // Cleared before the lock; the assignment then replaces it with a copy of the list anyway.
    results.clear();
    ReadLock lock(m_mutex);
    results = m_listResult;
}

void CDeviceLoginWaitManager::AppendResult(const LoginResult& result)
{
    WriteLock lock(m_mutex);
    m_listResult.append(result);
}

void CDeviceLoginWaitManager::Observe(const std::shared_ptr<CEncDevice>& device)
{
    // Keyed by device ID, so a device requested twice is observed once.
    if (m_mapObserved.count(device->GetID()) != 0)
        return;
    // Recorded only when AddObserver succeeds, so ReleaseObservers removes only listeners that
    // were registered.
    if (device->AddObserver(m_pObserver.get()))
        m_mapObserved.emplace(device->GetID(), device);
}

void CDeviceLoginWaitManager::ReleaseObservers()
{
    std::map<unsigned, std::shared_ptr<CEncDevice>> observed;
    // Swapped out first so the member is empty while RemoveObserverAndWait blocks; the local
    // shared_ptrs keep the devices alive until each removal returns.
    observed.swap(m_mapObserved);
    for (auto& entry : observed)
        entry.second->RemoveObserverAndWait(m_pObserver.get());
}

} // namespace ParkingLot
