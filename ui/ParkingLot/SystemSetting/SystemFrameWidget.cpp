/*
 * Hosts the System module's two tabs in a stacked widget, switched by two buttons on the left. The
 * Log Search button shows only for users holding right 60001. The right is applied at construction
 * and again after each user switch. The clear and user-switch notices are passed on to the Log
 * Search page.
 */
#include "ui/ParkingLot/SystemSetting/SystemFrameWidget.h"

#include "ui_SystemFrameWidget.h"

#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "ui/ParkingLot/LogSearch/LogSearchWidget.h"
#include "ui/ParkingLot/SystemSetting/SystemSetting.h"

namespace ParkingLot {

namespace {

constexpr int kLogSearchRight = 60001;
constexpr int kLogSearchIndex = 0;
constexpr int kSystemSettingIndex = 1;

} // namespace

CSystemFrameWidget::CSystemFrameWidget(QWidget* parent)
    : CWorkWidget(parent), m_pUi(new Ui::CSystemFrameWidget)
{
    // Made by the module host before its pages; this only finds it.
    CParkingDataNotifyController::Instance(this);
    m_pUi->setupUi(this);
    connect(m_pUi->m_pBtnLogSearch, &QPushButton::clicked, this, &CSystemFrameWidget::OnBtnLogSearchClicked);
    connect(m_pUi->m_pBtnSystemConfig, &QPushButton::clicked, this, &CSystemFrameWidget::OnBtnSystemSettingClicked);
    // With the right held, Log Search opens first. Without it, ApplyLogSearchRight has already
    // forced System Settings.
    if (ApplyLogSearchRight()) {
        m_pUi->m_pModelWidget->setCurrentIndex(kLogSearchIndex);
        m_pUi->m_pBtnLogSearch->setChecked(true);
    }
}

CSystemFrameWidget::~CSystemFrameWidget()
{
    delete m_pUi;
}

CLogSearchWidget* CSystemFrameWidget::GetLogSearchWidget() const
{
    return m_pUi->m_pPageLogSearch;
}

CSystemSetting* CSystemFrameWidget::GetSystemSetting() const
{
    return m_pUi->m_pPageSystemSetting;
}

bool CSystemFrameWidget::ApplyLogSearchRight()
{
    // When the right is held, the current tab is left as it is. Only a missing right moves the
    // view.
    const bool held = CPublicClientController::HasOtherOperRight(kLogSearchRight, this, 0);
    m_pUi->m_pBtnLogSearch->setVisible(held);
    if (!held) {
        m_pUi->m_pModelWidget->setCurrentIndex(kSystemSettingIndex);
        m_pUi->m_pBtnSystemConfig->setChecked(true);
    }
    return held;
}

void CSystemFrameWidget::OnUpdateAfterSwitchUser()
{
    ApplyLogSearchRight();
    m_pUi->m_pPageLogSearch->OnUpdateAfterSwitchUser();
}

void CSystemFrameWidget::OnClearData()
{
    m_pUi->m_pPageLogSearch->OnClearData();
}

void CSystemFrameWidget::OnBtnLogSearchClicked()
{
    m_pUi->m_pModelWidget->setCurrentIndex(kLogSearchIndex);
}

void CSystemFrameWidget::OnBtnSystemSettingClicked()
{
    m_pUi->m_pModelWidget->setCurrentIndex(kSystemSettingIndex);
}

// Keeps the last index reported.
void CSystemFrameWidget::OnTabChanged(int index)
{
    if (index != m_nTabIndex)
        m_nTabIndex = index;
}

} // namespace ParkingLot
