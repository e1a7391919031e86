#pragma once

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <Livewell/PreviewObserver.h>

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

class QWidget;

namespace Livewell {
class CPreviewICamera;
}

namespace tessel {
class ICamera;
struct CameraStruct;
} // namespace tessel

namespace ParkingLot {

using CorvelPlayWindow::CLiveViewEvent;

// The console's own live-view controller of one lane pane: checks the
// operator's preview right, starts and stops the live-view library's preview
// of a camera into the pane's render window, writes the live-view log, and
// hands the library's notifications to the GUI thread. No menus, recording,
// snapshots or sound. GUI thread, except the observer operation.
class CLiveViewController : public QObject, public Livewell::CPreviewObserver {
    Q_OBJECT

public:
    // parent: the pane (parent of notices and of the right check); the
    // render window receives the picture. Neither is owned.
    CLiveViewController(QWidget* parent, QWidget* renderWindow);
    // Stops a running preview and leaves the library before anything goes:
    // no notification reaches this object afterwards.
    ~CLiveViewController() override;

    // The camera named by the record's camera id, the stream type and the
    // stream media server id (-1: none, the device itself).
    bool StartPreview(const tessel::CameraStruct& camera, int streamType, int smsId);
    void StopPreview();
    bool IsPreview() const;
    // The preview's camera while it runs, else null.
    tessel::ICamera* GetPreviewCamera() const;
    bool SetStreamType(int streamType);
    int GetLastStreamTypeOfRealStream() const;
    void ClearAllBuffer();
    bool RefreshPlay();
    bool IsReconnecting() const { return m_bReconnecting.load(); }

    // Library thread.
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override;

Q_SIGNALS:
    // Every notification passed on (emitted on the library's thread).
    void SignalUpdateLiveViewState(const CLiveViewEvent& event);
    // The library refused to start the preview.
    void SignalCloseLiveView();

public Q_SLOTS:
    void OnUpdateLiveViewState(const CLiveViewEvent& event);

private:
    QPointer<QWidget> m_pParent;
    // The window the library paints into (a window gone is refused by the
    // library, never touched).
    QPointer<QWidget> m_pRenderWindow;
    std::unique_ptr<Livewell::CPreviewICamera> m_pPreview;
    // Set while the preview is being reconnected: written on the library's
    // thread, cleared there and by the GUI slot (kind 17).
    std::atomic<bool> m_bReconnecting{false};
};

} // namespace ParkingLot
