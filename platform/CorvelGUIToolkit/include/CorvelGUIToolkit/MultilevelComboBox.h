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

    // Unlike QComboBox::clear, keeps the tree: only no node is current any
    // more, and the box shows no text.
    void clear();

    void showPopup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The current node changed: picked, set, cleared, or moved by the tree.
    void SignalCurrentIndexChanged(const QModelIndex& index);
    // The operator pressed a node in the pop-up (also the current one).
    void SignalPressed(const QModelIndex& index);
    // The operator picked a node in the pop-up.
    void SignalNodePicked(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated();
    void OnBoxCurrentChanged(int row);
    void UpdateCurrent(const QModelIndex& node);

    QTreeView* m_pTreeView;
    // Not a child: the box deletes a model of its own when another replaces it.
    std::unique_ptr<QStandardItemModel> m_pEmptyModel;
    QPersistentModelIndex m_current;
    // The pop-up's node while a click or key in it picks it.
    QPersistentModelIndex m_picking;
};

} // namespace CorvelGUIToolkit
