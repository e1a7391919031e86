/*
 * QSlider subclass whose constructors only forward to QSlider's.
 */
#include <CorvelGUIToolkit/Slider.h>

namespace CorvelGUIToolkit {

CSlider::CSlider(QWidget* parent) : QSlider(parent) {}
CSlider::CSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}
CSlider::~CSlider() = default;

} // namespace CorvelGUIToolkit
