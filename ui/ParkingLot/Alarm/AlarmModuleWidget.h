#pragma once

#include "ui/ParkingLot/Public/ParkingLotIcon.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <memory>

namespace Ui {
class AlarmModuleWidget;
}

namespace CorvelGUIToolkit {
class CIConButton;
class CTabWidget;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CAlarmSearchWidget;
class CRTAlarmWidget;

// The "Alarm Center" module page: the real-time alarm list ("Alarm") and the
// alarm and event log search ("Search") as tabs, with the sound and pop-up
// switches in the corner of the tab bar. The list owns both flags; the page
// shows them, flips them on a click and repaints from what the list reports.
// It tells the list whether the page is shown, forwards the host's user
// switch and clearing to both tabs, and lets the list open the Search tab
// with the conditions of one alarm.
class CAlarmModuleWidget : public CWorkWidget, public CParkingLotIcon {
    Q_OBJECT

public:
    explicit CAlarmModuleWidget(QWidget* parent = nullptr);
    ~CAlarmModuleWidget() override;

    // True when the page becomes the host's shown page, false when it is left.
    void ChangeToAlarmUI(bool bAlarmUI);

    int GetCurrentTabIndex() const;
    CorvelGUIToolkit::CTabWidget* GetTabWidget() const;
    CRTAlarmWidget* GetRTAlarmWidget() const;
    CAlarmSearchWidget* GetAlarmSearchWidget() const;
    CorvelGUIToolkit::CIConButton* GetAudioButton() const { return m_pAudioButton; }
    CorvelGUIToolkit::CIConButton* GetPopupButton() const { return m_pPopupButton; }

Q_SIGNALS:
    void SignalUpdateAfterSwitchUser();
    void SignalClearData();
    void SignalChangeToAlarmUI(bool bAlarmUI);

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    // 0 "Alarm", 1 "Search".
    void OnTabChanged(int nIndex);

private Q_SLOTS:
    void OnAudioOnClicked();
    void OnPopupClicked();
    void OnAudioAndPopupChanged(bool bAudio, bool bPopup);

private:
    void UpdateAudioButton(bool on);
    void UpdatePopupButton(bool on);

    std::unique_ptr<Ui::AlarmModuleWidget> m_pUi;
    CorvelGUIToolkit::CIConButton* m_pAudioButton = nullptr;
    CorvelGUIToolkit::CIConButton* m_pPopupButton = nullptr;
};

} // namespace ParkingLot
