/*
 * Runs a user switch over the live console. The button handler first stops busy pages, with the
 * operator's consent, and takes the current server's alarm links down through callbacks kept in
 * one static SwitchAlarmLinks set by SetAlarmLinks; it then sends SwitchUser. m_nLinksDownSPM
 * records whose links are down: a success result clears it, while a failed send, a failure result,
 * Esc, reject or destruction bring the links back for that server. Results arrive through the
 * log-in manager's signal.
 */
#include "ui/UserManage/QuillonSwitchWidget.h"

#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/UserManage/SPMInfoWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/PushButton.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <tessel/IAbstractWidget.h>

#include <QKeyEvent>
#include <QStringList>
#include <QVector>

namespace ParkingLot {

namespace {

// One set is shared by every switch dialog, and SetAlarmLinks replaces it as a whole.
SwitchAlarmLinks& TheLinks()
{
    static SwitchAlarmLinks links;
    return links;
}

// Unset callbacks are skipped, so any subset of the links may be supplied.
void Run(const std::function<void(int)>& step, int spmId)
{
    if (step)
        step(spmId);
}

} // namespace

void CQuillonSwitchWidget::SetAlarmLinks(SwitchAlarmLinks links)
{
    TheLinks() = std::move(links);
}

CQuillonSwitchWidget::CQuillonSwitchWidget(QWidget* parent) : CBaseWidget(parent)
{
    SetTitle(tr("Switch user"));
    m_form.m_pBtnMinSize->hide();
    connect(CUiSPMLoginManager::Instance(), &CUiSPMLoginManager::SignalLoginResult, this,
            &CQuillonSwitchWidget::OnSPMSwitchResult);
}

CQuillonSwitchWidget::~CQuillonSwitchWidget()
{
    // A dialog destroyed in the middle of a switch does not leave the old server without its alarm
    // links; with nothing down this does nothing.
    BringAlarmLinksBack();
}

void CQuillonSwitchWidget::OnLoginBtnClicked()
{
    if (!m_form.pServerWidget->CheckInput())
        return;
    // The button is disconnected while the switch is prepared and reconnected on every return past
    // the input check.
    ReconnectLoginButton(false);
    // Refusing to stop the pages' work cancels the switch before anything is taken down or closed.
    if (!StopWorkBeforeSwitch()) {
        ReconnectLoginButton(true);
        return;
    }
    // Child windows are closed before the form is read, even if reading it then fails.
    CMainWindowManager::Instance()->CloseChildWindows();
    QString user;
    QString password;
    QString code;
    int mode = GetLoginMode();
    if (!GetLoginInfo(user, password, mode, code, m_bNeedVerifyCode)) {
        SetLoginControlsDisabled(false);
        // The switch did not start, so the links just taken down are restored.
        BringAlarmLinksBack();
    } else {
        CSPMManager& manager = CSPMManager::Instance();
        const std::string localAddress = manager.GetLocalAddress();
        bool sent = false;
        // Without a prepared server object, sent stays false and the links are restored.
        if (PrepareSPM()) {
            sent = manager.SwitchUser(m_spSPM->GetID(), CorvelGUIToolkit::ConvertFromUnicode(user),
                                      CorvelGUIToolkit::ConvertFromUnicode(password), mode, localAddress,
                                      CorvelGUIToolkit::ConvertFromUnicode(code));
        }
        if (sent) {
            // The password reaches the log-in manager only after the request was sent.
            CUiSPMLoginManager::Instance()->NoteSwitchRequest(password);
            SetLoginControlsDisabled(true);
            m_timerWait.start(kWaitMs);
        } else {
            BringAlarmLinksBack();
        }
    }
    ReconnectLoginButton(true);
}

bool CQuillonSwitchWidget::StopWorkBeforeSwitch()
{
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    QStringList texts;
    bool busy = false;
    for (tessel::IAbstractWidget* view : views) {
        // Null views are skipped, and only busy views add their text.
        if (view && view->IsBusy()) {
            busy = true;
            const QString text = view->GetBusyText();
            // Duplicate texts are listed once: two pages busy with A and one busy with B ask "A,B
            // Stop it now?".
            if (!texts.contains(text))
                texts.append(text);
        }
    }
    if (!texts.isEmpty()) {
        const QString question = texts.join(QLatin1Char(',')) + QLatin1Char(' ') + tr("Stop it now?");
        // Any answer other than 1 leaves the pages working and cancels the switch, with no links
        // touched yet.
        if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), question, this) != 1)
            return false;
    }
    if (busy) {
        // Once anything is busy, StopWork is called on every non-null view, busy or not.
        for (tessel::IAbstractWidget* view : views) {
            if (view)
                view->StopWork();
        }
    }
    const int current = CSPMManager::Instance().GetCurrentSPMId();
    // -1 means there is no current server, so there are no links to take down.
    if (current != -1)
        TakeAlarmLinksDown(current);
    return true;
}

void CQuillonSwitchWidget::TakeAlarmLinksDown(int spmId)
{
    const SwitchAlarmLinks& links = TheLinks();
    // The listeners go first, then the alarm link and the stored alarms; the marker is set after
    // every callback has run.
    Run(links.destroyAlarmListener, spmId);
    Run(links.destroyConfigChangedListener, spmId);
    Run(links.unitAlarmComm, spmId);
    Run(links.clearAlarms, spmId);
    m_nLinksDownSPM = spmId;
}

void CQuillonSwitchWidget::BringAlarmLinksBack()
{
    // When nothing is down or the links are already restored, repeated calls from reject, the
    // destructor and the failure paths do nothing.
    if (m_nLinksDownSPM == -1)
        return;
    const int spmId = m_nLinksDownSPM;
    // Cleared before the callbacks run, so the same links cannot be restored twice even if a
    // callback re-enters.
    m_nLinksDownSPM = -1;
    const SwitchAlarmLinks& links = TheLinks();
    // This reverses the take-down: the alarm link comes first, then the two listeners.
    Run(links.initAlarmComm, spmId);
    Run(links.createAlarmListener, spmId);
    Run(links.createConfigChangedListener, spmId);
}

void CQuillonSwitchWidget::OnAskForVerCode()
{
    FetchVerifyCode(tr("Access code verification failed"), true);
}

void CQuillonSwitchWidget::OnSPMSwitchResult(int iErrorModule, int iErrorCode)
{
    if (iErrorCode == 0)
        m_nLinksDownSPM = -1; // the new user's site is loaded with its own links
    else
        BringAlarmLinksBack();
    // The base class shows the result after the links have been settled either way.
    ApplyResult(iErrorModule, iErrorCode);
}

// Unlike the log-in at start, which has nothing to go back to, this dialog
// closes on Esc as on its close button.
void CQuillonSwitchWidget::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class sees the key, so Esc goes through reject and restores the
    // links.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    CBaseWidget::keyPressEvent(event);
}

void CQuillonSwitchWidget::reject()
{
    // Restored before the base class closes the dialog.
    BringAlarmLinksBack();
    CBaseWidget::reject();
}

} // namespace ParkingLot
