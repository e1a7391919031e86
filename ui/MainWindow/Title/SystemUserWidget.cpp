/*
 * Title-bar user item: a grey name label with a down arrow, a menu with "Switch user", and the
 * log-in details popup. OnUpdateUser fills the label and the popup from the current user and the
 * current central server. It runs once at construction and again on the window manager's
 * after-switch signal. A forced log-out notice blanks both with "--". A press hides the popup and
 * opens the menu below; hovering shows the popup only while the menu is closed.
 */
#include "ui/MainWindow/Title/SystemUserWidget.h"

#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/Title/SystemUserInfoWidget.h"

#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/TextConvert.h>

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

namespace ParkingLot {

namespace {

// The notice type for a forced log-out; the window title checks the same value.
constexpr int kForcedLogoutNotice = 9;
// Placeholder for any detail that is not known.
const QString kMissing = QStringLiteral("--");

} // namespace

CSystemUserWidget::CSystemUserWidget(QWidget* parent) : QWidget(parent)
{
    m_pMenu = new CorvelGUIToolkit::CMenu(this);
    QAction* switchUser = m_pMenu->addAction(tr("Switch user"));
    connect(switchUser, &QAction::triggered, this, &CSystemUserWidget::OnSwitchUser);

    m_pUserLabel = new QLabel(this);
    m_pUserLabel->setObjectName(QStringLiteral("m_pUserLabel"));
    m_pUserLabel->setStyleSheet(QStringLiteral("QLabel{color:#999999;}"));
    m_pUserLabel->setMaximumWidth(120);
    m_pUserLabel->setToolTip(QString());
    auto* arrow = new QLabel(this);
    arrow->setFixedSize(12, 24);
    arrow->setStyleSheet(QStringLiteral("border-image:url(:/ParkingLot/Images/ParkingLot/head_down_nor.png);"));
    // The popup's own constructor gives it the ToolTip flag, so it is a separate window that the
    // enter and leave events show and hide.
    m_pUserInfoWidget = new CSystemUserInfoWidget(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pUserLabel);
    layout->addWidget(arrow);

    // The manager's signals are the log-in relay's: it forwards the
    // after-switch notice and hands every central-server notice over.
    CMainWindowManager* windows = CMainWindowManager::Instance();
    connect(windows, &CMainWindowManager::SignalUpdateAfterSwitchUser, this, &CSystemUserWidget::OnUpdateUser);
    connect(windows, &CMainWindowManager::SignalSPMLoginManagerState, this,
            &CSystemUserWidget::OnUpdateUserLoginState);
    OnUpdateUser();
}

CSystemUserWidget::~CSystemUserWidget() = default;

QString CSystemUserWidget::ServerText(const std::shared_ptr<CSPM>& server)
{
    // A missing server and a known but logged-out one both give "--". Otherwise the port follows a
    // colon, so port 7000 gives text ending in ":7000".
    if (!server || !server->IsLogin())
        return kMissing;
    return QStringLiteral("%1:%2")
        .arg(CorvelGUIToolkit::ConvertToUnicode(server->GetAddress()))
        .arg(server->GetPort());
}

void CSystemUserWidget::OnUpdateUser()
{
    QString name = kMissing;
    QString time = kMissing;
    // With no current user the label shows two spaces, not "--", while the popup shows "--".
    QString labelText = QStringLiteral("  ");
    UserInfoStruct user;
    if (CUserManager::Instance().GetCurrentUser(user)) {
        name = CorvelGUIToolkit::ConvertToUnicode(user.userName);
        labelText = name;
        // The log-in time is read as seconds since the epoch and shown in local time.
        time = QDateTime::fromSecsSinceEpoch(user.loginTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    const QString server = ServerText(CSPMManager::Instance().GetCurrentSPM());
    m_pUserLabel->setText(labelText);
    m_pUserLabel->setToolTip(QString());
    m_pUserInfoWidget->SetUserInfo(name, time, server);
    // Resized to the new texts; enterEvent centres the popup using this width.
    m_pUserInfoWidget->adjustSize();
}

void CSystemUserWidget::OnUpdateUserLoginState(const tessel::ICmsManagerObserver::Param& param)
{
    // Every other notice type leaves the display as it is.
    if (param.type != kForcedLogoutNotice)
        return;
    // Unlike OnUpdateUser, the label gets "--" here, and the server is blanked too.
    m_pUserLabel->setText(kMissing);
    m_pUserInfoWidget->SetUserInfo(kMissing, kMissing, kMissing);
}

void CSystemUserWidget::OnSwitchUser()
{
    // The labels change only when the manager's after-switch signal reaches OnUpdateUser.
    CMainWindowManager::Instance()->SwitchUser(0);
}

void CSystemUserWidget::mousePressEvent(QMouseEvent* event)
{
    // Hidden first so the popup and the menu, both placed below the widget, never show together.
    m_pUserInfoWidget->hide();
    m_pMenu->move(mapToGlobal(QPoint(0, height())));
    m_pMenu->show();
    QWidget::mousePressEvent(event);
}

void CSystemUserWidget::enterEvent(QEvent* event)
{
    if (!m_pMenu->isVisible()) {
        // Centred under the widget: a widget 150 wide with a popup 200 wide gives x = (150 - 200)
        // / 2 = -25, so the popup reaches 25 pixels past each side.
        m_pUserInfoWidget->move(mapToGlobal(QPoint((width() - m_pUserInfoWidget->width()) / 2, height())));
        m_pUserInfoWidget->show();
    }
    QWidget::enterEvent(event);
}

void CSystemUserWidget::leaveEvent(QEvent* event)
{
    m_pUserInfoWidget->hide();
    QWidget::leaveEvent(event);
}

} // namespace ParkingLot
