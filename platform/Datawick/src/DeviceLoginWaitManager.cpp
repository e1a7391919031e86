/*
 * Starts the log-in of an encoding device, NVR or CVR and blocks behind a quit-able wait until the
 * adapter reports the end, a timeout passes or the console quits. NoWaitLogin opens a Watch on the
 * adapter, marks the key pending and starts the log-in. The Watch's callbacks run on the
 * notification loop and call Finish, which stores the result under m_mutex and wakes
 * EmptyWaiteFunction through m_cvDone. WaitLogin chains these steps and releases the watches
 * afterwards. A registry of live managers lets AbandonWaits fail all pending log-ins with -1 and
 * turn away later ones.
 */
#include <Datawick/DeviceLoginWaitManager.h>

#include "ConsoleInterfaces.h"

#include <CorvelGUIToolkit/WaitWatcher.h>

#include <StandinProbe/StandinProbe.h>

#include <tessel/ICVRServerManager.h>
#include <tessel/IEncDevice.h>
#include <tessel/IEncDeviceManager.h>
#include <tessel/INVRServerManager.h>
#include <tessel/Types.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>

namespace Datawick {

namespace {

// These are notice kinds compared with param.kind. kLoggedIn is read by both the device and NVR
// callbacks, and kLoginFailed only by the device callback.
constexpr int kLoggedIn = 2;    // device: logged in; NVR: log-in result stored
constexpr int kLoginFailed = 3; // device
constexpr int kAnyCms = -1;     // the console keeps the servers of one central server

// The result of a log-in: its handle, 0 for a recorder logged in without
// one, -1 for none.
int ResultOf(bool loggedIn, int handle)
{
    if (!loggedIn)
        return -1;
    // A negative handle on success maps to 0, so success never reads as -1: (true, 5) gives 5,
    // (true, -1) gives 0 and (false, 5) gives -1.
    return handle < 0 ? 0 : handle;
}

void NoteLoginWait(const std::string& call)
{
    StandinProbe::Record("Datawick::CDeviceLoginWaitManager::" + call);
}

// The waiters alive, for the quit; never destroyed (a waiter may outlive
// the exit handlers).
std::mutex& RegistryMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::set<CDeviceLoginWaitManager*>& Registry()
{
    static auto* waiters = new std::set<CDeviceLoginWaitManager*>;
    return *waiters;
}
// Only ever set to true, by AbandonWaits. NoWaitLogin, EmptyWaiteFunction and Finish each check
// it.
std::atomic<bool> g_abandoned{false};

} // namespace

// One log-in being watched: the adapter of the device or recorder and what
// it reports. Made, started and released on the GUI thread; reports arrive
// on the notification loop.
class CDeviceLoginWaitManager::Watch : public tessel::IEncDeviceObserver, public tessel::INVRServerObserver {
public:
    Watch(CDeviceLoginWaitManager& owner, const Key& key) : m_owner(owner), m_key(key) {}
    ~Watch() override
    {
        // Stops observing before the adapter is deleted or released, so the adapter no longer
        // refers to this Watch.
        StopListening();
        delete m_device;
        if (m_nvr && m_set.nvr)
            m_set.nvr->ReleaseServer(m_nvr);
        if (m_cvr && m_set.cvr)
            m_set.cvr->ReleaseServer(m_cvr);
    }

    // The adapter of the device or recorder; false when the library has
    // none of that id.
    bool Open()
    {
        // The managers are kept so the destructor releases each adapter through the manager that
        // handed it out.
        m_set = details::GetConsoleInterfaces();
        const int id = static_cast<int>(m_key.first);
        switch (m_key.second) {
        case tessel::Device::EncodeDevice:
            m_device = m_set.encDevices ? m_set.encDevices->GetEncDevice(id) : nullptr;
            return m_device != nullptr;
        case tessel::Device::NVRServer:
            // Recorders are looked up under kAnyCms by the key's id. A missing manager counts as
            // no adapter.
            m_nvr = m_set.nvr ? m_set.nvr->GetServer(kAnyCms, id) : nullptr;
            return m_nvr != nullptr;
        case tessel::Device::CVRServer:
            m_cvr = m_set.cvr ? m_set.cvr->GetServer(kAnyCms, id) : nullptr;
            return m_cvr != nullptr;
        default:
            return false;
        }
    }

