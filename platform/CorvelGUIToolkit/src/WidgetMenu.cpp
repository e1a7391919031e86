/*
 * A menu whose size hint grows to fit its layout and its minimum size, and which can close itself
 * together with the menus it sits in.
 */
#include <CorvelGUIToolkit/WidgetMenu.h>

#include <QLayout>

namespace CorvelGUIToolkit {

CWidgetMenu::CWidgetMenu(QWidget* parent) : CMenu(parent) {}

CWidgetMenu::~CWidgetMenu() = default;

QSize CWidgetMenu::sizeHint() const
{
    QSize size = CMenu::sizeHint();
    if (layout())
        size = size.expandedTo(layout()->totalSizeHint());
    return size.expandedTo(minimumSize());
}

void CWidgetMenu::CloseMenus()
{
    // Walks up the parent chain, hiding each menu; non-menu parents are skipped but the walk goes
    // on.
    for (QWidget* w = this; w; w = w->parentWidget()) {
        if (qobject_cast<QMenu*>(w))
            w->hide();
    }
}

} // namespace CorvelGUIToolkit
