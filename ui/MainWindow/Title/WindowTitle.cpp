/*
 * Title strip built on the toolkit's fancy title, with a logo and lock, minimise, size and close
 * buttons that CreateButtonBox puts in a row. The lock button runs a modal loop using two form
 * runners shared process-wide, set by SetLockForms behind a mutex. OnUpdateUserLoginState raises a
 * flag that can end that loop. The size button's object name and tooltip follow the window's size
 * state, refreshed through a queued connection on the title's size signal.
 */
#include "ui/MainWindow/Title/WindowTitle.h"

#include "controller/Public/PublicClientController.h"
#include "ui/MainWindow/SessionState.h"
#include "ui/MainWindow/Title/ResolutionMenu.h"

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <Plinth/Log.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include <mutex>

namespace ParkingLot {

namespace {

constexpr const char* kLogger = "WindowTitle";
// The operation-log type written when the console locks.
constexpr int kLockLogType = 10002;
// The same forced log-out notice type that the user widget checks.
constexpr int kForcedLogoutNotice = 9;

// One pair of runners for the whole process, shared by every title; the mutex guards each read and
// write of the pair.
struct LockForms {
    std::mutex mutex;
    CWindowTitle::LockFormRunner unlockForm;
    CWindowTitle::LockFormRunner lockPicture;
};

LockForms& TheLockForms()
{
    // Function-local static, built on first use, so it exists before the first SetLockForms or
    // OnLockUser call.
    static LockForms forms;
    return forms;
}

// Every title button is 24 high; only the width and focus policy differ.
QToolButton* MakeButton(QWidget* parent, const char* name, int width, Qt::FocusPolicy focus)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 24);
    button->setFocusPolicy(focus);
    return button;
}

} // namespace

CWindowTitle::CWindowTitle(QWidget* parent)
    : CorvelGUIToolkit::CFancyTitle(parent)
{
    SetOpenDoubleClickEnable(true);
    setFixedHeight(32);

    m_pLogoLabel = new QLabel(this);
    m_pLogoLabel->setObjectName(QStringLiteral("m_pLogoLabel"));
    m_pLogoLabel->setPixmap(CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_icon.png")));

    m_pLockBtn = MakeButton(this, "m_pLockBtn", 24, Qt::TabFocus); // a tool button's own policy
    m_pLockBtn->setToolTip(tr("Lock"));
    m_pMinimizeBtn = MakeButton(this, "m_pMinimizeBtn", 30, Qt::ClickFocus);
    m_pMinimizeBtn->setToolTip(tr("Minimize"));
    // Starts under the "full size" name; OnUpdateResolutionBtn renames it and sets its tooltip.
    m_pSizeBtn = MakeButton(this, "m_pFullSizeBtn", 30, Qt::ClickFocus);
    m_pCloseBtn = MakeButton(this, "m_pCloseBtn", 30, Qt::ClickFocus);
    m_pCloseBtn->setToolTip(tr("Close"));
    m_pCloseBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // The unlocked images are applied at start, before any lock has happened.
    SetLockLook(false);

    m_pResolutionMenu = new CResolutionMenu(this);

    connect(m_pLockBtn, &QToolButton::clicked, this, &CWindowTitle::OnLockUser);
    connect(m_pMinimizeBtn, &QToolButton::clicked, this, &CWindowTitle::OnShowSmall);
    connect(m_pSizeBtn, &QToolButton::clicked, this, &CWindowTitle::OnImitateDoubleClick);
    connect(m_pCloseBtn, &QToolButton::clicked, this, &CWindowTitle::OnCloseWindow);

    OnUpdateResolutionBtn();
    // Queued, so the button is refreshed from the event loop after the emitting code has finished,
    // and the size state is read then.
    connect(this, &CWindowTitle::SignalWndSizeStatusChanged, this, &CWindowTitle::OnUpdateResolutionBtn,
            Qt::QueuedConnection);
}

CWindowTitle::~CWindowTitle() = default;

void CWindowTitle::SetLockForms(LockFormRunner unlockForm, LockFormRunner lockPicture)
{
    std::lock_guard<std::mutex> lock(TheLockForms().mutex);
    TheLockForms().unlockForm = std::move(unlockForm);
    TheLockForms().lockPicture = std::move(lockPicture);
}

QWidget* CWindowTitle::CreateButtonBox()
{
    // addWidget reparents the four buttons into this new box.
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("m_pButtonBox"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_pLockBtn, m_pMinimizeBtn, m_pSizeBtn, m_pCloseBtn})
        layout->addWidget(button);
    return box;
}

