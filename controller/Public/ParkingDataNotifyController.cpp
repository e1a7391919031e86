#include "controller/Public/ParkingDataNotifyController.h"

#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"

#include <Linkmoor/PESRecords.h>

#include <QThread>

namespace ParkingLot {

CParkingDataNotifyController::CParkingDataNotifyController(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<std::string>("string");
    qRegisterMetaType<std::string>("std::string"); // the name queued connections look up
    CParkingDataNotify::Instance()->RegisterListener(this);
}

CParkingDataNotifyController::~CParkingDataNotifyController()
{
    CParkingDataNotify::Instance()->UnregisterListener(this);
}

void CParkingDataNotifyController::OnManualSnapResult(const PlateManualSnapInfo& info)
{
    Q_EMIT SignalManualSnapResult(info);
}

void CParkingDataNotifyController::OnLicensePlateRecord(const PlateInfo& info)
{
    Q_EMIT SignalLicensePlateData(info);
}

void CParkingDataNotifyController::OnParkingSpaceCount(const ParkingSpaceCount& count)
{
    // The second count goes before the first. Emitted on the controller's
    // own thread: a receiver going away there never races an emission from
    // the notification thread (Qt then loses the dropped connection).
    if (QThread::currentThread() == thread()) {
        Q_EMIT SignalParkingSpace(count.strParkingLotGUID, count.nRemain, count.nTotal);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, guid = count.strParkingLotGUID, remain = count.nRemain, total = count.nTotal] {
            Q_EMIT SignalParkingSpace(guid, remain, total);
        },
        Qt::QueuedConnection);
}

} // namespace ParkingLot
