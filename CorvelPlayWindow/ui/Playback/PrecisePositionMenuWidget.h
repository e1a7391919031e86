#pragma once

#include <CorvelGUIToolkit/WidgetMenu.h>

#include <QDateTime>

#include <memory>

namespace Ui {
class CPrecisePositionMenuWidgetClassUi;
}

namespace CorvelGUIToolkit {
class CCalendarTimeWidget;
}

namespace CorvelPlayWindow {

// The calendar-and-time pop-up under the playback menu's Precise Position
// entry: the operator picks a moment to jump to.
class CPrecisePositionMenuWidget : public CorvelGUIToolkit::CWidgetMenu {
    Q_OBJECT

public:
    explicit CPrecisePositionMenuWidget(QWidget* parent = nullptr);
    ~CPrecisePositionMenuWidget() override;

    CorvelGUIToolkit::CCalendarTimeWidget* GetCalendarTimeWidget() const;

signals:
    void SignalDateChanged(const QDateTime& time);

private:
    std::unique_ptr<Ui::CPrecisePositionMenuWidgetClassUi> m_pUi;
};

} // namespace CorvelPlayWindow
