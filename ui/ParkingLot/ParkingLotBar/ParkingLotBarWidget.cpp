/*
 * Runs the parking-lot bar: a gateway selector, the free/total space display and a button that
 * opens the barrier pop-up. OnUpdateAfterSwitchUser refills the selector with the gateways the
 * user may view, arms alarm guarding once per car park and selects the first gateway.
 * OnGateWayChanged then disarms the previous gateway, arms the new one, shows its spaces and
 * queries fresh counts. Tasks go to the CCarParkingTask executor, and each failed post becomes a
 * notice. The armed ids and alarm guards are kept so the next change and OnClearData can disarm
 * them.
 */
#include "ui/ParkingLot/ParkingLotBar/ParkingLotBarWidget.h"

#include "ui_ParkingLotBarWidget.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/ParkingLotBar/GatewayControl.h"
#include "ui/ParkingLot/ParkingLotBar/LCDNumberFrame.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/StringUtil.h>

#include <algorithm>

namespace ParkingLot {

namespace {
// The view right decides which gateways enter the selector, and the barrier right decides whether
// the pop-up button shows. Guard mode 1 is used for the selected gateway and mode 2 for the alarm
// guards; the barrier type is compared in IsFaulty.
constexpr int kParkingLotBarViewRight = 20001;
constexpr int kParkingLotBarBarrierRight = 20002;
constexpr int kParkingLotBarCurrentGuard = 1;
constexpr int kParkingLotBarAlarmGuard = 2;
constexpr int kParkingLotBarSerialBarrier = 1;

const char kParkingLotBarNormal[] = ":/ParkingLot/Images/ParkingLot/barrier_control_nor.png";
const char kParkingLotBarHover[] = ":/ParkingLot/Images/ParkingLot/barrier_control_hover.png";
const char kParkingLotBarAlarmNormal[] = ":/ParkingLot/Images/ParkingLot/ic_Barrier-Control_nor_alarm.png";
const char kParkingLotBarAlarmHover[] = ":/ParkingLot/Images/ParkingLot/ic_Barrier-Control_pre_alarm.png";

CCarParkingTask& Executor()
{
    return CCarParkingTask::Instance();
}

// A serial barrier whose ports failed to open; a missing lane is not faulty.
bool IsFaulty(const std::shared_ptr<CEntrance>& lane)
{
    // All three must hold; a present serial barrier with a ramp fault counts as faulty.
    return lane && lane->GetEntranceData().nBarrierType == kParkingLotBarSerialBarrier && lane->IsRampFault();
}
} // namespace

CParkingLotBarWidget::CParkingLotBarWidget(QWidget* parent) : QFrame(parent), m_pUi(new Ui::CParkingLotBarWidget)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CParkingLotBarWidget"));
    setAttribute(Qt::WA_StyledBackground);

    CorvelGUIToolkit::CIConButton* button = m_pUi->m_pFrameGatewayControl;
    button->setObjectName(QStringLiteral("m_pFrameGatewayControl"));
    button->SetText(tr("GatewayControl"), true, true);
    button->SetBorderVisible(false);
    button->setContentsMargins(0, 0, 0, 0);
    button->SetNormalTextColor(QColor(QStringLiteral("#cccccc")));
    button->SetHoverTextColor(QColor(QStringLiteral("#ffffff")));
    button->SetSelectedTextColor(QColor(QStringLiteral("#ffffff")));
    SetButtonLook(false);

    // Space counts pushed by the notifier reach OnParkingSpace for every car park.
    connect(CParkingDataNotifyController::Instance(), &CParkingDataNotifyController::SignalParkingSpace, this,
            &CParkingLotBarWidget::OnParkingSpace);
    connect(button, &CorvelGUIToolkit::CIConButton::SignalClicked, this, &CParkingLotBarWidget::OnGateControl);
}

CParkingLotBarWidget::~CParkingLotBarWidget()
{
    // Disarms the recorded alarm guards before the widget goes.
    OnClearData();
}

void CParkingLotBarWidget::Notice(const QString& text)
{
    CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(text, this);
}

