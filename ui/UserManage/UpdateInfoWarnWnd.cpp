/*
 * Offers to synchronise with a changed server configuration now or later. ShowPrompt places the
 * dialog at the bottom right of the screen. The buttons either call ReLogin through the main
 * window manager or start m_pTimer, whose timeout shows the prompt again. While the timer runs
 * ShowPrompt does nothing, so the timer also marks a pending reminder; the stop-working and
 * after-switch signals restart or stop it. Nothing shows until SetEnabled(true).
 */
#include "ui/UserManage/UpdateInfoWarnWnd.h"

#include "ui/MainWindow/MainWindowManager.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/ComboBox.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/RadioButton.h>
#include <Datawick/InformationMgr.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

namespace ParkingLot {

namespace {

// 300000 ms is five minutes, the reminder delay after Cancel or Close.
constexpr int kCancelDelayMs = 300000;
// 60000 ms is one minute, the interval OnStopWorking restarts the timer with.
constexpr int kStopRefusedDelayMs = 60000;

// text is the combo label, data the value stored with it and looked up by DelayOfItem, and delayMs
// the timer interval.
struct DelayItem {
    const char* text;
    unsigned int data;
    int delayMs;
};

// The data counts minutes for the first three items and hours for the last two.
constexpr DelayItem kDelayItems[] = {
    {"5min", 5, 300000},     {"15min", 15, 900000},    {"30min", 30, 1800000},
    {"1h", 1, 3600000},      {"4h", 4, 14400000},
};

QString UpdateInfoText(const char* text)
{
    return QCoreApplication::translate("CUpdateInfoWarnWnd", text);
}

} // namespace

CUpdateInfoWarnWnd::CUpdateInfoWarnWnd(QWidget* parent) : CorvelGUIToolkit::CBaseDialogWithBottom(parent)
{
    m_pTimer = new QTimer(this);
    SetupForm();
    setFixedSize(373, 222);
    SetTitle(tr("Synchronize SPM configuration information"));
    SetCloseBtnVisible(true);
    // The combo stays hidden while "now" is checked; the later radio's toggled signal shows it.
    m_pUpdateNowRadioButton->setChecked(true);
    m_cbxSelection->hide();

    connect(m_pTimer, &QTimer::timeout, this, &CUpdateInfoWarnWnd::OnTimeOut);
    ReConnect(GetConfirmBtn(), this, &CUpdateInfoWarnWnd::OnBtnOkClicked);
    ReConnect(GetCancelBtn(), this, &CUpdateInfoWarnWnd::OnBtnCancelOrCloseClicked);
    ReConnect(GetCloseBtn(), this, &CUpdateInfoWarnWnd::OnBtnCancelOrCloseClicked);
    CMainWindowManager* windows = CMainWindowManager::Instance();
    connect(windows, &CMainWindowManager::SignalUpdateClientFinish, this, &CUpdateInfoWarnWnd::OnUpdateClientFinish);
    connect(windows, &CMainWindowManager::SignalsStopWorking, this, &CUpdateInfoWarnWnd::OnStopWorking);
    connect(CUiSPMLoginManager::Instance(), &CUiSPMLoginManager::SignalUpdateAfterSwitchUser, this,
            &CUpdateInfoWarnWnd::OnUpdateAfterSwitchUser);
    connect(m_pUpdateLaterRadioButton, &QAbstractButton::toggled, this, &CUpdateInfoWarnWnd::OnShowTimeSelection);

    // Items are added in table order, so the first one, 5min, is the combo's initial choice.
    for (const DelayItem& item : kDelayItems)
        m_cbxSelection->addItem(QString::fromLatin1(item.text), item.data);
}

CUpdateInfoWarnWnd::~CUpdateInfoWarnWnd() = default;

void CUpdateInfoWarnWnd::SetupForm()
{
    QWidget* form = new QWidget(GetSetUpUiWidget());
    form->setObjectName(QStringLiteral("CUpdateInfoWarnWnd"));
    form->resize(373, 141);
    form->setWindowTitle(UpdateInfoText("Form"));
    const QString look = QStringLiteral("color:#454545;font-size:13px;");

    m_pAskLabel = new CorvelGUIToolkit::CLabel(form);
    m_pAskLabel->setObjectName(QStringLiteral("m_pAskLabel"));
    m_pAskLabel->setFixedWidth(245);
    m_pAskLabel->setWordWrap(true);
    m_pAskLabel->setStyleSheet(look);
    m_pAskLabel->setText(UpdateInfoText("CMS configuration information is updated,\nis it synchronize immediately?"));
    // The width is the form's; the question takes as many lines as it needs.
    m_pAskLabel->ensurePolished();
    // ensurePolished applies the 13px style first, so the measured height matches the rendered
    // font; with the fixed 245-pixel width, heightForWidth gives the wrapped text's height.
    m_pAskLabel->setMinimumHeight(m_pAskLabel->heightForWidth(m_pAskLabel->width()));

    m_pUpdateNowRadioButton = new CorvelGUIToolkit::CRadioButton(form);
    m_pUpdateNowRadioButton->setObjectName(QStringLiteral("m_pUpdateNowRadioButton"));
    m_pUpdateNowRadioButton->setFixedHeight(16);
    m_pUpdateNowRadioButton->setStyleSheet(look);
    m_pUpdateNowRadioButton->setText(UpdateInfoText("Synchronize immediately"));

    m_pUpdateLaterRadioButton = new CorvelGUIToolkit::CRadioButton(form);
    m_pUpdateLaterRadioButton->setObjectName(QStringLiteral("m_pUpdateLaterRadioButton"));
    m_pUpdateLaterRadioButton->setFixedHeight(20);
    m_pUpdateLaterRadioButton->setStyleSheet(look);
    m_pUpdateLaterRadioButton->setText(UpdateInfoText("Synchronize later"));

    m_cbxSelection = new CorvelGUIToolkit::CComboBox(form);
    m_cbxSelection->setObjectName(QStringLiteral("m_cbxSelection"));
    m_cbxSelection->setFixedSize(75, 20);

    auto* grid = new QGridLayout(form);
    grid->addWidget(m_pAskLabel, 0, 0, 1, 3);
    grid->addWidget(m_pUpdateNowRadioButton, 1, 0, 1, 3);
    grid->addWidget(m_pUpdateLaterRadioButton, 2, 0);
    grid->addWidget(m_cbxSelection, 2, 1);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    SetContentWnd(form);
}

// Scans the table for the data; the values are unique, so 15 gives 900000 ms and 4 gives 14400000.
int CUpdateInfoWarnWnd::DelayOfItem(unsigned int data)
{
    for (const DelayItem& item : kDelayItems) {
        if (item.data == data)
            return item.delayMs;
    }
    return -1;
}

void CUpdateInfoWarnWnd::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
}

