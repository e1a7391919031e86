#pragma once

#include <CorvelGUIToolkit/Menu.h>

class QPixmap;

namespace CorvelGUIToolkit {

class CAction;

// A submenu of languages, each entry drawn from its flag picture (which
// carries the language's own name, so the entry needs no translated text).
class CORVELGUI_API CLanguageMenu : public CMenu {
    Q_OBJECT

public:
    explicit CLanguageMenu(QWidget* parent = nullptr);
    CLanguageMenu(const QString& title, QWidget* parent);
    ~CLanguageMenu() override;

    // Appends an entry showing the picture; the menu owns it.
    CAction* AddLanguageAction(const QPixmap& picture);
};

} // namespace CorvelGUIToolkit
