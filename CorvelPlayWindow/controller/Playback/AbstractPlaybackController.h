#pragma once

#include <Mediafen/DrawFun.h>

#include <QObject>

#include <cstdint>

namespace CorvelPlayWindow {

// What a window asks of the controller that renders into it: the play port,
// a per-frame draw callback and the part of the picture to show.
class CAbstractPlaybackController : public QObject {
    Q_OBJECT

public:
    explicit CAbstractPlaybackController(QObject* parent = nullptr);
    ~CAbstractPlaybackController() override;

    virtual int GetPort() = 0;
    // A null callback unregisters; `user` is handed back to the callback.
    virtual bool RegisterDrawFun(Mediafen::DrawFun fun, std::intptr_t user, unsigned value) = 0;
    // Fractions of the picture (left, top, right, bottom); four times -1 shows the whole picture.
    virtual bool SetDisplayRegion(float left, float top, float right, float bottom) = 0;
};

} // namespace CorvelPlayWindow