    // Listening before the log-in starts, so its end is heard.
    bool Listen()
    {
        if (m_device)
            m_listening = m_device->AddObserver(this);
        else if (m_nvr)
            m_listening = m_nvr->AddObserver(this);
        else
            m_listening = m_cvr != nullptr; // its log-in ends before Login returns
        return m_listening;
    }

    void StopListening()
    {
        if (!m_listening)
            return;
        m_listening = false;
        if (m_device)
            m_device->RemoveObserverAndWait(this);
        else if (m_nvr)
            m_nvr->RemoveObserverAndWait(this);
    }

    bool IsLoggedIn()
    {
        if (m_device)
            return m_device->IsLogin();
        if (m_nvr)
            return m_nvr->IsLogin();
        return m_cvr && m_cvr->IsLogin();
    }

    int Handle()
    {
        if (m_device)
            return m_device->GetLoginHandle();
        if (m_nvr)
            return m_nvr->GetLoginHandle();
        return m_cvr ? m_cvr->GetLoginHandle() : -1;
    }

    bool Login()
    {
        if (m_device)
            return m_device->Login();
        if (m_nvr)
            return m_nvr->Login();
        return m_cvr && m_cvr->Login();
    }

    void OnEncDeviceNotify(const tessel::IEncDeviceObserver::Param& param) override
    {
        // Only the two end kinds finish the wait, and any other notice is ignored. A failure gives
        // -1, and a success gives its handle through ResultOf.
        if (param.kind == kLoggedIn || param.kind == kLoginFailed)
            m_owner.Finish(m_key, param.kind == kLoggedIn ? ResultOf(true, m_device->GetLoginHandle()) : -1);
    }

    void OnNVRServerNotify(const tessel::INVRServerObserver::Param& param) override
    {
        // The NVR reports only kLoggedIn at the end, so success or failure is read back from
        // IsLogin at that moment.
        if (param.kind == kLoggedIn)
            m_owner.Finish(m_key, ResultOf(m_nvr->IsLogin(), m_nvr->GetLoginHandle()));
    }

private:
    CDeviceLoginWaitManager& m_owner;
    const Key m_key;
    details::ConsoleInterfaces m_set;
    tessel::IEncDevice* m_device = nullptr;
    tessel::INVRServer* m_nvr = nullptr;
    tessel::ICVRServer* m_cvr = nullptr;
    bool m_listening = false;
};

CDeviceLoginWaitManager::CDeviceLoginWaitManager(QObject* parent) : QObject(parent)
{
    // Registering lets AbandonWaits reach every live manager. The destructor removes the entry
    // under the same mutex before it drops the watches.
    std::lock_guard<std::mutex> guard(RegistryMutex());
    Registry().insert(this);
}

CDeviceLoginWaitManager::~CDeviceLoginWaitManager()
{
    {
        std::lock_guard<std::mutex> guard(RegistryMutex());
        Registry().erase(this);
    }
    ReleaseWatches();
}

void CDeviceLoginWaitManager::AbandonWaits()
{
    // The flag is set before the registry walk, so a NoWaitLogin running meanwhile refuses to
    // start.
    g_abandoned = true;
    std::lock_guard<std::mutex> guard(RegistryMutex());
    for (CDeviceLoginWaitManager* waiter : Registry())
        waiter->Abandon();
}

void CDeviceLoginWaitManager::Abandon()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (auto& pending : m_mapPending) {
            // Only unfinished entries are failed and earlier results stay. The notify wakes any
            // EmptyWaiteFunction blocked on them.
            if (!pending.second) {
                pending.second = true;
                m_mapResults[pending.first] = -1;
            }
        }
    }
    m_cvDone.notify_all();
}

int CDeviceLoginWaitManager::WaitLogin(unsigned int id, int category, CDeviceLoginWaitManager* waiter,
                                       WaitFunction function, QWidget* parent, const QString& picturePath,
                                       const QString& text)
{
    // A null waiter or null function gives -1 without starting a log-in.
    if (!waiter || !function)
        return -1;
    int result = -1;
    // True means a log-in was started and is still pending. False means the result is already
    // stored, whether by success, failure or abandon.
    if (waiter->NoWaitLogin(id, category)) {
        // The device may keep the log-in for long: the operator can still
        // close the console meanwhile, which gives the wait up.
        CorvelGUIToolkit::CWaitWatcher::Instance()->RunOpenToQuit(
            parent, picturePath, text, [&result, waiter, function] { result = (waiter->*function)(); });
    } else {
        result = waiter->GetLoginResult(id, category);
    }
    // The watches are dropped after every call, so observers go once the result has been read.
    waiter->ReleaseWatches();
    return result;
}

