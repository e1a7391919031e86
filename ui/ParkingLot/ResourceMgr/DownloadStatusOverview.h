#pragma once

#include "controller/Service/DownloadStatus/StatusOverviewObserver.h"
#include "ui/ParkingLot/ResourceMgr/StatusOverviewEvent.h"

#include <QObject>

namespace ParkingLot {

// Hears the status download's overview notices on the notification thread
// and carries them, as a copied event, to the GUI thread it lives on, where
// it emits SignalUpdateOverview() for every stored overview. Registered with
// the status download from construction; its destruction stops the
// dashboard download and waits for a notice in progress.
class CDownloadStatusOverview : public QObject, public CStatusOverviewObserver {
    Q_OBJECT

public:
    explicit CDownloadStatusOverview(QObject* parent);
    ~CDownloadStatusOverview() override;

    // Notification thread: touches no widget.
    void UpdateStatusOverview(const Param& param) override;

signals:
    void SignalStatusOverviewEvent(CStatusOverviewEvent eventStatusOverview);
    void SignalUpdateOverview();

private slots:
    void OnStatusOverviewEvent(CStatusOverviewEvent eventStatusOverview);
};

} // namespace ParkingLot
