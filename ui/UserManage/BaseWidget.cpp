/*
 * Runs the login dialog. It lays out the generated form, switches between the basic panel (mode 2)
 * and the domain panel (modes 0 and 1) through the mode controller, and keeps the
 * remember-password and auto-login boxes in step with the panels' signals. GetLoginInfo reads the
 * form, adding a verification code once FetchVerifyCode has shown one; m_timerWait, when it fires,
 * puts up a modal notice. ApplyResult closes the notice and either saves the login and accepts the
 * dialog, or shows the failure and re-enables the controls. A press in the top band drags the
 * window.
 */
#include "ui/UserManage/BaseWidget.h"

#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "logical/User/UserManager.h"
#include "ui/UserManage/ADLoginWidget.h"
#include "ui/UserManage/BasicLoginWidget.h"
#include "ui/UserManage/LoginFailure.h"
#include "ui/UserManage/LoginModeControllor.h"
#include "ui/UserManage/SPMAddressStruct.h"
#include "ui/UserManage/SPMInfoWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/CheckBox.h>
#include <CorvelGUIToolkit/CommandButton.h>
#include <CorvelGUIToolkit/File.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/NetAddress.h>
#include <CorvelGUIToolkit/PushButton.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <Plinth/Encrypt.h>
#include <Plinth/EncryptLevel.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace ParkingLot {

namespace {
// These three go to the server's verification-code request: the code size, then the picture's
// height and width in pixels.
constexpr int kVerifyCodeSize = 4;
constexpr int kVerifyPictureHeight = 36;
constexpr int kVerifyPictureWidth = 100;
constexpr int kVerifyOffsetStep = 10;
// Only presses within this many pixels of the top start a window drag.
constexpr int kDragBand = 30;
// A login result code on which the basic panel's password is cleared.
constexpr int kPasswordError = 10002;
// A password strength level below this gets a warning after an admin login.
constexpr int kGoodPasswordLevel = 3;
// The smallest width of the show/hide server link.
constexpr int kLinkWidth = 125;
} // namespace

