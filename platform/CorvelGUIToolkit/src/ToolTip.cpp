/*
 * Shows tool tips through QToolTip and keeps the last text, widget and position in one
 * process-wide record, so callers can read back what was shown last. The widget is held by a
 * QPointer, so LastWidget returns null once that widget is destroyed.
 */
#include <CorvelGUIToolkit/ToolTip.h>

#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace CorvelGUIToolkit {

namespace {

struct Last {
    QString text;
    QPointer<QWidget> widget;
    QPoint pos;
};

Last& TheLast()
{
    // A function-local static is built on first use and shared by every call.
    static Last last;
    return last;
}

} // namespace

void CToolTip::ShowText(const QPoint& pos, const QString& text, QWidget* widget)
{
    TheLast().text = text;
    TheLast().widget = widget;
    TheLast().pos = pos;
    QToolTip::showText(pos, text, widget);
}

QString CToolTip::LastText()
{
    return TheLast().text;
}

QWidget* CToolTip::LastWidget()
{
    return TheLast().widget;
}

QPoint CToolTip::LastPos()
{
    return TheLast().pos;
}

void CToolTip::ClearLast()
{
    TheLast().pos = QPoint();
    TheLast().text.clear();
    TheLast().widget = nullptr;
}

} // namespace CorvelGUIToolkit
