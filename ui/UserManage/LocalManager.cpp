/*
 * Starts a host-name look-up on construction. The answer records the first IPv4 address and marks
 * the look-up finished, and GetLocalIP handles events until that has happened.
 */
#include "ui/UserManage/LocalManager.h"

#include <CorvelGUIToolkit/Wait.h>

#include <QHostAddress>

namespace ParkingLot {

CLocalManager::CLocalManager()
{
    QHostInfo::lookupHost(QHostInfo::localHostName(), this, &CLocalManager::OnLookUpHost);
}

CLocalManager::~CLocalManager() = default;

void CLocalManager::OnLookUpHost(const QHostInfo& info)
{
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            m_strLocalIP = address.toString();
            break;
        }
    }
    m_bLookUpFinished = true;
}

QString CLocalManager::GetLocalIP()
{
    // Waits in 100 ms slices while handling events, so the look-up's answer can be delivered on
    // this thread.
    while (!m_bLookUpFinished)
        CorvelGUIToolkit::qWaitFor([this] { return m_bLookUpFinished; }, 100);
    return m_strLocalIP;
}

} // namespace ParkingLot
