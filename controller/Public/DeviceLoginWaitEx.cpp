/*
 * Performs one synchronous log-in of an encoding device, CVR server or NVR server and returns the
 * handle that SynchLogin yields. The request's category picks which one. Both entry points copy
 * the request into m_request, reset m_nResult to -1, run Login and copy m_request back, so the
 * caller receives the error pair SynchLogin wrote into it. LoginWithWaitDialog runs Login on a
 * pool thread behind a modal dialog that the future's finished signal closes; LoginNoWait runs it
 * inline.
 */
#include "controller/Public/DeviceLoginWaitEx.h"

#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <Plinth/Assert.h>
#include <tessel/Types.h>

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <thread>

namespace ParkingLot {

int CDeviceLoginWaitEx::LoginWithWaitDialog(LoginRequest& request, const WaitDialogParam& param)
{
    m_request = request;
    // Only a SynchLogin call overwrites this, so an unknown device or an unhandled category makes
    // the caller see -1.
    m_nResult = -1;

    QPointer<CorvelGUIToolkit::CChaseDialog> dialog =
        new CorvelGUIToolkit::CChaseDialog(param.parent, param.picturePath, param.text, false);
    // The log-in may wait for its device for long: the operator can still
    // close the console meanwhile, which ends the wait as a signal does.
    dialog->SetOpenToQuit(true);
    QFutureWatcher<bool> watcher;
    // The watcher lives on this thread, so finished is delivered here and accepts the dialog,
    // which ends the exec below.
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, dialog.data(),
                     &CorvelGUIToolkit::CChaseDialog::OnStopChaseByAccept);
    QFuture<bool> future = QtConcurrent::run([this] { return Login(); });
    watcher.setFuture(future);
    dialog->exec();
    // The dialog may end before the log-in (a scripted answer, its parent
    // closing); the pool thread still works on this object.
    future.waitForFinished();
    // If the dialog was deleted meanwhile (with its parent, say), the QPointer is null and this
    // delete does nothing.
    delete dialog.data();

    request = m_request;
    return m_nResult;
}

int CDeviceLoginWaitEx::LoginNoWait(LoginRequest& request)
{
    m_request = request;
    m_nResult = -1;
    Login();
    request = m_request;
    return m_nResult;
}

bool CDeviceLoginWaitEx::Login()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    switch (m_request.category) {
    case tessel::Device::EncodeDevice: {
        std::shared_ptr<CEncDevice> device =
            CEncDeviceManager::Instance().Get(static_cast<unsigned>(m_request.id));
        if (!device)
            return false;
        m_nResult = device->SynchLogin(m_request.errorModule, m_request.errorCode);
        break;
    }
    case tessel::Device::CVRServer: {
        std::shared_ptr<CCVRServer> server;
        // Find may succeed and still leave a null pointer; both cases count as an unknown
        // recorder.
        if (!CCVRServerManager::Instance().Find(server, static_cast<unsigned>(m_request.id)) || !server)
            return false;
        m_nResult = server->SynchLogin(m_request.errorModule, m_request.errorCode);
        break;
    }
    case tessel::Device::NVRServer: {
        std::shared_ptr<CNVRServer> server;
        if (!CNVRServerManager::Instance().Find(server, static_cast<unsigned>(m_request.id)) || !server)
            return false;
        m_nResult = server->SynchLogin(m_request.errorModule, m_request.errorCode);
        break;
    }
    default:
        (void)PLINTH_ASSERT(0);
        break;
    }
    return true;
}

} // namespace ParkingLot