void CUpdateInfoWarnWnd::ShowPrompt()
{
    // m_bEnabled starts false, so SetEnabled(true) must come first.
    if (m_pTimer->isActive() || !m_bEnabled)
        return;
    QWidget* mainWindow = CMainWindowManager::Instance()->GetMainWindow();
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Falls back to size() when the frame size is not valid.
        const QSize size = frameGeometry().size().isValid() ? frameGeometry().size() : this->size();
        // QRect::right() is left + width - 1, hence the + 1. For an area from 0 to 1919 and a
        // 373-wide window, x = 1919 - 373 + 1 = 1547, so the window spans 1547 to 1919.
        move(area.right() - size.width() + 1, area.bottom() - size.height() + 1);
    }
    show();
}

void CUpdateInfoWarnWnd::SynchronizeNow()
{
    close();
    CMainWindowManager::Instance()->ReLogin();
}

void CUpdateInfoWarnWnd::OnBtnOkClicked()
{
    close();
    if (m_pUpdateNowRadioButton->isChecked()) {
        SynchronizeNow();
        return;
    }
    if (!m_pUpdateLaterRadioButton->isChecked())
        return;
    const QVariant data = m_cbxSelection->currentData();
    // Invalid data or an unknown value gives -1, which leads to synchronising at once instead of
    // starting the timer.
    const int delay = data.isValid() ? DelayOfItem(data.toUInt()) : -1;
    if (delay < 0) {
        SynchronizeNow();
        return;
    }
    // With 15min chosen the timer runs 900000 ms, and its timeout shows the prompt again.
    m_pTimer->start(delay);
}

void CUpdateInfoWarnWnd::OnBtnCancelOrCloseClicked()
{
    close();
    // Dismissing still schedules a reminder five minutes later.
    m_pTimer->start(kCancelDelayMs);
}

void CUpdateInfoWarnWnd::OnTimeOut()
{
    // QTimer repeats by default, so it is stopped first; otherwise it would stay active and
    // ShowPrompt would return early.
    m_pTimer->stop();
    ShowPrompt();
}

void CUpdateInfoWarnWnd::OnStopWorking()
{
    // Replaces any pending reminder with a one-minute one, keeping ShowPrompt silent until it
    // fires.
    m_pTimer->start(kStopRefusedDelayMs);
}

void CUpdateInfoWarnWnd::OnUpdateClientFinish()
{
    Datawick::CInformationMgr::ShowInformationAtScreenRightBottom(tr("Data updated successfully."), nullptr, false);
}

void CUpdateInfoWarnWnd::OnShowTimeSelection(bool /*bShowTime*/)
{
    m_cbxSelection->setVisible(m_pUpdateLaterRadioButton->isChecked());
}

void CUpdateInfoWarnWnd::OnUpdateAfterSwitchUser()
{
    // Dropping a pending reminder lets the next ShowPrompt display at once.
    m_pTimer->stop();
}

} // namespace ParkingLot
