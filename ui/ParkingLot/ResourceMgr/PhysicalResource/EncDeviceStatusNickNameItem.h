#pragma once

#include <Datawick/EncodeDeviceNickNameItem.h>

#include <QtGlobal>

namespace ParkingLot {

// The health row of an encoding device: the address it is reached at (its
// own, or its registered name behind an IP server or the RELAYDNS service,
// with a tool tip of how it logs in; never its user name or password), its
// network state and the sums of its disks. Red when offline or a disk is
// abnormal. Read when made and again when the device comes online, goes
// offline or reports new disks.
class CEncDeviceStatusNickNameItem : public Datawick::CEncodeDeviceNickNameItem {
    Q_OBJECT

public:
    explicit CEncDeviceStatusNickNameItem(tessel::IEncDevice* device);
    ~CEncDeviceStatusNickNameItem() override;

    void UpdateDeviceEvent(const Datawick::CEncodeDeviceEvent& event) override;

    // Whole megabytes at the last non-empty disk list.
    quint64 GetTotalCapacity() const { return m_nTotalCapacity; }
    quint64 GetFreeSpace() const { return m_nFreeSpace; }

private:
    // Roles 636, 637 and 1148.
    void UpdateAddress();
    // Roles 1131 to 1135, 1149 and the text colour.
    void UpdateStatus();

    quint64 m_nTotalCapacity = 0;
    quint64 m_nFreeSpace = 0;
};

} // namespace ParkingLot
