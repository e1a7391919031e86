#pragma once

#include <Mediafen/Sharp.h>
#include <tessel/Types.h>

#include <QFrame>
#include <QPointer>
#include <QVector>

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

class CAbstractCameraDelegate;
class CCameraPreviewControllor;
class CPIPMessageDisplayWnd;

// A second, small live picture inside a live pane, used for fish-eye
// linkage: the library renders the preview into it, the linkage delegate
// turns the operator's picks into picture fractions, and a message label
// covers it while the preview cannot connect.
class CPIPDisplayWnd : public QFrame {
    Q_OBJECT

public:
    explicit CPIPDisplayWnd(QWidget* parent = nullptr);
    ~CPIPDisplayWnd() override;

    void SetController(CCameraPreviewControllor* controller);
    // The camera's sub-stream into this window.
    bool StartPreview(tessel::ICamera* camera);
    void StopPreview();
    void HideVideo();
    void ShowVideo();
    bool IsVideoShown() const;
    void ResetPreview();
    tessel::ICamera* GetPreviewCamera() const;
    bool IsPreview() const;
    void GetCameraStruct(tessel::CameraStruct& out) const;

    // A delegate is added once (later adds answer true and change nothing).
    bool AddCameraDelegate(CAbstractCameraDelegate* delegate);
    CAbstractCameraDelegate* FindCameraDelegate(int type) const;
    void StartCameraDelegate(int type);
    void StopCameraDelegate(int type);
    bool IsCameraDelegateRunning(int type) const;
    void ResetCameraDelegate(int type);
    void StartCameraDelegateAndNotify(int type);

    CPIPMessageDisplayWnd* GetMessageWnd() const;
    CCameraPreviewControllor* GetController() const;

signals:
    void SignalCallFishEyeLinkage(float x, float y);

public slots:
    void OnCloseAllDraw();

private slots:
    void OnCameraPreviewStarted();
    void OnCameraPreviewStopped();
    void OnCameraPreviewConnectFailed(const QString& text);
    void OnCameraPreviewConnectStopped(const QString& text);
    void OnSetRegion(const QVector<Mediafen::Sharp>& shapes);
    void OnFishEyeLinkage(float x, float y);

protected:
    bool event(QEvent* event) override;

private:
    void ShowMessage(const QString& text);
    void HideMessage();

    QPointer<CCameraPreviewControllor> m_pController;
    QPointer<CPIPMessageDisplayWnd> m_pMessageWnd;
    QVector<QPointer<CAbstractCameraDelegate>> m_cameraDelegates;
};

} // namespace CorvelPlayWindow
