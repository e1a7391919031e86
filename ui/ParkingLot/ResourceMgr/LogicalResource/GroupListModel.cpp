/*
 * Builds the group camera table's columns over camera list models. Each column's display, tooltip,
 * icon and sort roles are mapped to roles stored on the list's rows. AddCameraListModel first
 * writes the device name and address roles those mappings read, taken from each row's camera
 * structure. AddressTexts chooses the address text and tooltip from the device's login mode. The
 * lists are then added through AddModel; when a list is a QStandardItemModel, its item changes are
 * connected as well.
 */
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupListModel.h"

#include <CorvelGUIToolkit/NetAddress.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/MetaTypes.h>
#include <tessel/Types.h>

#include <QHash>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace ParkingLot {

using namespace Datawick;

CGroupListModel::CGroupListModel(QObject* parent) : CCombination_Model(parent)
{
    // The column count is set before the header loops index the columns.
    SetColumnCount(ColumnCount);
    const QString headers[ColumnCount] = {tr("Alias"),          tr("Device"),        tr("Address"),
                                          tr("Device Serial No."), tr("Net Status"), tr("Signal Status"),
                                          tr("Record Status")};
    for (int column = 0; column < ColumnCount; ++column) {
        setHeaderData(column, Qt::Horizontal, headers[column], Qt::DisplayRole);
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }

    for (int column = 0; column < ColumnCount; ++column) {
        // Every column reads the enabled flag and the foreground from the same source roles, so a
        // camera's state looks the same across its whole row.
        AddMapping(column, RoleItemEnabled, RoleItemEnabled);
        AddMapping(column, Qt::ForegroundRole, Qt::ForegroundRole);
    }
    // Each call maps a column's role (second) to a source role on the list's row (third); the
    // alias sorts by its display text.
    AddMapping(Alias, RoleSortKey, RoleDisplay);
    AddMapping(Device, Qt::DisplayRole, RoleDeviceName);
    AddMapping(Device, Qt::ToolTipRole, RoleDeviceNameTip);
    AddMapping(Device, RoleSortKey, RoleDeviceName);
    AddMapping(Address, Qt::DisplayRole, RoleDeviceAddress);
    AddMapping(Address, Qt::ToolTipRole, RoleDeviceAddressTip);
    // The address sorts by a separate key that AddCameraListModel writes: the toolkit's
    // full-string form for an IPv4 address, the address itself otherwise.
    AddMapping(Address, RoleSortKey, RoleDeviceAddressSortKey);
    AddMapping(SerialNo, Qt::DisplayRole, RoleSerialNumber);
    AddMapping(SerialNo, RoleSortKey, RoleSerialNumber);
    AddMapping(NetStatus, Qt::DecorationRole, RoleCameraNetStatusIcon);
    AddMapping(NetStatus, Qt::ToolTipRole, RoleCameraNetStatusText);
    AddMapping(NetStatus, RoleSortKey, RoleCameraNetStatusText);
    AddMapping(SignalStatus, Qt::DecorationRole, RoleCameraSignalStatusIcon);
    AddMapping(SignalStatus, Qt::ToolTipRole, RoleCameraSignalStatusText);
    // Signal and record status sort by a normal flag rather than the status text.
    AddMapping(SignalStatus, RoleSortKey, RoleCameraSignalNormal);
    AddMapping(RecordStatus, Qt::DecorationRole, RoleCameraRecordStatusIcon);
    AddMapping(RecordStatus, Qt::ToolTipRole, RoleCameraRecordStatusText);
    AddMapping(RecordStatus, RoleSortKey, RoleCameraRecordNormal);
    AddMapping(Alias, Qt::DecorationRole, RoleItemIcon);
    // Column 0 also answers the alias (searched and shown), the abnormal flag
    // and the camera id (found by ShowCamera), which the toolkit's table
    // leaves empty unless mapped.
    AddMapping(Alias, Qt::DisplayRole, RoleDisplay);
    AddMapping(Alias, RoleCameraAbnormal, RoleCameraAbnormal);
    AddMapping(Alias, RoleCameraId, RoleCameraId);
}

CGroupListModel::~CGroupListModel() = default;

