#pragma once

#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotifyListener.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>

#include <string>

namespace ParkingLot {

// Re-emits what the parking-data hub delivers (on the network library's
// threads) as Qt signals; receivers on the GUI thread connect queued.
// Registered with the hub for its whole life: create it on the GUI thread.
class CParkingDataNotifyController : public QObject,
                                     public CParkingDataNotifyListener,
                                     public CorvelGUIToolkit::CObjectSingleton<CParkingDataNotifyController> {
    Q_OBJECT

public:
    explicit CParkingDataNotifyController(QObject* parent = nullptr);
    ~CParkingDataNotifyController() override;

    // The relay, made with this parent when none exists (the module host
    // makes it before its pages); later calls answer the existing one.
    static CParkingDataNotifyController* Instance(QObject* parent = nullptr) { return CreateInstance(parent); }

    void OnManualSnapResult(const PlateManualSnapInfo& info) override;
    void OnLicensePlateRecord(const PlateInfo& info) override;
    void OnParkingSpaceCount(const ParkingSpaceCount& count) override;

Q_SIGNALS:
    void SignalManualSnapResult(PlateManualSnapInfo info);
    void SignalLicensePlateData(PlateInfo info);
    // The car park, its free spaces, then its total.
    void SignalParkingSpace(std::string parkingLotId, int remain, int total);
};

} // namespace ParkingLot
