/*
 * Shows a tree of fixed nodes as one QAbstractItemModel, where each node may have one flat list
 * model mounted under it. An index's internal pointer is either a Node, or, for every row of the
 * mounted list, that node's MountPoint. List rows follow the node's own children, so list row r
 * sits at tree row OwnCount()+r. Mount forwards the list's signals shifted by that offset, and
 * Unmount disconnects them; m_mounts maps each list to its single mount point. Nodes are added
 * with AddNode between BeginRebuild and EndRebuild, which bracket a model reset.
 */
#include <Datawick/ResourceTreeModel.h>

#include <Datawick/ItemDataRoles.h>


namespace Datawick {

// What an index points to: a node of the tree, or the mount point of a list
// (a row of that list, the index's row telling which).
struct CResourceTreeModel::Entry {
    // isMount is the only tag telling which subtype an internal pointer is, so it must be checked
    // before every static_cast.
    explicit Entry(bool mounted) : isMount(mounted) {}
    const bool isMount;
};

struct CResourceTreeModel::MountPoint : Entry {
    MountPoint() : Entry(true) {}
    // The node whose own children the list rows follow; it supplies both the row offset and the
    // parent index.
    Node* owner = nullptr;
    QAbstractItemModel* list = nullptr;
    // Kept so that Unmount disconnects exactly these connections.
    std::vector<QMetaObject::Connection> connections;
};

struct CResourceTreeModel::Node : Entry {
    Node() : Entry(false) {}
    Node* parent = nullptr;
    int row = 0; // among the parent's own children
    QHash<int, QVariant> data;
    std::vector<std::unique_ptr<Node>> children;
    // Owned by the node, so resetting it destroys the mount point.
    std::unique_ptr<MountPoint> mount;

    int OwnCount() const { return static_cast<int>(children.size()); }
    // A mount with no list contributes no rows.
    int ListCount() const { return mount && mount->list ? mount->list->rowCount() : 0; }
};

// The root never appears as an index; an invalid index stands for it.
CResourceTreeModel::CResourceTreeModel(QObject* parent) : QAbstractItemModel(parent), m_root(new Node) {}

CResourceTreeModel::~CResourceTreeModel()
{
    ClearNodes();
}

CResourceTreeModel::Entry* CResourceTreeModel::EntryOf(const QModelIndex& index)
{
    // Only meaningful for indexes this model created.
    return static_cast<Entry*>(index.internalPointer());
}

// Gives the root for an invalid index and null for a list row, so list rows never get children
// here.
CResourceTreeModel::Node* CResourceTreeModel::NodeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_root.get();
    Entry* entry = EntryOf(index);
    return entry->isMount ? nullptr : static_cast<Node*>(entry);
}

// Rows below OwnCount are own children, and the next ListCount rows all share the MountPoint
// pointer. Example: with 2 children and a 3-row list, rows 0 and 1 are children, rows 2 to 4 are
// list rows 0 to 2, and row 5 is invalid.
QModelIndex CResourceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    Node* node = NodeOf(parent);
    if (!node)
        return QModelIndex();
    if (row < node->OwnCount())
        return createIndex(row, 0, static_cast<Entry*>(node->children[static_cast<std::size_t>(row)].get()));
    if (row < node->OwnCount() + node->ListCount())
        return createIndex(row, 0, static_cast<Entry*>(node->mount.get()));
    return QModelIndex();
}

QModelIndex CResourceTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    Entry* entry = EntryOf(child);
    // A list row's parent is its owner node, and a node's parent is its parent node; IndexOf maps
    // the root to an invalid index.
    const Node* up = entry->isMount ? static_cast<MountPoint*>(entry)->owner : static_cast<Node*>(entry)->parent;
    return IndexOf(up);
}

QModelIndex CResourceTreeModel::IndexOf(const Node* node) const
{
    if (!node || node == m_root.get())
        return QModelIndex();
    // Relies on the row stored by AddNode, which stays right because children are only appended or
    // cleared all together.
    return createIndex(node->row, 0, static_cast<Entry*>(const_cast<Node*>(node)));
}

QModelIndex CResourceTreeModel::IndexOfListRow(const QAbstractItemModel* list, int row) const
{
    // Invalid for an unmounted list or an out-of-range row; otherwise the row is shifted past the
    // owner's own children.
    MountPoint* mount = m_mounts.value(list);
    if (!mount || row < 0 || row >= list->rowCount())
        return QModelIndex();
    return createIndex(mount->owner->OwnCount() + row, 0, static_cast<Entry*>(mount));
}

int CResourceTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const Node* node = NodeOf(parent);
    return node ? node->OwnCount() + node->ListCount() : 0;
}

int CResourceTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CResourceTreeModel::hasChildren(const QModelIndex& parent) const
{
    // Goes through rowCount, so list rows report no children.
    return rowCount(parent) > 0;
}

QVariant CResourceTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DecorationRole) {
        // A node's own icon (a plug-in may set one), else the resource's.
        const QVariant decoration = RawData(index, role);
        return decoration.isValid() ? decoration : RawData(index, RoleItemIcon);
    }
    return RawData(index, role);
}

