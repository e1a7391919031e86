/*
 * Builds the main window's frame around a new title bar and the base frame's page stack. It
 * registers the frame with the restore manager, hands both parts to the main-window layout API
 * when one is set, and relays the title's close-app signal. CloseFrame notifies the current view,
 * and only the first call that finds a view reaches close().
 */
#include "ui/MainWindow/MainDragFrame.h"

#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/LayoutManager/IClientMainWindowAPI.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/Title/MainWindowTitle.h"
#include "ui/MainWindow/ViewStoregeManager.h"

#include <tessel/IAbstractWidget.h>

#include <QMap>
#include <QStackedWidget>

namespace ParkingLot {

// Delegates so that one title pointer reaches both CBaseDragFrame and m_pTitle; the title is
// created with the frame's parent.
CMainDragFrame::CMainDragFrame(QWidget* parent, Qt::WindowFlags flags)
    : CMainDragFrame(new CMainWindowTitle(parent), parent, flags)
{
}

CMainDragFrame::CMainDragFrame(CMainWindowTitle* title, QWidget* parent, Qt::WindowFlags flags)
    : CBaseDragFrame(title, parent, flags), m_pTitle(title)
{
    setObjectName(QStringLiteral("CMainDragFrame"));
    CClientRestoreManager::Instance()->RegisterFrame(this, parentWidget());
    // Without a main-window API, the title (key 1) and the page stack (key 3) are not laid out
    // here.
    if (IClientMainWindowAPI* api = CLayoutManager::Instance()->GetMainWindowAPI()) {
        QMap<int, QWidget*> parts;
        parts.insert(1, m_pTitle);
        parts.insert(3, m_pStackedWidget);
        api->LayoutMainWindow(this, parts);
    }
    connect(m_pTitle, &CWindowTitle::SignalCloseApp, this, &CBaseDragFrame::SignalCloseApp);
}

CMainDragFrame::~CMainDragFrame() = default;

void CMainDragFrame::CloseFrame()
{
    // The current view is looked up under an empty plugin name; with no such view, nothing is
    // removed, notified or closed.
    tessel::IAbstractWidget* view = CViewStoregeManager::Instance()->GetView(m_strCurrentViewName, QString());
    if (!view)
        return;
    CClientRestoreManager::Instance()->RemovePage(this, m_strCurrentViewName, QString());
    view->NotifyContent();
    // Page removal and notification run on every call that finds a view; m_bClosing lets only the
    // first such call reach close().
    if (m_bClosing)
        return;
    m_bClosing = true;
    close();
}

} // namespace ParkingLot
