#pragma once

#include "ui/UserManage/UiLoginWidget.h"

#include <CorvelGUIToolkit/BaseDialog.h>

#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace CorvelGUIToolkit {
class CWarningDlg;
}

namespace ParkingLot {

class CLoginModeControllor;
class CSPM;

// The base of the log-in and switch-user dialogs: the form with its panels,
// remembered values, mode switching, verification row, waiting and the
// failure box. The request and its result belong to each dialog.
class CBaseWidget : public CorvelGUIToolkit::CBaseDialog {
    Q_OBJECT

public:
    // How long a request runs before the wait box shows.
    static constexpr int kWaitMs = 3000;

    explicit CBaseWidget(QWidget* parent = nullptr);
    ~CBaseWidget() override;

    void SetLoginMode(const int& mode);
    int GetLoginMode() const;
    void SetLoginInfo(const QString& user, const QString& password, int mode, bool remember, bool autoLogin);
    void ShowServerInfo(bool show);
    void ShowVerifyCode(bool show);
    bool IsRememberPassword() const;
    bool IsAutoLogin() const;
    void SetLoginControlsDisabled(bool disabled);
    void SaveLoginInfo();
    bool GetLoginInfo(QString& user, QString& password, int& mode, QString& code, bool needCode);
    void ShowLoginFailed(int module, int code);
    void CheckPasswordStrength();
    void StopWaiting();
    bool PrepareSPM();
    void LoadLastLoginInfo();
    bool CheckVerifyCode(bool check);

    const CUiLoginWidget& Form() const { return m_form; }
    bool NeedsVerifyCode() const { return m_bNeedVerifyCode; }
    const QTimer& WaitTimer() const { return m_timerWait; }
    int VerifyOffset() const { return m_iVerifyOffset; }

Q_SIGNALS:
    void SignalAskForVerCode();

public Q_SLOTS:
    virtual void OnLoginBtnClicked() = 0;
    virtual void OnAskForVerCode() = 0;

protected Q_SLOTS:
    void OnShowHideServerInfo();
    void OnShowServerWidget();
    void OnBtnMinSize();
    void OnBtnClose();
    void OnTimeOut();
    void OnClickedBtnChanged(bool basic);
    void OnCheckBtnStateChanged(bool bRemPassword, bool bAutoLogin);
    void OnAutoLoginStateChanged(int iState);
    void OnADCurrentUserStateChanged(bool bChecked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Steps 1 to 3 and 5 of a result: waiting stops, a verification picture
    // is fetched for the codes that want one, the failure box, controls back.
    // On success accepts after saving. True on success.
    bool ApplyResult(int module, int code);
    // Fetches and shows a verification picture; failureText is the notice
    // when it cannot be fetched. showNull: a picture that loads as null
    // still shows the row.
    void FetchVerifyCode(const QString& failureText, bool showNull);
    void ReconnectLoginButton(bool connectIt);
    void MoveVerifyRows(int dy);

    CUiLoginWidget m_form;
    CLoginModeControllor* m_pLoginModeControllor = nullptr;
    std::shared_ptr<CSPM> m_spSPM;
    bool m_bNeedVerifyCode = false;
    QTimer m_timerWait;
    QPointer<CorvelGUIToolkit::CWarningDlg> m_pWaitDlg;
    QPoint m_ptPressPos;
    bool m_bMousePressed = false;
    int m_iVerifyOffset = 0;

private:
    void AttachAutoLoginBox(bool attach);
    void AttachModeTabs(bool attach);

    QMetaObject::Connection m_autoLoginConnection;
    QMetaObject::Connection m_basicTabConnection;
    QMetaObject::Connection m_adTabConnection;
    QMetaObject::Connection m_loginConnection;
};

} // namespace ParkingLot
