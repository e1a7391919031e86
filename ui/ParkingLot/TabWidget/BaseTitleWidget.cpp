/*
 * Draws a fixed 30-pixel title strip with a label and three tool buttons placed by hand from the
 * right edge. It acts on the independent window that holds it: minimise, toggle between maximised
 * and normal, move by dragging, and, for close, only emit SignalCloseWidget. Size state is read
 * from the window's CWidgetSizeFactory when there is one and also from Qt's own window state, as
 * IsLarge combines them.
 */
#include "ui/ParkingLot/TabWidget/BaseTitleWidget.h"

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/ScreenPlacement.h>

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace ParkingLot {

namespace {

// Counts as large if either the factory or Qt reports full screen or maximised.
bool IsLarge(QWidget* window)
{
    CorvelGUIToolkit::CWidgetSizeFactory* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(window);
    return (factory && (factory->IsFullScreen() || factory->IsMaximized())) || window->isFullScreen() ||
           window->isMaximized();
}

} // namespace

CBaseTitleWidget::CBaseTitleWidget(QWidget* parent)
    : QWidget(parent), CorvelGUIToolkit::CWidgetSizeFactory(this)
{
    setFixedHeight(30);
    m_lastSize = size();
    m_pBottomWidget = new QWidget(this);
    m_pBottomWidget->setObjectName(QStringLiteral("m_pBottomWidget"));
    m_pTitleLabel = new QLabel(m_pBottomWidget);
    m_pTitleLabel->setObjectName(QStringLiteral("m_pTitleLabel"));
    m_pTitleMiniBtn = new QToolButton(m_pBottomWidget);
    m_pTitleMiniBtn->setObjectName(QStringLiteral("m_pTitleMiniBtn"));
    m_pTitleMaxBtn = new QToolButton(m_pBottomWidget);
    // Starts as the restore-style name; UpdateMaxButton renames it for the style sheet.
    m_pTitleMaxBtn->setObjectName(QStringLiteral("m_pNormalSizeBtn"));
    m_pTitleCloseBtn = new QToolButton(m_pBottomWidget);
    m_pTitleCloseBtn->setObjectName(QStringLiteral("m_pTitleCloseBtn"));
    connect(m_pTitleMiniBtn, &QToolButton::clicked, this, &CBaseTitleWidget::OnMiniBtnClicked);
    connect(m_pTitleMaxBtn, &QToolButton::clicked, this, &CBaseTitleWidget::OnMaxBtnClicked);
    connect(m_pTitleCloseBtn, &QToolButton::clicked, this, &CBaseTitleWidget::OnCloseBtnClicked);
    PlaceChildren(size());
}

CBaseTitleWidget::~CBaseTitleWidget() = default;

void CBaseTitleWidget::SetTitleText(const QString& text)
{
    m_pTitleLabel->setText(text);
}

QString CBaseTitleWidget::GetTitleText() const
{
    return m_pTitleLabel->text();
}

// With width 581, minimise sits at x 490, maximise at 520 and close at 550, each 30 wide, so close
// ends one pixel from the edge. The label keeps 200 pixels at x 20.
void CBaseTitleWidget::PlaceChildren(const QSize& size)
{
    const int w = size.width();
    m_pBottomWidget->setGeometry(0, 0, w, size.height());
    m_pTitleLabel->setGeometry(20, 3, 200, 24);
    m_pTitleMiniBtn->setGeometry(w - 91, 3, 30, 24);
    m_pTitleMaxBtn->setGeometry(w - 61, 3, 30, 24);
    m_pTitleCloseBtn->setGeometry(w - 31, 3, 30, 24);
}

void CBaseTitleWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_lastSize = size();
    PlaceChildren(size());
}

void CBaseTitleWidget::OnMiniBtnClicked()
{
    if (QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this))
        window->showMinimized();
}

void CBaseTitleWidget::OnMaxBtnClicked()
{
    QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this);
    if (!window)
        return;
    CorvelGUIToolkit::CWidgetSizeFactory* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(window);
    if (factory) {
        // A factory, when present, decides the state and does the resizing; otherwise Qt's own
        // calls are used.
        if (factory->IsFullScreen() || factory->IsMaximized())
            factory->ShowNormal(0, 0);
        else
            factory->ShowMaximized();
    } else if (window->isMaximized() || window->isFullScreen()) {
        window->showNormal();
    } else {
        window->showMaximized();
    }
    UpdateMaxButton();
}

void CBaseTitleWidget::UpdateMaxButton()
{
    QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this);
    const bool large = window && IsLarge(window);
    // The style sheet selects by object name, so renaming alone changes nothing until the unpolish
    // and polish below re-apply it.
    m_pTitleMaxBtn->setObjectName(large ? QStringLiteral("m_pNormalSizeBtn") : QStringLiteral("m_pFullSizeBtn"));
    m_pTitleMaxBtn->style()->unpolish(m_pTitleMaxBtn);
    m_pTitleMaxBtn->style()->polish(m_pTitleMaxBtn);
    m_pTitleMaxBtn->update();
}

void CBaseTitleWidget::OnCloseBtnClicked()
{
    emit SignalCloseWidget();
}

void CBaseTitleWidget::OnMouseDoubleClick()
{
    OnMaxBtnClicked();
}

void CBaseTitleWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this);
    if (!window)
        return;
    CorvelGUIToolkit::CWidgetSizeFactory* factory = CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(window);
    // A full-screen window cannot be dragged.
    if ((factory && factory->IsFullScreen()) || window->isFullScreen())
        return;
    // The press is kept in parent coordinates; mouseMoveEvent subtracts it from the cursor's
    // global position to place the window.
    m_ptPress = parentWidget() ? mapToParent(event->pos()) : event->pos();
}

void CBaseTitleWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A coordinate of -1 means no press is active; mouseReleaseEvent sets it.
    if (m_ptPress.x() == -1 || m_ptPress.y() == -1)
        return;
    QWidget* window = CorvelGUIToolkit::GetIndependentWindow(this);
    if (!window)
        return;
    // The global cursor point is first adjusted by GetAvailablePoint.
    const QPoint point = CorvelGUIToolkit::GetAvailablePoint(event->globalPos());
    window->move(point - m_ptPress);
}

void CBaseTitleWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_ptPress = QPoint(-1, -1);
}

void CBaseTitleWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A left double click toggles the size just like the maximise button.
    if (event->button() == Qt::LeftButton)
        OnMouseDoubleClick();
}

} // namespace ParkingLot
