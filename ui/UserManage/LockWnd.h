#pragma once

#include "logical/User/UserInfoStruct.h"

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

#include <QElapsedTimer>

class QLabel;

namespace CorvelGUIToolkit {
class CLineEdit;
class CPasswordLineEdit;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

// The unlock form of the locked console: the current user's name and a
// password field. The form keeps no password: the typed one is checked
// against the log-in adapter's verifier, or through PAM for the domain
// log-in with the running account (mode 0).
class CLockWnd : public CorvelGUIToolkit::CBaseDialogWithBottom {
    Q_OBJECT

public:
    explicit CLockWnd(QWidget* parent = nullptr);
    ~CLockWnd() override;

    // How long the next attempt waits after `failures` wrong passwords in a row.
    static int RetryDelayMs(int failures);

    CorvelGUIToolkit::CLineEdit* UserNameEdit() const { return m_pEditUserName; }
    CorvelGUIToolkit::CPasswordLineEdit* PasswordEdit() const { return m_pEditPassword; }
    int FailureCount() const { return m_nFailures; }

public Q_SLOTS:
    void OnUnLock();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupForm();
    void LoadCurrentUser();
    bool CheckInput(const QString& userName, const QString& password);
    bool PasswordMatches(const QString& password);
    void ShowTip(QWidget* field, const QString& text);

    QLabel* m_pLabelName = nullptr;
    QLabel* m_pLabelPassword = nullptr;
    CorvelGUIToolkit::CLineEdit* m_pEditUserName = nullptr;
    CorvelGUIToolkit::CPasswordLineEdit* m_pEditPassword = nullptr;
    UserInfoStruct m_userInfo; // without its password
    int m_nFailures = 0;
    QElapsedTimer m_sinceFailure;
};

} // namespace ParkingLot
