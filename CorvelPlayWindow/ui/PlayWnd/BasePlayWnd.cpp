/*
 * Lays out one play-window frame. SetDisplayWnd parents the display window into the frame, and
 * every change to the margins, the ratio or the frame's size re-fits it through FitDisplayWnd,
 * centred inside the margins. paintEvent fills the background and draws the one-pixel border,
 * using the selected colour by focus when the frame is selected. event turns presses and double
 * clicks into signals and still hands every event on to QFrame. Colour setters only store the
 * colour and call update, so a change shows on the next paint.
 */
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWnd.h>

#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>

#include <QEvent>
#include <QPainter>

namespace CorvelPlayWindow {

CBasePlayWnd::CBasePlayWnd(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
}

CBasePlayWnd::~CBasePlayWnd() = default;

void CBasePlayWnd::SetDisplayWnd(QWidget* wnd)
{
    // Handing in the current widget again returns here, so it is not re-parented, re-shown or
    // re-fitted.
    if (m_pDisplayWnd == wnd)
        return;
    // The old widget is only hidden: it stays a child of this frame and is not deleted.
    if (m_pDisplayWnd)
        m_pDisplayWnd->hide();
    m_pDisplayWnd = wnd;
    if (!wnd)
        return;
    // setParent hides a widget in Qt, which is why show() follows.
    wnd->setParent(this);
    wnd->setMouseTracking(true);
    // Lowered below its siblings, so bars later parented into the frame stay on top of the
    // picture.
    wnd->lower();
    wnd->show();
    AdjustDisplayWndGeometry();
}

CBasePlayDisplayWnd* CBasePlayWnd::GetDisplayWnd() const
{
    // Null when nothing is set, when the widget was deleted (QPointer) or when it is a plain
    // QWidget.
    return qobject_cast<CBasePlayDisplayWnd*>(m_pDisplayWnd.data());
}

void CBasePlayWnd::SetSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CBasePlayWnd::SetMargins(int left, int top, int right, int bottom)
{
    m_margins = QMargins(left, top, right, bottom);
    AdjustDisplayWndGeometry();
}

void CBasePlayWnd::AddMargins(int left, int top, int right, int bottom)
{
    // Adds to the current margins instead of replacing them; negative values shrink them.
    m_margins += QMargins(left, top, right, bottom);
    AdjustDisplayWndGeometry();
}

void CBasePlayWnd::GetMargins(int& left, int& top, int& right, int& bottom) const
{
    left = m_margins.left();
    top = m_margins.top();
    right = m_margins.right();
    bottom = m_margins.bottom();
}

void CBasePlayWnd::SetDisplayRatio(int width, int height)
{
    m_nRatioWidth = width;
    m_nRatioHeight = height;
    AdjustDisplayWndGeometry();
}

QRect CBasePlayWnd::FitDisplayWnd(const QSize& frame, const QMargins& margins, int ratioWidth, int ratioHeight)
{
    const int availWidth = frame.width() - margins.left() - margins.right();
    const int availHeight = frame.height() - margins.top() - margins.bottom();
    int width = availWidth;
    int height = availHeight;
    // Either part 0 or less (the default is -1/-1) skips the ratio, and the window fills the whole
    // area inside the margins.
    if (ratioWidth > 0 && ratioHeight > 0) {
        // The width the ratio gives at full height. If it fits, height is the limit; if not, width
        // is. Frame 400x300, margins 1, ratio 16:9: available 398x298, 16*298/9 = 529 does not
        // fit, so height = 9*398/16 = 223 and the result is (1, 38, 398, 223).
        const int ratioFitWidth = ratioWidth * availHeight / ratioHeight;
        if (ratioFitWidth < availWidth) {
            width = ratioFitWidth;
        } else {
            height = ratioHeight * availWidth / ratioWidth;
        }
    }
    // Centring uses integer halves, so an odd leftover puts the extra pixel below or right of the
    // window.
    return QRect((availWidth - width) / 2 + margins.left(), (availHeight - height) / 2 + margins.top(), width,
                 height);
}

void CBasePlayWnd::AdjustDisplayWndGeometry()
{
    if (m_pDisplayWnd)
        m_pDisplayWnd->setGeometry(FitDisplayWnd(size(), m_margins, m_nRatioWidth, m_nRatioHeight));
}

void CBasePlayWnd::SetBorderColor(const QColor& color)
{
    m_colorBorder = color;
    update();
}

void CBasePlayWnd::SetFocusInSelectedBorderColor(const QColor& color)
{
    m_colorFocusInSelectedBorder = color;
    update();
}

void CBasePlayWnd::SetFocusOutSelectedBorderColor(const QColor& color)
{
    m_colorFocusOutSelectedBorder = color;
    update();
}

void CBasePlayWnd::SetBackgroundColor(const QColor& color)
{
    m_colorBackground = color;
    update();
}

bool CBasePlayWnd::event(QEvent* event)
{
    // The signals go out first, and the event is then passed on unconsumed.
    if (event->type() == QEvent::MouseButtonPress)
        emit SignalMousePress();
    else if (event->type() == QEvent::MouseButtonDblClick)
        emit SignalMouseButtonDblClick();
    return QFrame::event(event);
}

void CBasePlayWnd::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Colours the skin leaves unset are not drawn.
    if (m_colorBackground.isValid())
        painter.fillRect(rect().adjusted(1, 1, -1, -1), m_colorBackground);
    QColor border = m_colorBorder;
    if (m_bSelected)
        border = hasFocus() ? m_colorFocusInSelectedBorder : m_colorFocusOutSelectedBorder;
    if (border.isValid()) {
        painter.save();
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        // With a one-pixel pen, a rectangle the full size of rect() would put its right and bottom
        // edges outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void CBasePlayWnd::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The base handles the resize first; then the display window is re-fitted to the new size.
    AdjustDisplayWndGeometry();
}

} // namespace CorvelPlayWindow