bool CDeviceLoginWaitManager::NoWaitLogin(unsigned int id, int category)
{
    const Key key(id, category);
    NoteLoginWait("NoWaitLogin(" + std::to_string(id) + ", " + std::to_string(category) + ")");
    m_lastKey = key;
    // A Watch from an earlier attempt on this key is destroyed here, outside m_mutex, since a
    // callback its removal may wait for takes m_mutex in Finish.
    m_mapWatches.erase(key);
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_mapResults.erase(key);
        m_mapPending.erase(key);
        // After the quit nothing is started or waited for.
        if (g_abandoned) {
            // Stores -1 so GetLoginResult reads a failure for this key.
            m_mapResults[key] = -1;
            return false;
        }
    }
    auto watch = std::make_unique<Watch>(*this, key);
    // A missing adapter or a failed AddObserver finishes the key with -1, and the Watch is
    // destroyed on return.
    if (!watch->Open() || !watch->Listen()) {
        Finish(key, -1);
        return false;
    }
    // Already logged in: the current handle is the result and no log-in is started.
    if (watch->IsLoggedIn()) {
        Finish(key, ResultOf(true, watch->Handle()));
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Marked pending before Login, so a callback arriving during Login marks it finished
        // through Finish.
        m_mapPending[key] = false;
    }
    // A refused start fails the key, and Finish marks the pending entry done.
    if (!watch->Login()) {
        Finish(key, -1);
        return false;
    }
    // A log-in that ended at once (a recorder that needs none).
    if (category == tessel::Device::CVRServer) {
        // The CVR's state right after Login is the result; logged in with handle -1 gives 0.
        Finish(key, ResultOf(watch->IsLoggedIn(), watch->Handle()));
        return false;
    }
    // The Watch is kept so its observer stays registered until ReleaseWatches.
    m_mapWatches[key] = std::move(watch);
    std::lock_guard<std::mutex> guard(m_mutex);
    // If the end was already reported during Login, the entry is finished and no wait is needed.
    return !m_mapPending[key];
}

int CDeviceLoginWaitManager::EmptyWaiteFunction()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits up to kLoginWaitMs for all pending entries to finish or for the quit, rechecking under
    // the lock after each notify.
    const bool ended = m_cvDone.wait_for(lock, std::chrono::milliseconds(kLoginWaitMs), [this] {
        if (g_abandoned)
            return true;
        for (const auto& pending : m_mapPending)
            if (!pending.second)
                return false;
        return true;
    });
    // On a timeout or a quit, each entry still unfinished fails with -1.
    if (!ended || g_abandoned) {
        for (auto& pending : m_mapPending) {
            if (!pending.second) {
                pending.second = true;
                m_mapResults[pending.first] = -1;
            }
        }
    }
    // Only the key of the latest NoWaitLogin is reported, though the wait covered every pending
    // key.
    const auto it = m_mapResults.find(m_lastKey);
    return it == m_mapResults.end() ? -1 : it->second;
}

int CDeviceLoginWaitManager::GetLoginResult(unsigned int id, int category) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_mapResults.find(Key(id, category));
    // A key with no stored result reads -1.
    return it == m_mapResults.end() ? -1 : it->second;
}

int CDeviceLoginWaitManager::GetPendingCount() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    int count = 0;
    for (const auto& pending : m_mapPending)
        count += pending.second ? 0 : 1;
    return count;
}

void CDeviceLoginWaitManager::Finish(const Key& key, int result)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // A log-in that ends after the quit: its result is dropped.
        if (g_abandoned && m_mapPending.count(key) != 0)
            return;
        // A key that is not pending only has its result stored.
        m_mapResults[key] = result;
        auto it = m_mapPending.find(key);
        if (it != m_mapPending.end())
            it->second = true;
    }
    m_cvDone.notify_all();
}

void CDeviceLoginWaitManager::ReleaseWatches()
{
    std::map<Key, std::unique_ptr<Watch>> watches;
    // Swapped out first, so the Watches are destroyed, along with their observers, while
    // m_mapWatches is already empty.
    watches.swap(m_mapWatches);
    watches.clear();
}

} // namespace Datawick
