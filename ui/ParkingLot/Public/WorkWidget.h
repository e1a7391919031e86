#pragma once

#include <QString>
#include <QWidget>

namespace ParkingLot {

// Base of the console's module pages: the host tells them of user switches
// and of data being dropped.
class CWorkWidget : public QWidget {
    Q_OBJECT

public:
    explicit CWorkWidget(QWidget* parent = nullptr);
    ~CWorkWidget() override;

    // Whether the page plays video the host must stop before it clears its
    // pages, and stopping it; a page without video keeps these.
    virtual bool IsVideoBusy() const { return false; }
    virtual void StopVideos() {}

public Q_SLOTS:
    // Reload what the page shows for the now current user.
    virtual void OnUpdateAfterSwitchUser();
    // Drop the data loaded for the current log-in.
    virtual void OnClearData();
    // The identifier text of a newly selected gateway.
    virtual void OnGateWayChanged(QString gatewayId);
};

} // namespace ParkingLot
