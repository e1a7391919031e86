/*
 * Constructors and a destructor that only forward to QPushButton.
 */
#include <CorvelGUIToolkit/PushButton.h>

namespace CorvelGUIToolkit {

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}

CPushButton::CPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

CPushButton::~CPushButton() = default;

} // namespace CorvelGUIToolkit
