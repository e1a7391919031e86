/*
 * Builds a menu of language entries shown only as pictures, with no text, each sized to its own
 * picture.
 */
#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/LanguageMenu.h>

#include <QIcon>
#include <QPixmap>

namespace CorvelGUIToolkit {

CLanguageMenu::CLanguageMenu(QWidget* parent) : CMenu(parent)
{
    setObjectName(QStringLiteral("CLanguageMenu"));
}

CLanguageMenu::CLanguageMenu(const QString& title, QWidget* parent) : CLanguageMenu(parent)
{
    setTitle(title);
}

CLanguageMenu::~CLanguageMenu() = default;

CAction* CLanguageMenu::AddLanguageAction(const QPixmap& picture)
{
    // The menu is the action's parent and owns it.
    auto* action = new CAction(QIcon(picture), QString(), this);
    // The flag is the whole entry: show it at its own size.
    if (!picture.isNull() && picture.height() > 0) {
        // Example: a 32x20 picture appends QMenu::icon{width:32px;height:20px;}. The contains
        // check stops repeated sizes from piling up, but each new size adds a rule of its own.
        const QString sheet = QStringLiteral("QMenu::icon{width:%1px;height:%2px;}")
                                  .arg(picture.width())
                                  .arg(picture.height());
        if (!styleSheet().contains(sheet))
            setStyleSheet(styleSheet() + sheet);
    }
    addAction(action);
    return action;
}

} // namespace CorvelGUIToolkit
