#pragma once

#include <tessel/ICmsManager.h>

#include <QWidget>

#include <memory>

class QLabel;

namespace CorvelGUIToolkit {
class CMenu;
}

namespace ParkingLot {

class CSPM;
class CSystemUserInfoWidget;

// The logged-in user's name in the title with its menu ("Switch user") and
// a popup with the log-in details while the pointer is over it.
class CSystemUserWidget : public QWidget {
    Q_OBJECT

public:
    explicit CSystemUserWidget(QWidget* parent = nullptr);
    ~CSystemUserWidget() override;

    // "address:port" of a logged-in central server, else "--".
    static QString ServerText(const std::shared_ptr<CSPM>& server);

    QLabel* GetUserLabel() const { return m_pUserLabel; }
    CorvelGUIToolkit::CMenu* GetMenu() const { return m_pMenu; }
    CSystemUserInfoWidget* GetUserInfoWidget() const { return m_pUserInfoWidget; }

public Q_SLOTS:
    void OnUpdateUser();
    void OnSwitchUser();
    void OnUpdateUserLoginState(const tessel::ICmsManagerObserver::Param& param);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CorvelGUIToolkit::CMenu* m_pMenu = nullptr;
    QLabel* m_pUserLabel = nullptr;
    CSystemUserInfoWidget* m_pUserInfoWidget = nullptr;
};

} // namespace ParkingLot