CBaseWidget::CBaseWidget(QWidget* parent) : CorvelGUIToolkit::CBaseDialog(parent)
{
    QWidget* content = GetSetUpUiWidget();
    // The style sheets before the form: set afterwards, each would polish
    // every widget of the form once more.
    content->setStyleSheet(QStringLiteral("margin:0px 0px 0px 0px"));
    setStyleSheet(CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/Login/Login.qss")));
    m_form.setupUi(content);
    m_pLoginModeControllor = new CLoginModeControllor(m_form, this);

    SetTitle(tr("Login"));
    setWindowTitle(tr("Login"));

    // Both panels sit at nearly the same spot in the dialog.
    m_form.pBasicLoginWidget->setGeometry(37, 87, 235, 90);
    m_form.pADLoginWidget->setGeometry(38, 87, 235, 90);
    // The dialog starts in basic mode; LoadLastLoginInfo below may switch it.
    SetLoginMode(2);

    m_form.pLabelVerifyCodePixmap->installEventFilter(this);

    connect(m_form.pBasicLoginWidget, &CBasicLoginWidget::SignalStateChanged, this,
            &CBaseWidget::OnCheckBtnStateChanged);
    connect(m_form.pADLoginWidget, &CADLoginWidget::SignalStateChanged, this, &CBaseWidget::OnCheckBtnStateChanged);
    connect(m_form.pADLoginWidget, &CADLoginWidget::SignalADCurrentUserStateChanged, this,
            &CBaseWidget::OnADCurrentUserStateChanged);
    AttachModeTabs(true);
    ReconnectLoginButton(true);
    AttachAutoLoginBox(true);
    connect(m_form.pShowServerBtn, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this,
            &CBaseWidget::OnShowHideServerInfo);
    connect(m_form.m_pBtnMinSize, &QPushButton::clicked, this, &CBaseWidget::OnBtnMinSize);
    connect(m_form.m_pBtnDialogClose, &QPushButton::clicked, this, &CBaseWidget::OnBtnClose);
    // A direct connection runs OnAskForVerCode inside the emit, so in ApplyResult it finishes
    // before the failure message appears.
    connect(this, &CBaseWidget::SignalAskForVerCode, this, &CBaseWidget::OnAskForVerCode, Qt::DirectConnection);
    connect(&m_timerWait, &QTimer::timeout, this, &CBaseWidget::OnTimeOut);

    m_form.m_pWidgetCmsInfo->hide();
    m_form.pLabelShowQRCode->setText(tr("SeriesDevQRcode"));
    m_form.pLabelShowQRCode->hide();

    ShowServerInfo(false);
    // The last saved user and server fill the form after all connections exist, so the checkboxes
    // and row shifts react to them.
    LoadLastLoginInfo();

    setFixedSize(830, 430);
    HideTitle();
    ShowVerifyCode(false);
    m_form.m_pBtnLogin->setFocus();
}

CBaseWidget::~CBaseWidget()
{
    m_timerWait.stop();
    // The wait notice is deleted here if it still exists; a null pointer makes this a no-op.
    delete m_pWaitDlg.data();
}

void CBaseWidget::AttachAutoLoginBox(bool attach)
{
    // The old connection is always cut first, so repeated calls never connect twice; cutting an
    // empty handle does nothing.
    QObject::disconnect(m_autoLoginConnection);
    if (attach)
        m_autoLoginConnection = connect(m_form.m_pChkAutoLogin, &QCheckBox::stateChanged, this,
                                        &CBaseWidget::OnAutoLoginStateChanged);
}

void CBaseWidget::AttachModeTabs(bool attach)
{
    // Both tab links are cut together and remade only when attaching.
    QObject::disconnect(m_basicTabConnection);
    QObject::disconnect(m_adTabConnection);
    if (!attach)
        return;
    m_basicTabConnection = connect(m_form.pBasicBtn, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this,
                                   [this] { OnClickedBtnChanged(true); });
    m_adTabConnection = connect(m_form.pADBtn, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this,
                                [this] { OnClickedBtnChanged(false); });
}

void CBaseWidget::ReconnectLoginButton(bool connectIt)
{
    QObject::disconnect(m_loginConnection);
    if (connectIt)
        m_loginConnection = connect(m_form.m_pBtnLogin, &QPushButton::clicked, this, &CBaseWidget::OnLoginBtnClicked);
}

void CBaseWidget::SetLoginMode(const int& mode)
{
    m_pLoginModeControllor->SetLoginMode(mode);
}

int CBaseWidget::GetLoginMode() const
{
    return m_pLoginModeControllor->GetLoginMode();
}

void CBaseWidget::SetLoginInfo(const QString& user, const QString& password, int mode, bool remember,
                               bool autoLogin)
{
    SetLoginMode(mode);
    // The password is shown only when it was remembered or auto-login is on; otherwise the panel
    // gets an empty one.
    const QString shown = (remember || autoLogin) ? password : QString();
    if (mode == 2)
        m_form.pBasicLoginWidget->SetLoginInfo(user, shown);
    else
        m_form.pADLoginWidget->SetLoginInfo(user, shown, mode);
    m_form.m_pChkRembPwd->setChecked(remember);
    m_form.m_pChkAutoLogin->setChecked(autoLogin);
}

void CBaseWidget::ShowServerInfo(bool show)
{
    m_form.m_pWidgetCmsInfo->setVisible(show);
    QLabel* link = m_form.pShowServerBtn;
    link->setText((show ? tr("Hide") : tr("Show")) + QLatin1Char(' ') + tr("Server Address"));
    // The link's room grows with its text (translations run longer), within its row.
    const int room = link->parentWidget()->width() - link->x();
    link->resize(std::max(kLinkWidth, std::min(link->sizeHint().width(), room)), link->height());
}

void CBaseWidget::OnShowHideServerInfo()
{
    ShowServerInfo(!m_form.m_pWidgetCmsInfo->isVisible());
}

void CBaseWidget::OnShowServerWidget()
{
    ShowServerInfo(true);
}

void CBaseWidget::ShowVerifyCode(bool show)
{
    m_form.pVerifyWidget->setVisible(show);
    const int offset = m_iVerifyOffset;
    // Rows move down by m_iVerifyOffset (0 or 10). The function row's height drops by the same
    // amount, so its bottom stays at 365 with the code row shown and at 372 without it.
    if (show) {
        m_form.pVerifyWidget->setGeometry(35, 167 + offset, 240, 31);
        m_form.pFunctionWidget->setGeometry(36, 205 + offset, 232, 160 - offset);
    } else {
        m_form.pFunctionWidget->setGeometry(36, 205 + offset, 232, 167 - offset);
    }
}

void CBaseWidget::MoveVerifyRows(int dy)
{
    m_form.pVerifyWidget->move(m_form.pVerifyWidget->pos() + QPoint(0, dy));
    m_form.pFunctionWidget->move(m_form.pFunctionWidget->pos() + QPoint(0, dy));
}

bool CBaseWidget::IsRememberPassword() const
{
    return m_form.m_pChkRembPwd->isChecked();
}

bool CBaseWidget::IsAutoLogin() const
{
    return m_form.m_pChkAutoLogin->isChecked();
}

void CBaseWidget::OnClickedBtnChanged(bool basic)
{
    // In mode 2, OnADCurrentUserStateChanged only re-attaches the auto-login box.
    if (basic) {
        SetLoginMode(2);
        OnADCurrentUserStateChanged(true);
        return;
    }
    int mode = 0;
    // The domain tab takes whichever account the panel has checked, or 0 when neither is.
    m_form.pADLoginWidget->GetLoginMode(mode);
    SetLoginMode(mode);
    OnADCurrentUserStateChanged(mode == 0);
}

void CBaseWidget::OnADCurrentUserStateChanged(bool bChecked)
{
    if (GetLoginMode() == 2) {
        AttachAutoLoginBox(true);
        return;
    }
    // For the running account, the auto-login box is detached so its unchecking cannot re-enable
    // the remember box. The remember box is forced on and greyed, and rows shifted for the other
    // account move back up.
    if (bChecked) {
        AttachAutoLoginBox(false);
        m_form.m_pChkRembPwd->setEnabled(false);
        m_form.m_pChkRembPwd->setChecked(true);
        if (m_iVerifyOffset != 0) {
            MoveVerifyRows(-m_iVerifyOffset);
            m_iVerifyOffset = 0;
        }
        return;
    }
    // For the other account, rows shift down 10 px once; a second call finds the offset already
    // set and leaves them.
    if (m_iVerifyOffset == 0) {
        m_iVerifyOffset = kVerifyOffsetStep;
        MoveVerifyRows(kVerifyOffsetStep);
    }
    AttachAutoLoginBox(true);
}

void CBaseWidget::OnCheckBtnStateChanged(bool bRemPassword, bool bAutoLogin)
{
    // Auto-login implies remembering, so the remember box is checked and locked; without
    // auto-login the box follows the user's flag.
    if (bAutoLogin) {
        m_form.m_pChkAutoLogin->setChecked(true);
        m_form.m_pChkRembPwd->setChecked(true);
        m_form.m_pChkRembPwd->setEnabled(false);
    } else {
        m_form.m_pChkAutoLogin->setChecked(false);
        m_form.m_pChkRembPwd->setEnabled(true);
        m_form.m_pChkRembPwd->setChecked(bRemPassword);
    }
    // The row shift is undone here too. Choosing the other account sends SignalStateChanged before
    // the mode signal, so the offset goes 10, 0 and back to 10.
    if (m_iVerifyOffset != 0) {
        MoveVerifyRows(-m_iVerifyOffset);
        m_iVerifyOffset = 0;
    }
}

void CBaseWidget::OnAutoLoginStateChanged(int iState)
{
    // A partially checked state changes nothing.
    if (iState == Qt::Unchecked) {
        m_form.m_pChkRembPwd->setEnabled(true);
    } else if (iState == Qt::Checked) {
        m_form.m_pChkRembPwd->setEnabled(false);
        m_form.m_pChkRembPwd->setChecked(true);
    }
}

bool CBaseWidget::GetLoginInfo(QString& user, QString& password, int& mode, QString& code, bool needCode)
{
    // The basic panel has no mode of its own, so mode 2 is set here; the domain panel writes 0 or
    // 1.
    if (GetLoginMode() == 2) {
        if (!m_form.pBasicLoginWidget->GetLoginInfo(user, password))
            return false;
        mode = 2;
    } else if (!m_form.pADLoginWidget->GetLoginInfo(user, password, mode)) {
        return false;
    }
    // The code is read only when one is required; an empty code fails with a tip, and any other
    // text passes here.
    if (needCode) {
        code = m_form.pLineEditVerifyCode->text();
        return CheckVerifyCode(true);
    }
    code.clear();
    return true;
}

bool CBaseWidget::CheckVerifyCode(bool check)
{
    // With check false, or with any text typed, the result is true and nothing is shown.
    if (!check || !m_form.pLineEditVerifyCode->text().isEmpty())
        return true;
    m_form.pLineEditVerifyCode->setFocus();
    CorvelGUIToolkit::CToolTip::ShowText(m_form.pVerifyWidget->mapToGlobal(m_form.pLineEditVerifyCode->pos()),
                                         tr("The verification code cannot be empty."), m_form.pLineEditVerifyCode);
    return false;
}

bool CBaseWidget::PrepareSPM()
{
    CSPMManager& manager = CSPMManager::Instance();
    // Every earlier server and user is dropped before the server panel's entry is added; if adding
    // fails, false is returned and m_spSPM keeps what it held.
    manager.Clear();
    CUserManager::Instance().RemoveAllUsers();
    SPMAddressStruct address;
    m_form.pServerWidget->GetSPMInfo(address);
    std::shared_ptr<CSPM> spSPM = manager.AddSPM(address.strName, address.strAddress, address.nPort);
    if (!spSPM)
        return false;
    m_spSPM = std::move(spSPM);
    return true;
}

void CBaseWidget::SetLoginControlsDisabled(bool disabled)
{
    GetSetUpUiWidget()->setDisabled(disabled);
    GetCloseBtn()->setDisabled(disabled);
    m_form.m_pBtnLogin->setDisabled(disabled);
    // The mode tab links are cut while the controls are disabled and remade when they are
    // re-enabled.
    AttachModeTabs(!disabled);
}

void CBaseWidget::OnTimeOut()
{
    // Stopped first so the notice appears once per start; exec blocks here until StopWaiting
    // closes it or Close is pressed.
    m_timerWait.stop();
    auto* box = new CorvelGUIToolkit::CWarningDlg(this, true);
    m_pWaitDlg = box;
    box->setWindowTitle(tr("Quillon"));
    box->SetTitle(tr("Quillon"));
    box->SetText(tr("Connecting to CMS... Wait a moment..."));
    box->SetCloseBtnVisible(true);
    box->SetConfirmBtnVisible(false);
    box->SetCancelBtnText(tr("Close"));
    box->exec();
    // The result may have ended the box meanwhile: nothing more is done with it here.
}

void CBaseWidget::StopWaiting()
{
    m_timerWait.stop();
    if (m_pWaitDlg) {
        CorvelGUIToolkit::CWarningDlg* box = m_pWaitDlg.data();
        // The pointer is cleared before close, so nothing reaches the box through it again.
        m_pWaitDlg.clear();
        box->close();
        // Its modal loop may still be on the stack: it goes once that has returned.
        box->deleteLater();
    }
}

void CBaseWidget::ShowLoginFailed(int module, int code)
{
    const QString error = CErrorInfoMgr::Instance()->GetErrorInfoByCode(module, code);
    // With no server, the remaining attempts count is 0.
    const int remaining = m_spSPM ? m_spSPM->GetRemainLoginTimes() : 0;
    const QString text = CLoginFailure::Text(code, static_cast<bool>(m_spSPM), remaining, error);
    CorvelGUIToolkit::CWarningDlg::ShowMessageInfo(tr("Quillon"), text, this);
}

void CBaseWidget::CheckPasswordStrength()
{
    const LastLoginRecord record = CUiSPMLoginManager::Instance()->GetLastLoginRecord();
    // Only an admin last login is checked, and the warning does not stop the login.
    if (record.strUserName != QLatin1String("admin"))
        return;
    const int level = Plinth::EncryptLevel::GetEnCryptLevel(CorvelGUIToolkit::ConvertFromUnicode(record.strUserName),
                                                            CorvelGUIToolkit::ConvertFromUnicode(record.strPassword));
    if (level < kGoodPasswordLevel)
        CorvelGUIToolkit::CWarningDlg::ShowMessageInfoWithoutBottom(
            tr("Quillon"),
            tr("Password strength is too weak, please use more than 8 characters, at least contains uppercase "
               "letters, lowercase letters, numbers."),
            this);
}

void CBaseWidget::SaveLoginInfo()
{
    QString user;
    QString password;
    QString code;
    int mode = GetLoginMode();
    // The form is read again and the result is ignored. When a code is required and none is typed,
    // the call returns false, but the name and password are already filled.
    GetLoginInfo(user, password, mode, code, m_bNeedVerifyCode);

    LoggedUserStruct logged;
    logged.strName = CorvelGUIToolkit::ConvertFromUnicode(user);
    logged.bRememberPassword = IsRememberPassword();
    logged.bAutoLogin = IsAutoLogin();
    // Only a password the operator asked to keep is remembered.
    if (logged.bRememberPassword || logged.bAutoLogin)
        logged.strPassword = CorvelGUIToolkit::ConvertFromUnicode(password);
    logged.eLoginMode = mode;
    CLoggedUserManager::Instance().AddLoggedUser(logged);

    // The server is saved from the panel as it stands now.
    SPMAddressStruct address;
    m_form.pServerWidget->GetSPMInfo(address);
    LoggedCMSStruct cms;
    cms.strName = address.strName;
    cms.strIPAddress = address.strAddress;
    cms.nPort = address.nPort;
    CSPMManager::Instance().SaveLoggedCMS(cms);

    if (tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig()) {
        // The console's auto-login setting follows the box and is written out at once.
        config->SetEnableAutoLogin(m_form.m_pChkAutoLogin->isChecked());
        config->Save();
    }
}

void CBaseWidget::LoadLastLoginInfo()
{
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    // Auto-login comes from the console setting, not from the saved user.
    const bool autoLogin = config ? config->GetEnableAutoLogin() : false;
    LoggedUserStruct user;
    LoggedCMSStruct cms;
    if (CSPMManager::Instance().GetLastLoginInfo(user, cms))
        SetLoginInfo(CorvelGUIToolkit::ConvertToUnicode(user.strName),
                     CorvelGUIToolkit::ConvertToUnicode(user.strPassword), user.eLoginMode, user.bRememberPassword,
                     autoLogin);
    ShowServerInfo(false);
}

bool CBaseWidget::ApplyResult(int module, int code)
{
    StopWaiting();
    // On success, the strength warning, hiding the code row and saving all come before accept; the
    // controls are re-enabled in both outcomes.
    if (code == 0) {
        CheckPasswordStrength();
        ShowVerifyCode(false);
        SaveLoginInfo();
        accept();
        SetLoginControlsDisabled(false);
        return true;
    }
    // This clears the basic panel's password field, whichever panel is in use.
    if (code == kPasswordError) {
        QString user;
        QString password;
        m_form.pBasicLoginWidget->GetLoginInfo(user, password);
        m_form.pBasicLoginWidget->SetLoginInfo(user, QString());
    }
    // For codes that ask for a verification code, OnAskForVerCode runs through the direct
    // connection before the failure text shows.
    if (CLoginFailure::AsksForVerifyCode(code))
        emit SignalAskForVerCode();
    ShowLoginFailed(module, code);
    SetLoginControlsDisabled(false);
    return false;
}

void CBaseWidget::FetchVerifyCode(const QString& failureText, bool showNull)
{
    // The old code entry is cleared even when fetching fails.
    m_form.pLineEditVerifyCode->clear();
    SPMAddressStruct address;
    m_form.pServerWidget->GetSPMInfo(address);
    rpc_protobuf::SPMVerifyCode reply;
    // When the server cannot be reached, failureText is shown with a final dot and nothing else
    // changes.
    if (!rpc_protobuf::SPMVerifyCode::GetVerifyCode(reply, address.strAddress, address.nPort, kVerifyCodeSize,
                                                    kVerifyPictureHeight, kVerifyPictureWidth)) {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(failureText + QLatin1Char('.'),
                                                                        CorvelGUIToolkit::GetParentWindow(this), false);
        return;
    }
    std::string bytes;
    // Data that cannot be decoded ends the call silently, leaving the code row as it was.
    if (!Plinth::Encrypt::Base64Decode_8Bit(reply.m_strPicture, bytes))
        return;
    QPixmap picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    // A picture that fails to load is dropped, unless showNull asks to show the row anyway with an
    // empty label.
    if (picture.isNull() && !showNull)
        return;
    QLabel* label = m_form.pLabelVerifyCodePixmap;
    // The picture is stretched to the label's size, ignoring its aspect ratio.
    label->setPixmap(picture.isNull() ? picture
                                      : picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // From now on SaveLoginInfo reads the code too; no method here sets the flag back to false.
    m_bNeedVerifyCode = true;
    ShowVerifyCode(true);
}

void CBaseWidget::OnBtnMinSize()
{
    showMinimized();
}

void CBaseWidget::OnBtnClose()
{
    reject();
}

bool CBaseWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the code picture asks for a new code; the event still goes on.
    if (watched == m_form.pLabelVerifyCodePixmap && event->type() == QEvent::MouseButtonPress)
        OnAskForVerCode();
    return CorvelGUIToolkit::CBaseDialog::eventFilter(watched, event);
}

void CBaseWidget::mousePressEvent(QMouseEvent* event)
{
    // A left press in the top 30 px starts a drag and records the press point in window
    // coordinates.
    if (event->button() == Qt::LeftButton && event->pos().y() <= kDragBand && !m_bMousePressed) {
        m_bMousePressed = true;
        m_ptPressPos = event->pos();
    }
    CorvelGUIToolkit::CBaseDialog::mousePressEvent(event);
}

void CBaseWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bMousePressed && event->buttons() == Qt::LeftButton)
        move(event->globalPos() - m_ptPressPos);
    CorvelGUIToolkit::CBaseDialog::mouseMoveEvent(event);
}

void CBaseWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release ends the drag.
    m_bMousePressed = false;
    CorvelGUIToolkit::CBaseDialog::mouseReleaseEvent(event);
}

void CBaseWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter or Return calls the login slot directly; other keys are ignored and never reach the
    // base dialog's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnLoginBtnClicked();
        return;
    }
    event->ignore();
}

} // namespace ParkingLot
