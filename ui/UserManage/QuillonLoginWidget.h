#pragma once

#include "ui/UserManage/BaseWidget.h"

namespace ParkingLot {

// The log-in dialog shown at start-up, with the automatic log-in.
class CQuillonLoginWidget : public CBaseWidget {
    Q_OBJECT

public:
    explicit CQuillonLoginWidget(QWidget* parent = nullptr);
    ~CQuillonLoginWidget() override;

    // True only when an automatic log-in succeeded.
    bool AutoLogin();
    // 2 no result yet, 0 last result a success, 1 a failure.
    int LoginState() const { return m_iLoginState; }

public Q_SLOTS:
    void OnLoginBtnClicked() override;
    void OnAskForVerCode() override;

private Q_SLOTS:
    void OnSPMLoginResult(int iErrorModule, int iErrorCode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_iLoginState = 2;
};

} // namespace ParkingLot
