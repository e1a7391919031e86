#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QAbstractButton;
class QButtonGroup;
class QLabel;

namespace CorvelGUIToolkit {
class CPasswordLineEdit;
class CRadioButton;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CImproveComboBox;
class CLoggedUserModel;

// The domain panel: the account that runs the console (mode 0, no password)
// or another account of its domain with its password (mode 1).
class CADLoginWidget : public QWidget {
    Q_OBJECT

public:
    explicit CADLoginWidget(QWidget* parent = nullptr);
    ~CADLoginWidget() override;

    void Init();
    void SelectCurrentAccount();
    // 0 current account, 1 other account, unchanged when neither; true.
    bool GetLoginMode(int& mode) const;
    bool GetLoginInfo(QString& userName, QString& password, int& mode);
    void SetLoginInfo(const QString& userName, const QString& password, int mode);

    // A typed user name in the form "DOMAIN\name" of the console's domain.
    static QString NormalizeUserName(const QString& typed, const QString& domain);
    // Where the running account's domain and name come from (the operating
    // system by default; empty restores it).
    using DomainSource = std::function<bool(std::string& domain, std::string& user)>;
    static void SetDomainSource(DomainSource source);

    QString DomainName() const { return m_strDomainName; }
    CImproveComboBox* UserComboBox() const { return m_pADUserComboBox; }
    CorvelGUIToolkit::CPasswordLineEdit* PasswordEdit() const { return m_pADPwdEDt; }
    CorvelGUIToolkit::CRadioButton* CurrentUserButton() const { return m_pADCurrentUserBtn; }
    CorvelGUIToolkit::CRadioButton* OtherUserButton() const { return m_pADOtherBtn; }

Q_SIGNALS:
    void SignalStateChanged(bool rememberPassword, bool autoLogin);
    void SignalADCurrentUserStateChanged(bool currentAccount);

public Q_SLOTS:
    void OnBtnGroupClicked(QAbstractButton* button);
    void OnADLoginModeChanged(bool checked);
    void OnUserChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetupForm();
    void ShowCurrentRow();
    void ShowOtherRow(bool focus);
    void ShowTip(QWidget* field, const QString& text);

    QWidget* m_pCurrentWidget = nullptr;
    QWidget* m_pOtherWidget = nullptr;
    CorvelGUIToolkit::CRadioButton* m_pADCurrentUserBtn = nullptr;
    CorvelGUIToolkit::CRadioButton* m_pADOtherBtn = nullptr;
    QLabel* m_pCurrentLabel = nullptr;
    QLabel* m_pOtherLabel = nullptr;
    CImproveComboBox* m_pADUserComboBox = nullptr;
    CorvelGUIToolkit::CPasswordLineEdit* m_pADPwdEDt = nullptr;
    QButtonGroup* m_pGroup = nullptr;
    CLoggedUserModel* m_pModel = nullptr;
    QString m_strDomainName; // upper case
    QString m_strUserName;
};

} // namespace ParkingLot
