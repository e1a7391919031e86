#pragma once

#include <Mediafen/Sharp.h>

#include <QObject>
#include <QVector>

#include <cstdint>

class QPainter;

namespace CorvelPlayWindow {

// Draws an overlay over the video of a display window, on the rendering
// library's picture through the per-frame draw callback. Draw runs on the
// library's thread; everything else on the GUI thread.
class CAbstractDrawDelegate : public QObject {
    Q_OBJECT

public:
    explicit CAbstractDrawDelegate(QObject* parent = nullptr);
    ~CAbstractDrawDelegate() override;

    // 1: digital zoom.
    virtual int GetDrawType() = 0;
    virtual bool StartDraw(QWidget* window) = 0;
    virtual void StopDraw() = 0;
    virtual bool IsDrawing() = 0;
    virtual void OnDrawStarted() = 0;
    virtual void ResetDraw() = 0;
    // The painter paints on the picture in window pixels, during the call only.
    virtual void Draw(long port, QPainter* painter, std::intptr_t user) = 0;

signals:
    void SignalDrawDigitalZoom(QVector<Mediafen::Sharp> shapes);
};

} // namespace CorvelPlayWindow
