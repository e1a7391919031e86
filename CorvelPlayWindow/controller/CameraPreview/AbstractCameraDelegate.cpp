/*
 * Routes the preview library's per-frame draw callback to the delegate whose address was handed
 * over as the user value; zero draws nothing.
 */
#include <CorvelPlayWindow/controller/CameraPreview/AbstractCameraDelegate.h>

namespace CorvelPlayWindow {

CAbstractCameraDelegate::CAbstractCameraDelegate(QObject* parent) : QObject(parent) {}

CAbstractCameraDelegate::~CAbstractCameraDelegate() = default;

void CAbstractCameraDelegate::DrawCallback(long port, QPainter* painter, std::intptr_t user)
{
    if (user != 0)
        reinterpret_cast<CAbstractCameraDelegate*>(user)->Draw(port, painter, user);
}

} // namespace CorvelPlayWindow
