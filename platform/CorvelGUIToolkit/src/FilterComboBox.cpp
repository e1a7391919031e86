/*
 * Combo box that can copy each item's text into its tooltip and show the current text as the box's
 * own tooltip. ShowItemToolTip sets or clears the tips of all rows, and rows inserted later into
 * the model get theirs as they arrive.
 */
#include <CorvelGUIToolkit/FilterComboBox.h>

#include <QAbstractItemModel>

namespace CorvelGUIToolkit {

CFilterComboBox::CFilterComboBox(QWidget* parent) : CComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_bItemToolTip)
            setToolTip(text);
    });
    // The model may be replaced; new rows of the current one get their tips.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Only top-level rows are items of the combo; inserts under a child index are
                // ignored.
                if (!parent.isValid())
                    UpdateToolTips(first, last);
            });
}

CFilterComboBox::~CFilterComboBox() = default;

void CFilterComboBox::ShowItemToolTip(bool show)
{
    m_bItemToolTip = show;
    // On an empty box last is -1, so no row is touched.
    UpdateToolTips(0, count() - 1);
    setToolTip(show ? currentText() : QString());
}

void CFilterComboBox::UpdateToolTips(int first, int last)
{
    for (int row = first; row <= last && row < count(); ++row)
        setItemData(row, m_bItemToolTip ? QVariant(itemText(row)) : QVariant(), Qt::ToolTipRole);
}

} // namespace CorvelGUIToolkit
