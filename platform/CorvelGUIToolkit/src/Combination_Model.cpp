/*
 * Stacks the top-level rows of several source models into one flat table. Table row r is found by
 * walking the sources in order and subtracting each one's row count, and every cell reads column 0
 * of that source row. The table column and the requested role only choose, through GetMappingRole,
 * which role of the source item to read. Connect forwards each source's inserts, removals and data
 * changes with rows shifted by that source's offset. Moves, layout changes and resets become a
 * full reset. Header values live in m_header, keyed by section and role, apart from the sources.
 */
#include <CorvelGUIToolkit/Combination_Model.h>

#include <algorithm>

namespace CorvelGUIToolkit {

CCombination_Model::CCombination_Model(QObject* parent) : QAbstractTableModel(parent) {}

CCombination_Model::~CCombination_Model()
{
    // Cuts every stored connection, so no source signal reaches the table while it is being torn
    // down.
    for (Source& source : m_models)
        Disconnect(source);
}

void CCombination_Model::SetColumnCount(int count)
{
    beginResetModel();
    // Negative counts clamp to 0; the reset makes views re-read the column count.
    m_nColumns = std::max(count, 0);
    endResetModel();
}

void CCombination_Model::AddModel(QAbstractItemModel* model)
{
    // A null model, or one Offset already finds, is ignored, so each source is listed once.
    if (!model || Offset(model) >= 0)
        return;
    const int first = rowCount();
    const int rows = model->rowCount();
    // The insert is announced only when there are rows, because an empty range such as
    // first..first-1 is not a valid insertion. For example, 5 rows added to a 10-row table are
    // announced as rows 10..14.
    if (rows > 0)
        beginInsertRows(QModelIndex(), first, first + rows - 1);
    m_models.push_back(Source{model, model, {}});
    // The connections are kept in the stored element, which is where Disconnect later looks for
    // them.
    Connect(m_models.back());
    if (rows > 0)
        endInsertRows();
}

void CCombination_Model::RemoveAllModels()
{
    beginResetModel();
    for (Source& source : m_models)
        Disconnect(source);
    m_models.clear();
    endResetModel();
}

QAbstractItemModel* CCombination_Model::GetModel(int index) const
{
    // Out-of-range indexes give null. The stored model pointer is returned as it stands, and the
    // other loops test it for null before use.
    if (index < 0 || index >= GetModelCount())
        return nullptr;
    return m_models[static_cast<std::size_t>(index)].model.data();
}

QVariant CCombination_Model::GetRowData(int row, int itemRole) const
{
    // A row outside the combined range gives an invalid index, and so an empty QVariant.
    const QModelIndex source = SourceIndex(row);
    return source.isValid() ? source.data(itemRole) : QVariant();
}

int CCombination_Model::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Summed afresh on each call, skipping null sources, so the cost grows with the number of
    // sources.
    int rows = 0;
    for (const Source& source : m_models)
        if (source.model)
            rows += source.model->rowCount();
    return rows;
}

int CCombination_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nColumns;
}

QVariant CCombination_Model::data(const QModelIndex& index, int role) const
{
    // Columns at or past m_nColumns are empty; rows are checked later by SourceIndex.
    if (!index.isValid() || index.column() >= m_nColumns)
        return QVariant();
    const int itemRole = GetMappingRole(index.column(), role);
    // A negative mapped role means this column shows nothing for the requested role.
    if (itemRole < 0)
        return QVariant();
    return GetRowData(index.row(), itemRole);
}

Qt::ItemFlags CCombination_Model::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant CCombination_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // EditRole is read and stored as DisplayRole, so a value set under either role is returned for
    // both.
    if (role == Qt::EditRole) // one text, as in Qt's standard models
        role = Qt::DisplayRole;
    const auto column = m_header.find(section);
    if (column == m_header.end())
        return QVariant();
    const auto value = column->second.find(role);
    return value == column->second.end() ? QVariant() : value->second;
}

