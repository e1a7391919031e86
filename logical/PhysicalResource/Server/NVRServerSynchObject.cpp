/*
 * Carries a finished NVR log-in to the GUI thread: Run marks the object as run and hands the login
 * data and flag to the callback. If Run never happened, the destructor logs the handle out through
 * the device SDK.
 */
#include "logical/PhysicalResource/Server/NVRServerSynchObject.h"

#include "logical/PhysicalResource/Server/NVRServer.h"

#include <Plinth/Assert.h>
#include <VexaNetSDK/VexaNetSDK.h>

namespace ParkingLot {

CNVRServerSynchObject::CNVRServerSynchObject(std::shared_ptr<CNVRServer> server, bool flag,
                                             const ServerLoginData& data, Callback callback)
    : m_srNVRServer(std::move(server)), m_bFlag(flag), m_data(data), m_callback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_srNVRServer);
}

CNVRServerSynchObject::~CNVRServerSynchObject()
{
    if (!m_bRan && m_data.loginHandle != -1)
        VNS_Logout(m_data.loginHandle);
}

void CNVRServerSynchObject::Run()
{
    m_bRan = true;
    m_callback(m_data, m_bFlag);
}

} // namespace ParkingLot
