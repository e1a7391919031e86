/*
 * Drives the logical stage of start-up and its reverse on the GUI thread. InitLogical creates the
 * process-wide main-thread dispatcher, the central server's client and the global logical layer,
 * then the status monitor and the UI data library's controllers. InitPlugins runs later: it starts
 * the plug-in host through the start-up links and processes events until the host's notices report
 * the last plug-in. Those notices arrive on the host's thread, are copied into CPluginManagerParam
 * and reach the GUI thread through a queued signal. The destructor undoes the plug-ins before the
 * logical layer.
 */
#include "ui/CorvelApplication/InitLogicalObject.h"

#include "ui/CorvelApplication/StartUpLinks.h"
#include "controller/Public/ISystemStatusSource.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/SystemStatusMonitor.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/InitLogical.h"
#include "logical/ParkEventServerComm/InspectionDeviceMgr.h"
#include "logical/ParkEventServerComm/PESInspection.h"

#include <CorvelGUIToolkit/Wait.h>
#include <Datawick/LogicModels.h>
#include <Datawick/SystemStatusMonitor.h>
#include <Datawick/VoiceTalkControllor.h>
#include <Plinth/Log.h>
#include <Plinth/Singleton.h>

namespace ParkingLot {

namespace {
const char kInitLogicalObjectLogger[] = "CorvelApplication";
constexpr int kPluginWaitStepMs = 500;

// Reached by the logical layer through CInterfaceSet. It is null while no logical layer runs, is
// set by InitLogical, and is cleared only through DropMainThreadSynch.
CBaseMainThreadSynch* g_pMainThreadSynch = nullptr; // GUI thread only

// Detaches the dispatcher from CInterfaceSet before stopping and deleting it, so the interface set
// never hands out a deleted pointer. A second call does nothing because the pointer is reset.
void DropMainThreadSynch()
{
    if (!g_pMainThreadSynch)
        return;
    CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
    g_pMainThreadSynch->Stop();
    delete g_pMainThreadSynch;
    g_pMainThreadSynch = nullptr;
}
} // namespace

CInitLogicalObject::CInitLogicalObject(QObject* parent) : QObject(parent)
{
    // Registering under the spelled type name lets the queued connection below copy the parameter
    // across threads.
    qRegisterMetaType<CPluginManagerParam>("ParkingLot::CInitLogicalObject::CPluginManagerParam");
    // An automatic connection emitted from the plug-in host's thread is queued, so
    // OnUpdatePluginManagerState always runs on this object's GUI thread.
    connect(this, &CInitLogicalObject::SignalPluginManagerStateChanged, this,
            &CInitLogicalObject::OnUpdatePluginManagerState);
}

CInitLogicalObject::~CInitLogicalObject()
{
    // The observer is removed first, so no host notice arrives while the plug-ins and then the
    // logical layer are taken down. It is removed only if it was added.
    const StartUpLinks& links = GetStartUpLinks();
    if (m_bObserving && links.removePluginObserver)
        links.removePluginObserver(this);
    UnInitPlugins();
    UnInitLogical();
}

CBaseMainThreadSynch* CInitLogicalObject::GetMainThreadSynch()
{
    return g_pMainThreadSynch;
}

bool CInitLogicalObject::InitLogical()
{
    if (m_bLogicalStarted)
        return true;
    // A failed earlier start has already dropped the dispatcher, so a retry creates a fresh one.
    g_pMainThreadSynch = new CBaseMainThreadSynch;
    g_pMainThreadSynch->Start();
    CInterfaceSet::Instance().SetMainThreadSynch(g_pMainThreadSynch);
    // The central server's client needs its channel before any manager asks it.
    (void)Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();

    // The flag follows the global layer's result.
    m_bLogicalStarted = InitGlobalLogical();
    if (!m_bLogicalStarted) {
        // Nothing else would take it down.
        DropMainThreadSynch();
        return false;
    }
    // The monitor may already exist. It is created here only when absent, with this object as its
    // parent.
    if (!CSystemStatusMonitor::Instance()) {
        CSystemStatusMonitor::CreateInstance(this);
        PLINTH_LOG_INFO(kInitLogicalObjectLogger, "CSystemStatusMonitor Create Instance.");
    }
    // The UI data library relays the monitor's warning and the voice
    // intercom's talk reports to the play windows.
    QObject::connect(CSystemStatusMonitor::Instance(), &CSystemStatusMonitor::SignalRecordSpaceNotEnough,
                     Datawick::CSystemStatusMonitor::Instance(),
                     &Datawick::CSystemStatusMonitor::SignalRecordSpaceNotEnough, Qt::UniqueConnection);
    // With UniqueConnection, a repeated call cannot add a second identical relay between the same
    // two objects.
    QObject::connect(CSystemStatusMonitor::Instance(), &CSystemStatusMonitor::SignalMemoryNotEnough,
                     Datawick::CSystemStatusMonitor::Instance(),
                     &Datawick::CSystemStatusMonitor::SignalMemoryNotEnough, Qt::UniqueConnection);
    Datawick::CVoiceTalkControllor::CreateInstance(this);
    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    Datawick::CPublicClientController::CreateInstance(this);
    // The UI data library's notices that belong in the event list.
    if (Datawick::CPublicClientController* relay = Datawick::CPublicClientController::Instance())
        connect(relay, &Datawick::CPublicClientController::SignalAddEvent, this,
                [](const QString& text) { CInformationMgr::Instance()->ShowEventInformation(text); });
    // Hands the UI data library the logical layer's managers. The third argument is passed as
    // null.
    Datawick::CPublicClientController::InitControllerPark(interfaces.GetSystemManager(), interfaces.GetUserManager(), nullptr,
                                   interfaces.GetLogManager(), interfaces.GetAlarmCenter(), interfaces.GetCmsManager());
    return true;
}

// Tears down the UI library controller, the voice controller and the monitor even when the logical
// layer never started, because those singletons can exist on their own. If UninitGlobalLogical
// fails, m_bLogicalStarted stays true, but the dispatcher is dropped anyway.
bool CInitLogicalObject::UnInitLogical()
{
    if (Datawick::CPublicClientController::Exists()) {
        Datawick::CPublicClientController::UninitController();
        Datawick::CPublicClientController::DeleteInstance();
    }
    Datawick::CVoiceTalkControllor::DeleteInstance();
    if (CSystemStatusMonitor* monitor = CSystemStatusMonitor::Instance()) {
        monitor->StopMonitor();
        CSystemStatusMonitor::DeleteInstance();
    }
    if (!m_bLogicalStarted)
        return true;
    // The inspection devices' thread stops before the global layer it works on is taken down.
    CInspectionDeviceMgr<CPESInspection>::Instance().StopThread();
    const bool result = UninitGlobalLogical();
    if (result)
        m_bLogicalStarted = false;
    DropMainThreadSynch();
    return result;
}

void CInitLogicalObject::InitPlugins(int low, int high)
{
    if (m_bPluginsStarted)
        return;
    m_nLow = low;
    m_nHigh = high;
    // The flag is set before the host starts. Notices reach the slot only while events are
    // processed, and the wait loop below then finds the flag cleared.
    m_bWaiting = true;
    const StartUpLinks& links = GetStartUpLinks();
    // With no plug-in host linked, the wait is skipped and only the alarm listener and simulate
    // model are set up.
    if (links.pluginInit) {
        if (!m_bObserving && links.addPluginObserver)
            m_bObserving = links.addPluginObserver(this);
        // A failed host start leaves m_bPluginsStarted false, so a later call may try again.
        if (!links.pluginInit()) {
            m_bWaiting = false;
            return;
        }
        // Each qWaitFor call processes events for up to 500 ms or until the predicate holds. The
        // loop repeats until the queued slot reports the last plug-in.
        while (m_bWaiting)
            CorvelGUIToolkit::qWaitFor([this] { return !m_bWaiting; }, kPluginWaitStepMs);
    }
    m_bWaiting = false;

    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    if (Datawick::CPublicClientController::Exists())
        Datawick::CPublicClientController::InitAlarmListenerPark(interfaces.GetEncDeviceManager(), interfaces.GetSMSManager(),
                                          interfaces.GetStorageServerManager(), interfaces.GetCVRServerManager(),
                                          interfaces.GetNVRServerManager());
    Datawick::CSimulateLogicModel::InitSimulateLogicModel(interfaces.GetCmsManager());
    m_bPluginsStarted = true;
}

bool CInitLogicalObject::UnInitPlugins()
{
    if (!m_bPluginsStarted)
        return true;
    // Runs in reverse of InitPlugins: the simulate model and the alarm listener go before the host
    // unloads the plug-ins.
    Datawick::CSimulateLogicModel::UnInitSimulateLogicModel();
    Datawick::CSimulateLogicModel::ClearData();
    if (Datawick::CPublicClientController::Exists())
        Datawick::CPublicClientController::UninitAlarmListener();
    const StartUpLinks& links = GetStartUpLinks();
    // When no uninit link exists, the stop counts as success.
    const bool result = links.pluginUninit ? links.pluginUninit() : true;
    m_bPluginsStarted = false;
    return result;
}

void CInitLogicalObject::OnPluginManagerState(const tessel::CPluginManagerObserver::Param& param)
{
    // Runs on the host's thread. The three fields go into a registered value type that the queued
    // signal can carry.
    CPluginManagerParam copy;
    copy.kind = param.kind;
    copy.position = param.position;
    copy.count = param.count;
    emit SignalPluginManagerStateChanged(copy);
}

void CInitLogicalObject::OnUpdatePluginManagerState(const CPluginManagerParam& param)
{
    // Only kind 0 moves the progress. A zero position or count is ignored, which also prevents a
    // division by zero. Example: with low 10, high 60 and position 3 of 5, the value is 50*3/5+10
    // = 40. Position 5 of 5 gives 60 and ends the wait in InitPlugins.
    if (param.kind != 0)
        return;
    if (param.position != 0 && param.count != 0) {
        emit SignalInitPluginProgress((m_nHigh - m_nLow) * param.position / param.count + m_nLow);
        if (param.position == param.count)
            m_bWaiting = false;
    }
}

} // namespace ParkingLot
