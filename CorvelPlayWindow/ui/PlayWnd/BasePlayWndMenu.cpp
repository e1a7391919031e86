/*
 * Context menu for a play display window; this method adds a separator only after a non-separator
 * entry.
 */
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndMenu.h>

namespace CorvelPlayWindow {

CBasePlayWndMenu::CBasePlayWndMenu(QWidget* parent) : CorvelGUIToolkit::CMenu(parent) {}

CBasePlayWndMenu::~CBasePlayWndMenu() = default;

void CBasePlayWndMenu::AddSeparatorIfNeeded()
{
    const QList<QAction*> entries = actions();
    if (!entries.isEmpty() && !entries.last()->isSeparator())
        addSeparator();
}

} // namespace CorvelPlayWindow
