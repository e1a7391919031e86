#pragma once

#include <QObject>

class CStreamPlayWindow;

namespace tessel {
class ICamera;
}

namespace Platescope {

class CMWController;
class CMWLiveViewController;
class CMainViewLogicModel;

// The live view's entry to starting and stopping panes: owns the live-view
// controller and turns the page's requests, some naming panes by window
// index, into its calls. GUI thread only.
class CMainViewController : public QObject {
    Q_OBJECT

public:
    // The page is the parent; the grid controller is not owned.
    CMainViewController(CMWController* grid, QObject* page);
    // Stops every pane first.
    ~CMainViewController() override;

    void SetLogicModel(CMainViewLogicModel* model);
    bool StartLiveView(tessel::ICamera* camera, CStreamPlayWindow* pane);
    void StopLiveView(CStreamPlayWindow* pane);
    void StopAllLiveView();
    bool IsAnyLiveView() const;
    // The pane switches its running live view to the stream the grid
    // controller chooses for it now.
    void UpdateStreamType(CStreamPlayWindow* pane);
    bool ExchangePlayWindow(int windowIndexA, int windowIndexB);

    CMWLiveViewController* GetLiveViewController() const { return m_pLiveViewController; }

private:
    QObject* m_pPage;
    CMainViewLogicModel* m_pLogicModel = nullptr;
    CMWLiveViewController* m_pLiveViewController;
    CMWController* m_pGrid;
};

} // namespace Platescope
