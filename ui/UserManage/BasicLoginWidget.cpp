/*
 * Builds the user-name panel: an editable combo box of remembered users above a password field,
 * each in its own bordered frame. The constructor lays out the widgets. Init then fills one
 * logged-user model that both the combo box's list and its completer read, and only after that is
 * the combo box's exact-match signal connected to OnUserChanged. OnUserChanged looks the entry up
 * in that model, refills the password when the settings allow it, and reports both states through
 * SignalStateChanged. showEvent runs the same path, so the owner's check boxes match whatever name
 * is in the field when the panel appears.
 */
#include "ui/UserManage/BasicLoginWidget.h"

#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/UserManage/ImproveComboBox.h"
#include "ui/UserManage/LoggedUserModel.h"
#include "ui/UserManage/LoginRoles.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Plinth/Assert.h>

#include <QCompleter>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ParkingLot {

namespace {

// The selectors are object names set in SetupForm, so renaming a widget there drops its style
// here.
const char* const kStyle =
    "#frame, #frame_2 { border: 1px solid #cccccc; }"
    "#m_pLabelUsername, #m_pLabelPassword { border: none; background: #fcfcfc; }"
    "#pUserComboBox, #pUserComboBox:hover, #pUserComboBox:focus, #pUserComboBox:on { border: none; background: #fcfcfc; }"
    "#pPassword { border: none; background: #fcfcfc; }";

// Both rows get the same kind of frame; the name given is what the style sheet selects on.
QFrame* MakeFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

// The connection is made after Init, so the model is in place before any index change reaches
// OnUserChanged.
CBasicLoginWidget::CBasicLoginWidget(QWidget* parent) : QWidget(parent)
{
    SetupForm();
    setObjectName(QStringLiteral("CBasicLoginWidget"));
    Init();
    connect(m_pUserComboBox, &CImproveComboBox::SignalIndexChanged, this, &CBasicLoginWidget::OnUserChanged);
}

CBasicLoginWidget::~CBasicLoginWidget() = default;

// From top to bottom: an expanding spacer, the user row, an expanding spacer, the password row and
// a fixed spacer. Each row is a 24-pixel icon label followed by its field.
void CBasicLoginWidget::SetupForm()
{
    resize(374, 112);
    setWindowTitle(QCoreApplication::translate("BasicLoginWidgetUI", "Form"));
    setStyleSheet(QString::fromLatin1(kStyle));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QFrame* frame = MakeFrame(this, "frame");
    auto* userRow = new QHBoxLayout(frame);
    userRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    userRow->setSpacing(0);
    userRow->setContentsMargins(0, 0, 0, 0);
    m_pLabelUsername = new QLabel(frame);
    m_pLabelUsername->setObjectName(QStringLiteral("m_pLabelUsername"));
    m_pLabelUsername->setFixedSize(24, 24);
    m_pLabelUsername->setAlignment(Qt::AlignCenter);
    m_pUserComboBox = new CImproveComboBox(frame);
    m_pUserComboBox->setObjectName(QStringLiteral("pUserComboBox"));
    m_pUserComboBox->setEditable(true);
    m_pUserComboBox->setFixedHeight(24);
    m_pUserComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    userRow->addWidget(m_pLabelUsername);
    userRow->addWidget(m_pUserComboBox);
    layout->addWidget(frame);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QFrame* frame2 = MakeFrame(this, "frame_2");
    auto* passwordRow = new QHBoxLayout(frame2);
    passwordRow->setObjectName(QStringLiteral("horizontalLayout"));
    passwordRow->setSpacing(0);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    m_pLabelPassword = new QLabel(frame2);
    m_pLabelPassword->setObjectName(QStringLiteral("m_pLabelPassword"));
    m_pLabelPassword->setFixedSize(24, 24);
    m_pLabelPassword->setAlignment(Qt::AlignCenter);
    m_pPassword = new CorvelGUIToolkit::CPasswordLineEdit(frame2);
    m_pPassword->setObjectName(QStringLiteral("pPassword"));
    m_pPassword->setFixedHeight(24);
    passwordRow->addWidget(m_pLabelPassword);
    passwordRow->addWidget(m_pPassword);
    layout->addWidget(frame2);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

// Both fields accept only the NameKind pattern. The lineEdit checks guard against a combo box that
// is not editable and so has no editor; the password placeholder is set inside the same check.
void CBasicLoginWidget::Init()
{
    using CorvelGUIToolkit::CRegExpValidator;
    if (m_pUserComboBox->lineEdit())
        m_pUserComboBox->lineEdit()->setValidator(new CRegExpValidator(CRegExpValidator::NameKind, this));
    m_pPassword->setValidator(new CRegExpValidator(CRegExpValidator::NameKind, this));
    if (m_pUserComboBox->lineEdit()) {
        m_pUserComboBox->lineEdit()->setPlaceholderText(tr("User Name"));
        m_pPassword->setPlaceholderText(tr("Password"));
    }
    // The completer matches on CompletionRole of the same model, so typing offers the users that
    // GetNormalLoggedUsers returned.
    auto* completer = new QCompleter(this);
    completer->setCompletionRole(CorvelGUIToolkit::CompletionRole);
    std::vector<LoggedUserStruct> users;
    CLoggedUserManager::Instance().GetNormalLoggedUsers(users);
    m_pModel = new CLoggedUserModel(this);
    m_pModel->SetLoggedUsers(users);
    m_pUserComboBox->setModel(m_pModel);
    completer->setModel(m_pModel);
    m_pUserComboBox->setCompleter(completer);
}

// The user name is trimmed, but the password is taken exactly as typed. The name is checked first,
// so when both fields are empty only its tip shows.
bool CBasicLoginWidget::GetLoginInfo(QString& userName, QString& password)
{
    userName = m_pUserComboBox->currentText().trimmed();
    if (userName.isEmpty()) {
        m_pUserComboBox->setFocus();
        CorvelGUIToolkit::CToolTip::ShowText(m_pUserComboBox->mapToGlobal(QPoint(0, 0)),
                                             tr("User Name") + QLatin1Char(' ') + tr("cannot be empty."),
                                             m_pUserComboBox);
        return false;
    }
    password = m_pPassword->text();
    if (password.isEmpty()) {
        m_pPassword->setFocus();
        CorvelGUIToolkit::CToolTip::ShowText(m_pPassword->mapToGlobal(QPoint(0, 0)),
                                             tr("Password") + QLatin1Char(' ') + tr("cannot be empty."), m_pPassword);
        return false;
    }
    return true;
}

void CBasicLoginWidget::SetLoginInfo(const QString& userName, const QString& password)
{
    m_pUserComboBox->setEditText(userName);
    m_pPassword->setText(password);
}

// An index of -1 or one past the list gives an invalid item whose name is empty, so the match
// fails. The name check also rejects an item that differs from the text now in the field. In
// either case the password is left alone and both states are reported off.
void CBasicLoginWidget::OnUserChanged(int index)
{
    const QModelIndex item = m_pModel->index(index, 0);
    const QString name = item.data(RoleUserName).toString();
    if (!item.isValid() || name != m_pUserComboBox->currentText()) {
        emit SignalStateChanged(false, false);
        return;
    }
    // Clearing first means a user with neither remembering nor automatic log-in never keeps the
    // previous user's password.
    m_pPassword->clear();
    const bool remember = item.data(RoleRememberPassword).toBool();
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    // Without the system configuration no state is reported, and the password stays cleared.
    if (!PLINTH_ASSERT(config != nullptr))
        return;
    const bool autoLogin = config->GetEnableAutoLogin();
    // Automatic log-in is a system-wide setting, so it refills the password even for a user who
    // did not ask to have it remembered.
    if (autoLogin || remember)
        m_pPassword->setText(item.data(RolePassword).toString());
    emit SignalStateChanged(remember, autoLogin);
}

void CBasicLoginWidget::showEvent(QShowEvent* event)
{
    const QString typed = m_pUserComboBox->currentText();
    // Matching is exact and case-sensitive, as in CImproveComboBox: typing "admin" while "Admin"
    // is remembered selects nothing and reports both states off.
    const int index = m_pUserComboBox->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_pUserComboBox->setCurrentIndex(index);
    if (index < 0)
        m_pUserComboBox->setEditText(typed); // no entry selected: the typed name stays
    OnUserChanged(index);
    QWidget::showEvent(event);
}

} // namespace ParkingLot
