/*
 * Horizontal box layout with named setters for margins and spacing, and an AddItem that gives the
 * item it appends a stretch factor.
 */
#include <CorvelGUIToolkit/HBoxLayout.h>

namespace CorvelGUIToolkit {

CHBoxLayout::CHBoxLayout(QWidget* parent)
    : QHBoxLayout(parent)
{
}

CHBoxLayout::~CHBoxLayout() = default;

void CHBoxLayout::SetLayoutContentsMargins(int left, int top, int right, int bottom)
{
    setContentsMargins(left, top, right, bottom);
}

void CHBoxLayout::SetLayoutSpacing(int spacing)
{
    setSpacing(spacing);
}

void CHBoxLayout::AddItem(QLayoutItem* item, int stretch)
{
    // A null item is ignored and no stretch is set.
    if (!item)
        return;
    addItem(item);
    // The item just added is the last, at index count() - 1.
    setStretch(count() - 1, stretch);
}

} // namespace CorvelGUIToolkit
