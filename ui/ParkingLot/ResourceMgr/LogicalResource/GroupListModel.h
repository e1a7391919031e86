#pragma once

#include <CorvelGUIToolkit/Combination_Model.h>

#include <QString>

class QStandardItem;

namespace tessel {
struct LoginParam;
}

namespace ParkingLot {

// The Camera Health table: the camera rows of the chosen group's list models
// one after another, in seven columns (alias, device, address, serial number,
// and the network, signal and recording states as icons with their texts as
// tool tips), sorted by role 172.
class CGroupListModel : public CorvelGUIToolkit::CCombination_Model {
    Q_OBJECT

public:
    enum Column { Alias, Device, Address, SerialNo, NetStatus, SignalStatus, RecordStatus, ColumnCount };

    explicit CGroupListModel(QObject* parent = nullptr);
    ~CGroupListModel() override;

    // Writes the device roles (1042, 1043, 1052, 1055, 1056) into every
    // camera row of the list and adds it; a null list is ignored.
    void AddCameraListModel(QAbstractItemModel* list);

    // The address shown for a device's log-in and its tool tip: the address
    // itself when direct (mode 0), the registered name behind an IP server
    // (2) or the RELAYDNS service (3) with the server's address and port as
    // tool tip; both empty for any other mode. No user name or password.
    static void AddressTexts(const tessel::LoginParam& login, QString& address, QString& toolTip);

signals:
    void CameraListModelItemChanged(QStandardItem* item);
};

} // namespace ParkingLot
