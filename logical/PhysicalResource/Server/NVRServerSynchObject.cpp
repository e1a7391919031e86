#include "logical/PhysicalResource/Server/NVRServerSynchObject.h"

#include "logical/PhysicalResource/Server/NVRServer.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CNVRServerSynchObject::CNVRServerSynchObject(std::shared_ptr<CNVRServer> server, bool flag,
                                             const ServerLoginData& data, Callback callback)
    : m_srNVRServer(std::move(server)), m_bFlag(flag), m_data(data), m_callback(std::move(callback))
{
    (void)PLINTH_ASSERT(m_srNVRServer);
}

void CNVRServerSynchObject::Run()
{
    m_callback(m_data, m_bFlag);
}

} // namespace ParkingLot
