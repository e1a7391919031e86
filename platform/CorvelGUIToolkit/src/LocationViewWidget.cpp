/*
 * A search field that, as its filter text changes, makes the first matching item of the attached
 * view current and scrolls to it. Matching searches depth first below the view's root, in column
 * 0, for display text that contains the typed text regardless of case. The view and its model are
 * checked before each search, so a view that is unset or has no model is left alone.
 */
#include <CorvelGUIToolkit/LocationViewWidget.h>

#include <CorvelGUIToolkit/FilterLineEdit.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHBoxLayout>

namespace CorvelGUIToolkit {
namespace {

// The first index under `parent`, depth first, whose text holds `text`.
QModelIndex Find(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text)
{
    // A node's own text is tested before its children. Example: searching "gate" in A > "North
    // Gate" followed by "Gate 2" finds North Gate.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive))
            return index;
        const QModelIndex below = Find(model, index, text);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

} // namespace

CLocationViewWidget::CLocationViewWidget(QWidget* parent) : QWidget(parent), m_pEdit(new CFilterLineEdit(this))
{
    m_pEdit->setObjectName(QStringLiteral("m_pLocationEdit"));
    m_pEdit->setPlaceholderText(tr("Search"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pEdit);
    connect(m_pEdit, &CFilterLineEdit::SignalFilterChanged, this,
            [this](const QString& text, const QString&) { Locate(text); });
}

CLocationViewWidget::~CLocationViewWidget() = default;

void CLocationViewWidget::SetView(QAbstractItemView* view)
{
    m_pView = view;
}

QAbstractItemView* CLocationViewWidget::GetView() const
{
    return m_pView.data();
}

QString CLocationViewWidget::GetFilterText() const
{
    return m_pEdit->text();
}

void CLocationViewWidget::ClearFilterText()
{
    m_pEdit->clear();
}

void CLocationViewWidget::Locate(const QString& text)
{
    // Empty text leaves the current item where it is, so clearing the field does not move the
    // selection.
    if (text.isEmpty() || !m_pView || !m_pView->model())
        return;
    const QModelIndex found = Find(*m_pView->model(), m_pView->rootIndex(), text);
    // With no match, the view's current item and scroll position stay unchanged.
    if (!found.isValid())
        return;
    m_pView->setCurrentIndex(found);
    m_pView->scrollTo(found);
}

} // namespace CorvelGUIToolkit
