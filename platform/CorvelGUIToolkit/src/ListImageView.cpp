/*
 * Lists rows as pictures drawn by a private delegate, one fixed-height row each, with single
 * selection and no editing. Wheel and key input become the view's own signals. A downward wheel at
 * the bottom of the scroll range signals the end of the list, and Return or Enter signal instead
 * of reaching the base. The event filter forwards key presses from the two registered windows to
 * this view. The m_bInWheel flag lets wheel events reach the base through event() only while
 * wheelEvent is running.
 */
#include <CorvelGUIToolkit/ListImageView.h>

#include <CorvelGUIToolkit/ItemRoles.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace CorvelGUIToolkit {

namespace {

// Draws a row's picture over the row, inset by a small margin; the current
// row gets a frame in the selection colour.
class CListImageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // drawPixmap into a rectangle scales the picture to fill the whole cell, so a picture of
    // another aspect ratio is stretched rather than kept in proportion.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Example: a 200x80 row at the origin gives a 196x76 cell at (2,2).
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        const QPixmap picture = index.data(ListImagePixmapRole).value<QPixmap>();
        painter->save();
        // The base fill clears the cell, so a row with no picture shows blank.
        painter->fillRect(cell, option.palette.base());
        if (!picture.isNull())
            painter->drawPixmap(cell, picture);
        // The frame follows the selected state of the row.
        if (option.state & QStyle::State_Selected) {
            QPen pen(option.palette.highlight().color(), 2);
            painter->setPen(pen);
            // Inset one more pixel so the 2-pixel pen stays inside the cell.
            painter->drawRect(cell.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Width follows the view and height is fixed at kRowHeight; with uniform item sizes set,
        // the view takes one row's size for all rows.
        return QSize(option.rect.width(), CListImageView::kRowHeight);
    }
};

} // namespace

CListImageView::CListImageView(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("CListImageView"));
    // Parented to the view, so it is deleted with it.
    setItemDelegate(new CListImageDelegate(this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CListImageView::~CListImageView() = default;

void CListImageView::SetMatchingCarPic(QWidget* window)
{
    // Only remembers the window. Forwarding in eventFilter happens only once this view is
    // installed as an event filter on that window, which this method does not do.
    m_pMatchingCarPic = window;
}

void CListImageView::SetMatchImageShow(QWidget* window)
{
    m_pMatchImageShow = window;
}

bool CListImageView::event(QEvent* event)
{
    // Wheel events arriving here go to wheelEvent so the end-of-list check runs. While wheelEvent
    // is running, the flag sends them on to the base instead of looping back.
    if (event->type() == QEvent::Wheel && !m_bInWheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QListView::event(event);
}

void CListImageView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // Only a valid current index is signalled, so clearing the current row is not reported.
    if (current.isValid())
        Q_EMIT SignalCurrentChanged(current);
}

void CListImageView::wheelEvent(QWheelEvent* event)
{
    m_bInWheel = true;
    QListView::wheelEvent(event);
    m_bInWheel = false;
    // Taken here, so it never comes back up from the viewport a second time.
    event->accept();
    // Down at the bottom (or with nothing to scroll): the end of the list.
    const QScrollBar* bar = verticalScrollBar();
    // The check runs after the base has scrolled. With maximum 500, a notch from 480 that reaches
    // 500 already emits the signal.
    if (event->angleDelta().y() < 0 && bar->value() >= bar->maximum())
        Q_EMIT SignalForWheelAtEnd();
}

void CListImageView::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are consumed here, so the base handling never sees them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT SignalKeyEnterPress();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

bool CListImageView::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses on either registered window are delivered to this view as if typed here, then
    // stopped. Other events and watched objects go to the base.
    const bool followingWindow = watched && (watched == m_pMatchingCarPic || watched == m_pMatchImageShow);
    if (followingWindow && event->type() == QEvent::KeyPress) {
        QCoreApplication::sendEvent(this, event);
        return true;
    }
    return QListView::eventFilter(watched, event);
}

} // namespace CorvelGUIToolkit
