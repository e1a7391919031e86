#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QComboBox>
#include <QPersistentModelIndex>

#include <memory>

class QStandardItemModel;
class QTreeView;

namespace CorvelGUIToolkit {

// A combo box that picks one node of a tree model: its pop-up shows the whole
// tree, expanded, and any node (not only a top-level row) can be picked; the
// box shows the picked node. Keys on the closed box open the pop-up rather
// than step through the top-level rows.
class CORVELGUI_API CMultilevelComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CMultilevelComboBox(QWidget* parent = nullptr);
    ~CMultilevelComboBox() override;

    // The tree to pick from (not owned; null empties the box). Its first row
    // becomes current.
    void SetModel(QAbstractItemModel* model);
    // Makes the node current; an index of another model, or an invalid one,
    // leaves no node current.
    void SetCurrentIndex(const QModelIndex& index);
    // The current node; invalid when there is none.
    QModelIndex GetCurrentIndex() const;
    QTreeView* GetTreeView() const { return m_pTreeView; }

    void showPopup() override;

signals:
    // The operator picked a node in the pop-up.
    void SignalNodePicked(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated();
    void OnBoxCurrentChanged(int row);

    QTreeView* m_pTreeView;
    // Not a child: the box deletes a model of its own when another replaces it.
    std::unique_ptr<QStandardItemModel> m_pEmptyModel;
    QPersistentModelIndex m_current;
};

} // namespace CorvelGUIToolkit
