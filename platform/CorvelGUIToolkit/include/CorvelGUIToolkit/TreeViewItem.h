#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

namespace CorvelGUIToolkit {

// One row of a CTreeViewModel: a value per column and role, and child rows.
// Display and edit values are kept apart; each falls back to the other when
// unset. Owns its children.
class CORVELGUI_API CTreeViewItem {
public:
    CTreeViewItem();
    explicit CTreeViewItem(const QStringList& texts);
    virtual ~CTreeViewItem();
    CTreeViewItem(const CTreeViewItem&) = delete;
    CTreeViewItem& operator=(const CTreeViewItem&) = delete;

    QVariant Data(int column, int role = Qt::DisplayRole) const;
    void SetData(int column, const QVariant& value, int role = Qt::DisplayRole);
    void SetText(int column, const QString& text) { SetData(column, text, Qt::DisplayRole); }
    QString Text(int column) const { return Data(column, Qt::DisplayRole).toString(); }
    int ColumnCount() const { return static_cast<int>(m_cells.size()); }

    CTreeViewItem* Parent() const { return m_pParent; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    CTreeViewItem* Child(int row) const;
    // Position among the parent's children; -1 without a parent.
    int Row() const;

private:
    friend class CTreeViewModel;

    struct Cell {
        QVariant display;
        QVariant edit;
        QVector<QPair<int, QVariant>> others;
    };

    CTreeViewItem* m_pParent = nullptr;
    std::vector<Cell> m_cells;
    std::vector<CTreeViewItem*> m_children;
};

} // namespace CorvelGUIToolkit
