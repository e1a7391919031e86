/*
 * Popup frame with the user's log-in details. SetUserInfo writes the translated captions and the
 * three values into the form's labels, and the getters read the values back from those labels, so
 * the labels are the only store.
 */
#include "ui/MainWindow/Title/SystemUserInfoWidget.h"

#include "ui_SystemUserInfoUI.h"

namespace ParkingLot {

CSystemUserInfoWidget::CSystemUserInfoWidget(QWidget* parent)
    : QFrame(parent, Qt::ToolTip), m_pUi(new Ui::SystemUserInfoUI)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("SystemUserInfoWidget"));
}

CSystemUserInfoWidget::~CSystemUserInfoWidget() = default;

void CSystemUserInfoWidget::SetUserInfo(const QString& userName, const QString& loginTime, const QString& server)
{
    // The captions are rewritten on every call along with the values.
    m_pUi->m_pUserName->setText(tr("User name:"));
    m_pUi->m_pLoginTm->setText(tr("Login Time:"));
    m_pUi->m_pLblLoginCMS->setText(tr("VUZI CMS:"));
    m_pUi->m_pLblName->setText(userName);
    m_pUi->m_pLblLoginTime->setText(loginTime);
    m_pUi->m_pLblCMSAddr->setText(server);
}

QString CSystemUserInfoWidget::GetUserName() const
{
    return m_pUi->m_pLblName->text();
}

QString CSystemUserInfoWidget::GetLoginTime() const
{
    return m_pUi->m_pLblLoginTime->text();
}

QString CSystemUserInfoWidget::GetServer() const
{
    return m_pUi->m_pLblCMSAddr->text();
}

} // namespace ParkingLot
