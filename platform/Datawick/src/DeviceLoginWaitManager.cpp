#include <Datawick/DeviceLoginWaitManager.h>

#include <Datawick/ClientServiceProvider.h>

#include <tessel/IBaseDevice.h>

namespace Datawick {

CDeviceLoginWaitManager::CDeviceLoginWaitManager(QObject* parent) : QObject(parent) {}

CDeviceLoginWaitManager::~CDeviceLoginWaitManager()
{
    EmptyWaiteFunction();
}

bool CDeviceLoginWaitManager::NoWaitLogin(unsigned deviceId, tessel::Device::DeviceCategory category)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (const LoginResult& listed : m_results)
            if (listed.deviceId == deviceId && listed.category == category)
                return false;
    }
    LoginResult result;
    result.deviceId = deviceId;
    result.category = category;
    // The host's device is asked outside the lock.
    tessel::IBaseDevice* device = CClientServiceProvider::Current().GetIDeviceByID(deviceId, category);
    const bool loggedIn = device && device->IsLogin();
    if (loggedIn)
        result.result = device->GetLoginHandle();
    std::lock_guard<std::mutex> guard(m_mutex);
    m_results.push_back(result);
    if (loggedIn)
        return false;
    Pending pending{m_results.size() - 1, {}};
    pending.done = std::async(std::launch::async, [result]() mutable {
        result.result = CClientServiceProvider::Current().LoginDevice(result.deviceId, result.category,
                                                                      result.errorModule, result.errorCode);
        return result;
    });
    m_pending.push_back(std::move(pending));
    return true;
}

int CDeviceLoginWaitManager::EmptyWaiteFunction()
{
    std::vector<Pending> pending;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        pending.swap(m_pending);
    }
    std::vector<std::pair<std::size_t, LoginResult>> ended;
    for (Pending& one : pending)
        ended.emplace_back(one.index, one.done.get());
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const auto& one : ended)
        m_results[one.first] = one.second;
    return m_results.empty() ? -1 : m_results.back().result;
}

int CDeviceLoginWaitManager::GetSingleResult(unsigned deviceId, int category) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_results.size() != 1 || m_results.front().deviceId != deviceId || m_results.front().category != category)
        return -1;
    return m_results.front().result;
}

QList<CDeviceLoginWaitManager::LoginResult> CDeviceLoginWaitManager::GetResults() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return QList<LoginResult>(m_results.begin(), m_results.end());
}

} // namespace Datawick
