/*
 * Draws a tick box in each header section whose model header data has HeaderCheckBoxRole true, and
 * keeps that box in step with the section's cells. A left click on such a section calls
 * SetRowsChecked, which stores the new state as the section's CheckStateRole header data and, for
 * a horizontal header, writes it into each user-checkable cell of that column. In the other
 * direction, setModel listens to the model's dataChanged and calls SyncHeader to recompute the
 * header state from the column's cells. m_bSyncing is set around the header's own writes so that
 * they do not loop back into SyncHeader.
 */
#include <CorvelGUIToolkit/CheckBoxHeaderView.h>
#include <CorvelGUIToolkit/ItemRoles.h>

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

namespace CorvelGUIToolkit {

CCheckBoxHeaderView::CCheckBoxHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

CCheckBoxHeaderView::~CCheckBoxHeaderView() = default;

void CCheckBoxHeaderView::setModel(QAbstractItemModel* newModel)
{
    // Drops the handler attached to the previous model, so a replaced model no longer drives this
    // header.
    if (model())
        disconnect(model(), &QAbstractItemModel::dataChanged, this, nullptr);
    QHeaderView::setModel(newModel);
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                // Ignored while this header is writing states itself, for child rows, and for
                // vertical headers, whose sections are rows rather than columns.
                if (m_bSyncing || topLeft.parent().isValid() || orientation() != Qt::Horizontal)
                    return;
                // An empty roles list means any role may have changed, so only a list that names
                // other roles alone is skipped.
                if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
                    return;
                for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                    if (HasCheckBox(column))
                        SyncHeader(column);
            });
}

void CCheckBoxHeaderView::SetRowsChecked(int section, Qt::CheckState state)
{
    QAbstractItemModel* m = model();
    // Set before the writes: each setData emits dataChanged, and without the flag every row would
    // run SyncHeader again in the middle of the loop.
    m_bSyncing = true;
    m->setHeaderData(section, orientation(), static_cast<int>(state), Qt::CheckStateRole);
    if (orientation() == Qt::Horizontal)
        for (int row = 0; row < m->rowCount(); ++row) {
            const QModelIndex index = m->index(row, section);
            // Only cells flagged user-checkable are written; the other rows keep their state.
            if (m->flags(index) & Qt::ItemIsUserCheckable)
                m->setData(index, static_cast<int>(state), Qt::CheckStateRole);
        }
    m_bSyncing = false;
    viewport()->update();
}

void CCheckBoxHeaderView::SyncHeader(int section)
{
    QAbstractItemModel* m = model();
    // A column with no rows gives Unchecked. Otherwise the loop stops at the first cell that is
    // not Checked, so a partly ticked column also gives Unchecked, never PartiallyChecked.
    bool all = m->rowCount() > 0;
    for (int row = 0; all && row < m->rowCount(); ++row)
        all = m->index(row, section).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    m_bSyncing = true;
    m->setHeaderData(section, orientation(), static_cast<int>(all ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
    m_bSyncing = false;
    viewport()->update();
}

bool CCheckBoxHeaderView::HasCheckBox(int logicalIndex) const
{
    // False when there is no model; the section's HeaderCheckBoxRole header data decides whether
    // it gets a box.
    return model() && model()->headerData(logicalIndex, orientation(), HeaderCheckBoxRole).toBool();
}

QRect CCheckBoxHeaderView::CheckBoxRect(const QRect& section) const
{
    QStyleOptionButton option;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The indicator sits 4 pixels in from the section's left edge and is centred vertically. For
    // example, a 13-pixel box in a 30-pixel-high section starts at top + (30 - 13) / 2 = top + 8.
    return QRect(section.left() + 4, section.top() + (section.height() - box.height()) / 2, box.width(),
                 box.height());
}

QSize CCheckBoxHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (HasCheckBox(logicalIndex))
        size.rwidth() += CheckBoxRect(QRect()).width() + 8;
    return size;
}

void CCheckBoxHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!HasCheckBox(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Draws in three layers: the plain section frame, then the indicator, then the label moved to
    // the right of the box. save and restore hand the painter back unchanged for the next section.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const QRect box = CheckBoxRect(rect);
    QStyleOptionButton check;
    check.rect = box;
    check.state = QStyle::State_Enabled;
    const int state = model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole).toInt();
    // PartiallyChecked maps to State_NoChange, the style's tri-state look; any other value draws
    // as unchecked.
    check.state |= state == Qt::Checked ? QStyle::State_On
                 : state == Qt::PartiallyChecked ? QStyle::State_NoChange : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, this);
    // Moves the label's left edge to 4 pixels past the box. For example, with the rect's left at
    // 100 and a box 13 pixels wide, the box spans 104..116 and the label starts at 120.
    option.rect = rect.adjusted(box.right() + 4 - rect.left(), 0, 0, 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    painter->restore();
}

void CCheckBoxHeaderView::mousePressEvent(QMouseEvent* event)
{
    const int section = logicalIndexAt(event->pos());
    // A press anywhere in a section that has a box toggles it, not only a press on the indicator.
    // The press is consumed, so the base header's press handling is skipped for that section.
    if (event->button() == Qt::LeftButton && section >= 0 && HasCheckBox(section)) {
        // Any state other than Checked, including PartiallyChecked, becomes Checked on a click.
        const bool checked = model()->headerData(section, orientation(), Qt::CheckStateRole).toInt() == Qt::Checked;
        SetRowsChecked(section, checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    QHeaderView::mousePressEvent(event);
}

} // namespace CorvelGUIToolkit
