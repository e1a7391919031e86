/*
 * An action that drives one linked button: a click on the button triggers the action, and each
 * change of the action is copied onto the button through the changed signal connected in Init.
 */
#include <CorvelGUIToolkit/Action.h>

#include <QAbstractButton>

namespace CorvelGUIToolkit {

CAction::CAction(QObject* parent) : QAction(parent)
{
    Init();
}

CAction::CAction(const QString& text, QObject* parent) : QAction(text, parent)
{
    Init();
}

CAction::CAction(const QIcon& icon, const QString& text, QObject* parent) : QAction(icon, text, parent)
{
    Init();
}

CAction::~CAction() = default;

void CAction::Init()
{
    connect(this, &QAction::changed, this, &CAction::UpdateLinkButton);
}

void CAction::SetLinkButton(QAbstractButton* button)
{
    if (m_pLinkButton == button)
        return;
    // The old button's click is cut off first, so it no longer triggers this action; a null button
    // just unlinks.
    disconnect(m_linkClick);
    m_pLinkButton = button;
    if (!button)
        return;
    m_linkClick = connect(button, &QAbstractButton::clicked, this, [this] { trigger(); });
    // The new button takes the action's current state at once, not only at the next change.
    UpdateLinkButton();
}

QAbstractButton* CAction::GetLinkButton() const
{
    return m_pLinkButton;
}

void CAction::UpdateLinkButton()
{
    if (!m_pLinkButton)
        return;
    m_pLinkButton->setIcon(icon());
    m_pLinkButton->setToolTip(toolTip());
    m_pLinkButton->setEnabled(isEnabled());
    m_pLinkButton->setVisible(isVisible());
}

} // namespace CorvelGUIToolkit
