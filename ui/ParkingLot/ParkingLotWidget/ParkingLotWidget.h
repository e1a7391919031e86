#pragma once

#include "ui/ParkingLot/Public/ParkingLotIcon.h"

#include <QFrame>
#include <QString>

namespace ParkingLot {

// The module host: the frame the main window shows as the view "Parking
// Lot". Its pages come with the module host's own work; until then it is an
// empty frame that answers the view's calls.
class CParkingLotWidget : public QFrame, public CParkingLotIcon {
    Q_OBJECT

public:
    explicit CParkingLotWidget(QWidget* parent = nullptr);
    ~CParkingLotWidget() override;

    void UpdateAfterLogin();
    bool IsWorking();
    void StopWorking();
    void ClearData();
    QString GetWorkingText();
    void StopForQuit();

Q_SIGNALS:
    void SignalUpdateAfterSwitchUser();
    void SignalClearData();
};

} // namespace ParkingLot
