/*
 * Wraps a designer-built calendar-and-time widget in a widget menu; a date chosen there is
 * re-emitted as SignalDateChanged, and the menus the widget hangs under then close.
 */
#include <CorvelPlayWindow/ui/Playback/PrecisePositionMenuWidget.h>

#include "ui_PrecisePositionMenuWidget.h"

namespace CorvelPlayWindow {

CPrecisePositionMenuWidget::CPrecisePositionMenuWidget(QWidget* parent)
    : CorvelGUIToolkit::CWidgetMenu(parent), m_pUi(std::make_unique<Ui::CPrecisePositionMenuWidgetClassUi>())
{
    // setupUi must run first: it creates m_pCalendarTimeWidget, which the connect below uses.
    m_pUi->setupUi(this);
    connect(m_pUi->m_pCalendarTimeWidget, &CorvelGUIToolkit::CCalendarTimeWidget::SignalDateChanged, this,
            [this](const QDateTime& time) {
                emit SignalDateChanged(time);
                // The moment is chosen: the menus it hangs under close.
                CloseMenus();
            });
}

CPrecisePositionMenuWidget::~CPrecisePositionMenuWidget() = default;

CorvelGUIToolkit::CCalendarTimeWidget* CPrecisePositionMenuWidget::GetCalendarTimeWidget() const
{
    return m_pUi->m_pCalendarTimeWidget;
}

} // namespace CorvelPlayWindow
