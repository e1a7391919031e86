/*
 * Forwards the page's live-view requests to the live-view controller it owns, using the grid
 * controller to turn window indexes into panes and to choose a pane's stream.
 */
#include "Platescope/controller/MainViewController.h"

#include "Platescope/controller/MWController.h"
#include "Platescope/controller/MWLiveViewController.h"

#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

#include <QWidget>

namespace Platescope {

// The live-view controller receives the page as a widget, or null when the page is not a widget.
CMainViewController::CMainViewController(CMWController* grid, QObject* page)
    : QObject(page),
      m_pPage(page),
      m_pLiveViewController(new CMWLiveViewController(grid, qobject_cast<QWidget*>(page))),
      m_pGrid(grid)
{
}

CMainViewController::~CMainViewController()
{
    // Panes are stopped while the live-view controller still exists, just before it is deleted.
    StopAllLiveView();
    delete m_pLiveViewController;
}

void CMainViewController::SetLogicModel(CMainViewLogicModel* model)
{
    m_pLogicModel = model;
}

bool CMainViewController::StartLiveView(tessel::ICamera* camera, CStreamPlayWindow* pane)
{
    return m_pLiveViewController->StartLiveView(camera, pane);
}

void CMainViewController::StopLiveView(CStreamPlayWindow* pane)
{
    m_pLiveViewController->StopLiveView(pane);
}

void CMainViewController::StopAllLiveView()
{
    m_pLiveViewController->StopAllLiveView();
}

bool CMainViewController::IsAnyLiveView() const
{
    return m_pLiveViewController->IsAnyLiveView();
}

void CMainViewController::UpdateStreamType(CStreamPlayWindow* pane)
{
    if (pane && m_pGrid)
        pane->SwitchStreamType(m_pGrid->GetStreamType(pane));
}

bool CMainViewController::ExchangePlayWindow(int windowIndexA, int windowIndexB)
{
    if (!m_pGrid)
        return false;
    // An index the grid does not know gives a null pane, and the exchange refuses a null pane.
    return m_pLiveViewController->ExchangePlayWindow(m_pGrid->GetWindowByIndex(windowIndexA),
                                                     m_pGrid->GetWindowByIndex(windowIndexB));
}

} // namespace Platescope
