#include <CorvelGUIToolkit/Frame.h>

#include <QPainter>
#include <QStyleOption>

namespace CorvelGUIToolkit {

CFrame::CFrame(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

CFrame::~CFrame() = default;

void CFrame::paintEvent(QPaintEvent* event)
{
    // Lets a style sheet's background and border apply to subclasses too.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QFrame::paintEvent(event);
}

} // namespace CorvelGUIToolkit
