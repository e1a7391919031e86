#include <CorvelGUIToolkit/TabView.h>

#include <CorvelGUIToolkit/TabScene.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace CorvelGUIToolkit {

namespace {

CTabView* ViewAt(const QPoint& globalPos)
{
    for (QWidget* widget = QApplication::widgetAt(globalPos); widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<CTabView*>(widget))
            return view;
    }
    return nullptr;
}

} // namespace

CTabView::CTabView(CTabScene* scene, QWidget* parent) : QWidget(parent), m_pScene(scene)
{
    setObjectName(QStringLiteral("CTabView"));
    setMouseTracking(false);
    if (m_pScene)
        connect(m_pScene, &CTabScene::SignalChanged, this, [this] { update(); });
}

CTabView::~CTabView() = default;

void CTabView::SetAcceptTabDrops(bool accept)
{
    if (m_pScene)
        m_pScene->SetAcceptDrops(accept);
}

QRect CTabView::ButtonRect(int tabIndex) const
{
    if (!m_pScene)
        return QRect();
    const int row = m_pScene->ShownIndexes().indexOf(tabIndex);
    if (row < 0)
        return QRect();
    return m_pScene->GetLayoutDirect() == 1 ? QRect(0, row * kButtonSize, width(), kButtonSize)
                                             : QRect(row * kButtonSize, 0, kButtonSize, height());
}

int CTabView::TabAt(const QPoint& pos) const
{
    if (!m_pScene)
        return -1;
    for (int index : m_pScene->ShownIndexes()) {
        if (ButtonRect(index).contains(pos))
            return index;
    }
    return -1;
}

int CTabView::DropPlaceAt(const QPoint& pos) const
{
    if (!m_pScene)
        return -1;
    const int hit = TabAt(pos);
    if (hit >= 0)
        return hit;
    return m_pScene->AllTabCount();
}

void CTabView::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_pScene)
        return;
    QPainter painter(this);
    for (int index : m_pScene->ShownIndexes()) {
        const QRect cell = ButtonRect(index);
        const bool current = index == m_pScene->CurrentIndex();
        if (current)
            painter.fillRect(cell, palette().highlight());
        const QIcon icon = m_pScene->TabIcon(index, current);
        if (!icon.isNull())
            icon.paint(&painter, cell.adjusted(12, 4, -12, -20));
        painter.drawText(cell.adjusted(2, cell.height() - 18, -2, -2), Qt::AlignCenter, m_pScene->TabText(index));
    }
}

void CTabView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pScene)
        return;
    m_ptPress = event->pos();
    m_iPressed = TabAt(event->pos());
    if (m_iPressed >= 0)
        m_pScene->SetCurrentIndex(m_iPressed);
}

void CTabView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pScene || m_iPressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if (!m_pScene->IsDragging()) {
        if ((event->pos() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
            return;
        if (!m_pScene->StartDrag(m_iPressed)) {
            m_iPressed = -1;
            return;
        }
    }
    if (!rect().contains(event->pos()))
        m_pScene->DragLeave();
}

void CTabView::mouseReleaseEvent(QMouseEvent* event)
{
    m_iPressed = -1;
    if (!m_pScene || !m_pScene->IsDragging())
        return;
    CTabView* target = rect().contains(event->pos()) ? this : ViewAt(event->globalPos());
    if (!target) {
        m_pScene->DropOutside();
        return;
    }
    const QPoint local = target->mapFromGlobal(event->globalPos());
    m_pScene->DropOnto(target->GetScene(), target->DropPlaceAt(local));
}

} // namespace CorvelGUIToolkit
