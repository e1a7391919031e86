#pragma once

#include <QWidget>

class QLabel;

namespace CorvelGUIToolkit {
class CPasswordLineEdit;
}

namespace ParkingLot {

class CImproveComboBox;
class CLoggedUserModel;

// The user-name panel: a user of the central server (remembered ones in the
// list) and its password (log-in mode 2).
class CBasicLoginWidget : public QWidget {
    Q_OBJECT

public:
    explicit CBasicLoginWidget(QWidget* parent = nullptr);
    ~CBasicLoginWidget() override;

    void Init();
    // False, with a tool tip at the empty field, when a field is empty.
    bool GetLoginInfo(QString& userName, QString& password);
    void SetLoginInfo(const QString& userName, const QString& password);

    CImproveComboBox* UserComboBox() const { return m_pUserComboBox; }
    CorvelGUIToolkit::CPasswordLineEdit* PasswordEdit() const { return m_pPassword; }

Q_SIGNALS:
    void SignalStateChanged(bool rememberPassword, bool autoLogin);

public Q_SLOTS:
    void OnUserChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetupForm();

    QLabel* m_pLabelUsername = nullptr;
    QLabel* m_pLabelPassword = nullptr;
    CImproveComboBox* m_pUserComboBox = nullptr;
    CorvelGUIToolkit::CPasswordLineEdit* m_pPassword = nullptr;
    CLoggedUserModel* m_pModel = nullptr;
};

} // namespace ParkingLot
