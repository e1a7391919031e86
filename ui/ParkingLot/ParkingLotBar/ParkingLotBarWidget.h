#pragma once

#include "logical/ParkingLot/TaskData.h"

#include <QFrame>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CParkingLotBarWidget;
}

namespace ParkingLot {

class CGatewayControl;

// The strip across the top of the vehicle tracking page: the gateways the
// operator may see, the barrier-control button and the current car park's
// free and total spaces. Choosing a gateway makes it the console's current
// one: the arming moves from the previous gateway to it, its car park's park
// event server is logged in to and asked for the spaces, and the page hears
// of it. Each refill also arms one gateway per car park for the car parks'
// alarms. Commands go to the park event servers' work thread; the bar never
// waits for them. GUI thread.
class CParkingLotBarWidget : public QFrame {
    Q_OBJECT

public:
    explicit CParkingLotBarWidget(QWidget* parent = nullptr);
    ~CParkingLotBarWidget() override;

    Ui::CParkingLotBarWidget& Form() const { return *m_pUi; }
    // Null until the barrier-control button was first pressed.
    CGatewayControl* GetGatewayControl() const { return m_pGatewayControl.get(); }
    int GetCurGateWayIndex() const { return m_nCurGateWayIndex; }
    bool IsEntranceBarrier() const { return m_bEntranceBarrier; }
    bool IsExitBarrier() const { return m_bExitBarrier; }

Q_SIGNALS:
    void SignalCurrentGateWayGUID(const QString& strGateWayGUID);

public Q_SLOTS:
    void OnGateWayChangedVisible(bool bVisible);
    void OnGateWayChangedVisible() { OnGateWayChangedVisible(false); }
    void OnUpdateAfterSwitchUser();
    void OnClearData();

private Q_SLOTS:
    void OnGateControl();
    void OnParkingSpace(const std::string& strParkingLotId, int nFree, int nTotal);
    void OnGateWayChanged(int nIndex);
    void GuardAllGateWayForRecvAlarm();

private:
    void UpdateLaneBarrierFlags();
    void ResetGatewayControl();
    void SetButtonLook(bool bFault);
    void ShowSpaces(int nFree, int nTotal);
    void Notice(const QString& text);

    std::unique_ptr<Ui::CParkingLotBarWidget> m_pUi;
    std::unique_ptr<CGatewayControl> m_pGatewayControl;
    int m_nCurGateWayIndex = -1;
    // The current gateway and its car park, so that the next change
    // disarms exactly that one.
    std::string m_strArmedGatewayId;
    std::string m_strArmedParkingLotId;
    bool m_bEntranceBarrier = false;
    bool m_bExitBarrier = false;
    std::vector<GuardPESData> m_vecAlarmGuard;
};

} // namespace ParkingLot
