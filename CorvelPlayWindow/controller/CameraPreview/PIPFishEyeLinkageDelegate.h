#pragma once

#include <CorvelPlayWindow/controller/CameraPreview/AbstractCameraDelegate.h>

#include <QPointer>
#include <QRect>

#include <mutex>

class QWidget;

namespace CorvelPlayWindow {

// Lets the operator pick a point of a picture-in-picture window with the
// mouse: marks it with a small rectangle and announces it as fractions of
// the picture's width and height.
class CPIPFishEyeLinkageDelegate : public CAbstractCameraDelegate {
    Q_OBJECT

public:
    explicit CPIPFishEyeLinkageDelegate(QObject* parent = nullptr);
    ~CPIPFishEyeLinkageDelegate() override;

    int GetDrawType() override;
    bool StartDraw(QWidget* window) override;
    void StopDraw() override;
    bool IsDrawing() override;
    void OnDrawStarted() override;
    void ResetDraw() override;
    void Draw(long port, QPainter* painter, std::intptr_t user) override;

    static constexpr int kMarkerWidth = 35;
    static constexpr int kMarkerHeight = 26;

signals:
    void SignalSetRegion(const QVector<Mediafen::Sharp>& shapes);
    void SignalCallFishEyeLinkage(float x, float y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateRegion(bool show);
    // The window's extent, a zero extent counted as 1.
    void Extent(double& width, double& height) const;

    QPointer<QWidget> m_pWindow;
    // Shared with Draw on the stream's thread. A std::mutex, which the thread
    // sanitizer sees (QMutex's futex it does not).
    mutable std::mutex m_lock;
    QRect m_windowRect;
    float m_xRatio = 0;
    float m_yRatio = 0;
    QRect m_marker{0, 0, kMarkerWidth, kMarkerHeight};
};

} // namespace CorvelPlayWindow
