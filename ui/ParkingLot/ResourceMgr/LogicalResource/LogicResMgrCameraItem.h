#pragma once

#include <Datawick/CameraNickNameItem.h>

namespace ParkingLot {

// A camera's status row: network state, video signal with the diagnosis
// findings, recording per storage medium, three flags and a red text when
// any state is not normal; read from the camera when the row is made and
// again on each of its events. Never asks the camera anything itself.
class LogicResMgrCameraItem : public Datawick::CCameraNickNameItem {
    Q_OBJECT

public:
    explicit LogicResMgrCameraItem(tessel::ICamera* camera);
    ~LogicResMgrCameraItem() override;

    void UpdateCameraEvent(const Datawick::CCameraEvent& event) override;
    // Roles 1035, 1040, 1053, 1036, 1041, 1054 and their flags.
    void UpdateWorkStatus();
    // Roles 9 and 1051.
    void UpdateStateColor();

    bool IsAllNormal() const { return m_bOnline && m_bSignalNormal && m_bRecordNormal; }

private:
    void SetNetStatus(bool online, const QString& text);

    bool m_bOnline = false;
    bool m_bSignalNormal = false;
    bool m_bRecordNormal = false;
};

} // namespace ParkingLot
