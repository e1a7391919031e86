#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace ParkingLot {

// The passage-record search page; until it is built it shows its name and plays no video.
class CPLSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CPLSearchWidget(QWidget* parent = nullptr);
    ~CPLSearchWidget() override;

    virtual bool IsDetailBusy() const;
    virtual void StopDetailVideo();

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString gatewayId) override;
};

} // namespace ParkingLot
