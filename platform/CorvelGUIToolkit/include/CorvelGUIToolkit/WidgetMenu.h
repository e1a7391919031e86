#pragma once

#include <CorvelGUIToolkit/Menu.h>

namespace CorvelGUIToolkit {

// A menu that shows a widget instead of entries: a form is laid out on the
// menu itself (a layout set on it), and the menu opens at the size the form
// asks for, also as the sub-menu of an entry.
class CORVELGUI_API CWidgetMenu : public CMenu {
    Q_OBJECT

public:
    explicit CWidgetMenu(QWidget* parent = nullptr);
    ~CWidgetMenu() override;

    QSize sizeHint() const override;

protected:
    // Closes this menu and the menus it hangs under (the choice is made).
    void CloseMenus();
};

} // namespace CorvelGUIToolkit
