#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace CorvelGUIToolkit {
class CIConButton;
class CTabWidget;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CRTAlarmWidget;

// The alarm page: the real-time alarm list as its "Alarm" tab, with the sound
// and pop-up switches in the corner of the tab bar (the list owns both
// flags; the page shows them and flips them on a click). It tells the list
// when the page is shown or left and forwards the host's user switch and
// clearing.
class CAlarmModuleWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CAlarmModuleWidget(QWidget* parent = nullptr);
    ~CAlarmModuleWidget() override;

    int GetCurrentTabIndex() const;
    CRTAlarmWidget* GetRTAlarmWidget() const { return m_pRTAlarm; }
    // shown: the page becomes the shown page (false: it is left).
    void ChangeToAlarmUI(bool shown);

Q_SIGNALS:
    void SignalUpdateAfterSwitchUser();
    void SignalClearData();
    void SignalChangeToAlarmUI(bool bAlarmUI);

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    // 0 is the real-time alarm list.
    void OnTabChanged(int nIndex);

private Q_SLOTS:
    void OnAudioOnClicked();
    void OnPopupClicked();
    void OnAudioAndPopupChanged(bool bAudio, bool bPopup);

private:
    void UpdateAudioButton(bool on);
    void UpdatePopupButton(bool on);

    CorvelGUIToolkit::CTabWidget* m_pTabWidget = nullptr;
    CRTAlarmWidget* m_pRTAlarm = nullptr;
    CorvelGUIToolkit::CIConButton* m_pAudioButton = nullptr;
    CorvelGUIToolkit::CIConButton* m_pPopupButton = nullptr;
};

} // namespace ParkingLot
