#pragma once

#include "ui/UserManage/BaseWidget.h"
#include "ui/UserManage/SwitchAlarmLinks.h"

namespace ParkingLot {

// The switch-user dialog: the log-in form over the running console; it stops
// the pages' work and the current server's alarm links before it asks.
class CQuillonSwitchWidget : public CBaseWidget {
    Q_OBJECT

public:
    explicit CQuillonSwitchWidget(QWidget* parent = nullptr);
    ~CQuillonSwitchWidget() override;

    static void SetAlarmLinks(SwitchAlarmLinks links);
    // Whether this dialog has taken alarm links down that are not back yet.
    bool AlarmLinksDown() const { return m_nLinksDownSPM != -1; }

public Q_SLOTS:
    void OnLoginBtnClicked() override;
    void OnAskForVerCode() override;
    void OnSPMSwitchResult(int iErrorModule, int iErrorCode);
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool StopWorkBeforeSwitch();
    void TakeAlarmLinksDown(int spmId);
    void BringAlarmLinksBack();

    int m_nLinksDownSPM = -1;
};

} // namespace ParkingLot
