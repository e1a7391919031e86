#pragma once

#include <Mediafen/Sharp.h>

#include <QObject>
#include <QVector>

#include <cstdint>

class QPainter;

namespace CorvelPlayWindow {

// Draws over the picture of a picture-in-picture window through the preview
// controller's per-frame draw callback. Draw runs on the library's thread;
// everything else on the GUI thread.
class CAbstractCameraDelegate : public QObject {
    Q_OBJECT

public:
    explicit CAbstractCameraDelegate(QObject* parent = nullptr);
    ~CAbstractCameraDelegate() override;

    // 0: fish-eye linkage.
    virtual int GetDrawType() = 0;
    virtual bool StartDraw(QWidget* window) = 0;
    virtual void StopDraw() = 0;
    virtual bool IsDrawing() = 0;
    virtual void OnDrawStarted() = 0;
    virtual void ResetDraw() = 0;
    // The painter paints on the picture in window pixels, during the call only.
    virtual void Draw(long port, QPainter* painter, std::intptr_t user) = 0;

    // The draw callback handed to the preview controller: user is the
    // delegate (0: nothing is drawn).
    static void DrawCallback(long port, QPainter* painter, std::intptr_t user);

signals:
    void SignalDrawDigitalZoom(QVector<Mediafen::Sharp> shapes);
};

} // namespace CorvelPlayWindow
