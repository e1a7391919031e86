/*
 * Defines only the base's construction and destruction; subclasses supply the preview through the
 * pure virtual functions.
 */
#include <CorvelPlayWindow/controller/CameraPreview/AbstractCameraPreviewControllor.h>

namespace CorvelPlayWindow {

CAbstractCameraPreviewControllor::CAbstractCameraPreviewControllor(QObject* parent) : QObject(parent) {}

CAbstractCameraPreviewControllor::~CAbstractCameraPreviewControllor() = default;

} // namespace CorvelPlayWindow
