#include <CorvelGUIToolkit/MultilevelComboBox.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>

#include <algorithm>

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
    // After the pop-up's own filters: a pick is known before the box moves.
    m_pTreeView->installEventFilter(this);
    m_pTreeView->viewport()->installEventFilter(this);
    QComboBox::setModel(m_pEmptyModel.get());
    connect(m_pTreeView, &QAbstractItemView::pressed, this, &CMultilevelComboBox::SignalPressed);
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
        QComboBox::setCurrentIndex(-1);
        UpdateCurrent(QModelIndex());
        return;
    }
    const QModelIndex node = index.sibling(index.row(), modelColumn());
    // The box selects by row under its root: point the root at the node's
    // parent for the moment, so that nested nodes can be made current.
    setRootModelIndex(node.parent());
    QComboBox::setCurrentIndex(node.row());
    setRootModelIndex(QModelIndex());
    UpdateCurrent(node);
}

QModelIndex CMultilevelComboBox::GetCurrentIndex() const
{
    return m_current.isValid() && m_current.model() == model() ? QModelIndex(m_current) : QModelIndex();
}

void CMultilevelComboBox::clear()
{
    QComboBox::setCurrentIndex(-1);
    UpdateCurrent(QModelIndex());
}

void CMultilevelComboBox::showPopup()
{
    m_picking = QPersistentModelIndex();
    m_pTreeView->expandAll();
    // The pop-up as wide as the deepest name needs, never narrower than the box.
    const QAbstractItemView* view = m_pTreeView; // the tree's hint counts its indentation
    const int needed = view->sizeHintForColumn(0) + m_pTreeView->verticalScrollBar()->sizeHint().width()
                       + 2 * m_pTreeView->frameWidth();
    m_pTreeView->setMinimumWidth(std::max(width(), needed));
    QComboBox::showPopup();
    if (m_current.isValid())
        m_pTreeView->scrollTo(m_current);
}

bool CMultilevelComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The pop-up picks its current node on a release or a confirming key
    // (Enter already as a shortcut override).
    const bool release = watched == m_pTreeView->viewport() && event->type() == QEvent::MouseButtonRelease;
    bool confirm = false;
    if (watched == m_pTreeView
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
        case Qt::Key_F4: confirm = true; break;
        default: break;
        }
    }
    if (release || confirm) {
        m_picking = m_pTreeView->currentIndex();
        // A pick happens within this event; nothing later may take it for one.
        QTimer::singleShot(0, this, [this] { m_picking = QPersistentModelIndex(); });
    }
    return QComboBox::eventFilter(watched, event);
}

void CMultilevelComboBox::OnActivated()
{
    const QModelIndex picked = m_picking;
    m_picking = QPersistentModelIndex();
    if (!picked.isValid())
        return;
    emit SignalNodePicked(picked.sibling(picked.row(), modelColumn()));
}

void CMultilevelComboBox::OnBoxCurrentChanged(int row)
{
    // A pick moves the box to the picked node; anything else (rows removed,
    // a reset tree refilled, SetCurrentIndex under its moment's root) moves
    // it to a row under the root of the moment.
    QModelIndex node;
    if (row >= 0) {
        if (m_picking.isValid() && m_picking.row() == row)
            node = m_picking;
        else
            node = model()->index(row, modelColumn(), rootModelIndex());
    }
    UpdateCurrent(node);
}

void CMultilevelComboBox::UpdateCurrent(const QModelIndex& node)
{
    const QModelIndex current = node.isValid() ? node.sibling(node.row(), modelColumn()) : QModelIndex();
    if (current == QModelIndex(m_current))
        return;
    m_current = current;
    emit SignalCurrentIndexChanged(current);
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
