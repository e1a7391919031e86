#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class CGatewayControlUI;
}

namespace ParkingLot {

// The pop-up with which the operator opens, closes and holds open the
// barriers of the current gateway's entry and exit lanes. The parking-lot
// bar enables the buttons of the lanes the operator may drive; only a
// failed command is reported. GUI thread.
class CGatewayControl : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    explicit CGatewayControl(QWidget* parent = nullptr);
    ~CGatewayControl() override;

    void EnableEntranceButtons(bool bEnable);
    void EnableExitButtons(bool bEnable);
    void ShowBothLanes();
    void ShowEntranceOnly();
    void ShowExitOnly();
    // bEntrance: the entry lane's side, else the exit lane's.
    void SetBarrierFault(const bool& bEntrance, const bool& bFault);

    Ui::CGatewayControlUI& Form() const { return *m_pUi; }

private Q_SLOTS:
    // 0-2 the entry lane's Open, Closed, Lock; 3-5 the exit lane's.
    void OnBtnToggled(int nIndex);

private:
    void ResetButtons();
    QPushButton* Button(int nIndex) const;
    QLabel* LockIcon(bool bEntrance) const;

    std::unique_ptr<Ui::CGatewayControlUI> m_pUi;
    bool m_bEntranceAlwaysOpen = false;
    bool m_bExitAlwaysOpen = false;
};

} // namespace ParkingLot
