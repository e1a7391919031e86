/*
 * A layout item for a widget whose alignment within its space is fixed when the item is built.
 */
#include <CorvelGUIToolkit/WidgetItem.h>

namespace CorvelGUIToolkit {

CWidgetItem::CWidgetItem(QWidget* widget, Qt::Alignment alignment)
    : QWidgetItem(widget)
{
    setAlignment(alignment);
}

CWidgetItem::~CWidgetItem() = default;

} // namespace CorvelGUIToolkit