void CParkingLotBarWidget::SetButtonLook(bool bFault)
{
    CorvelGUIToolkit::CIConButton* button = m_pUi->m_pFrameGatewayControl;
    const QString normal = QString::fromLatin1(bFault ? kParkingLotBarAlarmNormal : kParkingLotBarNormal);
    const QString hover = QString::fromLatin1(bFault ? kParkingLotBarAlarmHover : kParkingLotBarHover);
    button->SetNormalPixmap(normal);
    // The disabled look uses the normal picture, so a disabled button looks the same as an idle
    // one.
    button->SetDisabledPixmap(normal);
    button->SetHoverPixmap(hover);
    button->SetSelectedPixmap(hover);
    button->setToolTip(bFault ? tr("Barrier control is unavailable. Modify the barrier parameters via Web Client.")
                              : QString());
}

void CParkingLotBarWidget::ShowSpaces(int nFree, int nTotal)
{
    m_pUi->m_pFrameLCDNumber->OnNum(nFree, nTotal);
}

void CParkingLotBarWidget::OnGateWayChangedVisible(bool bVisible)
{
    m_pUi->m_pComBoxGateWay->setVisible(bVisible);
    m_pUi->m_pEntranceline->setVisible(bVisible);
}

void CParkingLotBarWidget::OnUpdateAfterSwitchUser()
{
    std::vector<std::shared_ptr<CParking>> parkings;
    CParkingMgr::Instance().GetAll(parkings);
    // With no car parks the pop-up button stays disabled.
    m_pUi->m_pFrameGatewayControl->setEnabled(!parkings.empty());

    QComboBox* selector = m_pUi->m_pComBoxGateWay;
    // This drops every connection of the selector's index signal, so clearing and refilling it
    // cannot call OnGateWayChanged with passing indexes.
    disconnect(selector, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    selector->clear();
    // The stored index named an entry of the old list.
    m_nCurGateWayIndex = -1;
    // Kept in step with the index, since the old ids belong to the old list.
    m_strArmedGatewayId.clear();
    m_strArmedParkingLotId.clear();

    for (const std::shared_ptr<CParking>& parking : parkings) {
        if (!parking)
            continue;
        const QString parkingName = CorvelGUIToolkit::ConvertToUnicode(parking->GetParkingLotInfo()->strName.c_str());
        std::vector<std::shared_ptr<CPairEntrace>> pairs;
        parking->GetAll(pairs);
        for (const std::shared_ptr<CPairEntrace>& pair : pairs) {
            const QString id = QString::fromStdString(pair->GetId());
            // Gateways the user may not view are left out. Each entry's data holds the gateway id
            // (UserRole) and the pair name (UserRole + 1).
            if (!CPublicClientController::CheckResourceOperRightEx(kParkingLotBarViewRight, id, this, 0))
                continue;
            const QString pairName = CorvelGUIToolkit::ConvertToUnicode(pair->GetName().c_str());
            selector->addItem(parkingName + QStringLiteral(": ") + pairName);
            selector->setItemData(selector->count() - 1, id, Qt::UserRole);
            selector->setItemData(selector->count() - 1, pairName, Qt::UserRole + 1);
        }
    }
    if (selector->count() > 0)
        CParkingMgr::Instance().SetCurPairEntrace(selector->itemData(0, Qt::UserRole).toString().toStdString());
    connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this, &CParkingLotBarWidget::OnGateWayChanged);

    // Guarding covers every car park, whatever the selector holds.
    GuardAllGateWayForRecvAlarm();

    if (selector->count() > 0) {
        // Selecting the already selected first entry emits nothing.
        const QSignalBlocker blocker(selector);
        selector->setCurrentIndex(0);
    }
    // Called directly because no signal was sent. With the index already -1, nothing is disarmed.
    if (selector->count() > 0)
        OnGateWayChanged(0);
}

void CParkingLotBarWidget::GuardAllGateWayForRecvAlarm()
{
    std::vector<std::shared_ptr<CParking>> parkings;
    // If the car parks cannot be listed, nothing is armed.
    if (!CParkingMgr::Instance().GetAll(parkings))
        return;
    for (const std::shared_ptr<CParking>& parking : parkings) {
        if (!parking)
            continue;
        LoginPESData login;
        login.strParkingLotId = parking->GetParkingLotId();
        // A car park whose login fails gets no alarm guard.
        if (!Executor().PostTask(login, true)) {
            Notice(tr("Login PES failed!"));
            continue;
        }
        std::vector<std::shared_ptr<CPairEntrace>> pairs;
        parking->GetAll(pairs);
        // Stops at the first gateway that arms, so each car park has at most one recorded alarm
        // guard; each failure before that gives a notice and the next gateway is tried.
        for (const std::shared_ptr<CPairEntrace>& pair : pairs) {
            GuardPESData guard;
            guard.strParkingLotId = pair->GetParkingLotId();
            guard.strGatewayId = pair->GetId();
            guard.nGuardMode = kParkingLotBarAlarmGuard;
            guard.bArm = true;
            if (Executor().PostTask(guard, true)) {
                m_vecAlarmGuard.push_back(guard);
                break;
            }
            Notice(tr("set armed failed."));
        }
    }
}

