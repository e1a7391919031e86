#include <CorvelGUIToolkit/Slider.h>

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace CorvelGUIToolkit {

CSlider::CSlider(QWidget* parent) : QSlider(parent)
{
    Init();
}

CSlider::CSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    Init();
}

CSlider::~CSlider() = default;

void CSlider::Init()
{
    connect(this, &QSlider::sliderReleased, this, [this] { Q_EMIT SignalValueChangedReleased(value()); });
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() != Qt::LeftButton || handle.contains(event->pos()) || !isEnabled()) {
        QSlider::mousePressEvent(event); // a drag of the handle reports on release
        return;
    }
    // A click on the groove: straight to that position.
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    int target = 0;
    if (orientation() == Qt::Horizontal) {
        const int span = qMax(1, groove.width() - handle.width());
        target = QStyle::sliderValueFromPosition(minimum(), maximum(),
                                                 event->pos().x() - groove.x() - handle.width() / 2, span,
                                                 option.upsideDown);
    } else {
        const int span = qMax(1, groove.height() - handle.height());
        target = QStyle::sliderValueFromPosition(minimum(), maximum(),
                                                 event->pos().y() - groove.y() - handle.height() / 2, span,
                                                 option.upsideDown);
    }
    setValue(target);
    event->accept();
    Q_EMIT SignalValueChangedReleased(value());
}

} // namespace CorvelGUIToolkit