void CWindowTitle::SetLockLook(bool locked)
{
    const QString hover = locked ? QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_status_lock_pre.png")
                                 : QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_status_unlock_pre.png");
    const QString normal = locked ? QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_status_locked.png")
                                  : QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_status_unlock_nor.png");
    // The :hover rule is more specific than the plain one, so it wins while the pointer is over
    // the button.
    m_pLockBtn->setStyleSheet(QStringLiteral("QToolButton:hover{border-image:url(%1);}"
                                             "QToolButton{border-image:url(%2);}")
                                  .arg(hover, normal));
}

void CWindowTitle::OnLockUser()
{
    // A click while already locked, or with no operator logged in, does nothing.
    if (m_bLocked || !CSessionState::IsOperatorLoggedIn())
        return;
    LockFormRunner unlockForm;
    LockFormRunner lockPicture;
    {
        // Copies are taken under the lock and called outside it, so a runner may itself call
        // SetLockForms without deadlock, and a replacement does not change a loop already running.
        std::lock_guard<std::mutex> lock(TheLockForms().mutex);
        unlockForm = TheLockForms().unlockForm;
        lockPicture = TheLockForms().lockPicture;
    }
    if (!unlockForm || !lockPicture) {
        PLINTH_LOG_WARN(kLogger, "The lock forms are not available; the console is not locked.");
        return;
    }
    // The log entry is written only once both forms are known, so a refused lock leaves none.
    CPublicClientController::WriteOperateLog(kLockLogType, std::string(), std::string(), std::string(),
                                             std::string());
    // Cleared before the loop so a notice from before this lock cannot end it.
    m_bLockEnd = false;
    m_bLocked = true;
    SetLockLook(true);
    QWidget* parent = CorvelGUIToolkit::GetIndependentWindow(this);
    for (;;) {
        // An accepted unlock form ends the lock; otherwise the lock picture is shown and the
        // unlock form comes again.
        if (unlockForm(parent) == QDialog::Accepted)
            break;
        // A forced log-out ends the lock only when it really logged the
        // operator out; otherwise the password is still needed.
        if (m_bLockEnd && !CSessionState::IsOperatorLoggedIn())
            break;
        lockPicture(parent);
    }
    // Both flags and the look are reset on every exit from the loop.
    m_bLockEnd = false;
    m_bLocked = false;
    SetLockLook(false);
}

void CWindowTitle::OnShowSmall()
{
    if (QWidget* window = GetTitleWindow())
        window->showMinimized();
}

void CWindowTitle::OnCloseWindow()
{
    if (QWidget* window = GetTitleWindow())
        window->close();
    // The close signal goes out even when there is no title window to close.
    emit SignalCloseApp();
}

void CWindowTitle::OnUpdateResolutionBtn()
{
    CorvelGUIToolkit::CWidgetSizeFactory* factory = GetTitleSizeFactory();
    // No size factory counts as normal size; a maximised or full-screen window gives
    // "m_pNormalSizeBtn" with "Restore".
    const bool large = factory && (factory->IsFullScreen() || factory->IsMaximized());
    const QString name = large ? QStringLiteral("m_pNormalSizeBtn") : QStringLiteral("m_pFullSizeBtn");
    m_pSizeBtn->setToolTip(large ? tr("Restore") : tr("Maximize"));
    if (m_pSizeBtn->objectName() == name)
        return;
    m_pSizeBtn->setObjectName(name);
    // The style sheet picks the button's images by object name, so a rename needs a repolish to
    // take effect.
    m_pSizeBtn->style()->unpolish(m_pSizeBtn);
    m_pSizeBtn->style()->polish(m_pSizeBtn);
    m_pSizeBtn->update();
}

void CWindowTitle::OnUpdateUserLoginState(int noticeType)
{
    // Only raises the flag: the lock loop reads it after a rejected unlock form, together with the
    // session state.
    if (noticeType == kForcedLogoutNotice)
        m_bLockEnd = true;
}

} // namespace ParkingLot
