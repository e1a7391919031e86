/*
 * Runs on the device worker thread: logs an NVR in through the device SDK and hands the result to
 * the GUI thread in a synch object. The server pointer, the priority flag and the callback travel
 * with the result, so the callback stores the data after the worker has moved on.
 */
#include "logical/PhysicalResource/Server/NVRServerLoginTask.h"

#include "controller/Util/IMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerSynchObject.h"

#include <Plinth/Assert.h>
#include <VexaNetSDK/VexaNetSDK.h>

namespace ParkingLot {
namespace details {

CNVRServerLoginTask::CNVRServerLoginTask(std::shared_ptr<CNVRServer> server, bool flag, Callback callback)
    : m_srNVRServer(std::move(server)), m_bFlag(flag), m_callback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_srNVRServer);
}

void CNVRServerLoginTask::Run()
{
    if (!m_srNVRServer)
        return;
    ServerLoginData data;
    // A server that is already logged in gets no second log-in. data stays at its defaults, handle
    // -1 with no error, which SetLoginData skips.
    if (m_srNVRServer->IsLoggedIn())
        (void)PLINTH_ASSERT(0);
    else
        ServerLoginData::RequestLoginServerData(data, m_srNVRServer->GetLoginParam());

    // Ownership of the result passes to ThreadSynch when it accepts it.
    auto* result = new CNVRServerSynchObject(m_srNVRServer, m_bFlag, data, m_callback);
    IMainThreadSynch* dispatcher = CInterfaceSet::Instance().GetMainThreadSynch();
    // A missing dispatcher or a refused hand-off leaves the result to this task, which deletes it.
    if (!dispatcher || !dispatcher->ThreadSynch(result, true)) {
        (void)PLINTH_ASSERT(0);
        // Deleted unrun, the result ends the log-in it carries.
        delete result;
    }
}

} // namespace details
} // namespace ParkingLot