void CGroupListModel::AddressTexts(const tessel::LoginParam& login, QString& address, QString& toolTip)
{
    // Both outputs are cleared first, so a login mode not handled below leaves them empty.
    address.clear();
    toolTip.clear();
    const QString server = CorvelGUIToolkit::ConvertToUnicode(login.address);
    const auto viaServer = [&](const QString& mode) {
        address = CorvelGUIToolkit::ConvertToUnicode(login.resolveName);
        // For port 8000 the tip has three lines: "Login mode:" and the mode, "Server Address:" and
        // the server, then "Port: 8000".
        toolTip = tr("Login mode:") + QLatin1Char(' ') + mode + QLatin1Char('\n') + tr("Server Address:") +
                  QLatin1Char(' ') + server + QLatin1Char('\n') + tr("Port") + QStringLiteral(": ") +
                  QString::number(login.port);
    };
    // Mode 0 shows the server address as both text and tip. Modes 2 and 3 show the resolve name
    // and put mode, server and port in the tip. Any other mode leaves both empty.
    switch (login.loginMode) {
    case 0:
        address = server;
        toolTip = server;
        break;
    case 2: viaServer(QStringLiteral("IP Server")); break;
    case 3: viaServer(QStringLiteral("RELAYDNS")); break;
    default: break;
    }
}

void CGroupListModel::AddCameraListModel(QAbstractItemModel* list)
{
    if (!list)
        return;
    // Only a QStandardItemModel offers itemChanged to connect; any other model is still filled and
    // added.
    if (auto* standard = qobject_cast<QStandardItemModel*>(list))
        connect(standard, &QStandardItemModel::itemChanged, this, &CGroupListModel::CameraListModelItemChanged);
    // A site has tens of thousands of cameras: the list's views hear of the
    // written roles once, not cell by cell, and a list added again (the same
    // group chosen again) changes nothing.
    const int rows = list->rowCount();
    // Set by any write, so the single dataChanged below fires only when something actually
    // changed.
    bool changed = false;
    QHash<QString, QString> sortKeys; // the cameras of one device share its address
    // Caches one sort key per distinct address, so the IPv4 parse runs once for all the cameras
    // that share a device.
    const auto sortKey = [&sortKeys](const QString& address) {
        auto it = sortKeys.constFind(address);
        // Missing keys are computed and stored; a string that does not parse as IPv4 is its own
        // key.
        if (it == sortKeys.constEnd())
            it = sortKeys.insert(address, CorvelGUIToolkit::ParseIp4(address) ? CorvelGUIToolkit::IPToFullString(address)
                                                                             : address);
        return it.value();
    };
    {
        // Blocks the list's signals while writing, so setData emits no dataChanged for each cell;
        // the scope ends before the single signal below.
        const QSignalBlocker quiet(list);
        const auto write = [&](const QModelIndex& index, const QString& value, int role) {
            // A row that already holds an equal value is not written and does not set `changed`.
            if (index.data(role) == QVariant(value))
                return;
            list->setData(index, value, role);
            changed = true;
        };
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = list->index(row, 0);
            const QVariant value = index.data(RoleCameraStruct);
            // Rows without a camera structure are skipped and keep whatever roles they had.
            if (value.userType() != qMetaTypeId<tessel::CameraStruct>())
                continue;
            const tessel::CameraStruct camera = value.value<tessel::CameraStruct>();
            QString address;
            QString toolTip;
            AddressTexts(camera.channel.device.loginParam, address, toolTip);
            const QString name = CorvelGUIToolkit::ConvertToUnicode(camera.channel.device.deviceName);
            write(index, address, RoleDeviceAddress);
            write(index, toolTip, RoleDeviceAddressTip);
            write(index, sortKey(address), RoleDeviceAddressSortKey);
            write(index, name, RoleDeviceName);
            // The device name serves as both the display text and the tooltip.
            write(index, name, RoleDeviceNameTip);
        }
    }
    // One signal covers column 0 from row 0 to rows - 1, with only the five roles written. With no
    // rows the loop never runs, `changed` stays false, and index -1 is never used.
    if (changed)
        emit list->dataChanged(list->index(0, 0), list->index(rows - 1, 0),
                               {RoleDeviceAddress, RoleDeviceAddressTip, RoleDeviceAddressSortKey, RoleDeviceName,
                                RoleDeviceNameTip});
    // Added only after the roles are written, so the mapped columns read filled data from the
    // start.
    AddModel(list);
}

} // namespace ParkingLot
