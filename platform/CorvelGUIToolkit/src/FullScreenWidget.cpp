/*
 * Widget that can leave its place in a parent to fill the screen as a frameless window, then
 * return. EnterFullScreen saves the parent, flags, geometry, layout index and grid cell, folds the
 * ancestors' style sheets into its own so it looks the same detached, and reparents to nothing;
 * ExitFullScreen, also reached by Escape, calls PutBack, which restores its own sheet and
 * reinserts it into the same kind of layout at the saved position. Showing and sizing go through
 * the CWidgetSizeFactory base built on this widget.
 */
#include <CorvelGUIToolkit/FullScreenWidget.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QStackedLayout>

namespace CorvelGUIToolkit {

CFullScreenWidget::CFullScreenWidget(QWidget* parent) : QWidget(parent), CWidgetSizeFactory(this) {}

CFullScreenWidget::~CFullScreenWidget() = default;

bool CFullScreenWidget::IsFullScreen() const
{
    return m_bFullScreen;
}

void CFullScreenWidget::EnterFullScreen()
{
    if (m_bFullScreen)
        return;
    m_oldFlags = windowFlags();
    m_pOldParent = parentWidget();
    m_oldGeometry = geometry();
    // -1 means no layout slot was found; PutBack then falls back to the saved geometry.
    m_nLayoutIndex = -1;
    if (m_pOldParent && m_pOldParent->layout()) {
        QLayout* layout = m_pOldParent->layout();
        m_nLayoutIndex = layout->indexOf(this);
        // A grid needs row, column and both spans to put the widget back; the index alone cannot
        // place it.
        if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && m_nLayoutIndex >= 0)
            grid->getItemPosition(m_nLayoutIndex, &m_gridCell[0], &m_gridCell[1], &m_gridCell[2], &m_gridCell[3]);
    }
    m_bFullScreen = true;
    // Rules its page and the page's ancestors set for it and its children
    // (the panes' picture ground) stay with it as a window of its own: the
    // nearer sheet after the farther, its own last.
    m_ownStyleSheet = styleSheet();
    QString sheets = m_ownStyleSheet;
    // Farther sheets end up first: own sheet S, parent P and grandparent G give "G\nP\nS", so
    // nearer rules win over farther ones.
    for (QWidget* ancestor = m_pOldParent; ancestor; ancestor = ancestor->parentWidget())
        if (!ancestor->styleSheet().isEmpty())
            sheets.prepend(ancestor->styleSheet() + QLatin1Char('\n'));
    setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Only replaced when an ancestor added rules, so a widget with no inherited sheets keeps its
    // own untouched.
    if (sheets != m_ownStyleSheet)
        setStyleSheet(sheets);
    ShowFullScreen();
    activateWindow();
    // Focus goes to the widget so Escape reaches keyPressEvent.
    setFocus(Qt::OtherFocusReason);
    emit SignalFullScreenChanged(true);
}

void CFullScreenWidget::ExitFullScreen()
{
    if (!m_bFullScreen)
        return;
    // Cleared first, so another Escape or call while PutBack runs returns at once.
    m_bFullScreen = false;
    PutBack();
    emit SignalFullScreenChanged(false);
}

void CFullScreenWidget::PutBack()
{
    // Hidden while it is reparented and reinserted; ShowNormal shows it again at the end.
    hide();
    if (styleSheet() != m_ownStyleSheet)
        setStyleSheet(m_ownStyleSheet);
    if (!m_pOldParent) {
        // The page it stood in is gone: it stays a window of its own.
        setWindowFlags(m_oldFlags | Qt::Window);
        ShowNormal(-1, -1);
        return;
    }
    setParent(m_pOldParent, m_oldFlags);
    QLayout* layout = m_pOldParent->layout();
    // Reinsertion matches the layout type: a grid uses the saved cell, box and stacked layouts the
    // saved index, and any other layout appends the widget.
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && m_nLayoutIndex >= 0) {
        grid->addWidget(this, m_gridCell[0], m_gridCell[1], m_gridCell[2], m_gridCell[3]);
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout); box && m_nLayoutIndex >= 0) {
        box->insertWidget(m_nLayoutIndex, this);
    } else if (auto* stack = qobject_cast<QStackedLayout*>(layout); stack && m_nLayoutIndex >= 0) {
        stack->insertWidget(m_nLayoutIndex, this);
    } else if (layout && m_nLayoutIndex >= 0) {
        layout->addWidget(this);
    } else {
        // With no layout slot, the saved geometry is restored inside the parent.
        setGeometry(m_oldGeometry);
    }
    ShowNormal(-1, -1);
}

void CFullScreenWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_bFullScreen && event->key() == Qt::Key_Escape) {
        ExitFullScreen();
        // Accepted so Escape does not reach the parent as well.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace CorvelGUIToolkit
