/*
 * Declares the concrete preview controller. It implements the abstract controller's play port,
 * stop and draw registration, and it observes the library's preview object, which it owns. The
 * class keeps a copy of the camera's data for error texts and for callers.
 * SignalCameraPreviewEvent relays library notifications to the class's own slot; the other signals
 * are meant for the window. Creation registers the observer, and destruction unregisters it before
 * the preview object is released.
 */
#pragma once

#include <CorvelPlayWindow/controller/CameraPreview/AbstractCameraPreviewControllor.h>
#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <Livewell/PreviewObserver.h>
#include <Mediafen/Sharp.h>
#include <tessel/Types.h>

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace Livewell {
class CPreviewICamera;
}
namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

// Previews one camera into one window and reports start, stop and
// connection trouble as ready-made texts (GUI thread).
class CCameraPreviewControllor : public CAbstractCameraPreviewControllor, public Livewell::CPreviewObserver {
    Q_OBJECT

public:
    explicit CCameraPreviewControllor(QObject* parent = nullptr);
    ~CCameraPreviewControllor() override;

    void SetCamera(tessel::ICamera* camera);
    // Returns false after showing the last error to the operator.
    bool StartPreview(QWidget* window, int streamType);
    void StopPreview();
    // Stops the preview and clears the camera.
    void Stop() override;
    int GetPlayPort() override;
    void RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user) override;

    void Hide();
    void Show();
    bool IsDisplay() const;
    bool IsPreview() const;
    void ClearAllBuffer();
    tessel::ICamera* GetPreviewCamera() const;
    tessel::CameraStruct GetCameraStruct() const;
    bool SetRegion(const std::vector<Mediafen::Sharp>& shapes, unsigned layer);

signals:
    // Connected in the constructor to OnCameraPreviewEvent, which carries notifications onto this
    // object's thread.
    void SignalCameraPreviewEvent(CorvelPlayWindow::CLiveViewEvent event);
    void SignalCameraPreviewStart();
    void SignalCameraPreviewStop();
    void SignalCameraPreviewConnectFailed(const QString& text);
    void SignalCameraPreviewConnectStopped(const QString& text);

public slots:
    void OnCameraPreviewEvent(CorvelPlayWindow::CLiveViewEvent event);

private:
    // Called by the preview library for each notification.
    void OnPreviewNotify(const Livewell::PreviewNotify& notify) override;

    // Created in the constructor and released in the destructor, after the observer and draw
    // callback are removed.
    std::unique_ptr<Livewell::CPreviewICamera> m_pPreview;
    // Filled by SetCamera and returned by GetCameraStruct.
    tessel::CameraStruct m_cameraStruct;
};

} // namespace CorvelPlayWindow
