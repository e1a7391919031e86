/*
 * Standard item that is made non-editable in both constructors and reports its own ItemType from
 * type(), so it can be told apart from a plain QStandardItem.
 */
#include <CorvelGUIToolkit/StandardItem.h>

namespace CorvelGUIToolkit {

CStandardItem::CStandardItem()
{
    setEditable(false);
}

CStandardItem::CStandardItem(const QString& text) : QStandardItem(text)
{
    setEditable(false);
}

CStandardItem::~CStandardItem() = default;

int CStandardItem::type() const
{
    return ItemType;
}

} // namespace CorvelGUIToolkit
