/*
 * Implements the lock strip. The constructor fills the lock-time choices and creates the poll
 * timer, and SetPTZControl binds the command layer and listens for its status replies. Each timer
 * tick requests the lock status, and OnSetPTZStatusToUI turns each reply into the countdown or a
 * hidden strip, keeping the process-wide locked-camera list in step. Lock and unlock go through
 * the command layer with a completion lambda guarded by QPointer, so a window destroyed before the
 * reply is left alone. SetPTZControl must run before polling or any lock action can reach the
 * device.
 */
#include <CorvelPlayWindow/ui/PTZ/PTZLockWnd.h>

#include "ui_LockPTZUI.h"

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/controller/PTZ/SDKPTZControl.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Livewell/PTZCtrlCamera.h>
#include <tessel/ICamera.h>

#include <QTimer>

namespace CorvelPlayWindow {

namespace {

// The operation right checked before a camera's PTZ is locked or unlocked.
constexpr int kPtzLockRight = 10003;
// A threshold in seconds. At or below it, locking is offered again, and a lock-settings frame that
// is already open stays open.
constexpr int kLastMinute = 60;

// The key used in the locked-camera list, as (camera id, CMS id); camera must be non-null.
CLockedPTZCameraList::CameraPair PairOf(tessel::ICamera* camera)
{
    return {camera->GetCameraId(), camera->GetCmsId()};
}

} // namespace

CPTZLockWnd::CPTZLockWnd(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::LockPTZUI>())
{
    m_ui->setupUi(this);
    m_ui->CorvelGUIToolkit__CLabel->SetStrPunctuation(QStringLiteral(":"));
    m_ui->CorvelGUIToolkit__CLabel->SetStrText(tr("Locking Time"));
    m_ui->label->setPixmap(CorvelGUIToolkit::SkinPixmap(":/Tessel/PTZ/Images/Public/Component/PTZ/PTZTimer.png"));
    m_ui->m_pConfirmBtn->setIcon(CorvelGUIToolkit::SkinIcon(":/Tessel/PTZ/Images/Public/Component/PTZ/PTZOk.png"));
    m_ui->m_pCancelBtn->setIcon(CorvelGUIToolkit::SkinIcon(":/Tessel/PTZ/Images/Public/Component/PTZ/PTZClose.png"));
    // Starts hidden, which also resets the resting state to 0.
    SetShowState(0);
    for (int minutes : {5, 15, 30})
        m_ui->m_pLockTimeComboBox->addItem(QString::number(minutes) + QLatin1Char(' ') + tr("min."), minutes * 60);
    // The timer is a child of this window, so it is still alive when the destructor stops it, and
    // Qt deletes it afterwards.
    m_pTimer = new QTimer(this);
    connect(m_ui->m_pConfirmBtn, &QToolButton::clicked, this, &CPTZLockWnd::OnConfirmBtnClicked);
    connect(m_ui->m_pCancelBtn, &QToolButton::clicked, this, &CPTZLockWnd::OnCancelBtnClicked);
    emit SignalUpdatePTZState(false, false, false);
}

CPTZLockWnd::~CPTZLockWnd()
{
    SetShowState(0);
    m_pTimer->stop();
}

QString CPTZLockWnd::FormatRemainTime(int seconds)
{
    // For example, 3725 seconds gives 01:02:05; hours are not wrapped at 24.
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void CPTZLockWnd::SetPTZControl(CSDKPTZControl* control)
{
    if (!control)
        return;
    // Drops the link to any earlier control, so its status replies no longer reach this window.
    disconnect(m_statusConnection);
    m_pControl = control;
    m_statusConnection =
        connect(control, &CSDKPTZControl::SignalRequestPTZStatusSuccess, this, &CPTZLockWnd::OnSetPTZStatusToUI);
}

void CPTZLockWnd::SetShowState(int state)
{
    // Both frames are hidden first, so at most one of them shows after the switch.
    m_ui->m_pLockedPTZFrame->hide();
    m_ui->m_pLockingPTZFrame->hide();
    m_nShowState = state;
    switch (state) {
    case 1:
        m_ui->m_pLockedPTZFrame->show();
        // A resting state of 1 makes Cancel on the settings frame return to the countdown instead
        // of hiding the strip.
        m_nRestingState = 1;
        show();
        break;
    case 2:
        // The settings frame leaves the resting state untouched, so Cancel goes back to whatever
        // showed before.
        m_ui->m_pLockingPTZFrame->show();
        show();
        break;
    // Any value other than 1 or 2 counts as 0.
    default:
        m_nShowState = 0;
        m_nRestingState = 0;
        hide();
        break;
    }
}

void CPTZLockWnd::StartStatusPolling()
{
    SetShowState(0);
    m_pTimer->start(m_nPollingMs);
    // Disconnecting before connecting keeps a single timeout link however often polling restarts,
    // so each tick sends one request.
    disconnect(m_timerConnection);
    m_timerConnection = connect(m_pTimer, &QTimer::timeout, this, &CPTZLockWnd::OnRequestPTZStatus);
}

void CPTZLockWnd::StopStatusPolling()
{
    m_pTimer->stop();
    SetShowState(0);
    disconnect(m_timerConnection);
}

bool CPTZLockWnd::CheckRight()
{
    // Callers check m_pControl before calling, so it is not null here.
    tessel::ICamera* camera = m_pControl->GetCamera();
    return camera && CClientServices::CheckCameraOperRight(kPtzLockRight, static_cast<unsigned>(camera->GetCameraId()),
                                                           camera->GetCameraName(), this, 1);
}

void CPTZLockWnd::OnLockPTZ()
{
    if (!m_pControl || !m_pControl->HasCamera())
        return;
    if (!CheckRight())
        return;
    // Opens the settings frame only while PTZ is connected; otherwise nothing shows.
    if (m_pControl->IsPTZConnected())
        SetShowState(2);
}

void CPTZLockWnd::OnConfirmBtnClicked()
{
    if (!m_pControl || !m_pControl->HasCamera())
        return;
    const int seconds = m_ui->m_pLockTimeComboBox->currentData().toInt();
    // The QPointer lets the completion tell whether this window was destroyed before the reply
    // arrived.
    const QPointer<CPTZLockWnd> self(this);
    const auto finish = [self, seconds](bool ok) {
        if (!self || !self->m_pControl)
            return;
        if (!ok) {
            CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfo(), QString(), tr("PTZ lock failed."),
                                               self);
            return;
        }
        // On success the countdown shows the full chosen time until the first status reply
        // corrects it. Add ignores a camera that is already listed.
        self->SetShowState(1);
        CLockedPTZCameraList::Instance()->Add(PairOf(self->m_pControl->GetCamera()));
        self->m_ui->m_pRemainTimeLabel->setText(FormatRemainTime(seconds));
        emit self->SignalUpdatePTZState(true, false, false);
    };
    // A false return means the request was refused, so failure is reported at once with the error
    // message.
    if (!m_pControl->PTZLock(seconds, finish))
        finish(false);
}

void CPTZLockWnd::OnUnLockPTZ()
{
    if (!m_pControl || !m_pControl->HasCamera())
        return;
    // Unlike locking, unlocking also needs a live PTZ connection before anything is sent.
    if (!CheckRight() || !m_pControl->IsPTZConnected())
        return;
    const QPointer<CPTZLockWnd> self(this);
    const auto finish = [self](bool ok) {
        if (!self || !self->m_pControl)
            return;
        if (!ok) {
            CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfo(), QString(), tr("PTZ unlock failed."),
                                               self);
            return;
        }
        self->SetShowState(0);
        CLockedPTZCameraList::Instance()->Remove(PairOf(self->m_pControl->GetCamera()));
        emit self->SignalUpdatePTZState(false, true, false);
    };
    if (!m_pControl->PTZUnLock(finish))
        finish(false);
}

