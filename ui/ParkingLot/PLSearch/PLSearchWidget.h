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

Q_SIGNALS:
    // Asks the vehicle search container to show its page `index`.
    void SignalChangeToPageIndex(int index);

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString gatewayId) override;
};

} // namespace ParkingLot
