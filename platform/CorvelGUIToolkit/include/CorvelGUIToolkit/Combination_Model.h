#pragma once

#include <CorvelGUIToolkit/Export.h>
#include <CorvelGUIToolkit/ModelKeyMapping.h>

#include <QAbstractTableModel>
#include <QPointer>

#include <map>
#include <vector>

namespace CorvelGUIToolkit {

// A flat table of the rows of several list models in turn: the rows of a
// model follow those of the models added before, and follow them as they
// change. Every column reads the item in column 0 of its source row, through
// the (column, role) -> item role mapping; a role a column does not map is
// empty. A source model that goes away leaves the table. GUI thread.
class CORVELGUI_API CCombination_Model : public QAbstractTableModel, public CModelKeyMapping {
    Q_OBJECT

public:
    explicit CCombination_Model(QObject* parent = nullptr);
    ~CCombination_Model() override;

    void SetColumnCount(int count);

    // Appends a list model; a null model or one already added is ignored.
    void AddModel(QAbstractItemModel* model);
    void RemoveAllModels();
    // The model added at that position; null outside.
    QAbstractItemModel* GetModel(int index) const;
    int GetModelCount() const { return static_cast<int>(m_models.size()); }

    // The item data of a table row itself (column 0 of its source row),
    // whatever the columns map; empty for a row the table does not have.
    QVariant GetRowData(int row, int itemRole) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    struct Source {
        // Null once the model is being destroyed: until its destroyed()
        // reaches this table, it counts as empty.
        QPointer<QAbstractItemModel> model;
        const QObject* key = nullptr;
        std::vector<QMetaObject::Connection> connections;
    };

    // The source index of a table row; invalid for a row the table does not have.
    QModelIndex SourceIndex(int row) const;
    // Table rows before that model's; -1 for a model not added.
    int Offset(const QObject* model) const;
    void Connect(Source& source);
    static void Disconnect(Source& source);
    void OnSourceDestroyed(QObject* model);

    std::vector<Source> m_models;
    int m_nColumns = 1;
    std::map<int, std::map<int, QVariant>> m_header; // section -> role -> value
};

} // namespace CorvelGUIToolkit
