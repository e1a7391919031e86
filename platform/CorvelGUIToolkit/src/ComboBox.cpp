#include <CorvelGUIToolkit/ComboBox.h>

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace CorvelGUIToolkit {

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent)
{
    // A styled combo box draws its pop-up's rows as menu entries in its own
    // colours (white text on the dark bars); this delegate lets the skin's
    // rules for the pop-up list reach them.
    setItemDelegate(new QStyledItemDelegate(this));
}

CComboBox::~CComboBox() = default;

} // namespace CorvelGUIToolkit
