/*
 * Creates the console's listeners for a central server's alarm module and registers them with the
 * shared EventServerCommWrapper singleton. Each registered listener is kept in a multimap keyed by
 * the central server's id and stays owned by the manager until it is unregistered. Both listener
 * kinds register under the same alarm module type, so one central server can hold several entries,
 * and removing either kind walks all of them. Acknowledgements do not use the map: they go through
 * the wrapper to the event-server address found for the current central server.
 */
#include "logical/EventServerComm/AlarmListenerManager.h"

#include "logical/EventServerComm/AlarmCommListenerImpl.h"
#include "logical/EventServerComm/EventServerAddress.h"
#include "logical/EventServerComm/SPMConfigChangedListenerImpl.h"
#include "logical/SPM/SPMManager.h"

#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/Log.h>

#include <new>

namespace ParkingLot {
namespace {

const char kAlarmListenerManagerLogger[] = "EventServerComm";

linkmoor::EventServerCommWrapper& ListenerWrapper()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

} // namespace

CAlarmListenerManager::CAlarmListenerManager() = default;

CAlarmListenerManager::~CAlarmListenerManager()
{
    // This is read once. When the wrapper singleton is already gone, the listeners are only freed
    // and the library is not called.
    const bool linked = Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Exists();
    for (const auto& entry : m_mapListener) {
        if (linked)
            ListenerWrapper().UnRegisterCommListener(
                entry.first, static_cast<linkmoor::ModuleType>(entry.second->GetModuleType()), entry.second);
        delete entry.second;
    }
}

template <class Listener>
bool CAlarmListenerManager::CreateListener(unsigned cmsId, int moduleType)
{
    // The nothrow new turns an allocation failure into a logged false instead of an exception.
    Listener* pListener = new (std::nothrow) Listener;
    if (!pListener) {
        PLINTH_LOG_ERROR(kAlarmListenerManagerLogger, "new communicate listener %d fail", moduleType);
        return false;
    }
    // A listener the library refused would never be called: it goes.
    if (!ListenerWrapper().RegisterCommListener(cmsId, static_cast<linkmoor::ModuleType>(moduleType), pListener)) {
        PLINTH_LOG_ERROR(kAlarmListenerManagerLogger, "register communicate listener %d fail", moduleType);
        delete pListener;
        return false;
    }
    // Only a registered listener enters the map, and from this point the manager owns it.
    m_mapListener.emplace(cmsId, pListener);
    PLINTH_LOG_INFO(kAlarmListenerManagerLogger, "register communicate listener %d success",
                    pListener->GetModuleType());
    return true;
}

bool CAlarmListenerManager::CreateSPMConfigChangedListener(unsigned cmsId)
{
    return CreateListener<SPMConfigChangedListenerImpl>(cmsId, linkmoor::kModuleAlarm);
}

bool CAlarmListenerManager::CreateAlarmListener(unsigned cmsId)
{
    return CreateListener<AlarmCommListenerImpl>(cmsId, linkmoor::kModuleAlarm);
}

bool CAlarmListenerManager::DestoryListener(unsigned cmsId, int moduleType)
{
    // This walks every entry of the central server whatever its kind, because the module type
    // passed is the same for both. For example, when id 7 has both an alarm listener and a
    // configuration listener, either Destroy call tries both.
    auto range = m_mapListener.equal_range(cmsId);
    for (auto it = range.first; it != range.second;) {
        linkmoor::CommModuleListener* pListener = it->second;
        // Returns once no callback of the listener runs, so it can go.
        if (!ListenerWrapper().UnRegisterCommListener(cmsId, static_cast<linkmoor::ModuleType>(moduleType),
                                                      pListener)) {
            // A listener that the library does not unregister stays in the map and stays owned.
            // The call still returns true.
            ++it;
            continue;
        }
        PLINTH_LOG_INFO(kAlarmListenerManagerLogger, "unregister communicate listener %d success",
                        pListener->GetModuleType());
        delete pListener;
        // erase returns the next entry, so the loop goes on without a stale iterator.
        it = m_mapListener.erase(it);
    }
    return true;
}

bool CAlarmListenerManager::DestroySPMConfigChangedListener(unsigned cmsId)
{
    return DestoryListener(cmsId, linkmoor::kModuleAlarm);
}

bool CAlarmListenerManager::DestroyAlarmListener(unsigned cmsId)
{
    return DestoryListener(cmsId, linkmoor::kModuleAlarm);
}

namespace {

// An acknowledgement goes to the event server of the console's net zone on
// behalf of the current central server's alarm module.
template <class Param, class Send>
bool SendConfirmMsg(const Param& param, Send send, const char* failText)
{
    std::string address;
    unsigned short port = 0;
    if (!GetESIpAndPort(address, port)) {
        PLINTH_LOG_ERROR(kAlarmListenerManagerLogger, " fail to get event server ip and port");
        return false;
    }
    // The id passed to the public senders is not used: the acknowledgement always goes out for the
    // current central server. When there is none (-1), the send fails without a log line.
    const int currentId = CSPMManager::Instance().GetCurrentSPMId();
    if (currentId == -1)
        return false;
    // send is a pointer to a member of the wrapper, so one body serves both the normal and the
    // smart acknowledgement.
    if ((ListenerWrapper().*send)(static_cast<unsigned>(currentId), param, address, port))
        return true;
    PLINTH_LOG_ERROR(kAlarmListenerManagerLogger, "%s", failText);
    return false;
}

} // namespace

bool CAlarmListenerManager::SendNormalAlarmConfirmMsg(unsigned, linkmoor::EsNormalAlarmConfirmParam param)
{
    return SendConfirmMsg(param, &linkmoor::EventServerCommWrapper::SendNormalAlarmConfirmMsg,
                          "send normal alarm confirm message fail");
}

bool CAlarmListenerManager::SendSmartAlarmConfirmMsg(int, linkmoor::EsSmartAlarmConfirmParam param)
{
    return SendConfirmMsg(param, &linkmoor::EventServerCommWrapper::SendSmartAlarmConfirmMsg,
                          "send smart alarm confirm message fail");
}

} // namespace ParkingLot
