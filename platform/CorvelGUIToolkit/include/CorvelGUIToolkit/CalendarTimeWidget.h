#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

namespace CorvelGUIToolkit {

// A calendar with a time field and an OK button: the operator picks a day
// and a time of day, and OK reports the moment.
class CORVELGUI_API CCalendarTimeWidget : public QWidget {
    Q_OBJECT

public:
    explicit CCalendarTimeWidget(QWidget* parent = nullptr);
    ~CCalendarTimeWidget() override;

    void SetDateTime(const QDateTime& moment);
    QDateTime GetDateTime() const;

    QCalendarWidget* GetCalendar() const { return m_pCalendar; }
    QTimeEdit* GetTimeEdit() const { return m_pTimeEdit; }
    QPushButton* GetOkButton() const { return m_pOkButton; }

signals:
    void SignalDateChanged(const QDateTime& moment);

private:
    QCalendarWidget* m_pCalendar;
    QTimeEdit* m_pTimeEdit;
    QPushButton* m_pOkButton;
};

} // namespace CorvelGUIToolkit
