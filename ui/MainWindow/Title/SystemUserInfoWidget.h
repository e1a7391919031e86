#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class SystemUserInfoUI;
}

namespace ParkingLot {

// The user widget's popup: user name, log-in time and central server.
class CSystemUserInfoWidget : public QFrame {
    Q_OBJECT

public:
    explicit CSystemUserInfoWidget(QWidget* parent = nullptr);
    ~CSystemUserInfoWidget() override;

    void SetUserInfo(const QString& userName, const QString& loginTime, const QString& server);
    QString GetUserName() const;
    QString GetLoginTime() const;
    QString GetServer() const;

private:
    std::unique_ptr<Ui::SystemUserInfoUI> m_pUi;
};

} // namespace ParkingLot
