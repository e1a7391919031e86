/*
 * Draws the title's alarm indicator: the form's icon label, with a red ellipse over its top-right
 * corner holding the alarm count. The count arrives in alarm-data events sent to the client-wide
 * controller, which this widget filters. Each new count resets the layout's right margin so the
 * bubble has room, then repaints. Visibility follows the right kAlarmCenterRight, checked at
 * construction and again after every user switch.
 */
#include "ui/MainWindow/Title/SystemState/BubbleWidget.h"

#include "controller/Public/AlarmDataStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowParkingLotAlarmEvent.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"
#include "ui_BubbleWidget.h"

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace ParkingLot {

namespace {

// Passed to HasOtherOperRight by ShowByRight.
constexpr int kAlarmCenterRight = 60004;
// The form's right margin beside the icon.
constexpr int kBubbleMargin = 16;

// Counts decimal digits, never fewer than 1: 0 and 9 give 1, 10 gives 2 and 1234 gives 4.
int DigitCount(int count)
{
    int digits = 1;
    while (count >= 10) {
        count /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

CBubbleWidget::CBubbleWidget(QWidget* parent) : QWidget(parent), m_pUi(new Ui::BubbleWidget)
{
    m_pUi->setupUi(this);
    m_pUi->m_pLabel->setPixmap(
        CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_status_alarm_nor.png")));
    connect(m_pUi->m_pLabel, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this, &CBubbleWidget::OnMouseClicked);
    if (CPublicClientController* controller = CPublicClientController::Instance())
        controller->installEventFilter(this);
    ShowByRight();
}

CBubbleWidget::~CBubbleWidget() = default;

QWidget* CBubbleWidget::GetIconLabel() const
{
    return m_pUi->m_pLabel;
}

void CBubbleWidget::SetAlarmCount(int count)
{
    m_nAlarmCount = count;
    // Zero and negative counts get no tooltip, just as paintEvent draws nothing for them.
    setToolTip(count > 0 ? QString::number(count) : QString());
    MakeRoomForBubble();
    update();
}

QFont CBubbleWidget::CountFont() const
{
    QFont count = font();
    count.setPointSize(7);
    count.setWeight(QFont::DemiBold);
    return count;
}

// With a bubble, the right margin is max(16, bubble right edge + 2 - icon width); without one it
// is 16. It is set only when it changes. With a 24-pixel icon, count 12345 gives a bubble from x
// 15 at least 27 wide, so a right edge of at least 41 and a margin of at least 19.
void CBubbleWidget::MakeRoomForBubble()
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    m_pUi->horizontalLayout->getContentsMargins(&left, &top, &right, &bottom);
    const QRect bubble = BubbleRect(m_nAlarmCount);
    const int needed =
        bubble.isEmpty() ? kBubbleMargin : std::max(kBubbleMargin, bubble.right() + 2 - m_pUi->m_pLabel->width());
    if (needed != right)
        m_pUi->horizontalLayout->setContentsMargins(left, top, needed, bottom);
}

QRect CBubbleWidget::BubbleRect(int count) const
{
    if (count < 1)
        return QRect();
    // An ellipse as wide as the digits plus a margin keeps three and four
    // digits inside its curve; one and two keep the 3-per-digit width.
    const int digits = QFontMetrics(CountFont()).horizontalAdvance(QString::number(count));
    // For count 7 the width is 3*1+12 = 15, unless the digit's advance plus 7 is wider. For count
    // 12345 it is at least 27.
    const int width = std::max(3 * DigitCount(count) + 12, digits + 7);
    // The label's rectangle at the origin, used in the bubble's coordinates.
    const QRect label(QPoint(0, 0), m_pUi->m_pLabel->size());
    // The bubble starts 8 pixels left of the icon's right edge and 5 below its top, and is 14
    // high. A 24 by 24 icon puts it at x 15, y 5.
    return QRect(label.right() - 8, label.top() + 5, width, 14);
}

void CBubbleWidget::paintEvent(QPaintEvent* /*event*/)
{
    // Nothing is drawn for zero or negative counts.
    if (m_nAlarmCount < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect bubble = BubbleRect(m_nAlarmCount);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::red, Qt::SolidPattern));
    painter.drawEllipse(bubble);
    painter.setPen(QPen(Qt::white));
    painter.setFont(CountFont());
    painter.drawText(bubble, Qt::AlignCenter, QString::number(m_nAlarmCount));
}

bool CBubbleWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CPublicClientController::Instance()) {
        if (event->type() == CUserEvent<AlarmDataStruct>::EventType()) {
            // The event type was checked just above, so this cast matches the event.
            const auto* alarm = static_cast<CUserEvent<AlarmDataStruct>*>(event);
            // A C-string exception from GetData is swallowed. The event is consumed either way.
            try {
                SetAlarmCount(alarm->GetData().alarmNum);
            } catch (const char*) {
                // An event without its count changes nothing.
            }
            return true;
        }
        // After a user switch, the right is checked again for the new operator.
        if (event->type() == CUserEvent<CUpdateAfterSwitchUserEvent>::EventType()) {
            ShowByRight();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CBubbleWidget::OnMouseClicked()
{
    // Posts the same show-alarm event as the plain alarm label, then tells direct listeners of the
    // click.
    CPublicClientController::PostEvent(new CUserEvent<CShowParkingLotAlarmEvent>(nullptr));
    emit SignalMouseClicked();
}

void CBubbleWidget::ShowByRight()
{
    setVisible(CPublicClientController::HasOtherOperRight(kAlarmCenterRight, this, 0));
}

} // namespace ParkingLot
