/*
 * Drives the network library's event-server link from the GUI thread. InitLib must succeed before
 * any alarm module is opened, and UninitLib or the destructor shuts the link down. Opening is
 * split in two: PrepareAlarmComm reads the current central server, the user and the event-server
 * address on the GUI thread. The static OpenAlarmComm and CloseAlarmComm touch only the wrapper
 * singleton, so they can run either inline or on the alarm link's message loop. A step counter
 * lets a close cancel AfterAlarmComm steps still queued, and a list keeps the central servers
 * whose alarm reception is switched off.
 */
#include "logical/EventServerComm/EventServerCommMgr.h"

#include "logical/EventServerComm/EventServerAddress.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"

#include <CorvelGUIToolkit/RunOnLoop.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>

#include <algorithm>

namespace ParkingLot {
namespace {

const char kEventServerCommMgrLogger[] = "EventServerComm";

linkmoor::EventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

} // namespace

CEventServerCommMgr::CEventServerCommMgr() = default;

CEventServerCommMgr::~CEventServerCommMgr()
{
    // Exists is checked first, so a wrapper that is already gone at exit is not called.
    if (m_bInit && Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Exists())
        UninitLib();
}

bool CEventServerCommMgr::InitLib()
{
    // A second call after success does nothing and reports true. Only a failure leaves m_bInit
    // false, so a later call can retry.
    if (m_bInit)
        return true;
    int error = 0;
    if (Wrapper().Init(error)) {
        m_bInit = true;
        return true;
    }
    PLINTH_LOG_INFO(kEventServerCommMgrLogger, "[%s] InitLetterLib Failed.error code is %d.", __PRETTY_FUNCTION__,
                    error);
    return false;
}

void CEventServerCommMgr::UninitLib()
{
    if (!m_bInit)
        return;
    Wrapper().Uninit();
    m_bInit = false;
}

bool CEventServerCommMgr::InitAlarmComm(unsigned cmsId)
{
    AlarmOpening opening;
    // This short-circuits: nothing is sent when any check in PrepareAlarmComm fails.
    return PrepareAlarmComm(cmsId, opening) && OpenAlarmComm(opening);
}

bool CEventServerCommMgr::PrepareAlarmComm(unsigned cmsId, AlarmOpening& opening) const
{
    if (!m_bInit) {
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "communicate lib must init first");
        return false;
    }
    if (!CSPMManager::Instance().GetCurrentSPM()) {
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "can't get current SPM");
        return false;
    }
    UserInfoStruct user;
    if (!CUserManager::Instance().GetCurrentUser(user)) {
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "get current user info fail");
        return false;
    }
    // A user id of -1 is rejected. Any other value is cast to unsigned for the opening.
    if (user.userId == -1) {
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "current user is invalid");
        return false;
    }
    std::string address;
    unsigned short port = 0;
    switch (details::FindEventServerAddress(address, port)) {
    case details::EEventServerAddress::Found:
        break;
    // Unlike the other failures, this one is not logged here.
    case details::EEventServerAddress::NoEventServer:
        return false; // a site without an event server
    case details::EEventServerAddress::NoCurrentServer:
    case details::EEventServerAddress::NoAddress:
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "init event server alrm communicate module fail");
        return false;
    }
    opening.cmsId = cmsId;
    opening.address = address;
    opening.port = port;
    opening.userId = static_cast<unsigned>(user.userId);
    opening.sessionId = user.sessionId;
    return true;
}

bool CEventServerCommMgr::OpenAlarmComm(const AlarmOpening& opening)
{
    int error = 0;
    if (Wrapper().InitCommModule(opening.cmsId, linkmoor::kModuleAlarm, opening.address, opening.port,
                                 opening.userId, opening.sessionId, error))
        return true;
    PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "init event server alrm communicate module fail");
    return false;
}

bool CEventServerCommMgr::UnitAlarmComm(unsigned cmsId)
{
    if (!CSPMManager::Instance().GetCurrentSPM()) {
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "can't get current SPM");
        return false;
    }
    return CloseAlarmComm(cmsId);
}

bool CEventServerCommMgr::CloseAlarmComm(unsigned cmsId)
{
    if (Wrapper().UninitCommModule(cmsId, linkmoor::kModuleAlarm)) {
        PLINTH_LOG_INFO(kEventServerCommMgrLogger, "uninit ParkingLot communicate module success");
        return true;
    }
    PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "uninit ParkingLot communicate module fail");
    return false;
}

void CEventServerCommMgr::InitAlarmCommLater(unsigned cmsId)
{
    // The opening is filled here on the GUI thread and captured by value, so the loop's task reads
    // nothing that may change in the meantime.
    AlarmOpening opening;
    if (!PrepareAlarmComm(cmsId, opening))
        return;
    // The connect and the opening's answer may take the link's time-outs.
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForAlarmLink::Instance(), "opening the alarm module",
        [opening] { return OpenAlarmComm(opening); }, [](bool) {}, CorvelGUIToolkit::EAtQuit::Dropped);
}

void CEventServerCommMgr::UnitAlarmCommLater(unsigned cmsId)
{
    // Bumping the counter first makes every AfterAlarmComm step already queued skip its work. This
    // holds even when the close itself is not queued because there is no current central server.
    DropAlarmSteps();
    if (!CSPMManager::Instance().GetCurrentSPM()) {
        PLINTH_LOG_ERROR(kEventServerCommMgrLogger, "can't get current SPM");
        return;
    }
    // The event server's acknowledgement of the close may take its time-out.
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForAlarmLink::Instance(), "closing the alarm module",
        [cmsId] { return CloseAlarmComm(cmsId); }, [](bool) {});
}

void CEventServerCommMgr::AfterAlarmComm(std::function<void()> step)
{
    // The snapshot is compared on the GUI thread after the no-op task has passed through the loop,
    // so the step comes after everything queued before it. For example, asked is 3, a close raises
    // m_nAlarmSteps to 4, and the step is skipped.
    const unsigned asked = m_nAlarmSteps;
    CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForAlarmLink::Instance(), "a step after the alarm module's opening", [] {},
        [this, asked, step = std::move(step)] {
            if (asked == m_nAlarmSteps && step)
                step();
        },
        CorvelGUIToolkit::EAtQuit::Dropped);
}

void CEventServerCommMgr::DropAlarmSteps()
{
    ++m_nAlarmSteps;
}

bool CEventServerCommMgr::SetAlarmReceive(unsigned cmsId, bool on)
{
    if (!m_bInit)
        return false;
    // The list changes only when the library accepted the switch.
    if (!Wrapper().AlarmReviceSwitch(cmsId, on))
        return false;
    if (!on) {
        // Switching off appends the id, and switching on removes one matching entry.
        m_vecUnReceiveAlarm.push_back(cmsId);
    } else {
        const auto it = std::find(m_vecUnReceiveAlarm.begin(), m_vecUnReceiveAlarm.end(), cmsId);
        if (it != m_vecUnReceiveAlarm.end())
            m_vecUnReceiveAlarm.erase(it);
    }
    return true;
}

void CEventServerCommMgr::UninitAllAlarmComm()
{
    if (!m_bInit)
        return;
    // Closes every module at once and forgets the switched-off list along with them.
    Wrapper().UninitAllCommModule();
    m_vecUnReceiveAlarm.clear();
}

bool CEventServerCommMgr::ReInitAlarmComm(unsigned cmsId)
{
    // Returns false without a library call when the link was never initialised.
    return m_bInit && Wrapper().ReInitCommModule(cmsId);
}

} // namespace ParkingLot
