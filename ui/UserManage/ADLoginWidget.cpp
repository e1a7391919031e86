/*
 * Builds the domain login panel by hand, reads the running account's domain and name, and fills an
 * editable combo box and its completer with the domain accounts that logged in before. Two radio
 * buttons in an exclusive group pick the running account (mode 0) or another account (mode 1). Row
 * clicks, button clicks and SetLoginInfo show or hide the name and password fields. Changes of the
 * chosen account or mode go up as SignalStateChanged and SignalADCurrentUserStateChanged, and
 * GetLoginInfo turns the form into a user name, password and mode.
 */
#include "ui/UserManage/ADLoginWidget.h"

#include "controller/Public/InformationMgr.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/UserManage/ImproveComboBox.h"
#include "ui/UserManage/LoggedUserModel.h"
#include "ui/UserManage/LoginRoles.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <CorvelGUIToolkit/RadioButton.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Plinth/ADDomain.h>
#include <Plinth/Assert.h>

#include <QButtonGroup>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ParkingLot {

namespace {

// A function-local static, so the source set by SetDomainSource is shared by every panel and
// outlives them; it starts empty.
CADLoginWidget::DomainSource& TheDomainSource()
{
    static CADLoginWidget::DomainSource source;
    return source;
}

bool ReadDomain(std::string& domain, std::string& user)
{
    const CADLoginWidget::DomainSource& source = TheDomainSource();
    // An empty source falls back to asking the operating system through Plinth.
    return source ? source(domain, user) : Plinth::ADDomain::GetADDomainInformation(domain, user);
}

CorvelGUIToolkit::CRadioButton* MakeRadio(QWidget* parent, const char* name)
{
    auto* button = new CorvelGUIToolkit::CRadioButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void CADLoginWidget::SetDomainSource(DomainSource source)
{
    // The domain is read only in Init, so a new source affects panels built after this call.
    TheDomainSource() = std::move(source);
}

QString CADLoginWidget::NormalizeUserName(const QString& typed, const QString& domain)
{
    QString name = typed;
    // A typed name that holds the domain anywhere, in any case, keeps its text, and each match is
    // rewritten in the domain's case: with domain CORP, corp\bob becomes CORP\bob.
    if (!domain.isEmpty() && name.contains(domain, Qt::CaseInsensitive))
        return name.replace(domain, domain, Qt::CaseInsensitive);
    // Otherwise every backslash is dropped and the domain is put in front: with domain CORP, bob
    // becomes CORP\bob and x\bob becomes CORP\xbob; an empty domain turns bob into \bob.
    name.remove(QLatin1Char('\\'));
    return domain + QLatin1Char('\\') + name;
}

CADLoginWidget::CADLoginWidget(QWidget* parent) : QWidget(parent)
{
    // The form must exist before Init fills it. The two connections come after Init, so the
    // selection Init makes reaches neither slot, and the first mode signal comes from showEvent.
    SetupForm();
    setObjectName(QStringLiteral("CADLoginWidget"));
    Init();
    connect(m_pADUserComboBox, &CImproveComboBox::SignalIndexChanged, this, &CADLoginWidget::OnUserChanged);
    connect(m_pADCurrentUserBtn, &QAbstractButton::toggled, this, &CADLoginWidget::OnADLoginModeChanged);
    // A press or release on either row's label or background selects that row; see eventFilter.
    for (QObject* target : {static_cast<QObject*>(m_pCurrentLabel), static_cast<QObject*>(m_pOtherLabel),
                            static_cast<QObject*>(m_pCurrentWidget), static_cast<QObject*>(m_pOtherWidget)})
        target->installEventFilter(this);
}

CADLoginWidget::~CADLoginWidget() = default;

void CADLoginWidget::SetupForm()
{
    // Row 0 of the outer grid holds the running account's button and label. Row 1 holds the other
    // account's button, beside its label, user combo box and password field stacked in a column.
    resize(366, 136);
    setWindowTitle(QCoreApplication::translate("ADLoginWidgetUI", "Form"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_4"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    m_pCurrentWidget = new QWidget(this);
    m_pCurrentWidget->setObjectName(QStringLiteral("pCurrentWidget"));
    m_pCurrentWidget->setFixedHeight(30);
    auto* currentGrid = new QGridLayout(m_pCurrentWidget);
    currentGrid->setObjectName(QStringLiteral("gridLayout_2"));
    currentGrid->setHorizontalSpacing(2);
    currentGrid->setVerticalSpacing(0);
    currentGrid->setContentsMargins(0, 0, 0, 0);
    m_pADCurrentUserBtn = MakeRadio(m_pCurrentWidget, "pADCurrentUserBtn");
    m_pCurrentLabel = new QLabel(m_pCurrentWidget);
    m_pCurrentLabel->setObjectName(QStringLiteral("pCurrentLabel"));
    m_pCurrentLabel->setFixedHeight(24);
    m_pCurrentLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    currentGrid->addWidget(m_pADCurrentUserBtn, 0, 0);
    currentGrid->addWidget(m_pCurrentLabel, 0, 1);
    grid->addWidget(m_pCurrentWidget, 0, 0);

    m_pOtherWidget = new QWidget(this);
    m_pOtherWidget->setObjectName(QStringLiteral("pOtherWidget"));
    auto* otherGrid = new QGridLayout(m_pOtherWidget);
    otherGrid->setObjectName(QStringLiteral("gridLayout_3"));
    otherGrid->setSpacing(2);
    otherGrid->setContentsMargins(0, 0, 0, 0);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setObjectName(QStringLiteral("verticalLayout"));
    buttonColumn->setContentsMargins(0, 2, 0, 0);
    m_pADOtherBtn = MakeRadio(m_pOtherWidget, "pADOtherBtn");
    buttonColumn->addWidget(m_pADOtherBtn);
    buttonColumn->addItem(new QSpacerItem(17, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    otherGrid->addLayout(buttonColumn, 0, 0);
    auto* fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setVerticalSpacing(5);
    m_pOtherLabel = new QLabel(m_pOtherWidget);
    m_pOtherLabel->setObjectName(QStringLiteral("pOtherLabel"));
    m_pOtherLabel->setFixedHeight(30);
    m_pADUserComboBox = new CImproveComboBox(m_pOtherWidget);
    m_pADUserComboBox->setObjectName(QStringLiteral("pADUserComboBox"));
    m_pADUserComboBox->setEditable(true);
    m_pADUserComboBox->setFixedHeight(24);
    m_pADPwdEDt = new CorvelGUIToolkit::CPasswordLineEdit(m_pOtherWidget);
    m_pADPwdEDt->setObjectName(QStringLiteral("pADPwdEDt"));
    m_pADPwdEDt->setFixedHeight(24);
    fields->addWidget(m_pOtherLabel, 0, 0);
    fields->addWidget(m_pADUserComboBox, 1, 0);
    fields->addWidget(m_pADPwdEDt, 2, 0);
    fields->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    otherGrid->addLayout(fields, 0, 1);
    grid->addWidget(m_pOtherWidget, 1, 0);

    setTabOrder(m_pADCurrentUserBtn, m_pADOtherBtn);
    setTabOrder(m_pADOtherBtn, m_pADUserComboBox);
    setTabOrder(m_pADUserComboBox, m_pADPwdEDt);
}

void CADLoginWidget::Init()
{
    using CorvelGUIToolkit::CRegExpValidator;
    // The line edit exists only because the combo box was made editable; the password field gets a
    // validator of the same kind.
    if (m_pADUserComboBox->lineEdit())
        m_pADUserComboBox->lineEdit()->setValidator(new CRegExpValidator(CRegExpValidator::NameKind, this));
    m_pADPwdEDt->setValidator(new CRegExpValidator(CRegExpValidator::NameKind, this));
    auto* completer = new QCompleter(this);
    completer->setCompletionRole(CorvelGUIToolkit::CompletionRole);
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    m_pGroup->addButton(m_pADCurrentUserBtn);
    m_pGroup->addButton(m_pADOtherBtn);
    connect(m_pGroup, &QButtonGroup::buttonClicked, this, &CADLoginWidget::OnBtnGroupClicked);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted to clear
    // both buttons and then restored.
    m_pGroup->setExclusive(false);
    m_pADCurrentUserBtn->setChecked(false);
    m_pADOtherBtn->setChecked(false);
    m_pGroup->setExclusive(true);
    // The name and password fields start hidden; ShowOtherRow reveals them.
    m_pADUserComboBox->hide();
    m_pADPwdEDt->hide();

    std::string domain;
    std::string user;
    // The result is not checked; a domain or user left empty makes GetLoginInfo refuse the
    // running-account mode.
    ReadDomain(domain, user);
    m_strDomainName = CorvelGUIToolkit::ConvertToUnicode(domain).toUpper();
    m_strUserName = CorvelGUIToolkit::ConvertToUnicode(user);
    m_pCurrentLabel->setText(m_strDomainName + QLatin1Char('\\') + m_strUserName);
    m_pOtherLabel->setText(m_strDomainName + QLatin1Char('\\') + tr("Other User"));
    if (m_pADUserComboBox->lineEdit()) {
        m_pADUserComboBox->lineEdit()->setPlaceholderText(tr("User Name"));
        m_pADPwdEDt->setPlaceholderText(tr("Password"));
    }
    std::vector<LoggedUserStruct> users;
    // The combo box, its completer and OnUserChanged all read this one model of earlier domain
    // logins.
    CLoggedUserManager::Instance().GetDomainLoggedUsers(users);
    m_pModel = new CLoggedUserModel(this);
    m_pModel->SetLoggedUsers(users);
    m_pADUserComboBox->setModel(m_pModel);
    completer->setModel(m_pModel);
    m_pADUserComboBox->setCompleter(completer);
    SelectCurrentAccount();
}

void CADLoginWidget::SelectCurrentAccount()
{
    m_pADCurrentUserBtn->setChecked(true);
    // With at least one earlier login, row 0 fills the password field and reports its remember and
    // auto-login flags.
    if (m_pADUserComboBox->count() > 0)
        OnUserChanged(0);
}

bool CADLoginWidget::GetLoginMode(int& mode) const
{
    // If neither button is checked, mode keeps the caller's value; the result is true in every
    // case.
    if (m_pADCurrentUserBtn->isChecked())
        mode = 0;
    else if (m_pADOtherBtn->isChecked())
        mode = 1;
    return true;
}

void CADLoginWidget::ShowTip(QWidget* field, const QString& text)
{
    field->setFocus();
    CorvelGUIToolkit::CToolTip::ShowText(field->mapToGlobal(QPoint(0, 0)), text, field);
}

bool CADLoginWidget::GetLoginInfo(QString& userName, QString& password, int& mode)
{
    // The running account needs no password: the name is DOMAIN\name as read in Init, and the
    // password is emptied.
    if (m_pADCurrentUserBtn->isChecked()) {
        if (m_strDomainName.isEmpty() || m_strUserName.isEmpty()) {
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("Get domain information failed."), this);
            return false;
        }
        userName = m_strDomainName + QLatin1Char('\\') + m_strUserName;
        password.clear();
        mode = 0;
        return true;
    }
    if (!m_pADOtherBtn->isChecked()) {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Please select a kind of login mode."),
                                                                        this, false);
        return false;
    }
    // The name is trimmed but the password is not; an empty field gets focus and a tip, and the
    // call returns false.
    userName = m_pADUserComboBox->currentText().trimmed();
    password = m_pADPwdEDt->text();
    if (userName.isEmpty()) {
        ShowTip(m_pADUserComboBox, tr("User Name") + QLatin1Char(' ') + tr("cannot be empty."));
        return false;
    }
    if (password.isEmpty()) {
        ShowTip(m_pADPwdEDt, tr("Password") + QLatin1Char(' ') + tr("cannot be empty."));
        return false;
    }
    // For example, typed " bob " with domain CORP gives CORP\bob and mode 1.
    userName = NormalizeUserName(userName, m_strDomainName);
    mode = 1;
    return true;
}

void CADLoginWidget::SetLoginInfo(const QString& userName, const QString& password, int mode)
{
    // Mode 0 only checks the running-account button and leaves the fields alone.
    if (mode == 0) {
        m_pADCurrentUserBtn->setChecked(true);
        return;
    }
    if (!PLINTH_ASSERT(mode == 1))
        return;
    // Checking this button unchecks the other through the group. That toggled signal runs
    // OnADLoginModeChanged(false), which fills the password from the model; the text set below
    // comes later and wins.
    m_pADOtherBtn->setChecked(true);
    m_pOtherLabel->hide();
    m_pADUserComboBox->show();
    m_pADPwdEDt->show();
    m_pADUserComboBox->setEditText(userName);
    m_pADPwdEDt->setText(password);
}

void CADLoginWidget::ShowCurrentRow()
{
    m_pADUserComboBox->hide();
    m_pADPwdEDt->hide();
    m_pOtherLabel->show();
}

void CADLoginWidget::ShowOtherRow(bool focus)
{
    m_pOtherLabel->hide();
    m_pADUserComboBox->show();
    m_pADPwdEDt->show();
    if (focus)
        m_pADUserComboBox->setFocus();
}

void CADLoginWidget::OnBtnGroupClicked(QAbstractButton* button)
{
    if (button == m_pADCurrentUserBtn)
        ShowCurrentRow();
    else if (button == m_pADOtherBtn)
        ShowOtherRow(true);
}

void CADLoginWidget::OnADLoginModeChanged(bool checked)
{
    // Only when the running account is unchecked, that is when the other account is chosen, is the
    // chosen user's saved password loaded again.
    if (!checked)
        OnUserChanged(m_pADUserComboBox->currentIndex());
    emit SignalADCurrentUserStateChanged(checked);
}

void CADLoginWidget::OnUserChanged(int index)
{
    // An index of -1 (empty combo box) gives an invalid model index whose roles read as false and
    // empty.
    const QModelIndex item = m_pModel->index(index, 0);
    // Cleared first, so a user with neither a remembered password nor auto-login leaves the field
    // empty.
    m_pADPwdEDt->clear();
    const bool remember = item.data(RoleRememberPassword).toBool();
    const bool userAutoLogin = item.data(RoleAutoLogin).toBool();
    if (remember || userAutoLogin)
        m_pADPwdEDt->setText(item.data(RolePassword).toString());
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    // The auto-login flag sent up is the console setting, not the user's flag; with no config it
    // is false.
    emit SignalStateChanged(remember, config ? config->GetEnableAutoLogin() : false);
}

bool CADLoginWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Both press and release select the row; the event still goes on to the base filter and its
    // target.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_pCurrentLabel || watched == m_pCurrentWidget) {
            m_pADCurrentUserBtn->setChecked(true);
            ShowCurrentRow();
        } else if (watched == m_pOtherLabel || watched == m_pOtherWidget) {
            m_pADOtherBtn->setChecked(true);
            ShowOtherRow(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CADLoginWidget::showEvent(QShowEvent* event)
{
    int mode = 0;
    // The mode is sent again each time the panel appears, so the dialog matches the buttons; with
    // neither checked, mode stays 0 and counts as the running account.
    GetLoginMode(mode);
    OnADLoginModeChanged(mode == 0);
    QWidget::showEvent(event);
}

} // namespace ParkingLot
