/*
 * Keeps an encoding device's health row current: network state, disk state and capacity, the
 * exception flag, the address with its sort key, and a login tip. The constructor fills every cell
 * once. After the base row has handled an event, UpdateDeviceEvent refreshes the address and
 * status on connect or disconnect, and only the status on a disk change.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncDeviceStatusNickNameItem.h"

#include "logical/PhysicalResource/DiskStatusStruct.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include <CorvelGUIToolkit/NetAddress.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>
#include <tessel/IEncDevice.h>

#include <vector>

namespace ParkingLot {

using namespace Datawick;

CEncDeviceStatusNickNameItem::CEncDeviceStatusNickNameItem(tessel::IEncDevice* device)
    : CEncodeDeviceNickNameItem(device)
{
    UpdateStatus();
    ServerStatusRow::SetRefresh(*this, tr("Refresh"));
    UpdateAddress();
}

CEncDeviceStatusNickNameItem::~CEncDeviceStatusNickNameItem() = default;

void CEncDeviceStatusNickNameItem::UpdateDeviceEvent(const CEncodeDeviceEvent& event)
{
    CEncodeDeviceNickNameItem::UpdateDeviceEvent(event);
    switch (event.GetStateType()) {
    case StateType::DeviceOnline:
    case StateType::DeviceOffline:
        UpdateAddress();
        UpdateStatus();
        break;
    case StateType::DeviceDiskStatusChanged:
        UpdateStatus();
        break;
    default:
        break;
    }
}

void CEncDeviceStatusNickNameItem::UpdateAddress()
{
    tessel::IEncDevice* device = GetEncDevice();
    if (!device)
        return;
    // Only the mode, the address, the port and the registered name: the
    // log-in's user name and password never reach a cell or a tool tip.
    const tessel::LoginParam login = device->GetLoginParam();
    const QString address = CorvelGUIToolkit::ConvertToUnicode(login.address);
    const QString domain = CorvelGUIToolkit::ConvertToUnicode(login.resolveName);
    const QString server = QLatin1Char('\n') + tr("Server Address:") + QLatin1Char(' ') + address + QLatin1Char('\n') +
                           tr("Port") + QStringLiteral(": ") + QString::number(login.port);
    QString text;
    QString tip;
    switch (login.loginMode) {
    // Mode 0 shows the address alone. Modes 2 and 3 show the resolved name, with a tip naming the
    // mode, address and port. Any other mode leaves both empty, which clears the cells.
    case 0:
        text = address;
        tip = address;
        break;
    case 2:
        text = domain;
        tip = tr("Login mode:") + QStringLiteral("IP Server") + server;
        break;
    case 3:
        text = domain;
        tip = tr("Login mode:") + QStringLiteral("RELAYDNS") + server;
        break;
    default:
        break;
    }
    setData(text, RoleAddress);
    // IPv4 text sorts by the library's full string form; any other text sorts as itself.
    setData(CorvelGUIToolkit::ParseIp4(text) ? CorvelGUIToolkit::IPToFullString(text) : text, RoleAddressSortKey);
    setData(tip, RoleLoginTip);
}

void CEncDeviceStatusNickNameItem::UpdateStatus()
{
    using namespace ServerStatusRow;
    tessel::IEncDevice* device = GetEncDevice();
    const bool online = device && device->IsOnline();
    // Without a device the row is offline, with work state 0.
    const int exceptionNo = device ? device->GetWorkState() : 0;
    SetNetStatus(*this, online, NetStatusText(online, exceptionNo, tr("Disconnected")));

    bool diskAbnormal = false;
    std::vector<DiskStatusStruct> disks;
    // No device, or a failed status read, counts as a disk fault.
    if (!device || !device->GetChannelStatusList(disks)) {
        diskAbnormal = true;
    } else {
        quint64 total = 0;
        quint64 free = 0;
        for (const DiskStatusStruct& disk : disks) {
            total += static_cast<quint32>(disk.totalSpace);
            free += static_cast<quint32>(disk.freeSpace);
            // Any disk whose state is 1 makes the whole row abnormal. Disks of 500 and 1500 MB
            // with 100 and 400 MB free give totals of 2000 and 500.
            diskAbnormal = diskAbnormal || disk.diskState == 1;
        }
        // An empty list keeps the last totals instead of showing zero.
        if (!disks.empty()) {
            m_nTotalCapacity = total;
            m_nFreeSpace = free;
        }
    }
    QString diskText;
    // An abnormal disk leaves the text empty, so no capacity is shown.
    if (!diskAbnormal)
        diskText = tr("Total Capacity:") + QLatin1Char(' ') + QString::number(m_nTotalCapacity) +
                   QStringLiteral("MB\n") + tr("Free Space:") + QLatin1Char(' ') + QString::number(m_nFreeSpace) +
                   QStringLiteral("MB");
    setData(StatusIcon(diskAbnormal ? Icon::DiskRed : Icon::DiskNormal), RoleDiskStatusIcon);
    setData(diskText, RoleDiskStatusText);
    setData(diskAbnormal, RoleDiskAbnormal);
    // The row counts as an exception when it is offline or when its disks are abnormal.
    SetException(*this, !online || diskAbnormal);
}

} // namespace ParkingLot