bool CCombination_Model::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only horizontal sections inside the current column count accept values; vertical headers
    // fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_nColumns)
        return false;
    m_header[section][role == Qt::EditRole ? int(Qt::DisplayRole) : role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

QModelIndex CCombination_Model::SourceIndex(int row) const
{
    if (row < 0)
        return QModelIndex();
    for (const Source& source : m_models) {
        if (!source.model)
            continue;
        const int rows = source.model->rowCount();
        // For example, with sources of 3 and 5 rows, table row 4 fails 4 < 3, becomes 1, and maps
        // to row 1 of the second source.
        if (row < rows)
            return source.model->index(row, 0);
        row -= rows;
    }
    return QModelIndex();
}

// Returns the sum of the row counts of the sources before the given one, or -1 if it is absent. It
// matches on key, so it still works after the stored model pointer reads null.
int CCombination_Model::Offset(const QObject* model) const
{
    int offset = 0;
    for (const Source& source : m_models) {
        if (source.key == model)
            return offset;
        if (source.model)
            offset += source.model->rowCount();
    }
    return -1;
}

void CCombination_Model::Connect(Source& source)
{
    QAbstractItemModel* model = source.model;
    auto& c = source.connections;
    // Only the top-level rows of a list count; a row of the source is a row here.
    c.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                        [this, model](const QModelIndex& parent, int first, int last) {
                            if (!parent.isValid()) {
                                // The offset is read before the source inserts its rows, so the
                                // source's first..last maps straight onto table rows.
                                const int offset = Offset(model);
                                beginInsertRows(QModelIndex(), offset + first, offset + last);
                            }
                        }));
    // Uses the same parent test as the begin call above, so every begin is paired with exactly one
    // end.
    c.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endInsertRows();
    }));
    c.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                        [this, model](const QModelIndex& parent, int first, int last) {
                            if (!parent.isValid()) {
                                const int offset = Offset(model);
                                beginRemoveRows(QModelIndex(), offset + first, offset + last);
                            }
                        }));
    c.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endRemoveRows();
    }));
    // A value of the item may show in any column.
    c.push_back(connect(model, &QAbstractItemModel::dataChanged, this,
                        [this, model](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                            // With no columns there is no valid index to emit.
                            if (topLeft.parent().isValid() || m_nColumns == 0)
                                return;
                            const int offset = Offset(model);
                            // For example, a second source behind a 3-row one that changes its
                            // rows 0..1 is reported as table rows 3..4, across every column.
                            emit dataChanged(index(offset + topLeft.row(), 0),
                                             index(offset + bottomRight.row(), m_nColumns - 1));
                        }));
    // Moves, re-orders and resets of a source: the table starts over.
    c.push_back(connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }));
    c.push_back(connect(model, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }));
    c.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { beginResetModel(); }));
    c.push_back(connect(model, &QAbstractItemModel::rowsMoved, this, [this] { endResetModel(); }));
    c.push_back(connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); }));
    c.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, [this] { endResetModel(); }));
    // Sends the source's destruction to OnSourceDestroyed, which finds the entry by key.
    c.push_back(connect(model, &QObject::destroyed, this, [this](QObject* gone) { OnSourceDestroyed(gone); }));
}

void CCombination_Model::Disconnect(Source& source)
{
    for (const QMetaObject::Connection& connection : source.connections)
        QObject::disconnect(connection);
    source.connections.clear();
}

void CCombination_Model::OnSourceDestroyed(QObject* model)
{
    // Its items are gone already: it leaves the list before anyone can ask
    // the table (and so the model) for rows during the reset.
    const auto it = std::find_if(m_models.begin(), m_models.end(),
                                 [model](const Source& source) { return source.key == model; });
    // Nothing happens when the object is not a listed source.
    if (it == m_models.end())
        return;
    Disconnect(*it);
    m_models.erase(it);
    // A full reset is used because the destroyed source's row range can no longer be read to
    // announce a removal.
    beginResetModel();
    endResetModel();
}

} // namespace CorvelGUIToolkit
