#pragma once

#include "ui/MainWindow/Title/SystemState/TitleLabel.h"

namespace ParkingLot {

// A plain alarm icon for a title bar; a click asks for the alarm page.
class CAlarmLabel : public CTitleLabel {
    Q_OBJECT

public:
    explicit CAlarmLabel(QWidget* parent = nullptr);
    ~CAlarmLabel() override;

public Q_SLOTS:
    void OnSendToAlarm();
};

} // namespace ParkingLot
