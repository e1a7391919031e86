#include <CorvelGUIToolkit/ComboBox.h>

namespace CorvelGUIToolkit {

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) {}

CComboBox::~CComboBox() = default;

} // namespace CorvelGUIToolkit
