#pragma once

#include <Mediafen/engine/VideoSink.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Mediafen {
namespace engine {

// Lives as a child of its window on the GUI thread: paints the sink's
// picture on the window's paint events while library drawing is on, and
// tells the sink the window's size.
class CVideoSurface : public QObject {
    Q_OBJECT
public:
    explicit CVideoSurface(QWidget* window);
    ~CVideoSurface() override;

    static CVideoSurface* Of(QWidget* window, bool create);

    std::shared_ptr<CVideoSink> Sink() const { return m_sink; }
    void SetDrawing(bool on);
    bool IsDrawing() const { return m_drawing; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnPictureReady();

private:
    void UpdateSize();
    void Paint();

    QWidget* m_window;
    std::shared_ptr<CVideoSink> m_sink;
    bool m_drawing = false;
    bool m_wasOpaque = false;
    std::int64_t m_paintedStamp = 0; // the last picture told to the paint hook
};

} // namespace engine
} // namespace Mediafen
