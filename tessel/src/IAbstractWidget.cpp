/*
 * Gives IAbstractWidget's destructor one defaulted definition in this source file.
 */
#include <tessel/IAbstractWidget.h>

namespace tessel {

IAbstractWidget::~IAbstractWidget() = default;

} // namespace tessel
