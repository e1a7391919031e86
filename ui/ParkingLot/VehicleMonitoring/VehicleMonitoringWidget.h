#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace ParkingLot {

// The operator's lane page; until it is built it shows its name and has no video.
class CVehicleMonitoringWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CVehicleMonitoringWidget(QWidget* parent = nullptr);
    ~CVehicleMonitoringWidget() override;

    virtual bool IsVideoBusy() const;
    virtual void StopVideos();

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString gatewayId) override;
};

} // namespace ParkingLot
