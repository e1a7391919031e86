/*
 * Drives the barrier pop-up. Six buttons, indexed 0-2 for the entry lane and 3-5 for the exit
 * lane, all lead to OnBtnToggled. That method fetches the current lane from the parking manager
 * and sends Release, Close or KeepBarrierOpen. Each lane's hold-open state is a flag that flips
 * only when KeepBarrierOpen succeeds, and each lock icon follows the last successful command. The
 * owner chooses which lane frames show and which buttons are enabled; ResetButtons restores texts,
 * icons and flags.
 */
#include "ui/ParkingLot/ParkingLotBar/GatewayControl.h"

#include "ui_GatewayControl.h"

#include "controller/ParkingLot/VehicleMonitoring/ParkingMgrHelp.h"
#include "controller/Public/InformationMgr.h"
#include "logical/ParkingLot/Entrace/Entrance.h"

#include <CorvelGUIToolkit/SkinPicture.h>

namespace ParkingLot {

namespace {
const char kGatewayControlUnlocked[] = ":/ParkingLot/Images/ParkingLot/unlocking_no.png";
const char kGatewayControlLocked[] = ":/ParkingLot/Images/ParkingLot/locking_no.png";
const char kGatewayControlFault[] = ":/ParkingLot/Images/ParkingLot/locking_exception.png";

void SetIcon(QLabel* label, const char* path)
{
    label->setPixmap(CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(path)));
}
} // namespace

CGatewayControl::CGatewayControl(QWidget* parent) : CBaseDialog(parent), m_pUi(new Ui::CGatewayControlUI)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    setObjectName(QStringLiteral("CGatewayControl"));
    setAttribute(Qt::WA_StyledBackground);
    // 242 x 360 fits both lane frames; the single-lane views shrink it to 196 high.
    setFixedSize(242, 360);
    SetCloseBtnVisible(true);
    SetTitle(tr("GatewayControl"));
    // A click outside closes it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The index is captured by value, so each button passes its own position in the order Button
    // uses.
    for (int index = 0; index < 6; ++index)
        connect(Button(index), &QPushButton::clicked, this, [this, index] { OnBtnToggled(index); });
    ResetButtons();
}

CGatewayControl::~CGatewayControl() = default;

// Any index other than 0-4 falls to the exit lane's hold button, so this never returns null.
QPushButton* CGatewayControl::Button(int nIndex) const
{
    switch (nIndex) {
    case 0: return m_pUi->m_pBtnEntranceSwitchOn;
    case 1: return m_pUi->m_pBtnEntranceSwitchOff;
    case 2: return m_pUi->m_pBtnEntranceAlwaysOn;
    case 3: return m_pUi->m_pBtnExitSwitchOn;
    case 4: return m_pUi->m_pBtnExitSwitchOff;
    default: return m_pUi->m_pBtnExitAlwaysOn;
    }
}

QLabel* CGatewayControl::LockIcon(bool bEntrance) const
{
    return bEntrance ? m_pUi->m_pframeLockEn : m_pUi->m_pframeLockEx;
}

void CGatewayControl::ResetButtons()
{
    for (int side = 0; side < 2; ++side) {
        // For side 1 these are buttons 3, 4 and 5, the exit lane's.
        Button(side * 3)->setText(tr("Open"));
        Button(side * 3 + 1)->setText(tr("Closed"));
        Button(side * 3 + 2)->setText(tr("Lock"));
    }
    SetIcon(m_pUi->m_pframeLockEn, kGatewayControlUnlocked);
    SetIcon(m_pUi->m_pframeLockEx, kGatewayControlUnlocked);
    // With both flags false, the next hold click asks to keep the barrier open.
    m_bEntranceAlwaysOpen = false;
    m_bExitAlwaysOpen = false;
}

void CGatewayControl::EnableEntranceButtons(bool bEnable)
{
    for (int index = 0; index < 3; ++index)
        Button(index)->setEnabled(bEnable);
}

void CGatewayControl::EnableExitButtons(bool bEnable)
{
    for (int index = 3; index < 6; ++index)
        Button(index)->setEnabled(bEnable);
}

void CGatewayControl::ShowBothLanes()
{
    setFixedSize(242, 360);
    m_pUi->m_pFrameEntrance->show();
    m_pUi->m_pSeprationLine->show();
    m_pUi->m_pFrameExit->show();
}

void CGatewayControl::ShowEntranceOnly()
{
    setFixedSize(242, 196);
    m_pUi->m_pFrameEntrance->show();
    m_pUi->m_pSeprationLine->hide();
    m_pUi->m_pFrameExit->hide();
}

void CGatewayControl::ShowExitOnly()
{
    setFixedSize(242, 196);
    m_pUi->m_pFrameEntrance->hide();
    m_pUi->m_pSeprationLine->hide();
    m_pUi->m_pFrameExit->show();
}

void CGatewayControl::SetBarrierFault(const bool& bEntrance, const bool& bFault)
{
    QLabel* icon = LockIcon(bEntrance);
    // Clearing a fault shows the unlocked icon whatever the lane's lock state was before.
    if (bFault) {
        SetIcon(icon, kGatewayControlFault);
        icon->setToolTip(tr("Barrier control is unavailable. Modify the barrier parameters via Web Client."));
    } else {
        SetIcon(icon, kGatewayControlUnlocked);
        icon->setToolTip(QString());
    }
}

void CGatewayControl::OnBtnToggled(int nIndex)
{
    const bool bEntrance = nIndex < 3;
    std::shared_ptr<CEntrance> lane;
    // With no current lane for this side, the click does nothing and reports nothing.
    if (!CParkingMgrHelp::GetCurEntrace(lane, bEntrance ? 0 : 1, this))
        return;
    QPushButton* button = Button(nIndex);
    // The text is read before a hold toggle can change it, so a failure names the button as it was
    // clicked, e.g. "Lock Operate failed!".
    const QString text = button->text();
    QLabel* icon = LockIcon(bEntrance);
    // A reference, so case 2 flips the member of the lane that was clicked.
    bool& bAlwaysOpen = bEntrance ? m_bEntranceAlwaysOpen : m_bExitAlwaysOpen;
    bool ok = false;
    switch (nIndex % 3) {
    case 0:
        ok = lane->ReleaseBarrier();
        if (ok)
            SetIcon(icon, kGatewayControlUnlocked);
        break;
    case 1:
        ok = lane->CloseBarrier();
        if (ok)
            SetIcon(icon, kGatewayControlLocked);
        break;
    default:
        // Asks for the opposite of the held state. Because the flag, text and icon change only on
        // success, a refused command leaves all three as they were.
        ok = lane->KeepBarrierOpen(!bAlwaysOpen);
        if (ok) {
            bAlwaysOpen = !bAlwaysOpen;
            button->setText(bAlwaysOpen ? tr("Unlock") : tr("Lock"));
            SetIcon(icon, bAlwaysOpen ? kGatewayControlLocked : kGatewayControlUnlocked);
        }
        break;
    }
    // Successful commands are silent; every refused one produces a notice plus an event entry.
    if (!ok)
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(text + QLatin1Char(' ') + tr("Operate failed!"),
                                                                       this);
}

} // namespace ParkingLot