void CParkingLotBarWidget::OnGateWayChanged(int nIndex)
{
    // An emptied selector reports -1: the display shows 0/0 and the arm state is left alone.
    if (nIndex < 0) {
        ShowSpaces(0, 0);
        return;
    }
    CParkingMgr& manager = CParkingMgr::Instance();
    // Disarms using the stored ids rather than a selector entry, since the selector may have been
    // refilled. A failed disarm gives a notice but the switch goes on.
    if (m_nCurGateWayIndex >= 0) {
        GuardPESData disarm;
        disarm.strParkingLotId = m_strArmedParkingLotId;
        disarm.strGatewayId = m_strArmedGatewayId;
        disarm.nGuardMode = kParkingLotBarCurrentGuard;
        disarm.bArm = false;
        if (!Executor().PostTask(disarm, true))
            Notice(tr("set unarmed failed."));
    }
    m_nCurGateWayIndex = nIndex;
    const std::string gatewayId = m_pUi->m_pComBoxGateWay->itemData(nIndex, Qt::UserRole).toString().toStdString();
    manager.SetCurPairEntrace(gatewayId);
    // The car park id comes from the manager once the new pair is current.
    const std::string parkingLotId = manager.GetCurParkingLotId();
    m_strArmedGatewayId = gatewayId;
    m_strArmedParkingLotId = parkingLotId;

    std::shared_ptr<CPairEntrace> pair;
    // The button shows the alarm look if either lane is faulty; an unknown pair leaves the look
    // unchanged.
    if (manager.FindPairEntrace(pair, gatewayId) && pair)
        SetButtonLook(IsFaulty(pair->GetEntrance()) || IsFaulty(pair->GetExit()));

    int nTotal = 0;
    int nFree = 0;
    std::shared_ptr<CParking> parking;
    if (manager.Find(parking, parkingLotId) && parking)
        parking->GetParkingSpace(nTotal, nFree);
    // For example, total -3 and free 5 become 0 and 0, and total 10 and free 12 become 10 and 10.
    nTotal = std::max(nTotal, 0);
    nFree = std::min(std::max(nFree, 0), nTotal);
    ShowSpaces(nFree, nTotal);

    LoginPESData login;
    login.strParkingLotId = parkingLotId;
    // A failed login or arm returns early, skipping the barrier flags, the button's visibility and
    // the signal; a failed query only gives a notice.
    if (!Executor().PostTask(login, true)) {
        Notice(tr("Login PES failed!"));
        return;
    }
    GuardPESData arm;
    arm.strParkingLotId = parkingLotId;
    arm.strGatewayId = gatewayId;
    arm.nGuardMode = kParkingLotBarCurrentGuard;
    arm.bArm = true;
    if (!Executor().PostTask(arm, true)) {
        Notice(tr("set armed failed."));
        return;
    }
    QueryParkingSpaceData query;
    query.strParkingLotId = parkingLotId;
    if (!Executor().PostTask(query, true))
        Notice(tr("QueryParkingSpace failed!"));

    // Recomputes which lanes have barriers and disables the pop-up's buttons until it is next
    // opened.
    UpdateLaneBarrierFlags();
    // The pop-up button shows only with the barrier right for this gateway.
    m_pUi->m_pFrameGatewayControl->setVisible(
        CPublicClientController::CheckResourceOperRight(kParkingLotBarBarrierRight, gatewayId, this, 0));
    emit SignalCurrentGateWayGUID(QString::fromStdString(gatewayId));
}

void CParkingLotBarWidget::ResetGatewayControl()
{
    // The flags are cleared even if the pop-up has never been created.
    m_bEntranceBarrier = false;
    m_bExitBarrier = false;
    if (!m_pGatewayControl)
        return;
    m_pGatewayControl->ShowBothLanes();
    m_pGatewayControl->EnableEntranceButtons(false);
    m_pGatewayControl->EnableExitButtons(false);
}

