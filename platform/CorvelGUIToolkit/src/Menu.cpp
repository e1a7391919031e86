#include <CorvelGUIToolkit/Menu.h>

namespace CorvelGUIToolkit {

CMenu::CMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("CMenu"));
}

CMenu::~CMenu() = default;

} // namespace CorvelGUIToolkit