QVariant CResourceTreeModel::RawData(const QModelIndex& index, int role) const
{
    Entry* entry = EntryOf(index);
    if (!entry->isMount) {
        const Node* node = static_cast<Node*>(entry);
        // EditRole is read from DisplayRole, where setData stores it.
        return node->data.value(role == Qt::EditRole ? Qt::DisplayRole : role);
    }
    const MountPoint* mount = static_cast<MountPoint*>(entry);
    // The tree row is shifted back to the list row: under a node with 2 children, tree row 4 reads
    // list row 2.
    return mount->list->index(index.row() - mount->owner->OwnCount(), 0).data(role);
}

bool CResourceTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    Entry* entry = EntryOf(index);
    if (entry->isMount) {
        const MountPoint* mount = static_cast<MountPoint*>(entry);
        // Uses the same shift as RawData to find the list row.
        const QModelIndex row = mount->list->index(index.row() - mount->owner->OwnCount(), 0);
        // the list's change comes back through its signal
        return row.isValid() && mount->list->setData(row, value, role);
    }
    Node* node = static_cast<Node*>(entry);
    // Edits are stored under DisplayRole, so display and edit share one value, while the signal
    // still names the role given.
    const int key = role == Qt::EditRole ? Qt::DisplayRole : role;
    node->data.insert(key, value);
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags CResourceTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // List rows can be dragged and never expand; nodes can do neither.
    if (EntryOf(index)->isMount)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    return flags;
}

// The parent must not be null. No insert signals are emitted, so this belongs between BeginRebuild
// and EndRebuild.
CResourceTreeModel::Node* CResourceTreeModel::AddNode(Node* parent, QHash<int, QVariant> data)
{
    auto node = std::make_unique<Node>();
    node->parent = parent;
    node->row = parent->OwnCount();
    node->data = std::move(data);
    Node* raw = node.get();
    parent->children.push_back(std::move(node));
    return raw;
}

void CResourceTreeModel::Mount(Node* node, QAbstractItemModel* list)
{
    // Does nothing when either argument is null, when the node already has a list, or when the
    // list is mounted elsewhere.
    if (!node || !list || node->mount || m_mounts.contains(list))
        return;
    node->mount = std::make_unique<MountPoint>();
    MountPoint* mount = node->mount.get();
    mount->owner = node;
    mount->list = list;
    m_mounts.insert(list, mount);
    // The list's changes are the tree's, shifted past the node's own children.
    auto& c = mount->connections;
    c.push_back(connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this,
                        [this, mount](const QModelIndex& parent, int first, int last) {
                            // Only top-level list rows are forwarded; changes under a list row's
                            // own children are ignored.
                            if (!parent.isValid())
                                beginInsertRows(IndexOf(mount->owner), mount->owner->OwnCount() + first,
                                                mount->owner->OwnCount() + last);
                        }));
    c.push_back(connect(list, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endInsertRows();
    }));
    c.push_back(connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                        [this, mount](const QModelIndex& parent, int first, int last) {
                            if (!parent.isValid())
                                beginRemoveRows(IndexOf(mount->owner), mount->owner->OwnCount() + first,
                                                mount->owner->OwnCount() + last);
                        }));
    c.push_back(connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            endRemoveRows();
    }));
    c.push_back(connect(list, &QAbstractItemModel::dataChanged, this,
                        [this, mount](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QVector<int>& roles) {
                            if (topLeft.parent().isValid() || topLeft.column() != 0)
                                return;
                            // The shift is read when the signal arrives, so it covers children
                            // added after Mount.
                            const int shift = mount->owner->OwnCount();
                            emit dataChanged(createIndex(shift + topLeft.row(), 0, static_cast<Entry*>(mount)),
                                             createIndex(shift + bottomRight.row(), 0, static_cast<Entry*>(mount)),
                                             roles);
                        }));
    // List resets and layout changes both become a full reset of the tree, not a remapping of
    // persistent indexes.
    c.push_back(connect(list, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }));
    c.push_back(connect(list, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }));
    c.push_back(connect(list, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); }));
    c.push_back(connect(list, &QAbstractItemModel::layoutChanged, this, [this] { endResetModel(); }));
    // A list deleted while mounted (its owner failed to unmount it) leaves
    // the tree at once; its rows are gone, so nothing of it is read again.
    c.push_back(connect(list, &QObject::destroyed, this, [this, mount] {
        beginResetModel();
        Unmount(mount);
        endResetModel();
    }));
}

void CResourceTreeModel::Unmount(MountPoint* mount)
{
    // After this the MountPoint is destroyed along with the owner's unique_ptr, so the pointer
    // passed in must not be used again.
    for (const QMetaObject::Connection& connection : mount->connections)
        disconnect(connection);
    m_mounts.remove(mount->list);
    mount->owner->mount.reset();
}

void CResourceTreeModel::BeginRebuild()
{
    beginResetModel();
}

void CResourceTreeModel::ClearNodes()
{
    // Works on a copy because Unmount removes entries from m_mounts during the loop.
    const QList<MountPoint*> mounts = m_mounts.values();
    for (MountPoint* mount : mounts)
        Unmount(mount);
    // Emits no reset of its own; it relies on an enclosing BeginRebuild or EndRebuild pair, or on
    // the destructor.
    m_root->children.clear();
}

void CResourceTreeModel::EndRebuild()
{
    endResetModel();
}

} // namespace Datawick
