/*
 * Draws one candidate's entry picture stretched to the fixed window size, with a tick icon, a red
 * border and the plate in white on a translucent black box. A release over the tick emits the
 * plate, and wheel turns go to the receiver given at construction. Entering starts a 5 ms timer
 * that keeps reporting the last known mouse position. Leaving, or hiding while that timer runs,
 * stops the timer and emits the leave signal.
 */
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchingCarPic.h"

#include "ui_MatchingCarPic.h"

#include "ui/ParkingLot/Public/PlainLabels.h"

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace ParkingLot {

namespace {
const char kTickPicture[] = ":/ParkingLot/Images/ParkingLot/yes.png";
constexpr int kRefreshMs = 5;
} // namespace

CMatchingCarPic::CMatchingCarPic(int width, int height, QObject* wheelReceiver, QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::CMatchingCarPic>()), m_pWheelReceiver(wheelReceiver)
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setFixedSize(width, height);
    setMouseTracking(true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    // It follows the list; the list keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The text box sits at the top left and the 24 by 24 tick 6 pixels from the right edge; in a
    // 200-wide window the tick spans x 170 to 193.
    m_rectText = QRect(3, 3, 90, 30);
    m_rectTick = QRect(width - 30, 3, 24, 24);
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kRefreshMs);
    connect(m_pTimer, &QTimer::timeout, this, &CMatchingCarPic::slotUpdate);
}

CMatchingCarPic::~CMatchingCarPic() = default;

void CMatchingCarPic::SetPicture(const QPixmap& picture, const QString& plate)
{
    m_picture = picture;
    m_strPlate = plate;
    update();
}

void CMatchingCarPic::mouseReleaseEvent(QMouseEvent* event)
{
    // Only where the button is let go counts, not where it was pressed; with no plate set a
    // release over the tick emits nothing.
    if (m_rectTick.contains(event->pos()) && !m_strPlate.isEmpty())
        Q_EMIT SignalSelectClick(m_strPlate);
}

void CMatchingCarPic::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(m_rectTick.contains(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_posMouse = event->pos();
}

void CMatchingCarPic::wheelEvent(QWheelEvent* event)
{
    // Sends the same event object on synchronously, so the receiver handles it as if the wheel
    // were turned over it; with no receiver the turn is dropped.
    if (m_pWheelReceiver)
        QCoreApplication::sendEvent(m_pWheelReceiver, event);
}

void CMatchingCarPic::enterEvent(QEvent* event)
{
    // Reported before any move arrives: the point where the mouse came in.
    if (event->type() == QEvent::Enter)
        m_posMouse = static_cast<QEnterEvent*>(event)->pos();
    Q_EMIT SignalMouseEnterCarPic();
    m_pTimer->start();
}

void CMatchingCarPic::leaveEvent(QEvent*)
{
    Leave();
}

void CMatchingCarPic::hideEvent(QHideEvent* event)
{
    // The timer runs only between an enter and a leave, so hiding without a prior enter emits no
    // leave signal.
    if (m_pTimer->isActive())
        Leave();
    QWidget::hideEvent(event);
}

void CMatchingCarPic::Leave()
{
    setCursor(Qt::ArrowCursor);
    m_pTimer->stop();
    update();
    Q_EMIT SignalMouseLeaveCarPic();
}

void CMatchingCarPic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull()) // a null picture draws nothing; the other layers still come
        painter.drawPixmap(QRect(0, 0, width(), height()),
                           m_picture.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.drawPixmap(m_rectTick, CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(kTickPicture)));

    painter.save();
    painter.setPen(QPen(Qt::red, 3));
    painter.drawRoundedRect(rect(), 0, 0);
    painter.restore();

    painter.save();
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter.setOpacity(0.6);
    painter.drawRect(m_rectText);
    painter.restore();

    painter.save();
    painter.setPen(Qt::white);
    QFont font;
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QPoint(5, 25), m_strPlate);
    painter.restore();
}

void CMatchingCarPic::slotUpdate()
{
    Q_EMIT SignalClipPixmapToLarge(m_posMouse.x(), m_posMouse.y());
}

} // namespace ParkingLot