void CParkingLotBarWidget::UpdateLaneBarrierFlags()
{
    // A lane the pair lacks has no barrier to drive.
    ResetGatewayControl();
    // With no current pair both flags stay false, so every pop-up button stays disabled.
    const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace();
    if (!pair)
        return;
    if (const std::shared_ptr<CEntrance> entrance = pair->GetEntrance())
        m_bEntranceBarrier = entrance->IsBarrierEnabled();
    if (const std::shared_ptr<CEntrance> exit = pair->GetExit())
        m_bExitBarrier = exit->IsBarrierEnabled();
}

void CParkingLotBarWidget::OnParkingSpace(const std::string& strParkingLotId, int nFree, int nTotal)
{
    CParkingMgr& manager = CParkingMgr::Instance();
    // Counts are stored for every car park but shown only for the current one, compared with
    // surrounding whitespace trimmed.
    manager.SetParkingSpace(strParkingLotId, nTotal, nFree);
    if (Plinth::StringUtil::StringTrim(strParkingLotId) != Plinth::StringUtil::StringTrim(manager.GetCurParkingLotId()))
        return;
    nTotal = std::max(nTotal, 0);
    nFree = std::min(std::max(nFree, 0), nTotal);
    ShowSpaces(nFree, nTotal);
}

void CParkingLotBarWidget::OnGateControl()
{
    // Created on first use and then kept, with this bar as its parent.
    if (!m_pGatewayControl)
        m_pGatewayControl.reset(new CGatewayControl(this));
    CGatewayControl& control = *m_pGatewayControl;
    bool bEntranceFault = false;
    bool bExitFault = false;
    // Fault icons are refreshed on each opening; a lane the pair lacks keeps its icon from before.
    if (const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace()) {
        if (const std::shared_ptr<CEntrance> entrance = pair->GetEntrance()) {
            bEntranceFault = entrance->IsRampFault();
            control.SetBarrierFault(true, bEntranceFault);
        }
        if (const std::shared_ptr<CEntrance> exit = pair->GetExit()) {
            bExitFault = exit->IsRampFault();
            control.SetBarrierFault(false, bExitFault);
        }
    }
    // Buttons arrive disabled from ResetGatewayControl. Screen division 0 enables both lanes, 1
    // enables only the entry lane and 2 only the exit lane. A missing config or any other value
    // leaves the view and buttons as they were.
    if (m_bEntranceBarrier || m_bExitBarrier) {
        const tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
        switch (config ? config->GetScreenDivision() : -1) {
        case 0:
            control.ShowBothLanes();
            if (m_bEntranceBarrier)
                control.EnableEntranceButtons(true);
            if (m_bExitBarrier)
                control.EnableExitButtons(true);
            break;
        case 1:
            if (m_bEntranceBarrier)
                control.EnableEntranceButtons(true);
            control.ShowEntranceOnly();
            break;
        case 2:
            if (m_bExitBarrier)
                control.EnableExitButtons(true);
            control.ShowExitOnly();
            break;
        default:
            break;
        }
    }
    // A fault disables a lane's buttons even if the step above enabled them.
    if (bEntranceFault)
        control.EnableEntranceButtons(false);
    if (bExitFault)
        control.EnableExitButtons(false);

    const QWidget* button = m_pUi->m_pFrameGatewayControl;
    // Centres the pop-up under the button, just below the bar. For example, button x 100 and width
    // 80 with the 242-wide pop-up give x = 100 + 40 - 121 = 19.
    const QPoint place(button->x() + button->width() / 2 - control.width() / 2, height());
    control.move(mapToGlobal(place));
    control.show();
}

void CParkingLotBarWidget::OnClearData()
{
    // Only the alarm guards get disarm tasks here, each sent with mode 2; the selected gateway's
    // ids are cleared without a task.
    for (const GuardPESData& guard : m_vecAlarmGuard) {
        GuardPESData disarm = guard;
        disarm.nGuardMode = kParkingLotBarAlarmGuard;
        disarm.bArm = false;
        if (!Executor().PostTask(disarm, true))
            Notice(tr("set unarmed failed."));
    }
    m_vecAlarmGuard.clear();
    m_nCurGateWayIndex = -1;
    m_strArmedGatewayId.clear();
    m_strArmedParkingLotId.clear();
    // Clearing the still-connected selector reports index -1, which shows 0/0 through
    // OnGateWayChanged.
    m_pUi->m_pComBoxGateWay->clear();
    m_pUi->m_pFrameGatewayControl->setEnabled(false);
    ShowSpaces(0, 0);
}

} // namespace ParkingLot
