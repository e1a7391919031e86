#pragma once

#include <Datawick/Export.h>

#include <QAbstractItemModel>
#include <QHash>
#include <QVariant>

#include <memory>
#include <vector>

namespace Datawick {

// The tree of the library's site models, one column. Site, area and group
// nodes are the tree's own; the resource rows below a node are the rows of
// a flat list model mounted on it, shown in place (not copied), so a row
// changed in its list changes in the tree. A node's own children come first,
// then its list's rows (a flat model: its top-level rows, column 0). Mounted
// rows have no children.
class DATAWICK_API CResourceTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit CResourceTreeModel(QObject* parent = nullptr);
    ~CResourceTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    struct Node;

    // Building happens between a reset's begin and end (BeginRebuild,
    // EndRebuild); nodes are owned by the tree.
    Node* Root() const { return m_root.get(); }
    static Node* AddNode(Node* parent, QHash<int, QVariant> data);
    // The node shows the list's rows after its own children; the list
    // stays its owner's. One list per node.
    void Mount(Node* node, QAbstractItemModel* list);
    void BeginRebuild();
    // Drops every node and mount (no list is deleted).
    void ClearNodes();
    void EndRebuild();

    QModelIndex IndexOf(const Node* node) const;
    // The tree's index of a mounted list's row.
    QModelIndex IndexOfListRow(const QAbstractItemModel* list, int row) const;

private:
    struct Entry;
    struct MountPoint;

    static Entry* EntryOf(const QModelIndex& index);
    QVariant RawData(const QModelIndex& index, int role) const;
    Node* NodeOf(const QModelIndex& index) const;
    void Unmount(MountPoint* mount);

    std::unique_ptr<Node> m_root;
    QHash<const QAbstractItemModel*, MountPoint*> m_mounts;
};

} // namespace Datawick
