#pragma once

#include <Mediafen/DrawFun.h>

#include <QObject>

#include <cstdint>

namespace CorvelPlayWindow {

// A preview of one camera into one window, as a picture-in-picture window
// drives it.
class CAbstractCameraPreviewControllor : public QObject {
    Q_OBJECT

public:
    explicit CAbstractCameraPreviewControllor(QObject* parent = nullptr);
    ~CAbstractCameraPreviewControllor() override;

    virtual int GetPlayPort() = 0;
    virtual void Stop() = 0;
    // A null callback unregisters; it returns when no callback runs.
    virtual void RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user) = 0;
};

} // namespace CorvelPlayWindow
