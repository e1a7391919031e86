#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace ParkingLot {

// The health page; until it is built it shows its name and never works.
class CStatusDetectionWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CStatusDetectionWidget(QWidget* parent = nullptr);
    ~CStatusDetectionWidget() override;

    virtual bool IsWorking() const;
    virtual void StopWorking();

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString gatewayId) override;
};

} // namespace ParkingLot
