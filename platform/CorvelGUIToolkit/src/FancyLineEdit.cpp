/*
 * Adds two actions to a line edit, one at the leading edge and one at the trailing edge. They are
 * indexed by side (Left or Right), and each reports its clicks through SignalButtonClicked with
 * that side. A button shows only when its m_bVisible flag is set and, if m_bAutoHide is set, the
 * text is not empty. UpdateButtons recomputes both sides on every text change and every flag
 * change.
 */
#include <CorvelGUIToolkit/FancyLineEdit.h>

#include <QAction>
#include <QIcon>

namespace CorvelGUIToolkit {

CFancyLineEdit::CFancyLineEdit(QWidget* parent) : CLineEdit(parent)
{
    // Left and Right serve both as loop bounds and as array indexes, so each side owns one slot in
    // each array.
    for (int side = Left; side <= Right; ++side) {
        m_pButtons[side] = new QAction(this);
        m_pButtons[side]->setObjectName(side == Left ? QStringLiteral("FancyLeftButton")
                                                     : QStringLiteral("FancyRightButton"));
        addAction(m_pButtons[side], side == Left ? QLineEdit::LeadingPosition : QLineEdit::TrailingPosition);
        connect(m_pButtons[side], &QAction::triggered, this, [this, side] { Q_EMIT SignalButtonClicked(side); });
    }
    connect(this, &QLineEdit::textChanged, this, &CFancyLineEdit::UpdateButtons);
    UpdateButtons();
}

CFancyLineEdit::~CFancyLineEdit() = default;

void CFancyLineEdit::SetButtonPixmap(int side, const QPixmap& pixmap)
{
    // An invalid side is ignored by the setters, and the getters return false for it.
    if (ValidSide(side))
        m_pButtons[side]->setIcon(QIcon(pixmap));
}

void CFancyLineEdit::SetButtonVisible(int side, bool visible)
{
    if (!ValidSide(side))
        return;
    m_bVisible[side] = visible;
    UpdateButtons();
}

bool CFancyLineEdit::IsButtonVisible(int side) const
{
    return ValidSide(side) && m_bVisible[side];
}

void CFancyLineEdit::SetAutoHideButton(int side, bool autoHide)
{
    if (!ValidSide(side))
        return;
    m_bAutoHide[side] = autoHide;
    UpdateButtons();
}

bool CFancyLineEdit::HasAutoHideButton(int side) const
{
    return ValidSide(side) && m_bAutoHide[side];
}

bool CFancyLineEdit::IsButtonShown(int side) const
{
    // Reports the action's real visibility, unlike IsButtonVisible, which returns the flag. For
    // example, with the flag set, auto-hide on and empty text, IsButtonVisible gives true and
    // IsButtonShown gives false.
    return ValidSide(side) && m_pButtons[side]->isVisible();
}

void CFancyLineEdit::UpdateButtons()
{
    for (int side = Left; side <= Right; ++side)
        m_pButtons[side]->setVisible(m_bVisible[side] && (!m_bAutoHide[side] || !text().isEmpty()));
}

} // namespace CorvelGUIToolkit
