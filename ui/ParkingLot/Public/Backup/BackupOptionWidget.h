#pragma once

#include <QFrame>

class QEvent;

namespace Ui {
class BackupOptionWidgetUI;
}

namespace ParkingLot {

// The pop-up of the passage-record export in which the operator chooses what
// the export holds besides the texts: plate pictures, car pictures, record
// files and the player. The choices stay between openings.
class CBackupOptionWidget : public QFrame {
    Q_OBJECT

public:
    explicit CBackupOptionWidget(QWidget* parent = nullptr);
    ~CBackupOptionWidget() override;

    // The plate-picture choice exists in the parking-lot search mode only.
    void SetPlateImageOptionVisible(bool visible);

Q_SIGNALS:
    // Plate picture, car picture, record file, player.
    void SignalStartBackup(bool plateImage, bool vehicleImage, bool video, bool player);
    // The pop-up closed because the operator pressed outside it.
    void SignalSwitchIcon();

public Q_SLOTS:
    void OnSelectContextComplete();
    void OnCheckStateChanged(int state);

protected:
    bool event(QEvent* event) override;

private:
    Ui::BackupOptionWidgetUI* m_pUi;
    bool m_bPlateImage = true;
    bool m_bVehicleImage = true;
    bool m_bVideo = true;
    bool m_bPlayer = false;
};

} // namespace ParkingLot
