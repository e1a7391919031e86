/*
 * Brings the GUI stage's managers up and down, with m_bStarted making both calls return at once
 * when repeated, and the destructor undoing a started stage. Init sets up the layout, view storage
 * and view element managers before the views are told they started and refreshed for the login,
 * then starts the status monitor if one exists. UnInit closes detached frames first, then tears
 * the managers down in reverse order.
 */
#include "ui/CorvelApplication/InitGuiObject.h"

#include "controller/Public/PublicClientController.h"
#include "controller/Public/SystemStatusMonitor.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewElementManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"

namespace ParkingLot {

CInitGuiObject::CInitGuiObject(QObject* parent) : QObject(parent) {}

CInitGuiObject::~CInitGuiObject()
{
    UnInit();
}

bool CInitGuiObject::Init()
{
    if (m_bStarted)
        return true;
    // The flag is set before the managers start, so an Init reached again while they start returns
    // at once instead of starting them twice.
    m_bStarted = true;
    CLayoutManager::Instance()->Init();
    CViewStoregeManager* store = CViewStoregeManager::Instance();
    store->Init();
    CViewElementManager::Instance()->Init();
    store->NotifyViewsStarted();
    store->UpdateViewsAfterLogin();
    if (CSystemStatusMonitor* monitor = CSystemStatusMonitor::Instance())
        monitor->StartMonitor();
    return true;
}

bool CInitGuiObject::UnInit()
{
    if (!m_bStarted)
        return true;
    // Detached page frames go while the application lives; their pages go
    // back to their owners first.
    CMainWindowManager::Instance()->CloseAuxiliaryFrames();
    CViewElementManager::Instance()->UnInit();
    CViewStoregeManager::Instance()->UnInit();
    CLayoutManager::Instance()->UnInit();
    CPublicClientController::DeleteInstance();
    if (CSystemStatusMonitor* monitor = CSystemStatusMonitor::Instance()) {
        monitor->StopMonitor();
        CSystemStatusMonitor::DeleteInstance();
    }
    m_bStarted = false;
    return true;
}

} // namespace ParkingLot
