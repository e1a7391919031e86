#pragma once

#include "ui/ParkingLot/Public/ParkingLotIcon.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

namespace Ui {
class CSystemFrameWidget;
}

namespace ParkingLot {

class CLogSearchWidget;
class CSystemSetting;

// The System module page: a "Log Search" tab (for users holding right 60001)
// and the "System Settings" tab, chosen by two buttons on the left.
class CSystemFrameWidget : public CWorkWidget, public CParkingLotIcon {
    Q_OBJECT

public:
    explicit CSystemFrameWidget(QWidget* parent = nullptr);
    ~CSystemFrameWidget() override;

    CLogSearchWidget* GetLogSearchWidget() const;
    CSystemSetting* GetSystemSetting() const;

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnBtnLogSearchClicked();
    void OnBtnSystemSettingClicked();
    void OnTabChanged(int index);

private:
    // Shows or hides the Log Search button by right 60001; without it the
    // System Settings tab is forced. True when the right is held.
    bool ApplyLogSearchRight();

    Ui::CSystemFrameWidget* m_pUi;
    int m_nTabIndex = -1;
};

} // namespace ParkingLot
