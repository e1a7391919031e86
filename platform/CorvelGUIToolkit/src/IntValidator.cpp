/*
 * Wraps QIntValidator with the given bottom, top and parent, and adds no behaviour of its own.
 */
#include <CorvelGUIToolkit/IntValidator.h>

namespace CorvelGUIToolkit {

CIntValidator::CIntValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}

CIntValidator::~CIntValidator() = default;

} // namespace CorvelGUIToolkit
