/*
 * A tree view that keeps chosen columns sized to their contents. Each column asked for is
 * remembered, and the mode is applied again whenever the header's section count changes, so
 * columns that appear later, once a model is set, get it too.
 */
#include <CorvelGUIToolkit/AbstractItemView.h>

#include <QHeaderView>

namespace CorvelGUIToolkit {

CAbstractItemView::CAbstractItemView(QWidget* parent) : QTreeView(parent) {}

CAbstractItemView::~CAbstractItemView() = default;

void CAbstractItemView::SetColumnResizeToContents(int column)
{
    // Negative and already recorded columns are ignored, so the list holds each column once.
    if (column < 0 || m_resizeToContents.contains(column))
        return;
    m_resizeToContents.append(column);
    header()->setStretchLastSection(false);
    // A section's mode can be set only while it exists.
    connect(header(), &QHeaderView::sectionCountChanged, this, &CAbstractItemView::ApplyResizeToContents,
            Qt::UniqueConnection);
    ApplyResizeToContents();
}

void CAbstractItemView::ApplyResizeToContents()
{
    // Columns the header does not have yet are skipped here and picked up on a later count change.
    for (int column : m_resizeToContents)
        if (column < header()->count())
            header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void CAbstractItemView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
}

} // namespace CorvelGUIToolkit
