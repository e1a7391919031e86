/*
 * Starts the layout manager, view store and view element manager in that order, then has the store
 * notify and update its views; stopping uninitialises the three in reverse order.
 */
#include "ui/MainWindow/GuiLifecycle.h"

#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/ViewElementManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"

namespace ParkingLot {

void StartMainWindowServices()
{
    CLayoutManager::Instance()->Init();
    CViewStoregeManager* store = CViewStoregeManager::Instance();
    store->Init();
    CViewElementManager::Instance()->Init();
    store->NotifyViewsStarted();
    store->UpdateViewsAfterLogin();
}

void StopMainWindowServices()
{
    CViewElementManager::Instance()->UnInit();
    CViewStoregeManager::Instance()->UnInit();
    CLayoutManager::Instance()->UnInit();
}

} // namespace ParkingLot
