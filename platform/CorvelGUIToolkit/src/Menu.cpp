/*
 * A QMenu subclass that adds no behaviour; CLanguageMenu derives from it.
 */
#include <CorvelGUIToolkit/Menu.h>

namespace CorvelGUIToolkit {

CMenu::CMenu(QWidget* parent)
    : QMenu(parent)
{
}

CMenu::~CMenu() = default;

} // namespace CorvelGUIToolkit
