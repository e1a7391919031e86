#include <CorvelGUIToolkit/MultilevelComboBox.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWheelEvent>

namespace CorvelGUIToolkit {

CMultilevelComboBox::CMultilevelComboBox(QWidget* parent)
    : QComboBox(parent), m_pTreeView(new QTreeView), m_pEmptyModel(std::make_unique<QStandardItemModel>())
{
    m_pTreeView->header()->hide();
    m_pTreeView->setItemsExpandable(false);
    m_pTreeView->setRootIsDecorated(false);
    m_pTreeView->setIndentation(16);
    m_pTreeView->setUniformRowHeights(true);
    setView(m_pTreeView); // owned by the box from here
    QComboBox::setModel(m_pEmptyModel.get());
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultilevelComboBox::OnBoxCurrentChanged);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &CMultilevelComboBox::OnActivated);
}

CMultilevelComboBox::~CMultilevelComboBox() = default;

void CMultilevelComboBox::SetModel(QAbstractItemModel* model)
{
    QComboBox::setModel(model ? model : m_pEmptyModel.get());
    SetCurrentIndex(this->model()->index(0, modelColumn()));
}

void CMultilevelComboBox::SetCurrentIndex(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != model()) {
        m_current = QPersistentModelIndex();
        QComboBox::setCurrentIndex(-1);
        return;
    }
    const QModelIndex node = index.sibling(index.row(), modelColumn());
    m_current = node;
    // The box selects by row under its root: point the root at the node's
    // parent for the moment, so that nested nodes can be made current.
    setRootModelIndex(node.parent());
    QComboBox::setCurrentIndex(node.row());
    setRootModelIndex(QModelIndex());
}

QModelIndex CMultilevelComboBox::GetCurrentIndex() const
{
    return m_current.isValid() && m_current.model() == model() ? QModelIndex(m_current) : QModelIndex();
}

void CMultilevelComboBox::showPopup()
{
    m_pTreeView->expandAll();
    QComboBox::showPopup();
    if (m_current.isValid())
        m_pTreeView->scrollTo(m_current);
}

void CMultilevelComboBox::OnActivated()
{
    // The box took the pop-up's current node as its own.
    const QModelIndex picked = m_pTreeView->currentIndex();
    if (!picked.isValid())
        return;
    m_current = picked.sibling(picked.row(), modelColumn());
    emit SignalNodePicked(m_current);
}

void CMultilevelComboBox::OnBoxCurrentChanged(int row)
{
    // The box changed its row by itself (rows removed, a reset tree refilled),
    // or SetCurrentIndex moved it under the node's parent: either way the row
    // counts under the root of the moment. A pick in the pop-up is put right
    // by OnActivated, which follows at once.
    m_current = row < 0 ? QPersistentModelIndex()
                        : QPersistentModelIndex(model()->index(row, modelColumn(), rootModelIndex()));
}

void CMultilevelComboBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_F4:
        if (isEnabled())
            showPopup();
        event->accept();
        return;
    default:
        // Typing would step through the top-level rows only.
        event->ignore();
        return;
    }
}

void CMultilevelComboBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace CorvelGUIToolkit
