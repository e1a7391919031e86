#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace ParkingLot {

// The alarm page; until it is built it shows its name, keeps the inner tab
// it was asked for and tells its listeners when it is shown or left.
class CAlarmModuleWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CAlarmModuleWidget(QWidget* parent = nullptr);
    ~CAlarmModuleWidget() override;

    // 0 is the real-time alarm list.
    void SetCurrentTabIndex(int index);
    int GetCurrentTabIndex() const { return m_iCurrentTab; }
    // shown: the page becomes the shown page (false: it is left).
    void ChangeToAlarmUI(bool shown);

Q_SIGNALS:
    void SignalChangeToAlarmUI(bool shown);

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;

private:
    int m_iCurrentTab = 0;
};

} // namespace ParkingLot
