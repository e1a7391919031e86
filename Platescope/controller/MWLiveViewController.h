#pragma once

#include <QObject>
#include <QPointer>

class CStreamPlayWindow;
class QWidget;

namespace tessel {
class ICamera;
}

namespace Platescope {

class CMWController;

// Starts and stops the live video of the live view's panes: the preview
// right, the device's log-in behind a wait animation when it is needed, the
// stream the grid controller chooses, the pane's own plate list emptied and
// shown or hidden; and the exchange of two panes with their cameras, plates
// and recording. GUI thread only.
class CMWLiveViewController : public QObject {
    Q_OBJECT

public:
    // The page is the parent of the controller's notices and waits.
    CMWLiveViewController(CMWController* grid, QWidget* page);
    ~CMWLiveViewController() override;

    // False without a message for a null or unknown pane or camera; the
    // right, the log-in and the start say why they refused themselves.
    bool StartLiveView(tessel::ICamera* camera, CStreamPlayWindow* pane);
    void StopLiveView(CStreamPlayWindow* pane);
    void StopAllLiveView();
    bool IsAnyLiveView() const;
    // Swaps what two panes show: camera, plates and recording. False when a
    // pane is missing, one of them has no plate list, or a restart failed.
    bool ExchangePlayWindow(CStreamPlayWindow* a, CStreamPlayWindow* b);

private:
    QPointer<QWidget> m_pPage;
    CMWController* m_pGrid;
};

} // namespace Platescope