void CPTZLockWnd::OnUnLockAllPTZ()
{
    if (!m_pControl)
        return;
    const std::vector<CLockedPTZCameraList::CameraPair> cameras = CLockedPTZCameraList::Instance()->Cameras();
    // The list is emptied right after this call, whatever the call's outcome.
    m_pControl->UnLockAllPTZ(cameras);
    CLockedPTZCameraList::Instance()->Clear();
}

void CPTZLockWnd::OnCancelBtnClicked()
{
    // Returns to the countdown if a lock was showing, otherwise hides the strip.
    SetShowState(m_nRestingState);
}

void CPTZLockWnd::OnRequestPTZStatus()
{
    // While disconnected no request goes out, and the strip keeps its last state.
    if (m_pControl && m_pControl->IsPTZConnected())
        m_pControl->RequestPTZStatus();
}

void CPTZLockWnd::OnSetPTZStatusToUI()
{
    if (!m_pControl)
        return;
    Livewell::PTZLockStatus status;
    m_pControl->GetPTZLockStatus(status);
    if (status.bLocked) {
        m_ui->m_pRemainTimeLabel->setText(FormatRemainTime(status.iRemainTime));
        // For example, 45 s left with the settings frame open keeps that frame for renewal. With
        // 300 s left, or with the settings frame hidden, the countdown shows.
        if (status.iRemainTime > kLastMinute || m_ui->m_pLockingPTZFrame->isHidden())
            SetShowState(1);
    } else {
        // No lock is held, so the camera is dropped from the shared list and Unlock All no longer
        // sends it.
        if (tessel::ICamera* camera = m_pControl->GetCamera())
            CLockedPTZCameraList::Instance()->Remove(PairOf(camera));
        SetShowState(0);
    }
    // The second flag turns true once 60 seconds or fewer remain; the third flag is always false
    // here.
    emit SignalUpdatePTZState(status.bLocked, status.iRemainTime <= kLastMinute, false);
}

void CPTZLockWnd::OnSetInvalidCamera()
{
    // Hides the strip but leaves the poll timer running.
    SetShowState(0);
}

void CPTZLockWnd::OnSetValidCamera()
{
    // Restarts the timer using the existing timeout link. Ticks only request status while
    // StartStatusPolling's connection is in place.
    m_pTimer->start(m_nPollingMs);
    SetShowState(0);
}

} // namespace CorvelPlayWindow
