#pragma once

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

class QTimer;

namespace CorvelGUIToolkit {
class CComboBox;
class CLabel;
class CRadioButton;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

// The non-modal offer, at the bottom right of the screen, to synchronise with
// the central server's changed configuration now or after a chosen delay.
class CUpdateInfoWarnWnd : public CorvelGUIToolkit::CBaseDialogWithBottom {
    Q_OBJECT

public:
    explicit CUpdateInfoWarnWnd(QWidget* parent = nullptr);
    ~CUpdateInfoWarnWnd() override;

    void SetEnabled(bool bEnabled);
    // Shows the prompt unless a reminder is pending or it is not enabled yet.
    void ShowPrompt();

    // The reminder delay of a delay item's data; -1 for an unknown value.
    static int DelayOfItem(unsigned int data);
    QTimer* GetTimer() const { return m_pTimer; }

private Q_SLOTS:
    void OnBtnOkClicked();
    void OnBtnCancelOrCloseClicked();
    void OnTimeOut();
    void OnUpdateClientFinish();
    void OnStopWorking();
    void OnShowTimeSelection(bool bShowTime);
    void OnUpdateAfterSwitchUser();

private:
    void SetupForm();
    void SynchronizeNow();

    QTimer* m_pTimer = nullptr;
    bool m_bEnabled = false;
    CorvelGUIToolkit::CLabel* m_pAskLabel = nullptr;
    CorvelGUIToolkit::CRadioButton* m_pUpdateNowRadioButton = nullptr;
    CorvelGUIToolkit::CRadioButton* m_pUpdateLaterRadioButton = nullptr;
    CorvelGUIToolkit::CComboBox* m_cbxSelection = nullptr;
};

} // namespace ParkingLot
