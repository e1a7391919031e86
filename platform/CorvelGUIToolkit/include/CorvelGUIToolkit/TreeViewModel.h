#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QAbstractItemModel>
#include <QList>

#include <map>
#include <memory>

namespace CorvelGUIToolkit {

class CTreeViewItem;

// A tree model of CTreeViewItem rows with horizontal header texts. Stores any
// role a caller sets (the pages keep their filter tag on column 0).
class CORVELGUI_API CTreeViewModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit CTreeViewModel(QObject* parent = nullptr);
    ~CTreeViewModel() override;

    void SetHeaderLabels(const QStringList& labels);
    // Removes every row; the columns and their header stay.
    void Clear();
    CTreeViewItem* ItemFromIndex(const QModelIndex& index) const;
    CTreeViewItem* RootItem() const { return m_pRoot.get(); }

    // Inserts the items as rows at `row` (clamped to the child count) and takes
    // them over; items that already have a parent, or are null, are skipped.
    bool insertRows(int row, const QList<CTreeViewItem*>& items, const QModelIndex& parent = QModelIndex());
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    CTreeViewItem* ItemOf(const QModelIndex& parent) const;

    std::unique_ptr<CTreeViewItem> m_pRoot;
    int m_nColumns = 1;
    std::map<int, std::map<int, QVariant>> m_header; // section -> role -> value
};

} // namespace CorvelGUIToolkit
