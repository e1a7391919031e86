#include <CorvelGUIToolkit/MultilevelComboBox.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWheelEvent>

namespace CorvelGUIToolkit {

CMultilevelComboBox::CMultilevelComboBox(QWidget* parent)
    : QComboBox(parent), m_pTreeView(new QTreeView), m_pEmptyModel(new QStandardItemModel(this))
{
    m_pTreeView->header()->hide();
    m_pTreeView->setItemsExpandable(false);
    m_pTreeView->setRootIsDecorated(false);
    m_pTreeView->setIndentation(16);
    m_pTreeView->setUniformRowHeights(true);
    setView(m_pTreeView); // owned by the box from here
    QComboBox::setModel(m_pEmptyModel);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &CMultilevelComboBox::OnActivated);
}

CMultilevelComboBox::~CMultilevelComboBox() = default;

void CMultilevelComboBox::SetModel(QAbstractItemModel* model)
{
    disconnect(m_resetConnection);
    QComboBox::setModel(model ? model : m_pEmptyModel);
    // Runs after the box's own handling of the reset, which picks a row.
    if (model)
        m_resetConnection = connect(model, &QAbstractItemModel::modelReset, this, &CMultilevelComboBox::OnModelReset);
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

void CMultilevelComboBox::OnModelReset()
{
    SetCurrentIndex(model()->index(qMax(0, currentIndex()), modelColumn()));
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
