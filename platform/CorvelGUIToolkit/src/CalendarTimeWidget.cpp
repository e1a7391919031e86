/*
 * A date and time picker: a calendar for the date, an HH:mm:ss time edit and an OK button below
 * it. The value is always rebuilt from the calendar's selected date and the edited time.
 * SignalDateChanged fires only when OK is clicked, not while the operator edits.
 */
#include <CorvelGUIToolkit/CalendarTimeWidget.h>

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

CCalendarTimeWidget::CCalendarTimeWidget(QWidget* parent)
    : QWidget(parent),
      m_pCalendar(new QCalendarWidget(this)),
      m_pTimeEdit(new QTimeEdit(this)),
      m_pOkButton(new QPushButton(tr("OK"), this))
{
    m_pCalendar->setObjectName(QStringLiteral("m_pCalendar"));
    m_pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_pTimeEdit->setObjectName(QStringLiteral("m_pTimeEdit"));
    m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pOkButton->setObjectName(QStringLiteral("m_pOkButton"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 4, 6, 6);
    row->addWidget(m_pTimeEdit, 1);
    row->addWidget(m_pOkButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pCalendar, 1);
    column->addLayout(row);

    // Starts at the current moment, so an untouched picker answers the time it was made.
    SetDateTime(QDateTime::currentDateTime());
    connect(m_pOkButton, &QPushButton::clicked, this, [this] { emit SignalDateChanged(GetDateTime()); });
}

CCalendarTimeWidget::~CCalendarTimeWidget() = default;

void CCalendarTimeWidget::SetDateTime(const QDateTime& moment)
{
    m_pCalendar->setSelectedDate(moment.date());
    m_pTimeEdit->setTime(moment.time());
}

QDateTime CCalendarTimeWidget::GetDateTime() const
{
    // Built in local time from the two widgets; nothing is kept apart from them.
    return QDateTime(m_pCalendar->selectedDate(), m_pTimeEdit->time());
}

} // namespace CorvelGUIToolkit
