/*
 * Drives the title's settings icon: a click drops a menu under it with window sizes, the user
 * manual, an optional language submenu and About. The size entries share one exclusive group.
 * Picking one resizes the independent window holding the label through its size factory. The
 * title's size signals arrive in OnShowResolution and OnUpdateResolution, which move the check
 * mark to match. The label also filters the client-wide controller's events, so a help-document
 * request opens the manual. Hover swaps between two border-image sheets, and the menu's hide
 * handler restores the normal one.
 */
#include "ui/MainWindow/Title/ResolutionLabel.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowHelpDocEvent.h"
#include "controller/Public/UserEvent.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/ParkingLot/About/AboutDialog.h"

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/LanguageMenu.h>
#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <CorvelGUIToolkit/WidgetMaximizeManager.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <Datawick/MultiLanguageConfigManager.h>
#include <Tonguebox/ClientLanguageMgr.h>

#include <QActionGroup>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QUrl>

namespace ParkingLot {

namespace {

// Both sheets select the label by object name, so they apply only while the name set in the
// constructor is kept.
const char* const kNormalSheet =
    "QLabel#m_pResolutionLabelObj{border-image:url(:/ParkingLot/Images/ParkingLot/ic_status_ratio_nor.png);}";
const char* const kHoverSheet =
    "QLabel#m_pResolutionLabelObj{border-image:url(:/ParkingLot/Images/ParkingLot/ic_status_ratio_pre.png);}";
// Resolved against the program's target path by UserManualPath.
const char* const kManualFile = "User Manual of Lotwarden V1.0.000.chm";
// Key under which the client configuration stores the chosen language code.
constexpr int kTranslatorKey = 0;

// Looks up the independent window that holds label, with "QMenu" as GetIndependentWindow's second
// argument, and returns it as a size factory. Every caller checks the result for null.
CorvelGUIToolkit::CWidgetSizeFactory* SizeWindow(QWidget* label)
{
    return CorvelGUIToolkit::CWidgetSizeFactory::FromWidget(
        CorvelGUIToolkit::GetIndependentWindow(label, "QMenu"));
}

} // namespace

CResolutionLabel::CResolutionLabel(QWidget* parent) : CTitleLabel(parent)
{
    // Must match the #m_pResolutionLabelObj selector in both sheets.
    setObjectName(QStringLiteral("m_pResolutionLabelObj"));
    // CMainWindowTitle fixes the label at 24 by 24 right after construction, so that size wins
    // there.
    setFixedSize(36, 24);
    setStyleSheet(QLatin1String(kNormalSheet));

    m_pMenu = new CorvelGUIToolkit::CMenu(this);
    m_pMenu->setStyleSheet(QStringLiteral("QMenu::item{ padding-left:20px; padding-bottom:7px;}"));
    // Exclusive: checking a size or Maximize unchecks the others, so CheckedSizeText names at most
    // one entry.
    m_pSizeGroup = new QActionGroup(this);
    m_pSizeGroup->setExclusive(true);

    // "1024*768" belongs to the group (it can be checked) but is not listed.
    CorvelGUIToolkit::CAction* size1024 = MakeSizeEntry(tr("1024*768"), &CResolutionLabel::OnChangSizeTo1024);
    CorvelGUIToolkit::CAction* size1280x800 =
        MakeSizeEntry(QStringLiteral("1280*800"), &CResolutionLabel::OnChangSizeTo1280_800);
    CorvelGUIToolkit::CAction* size1280 = MakeSizeEntry(tr("1280*1024"), &CResolutionLabel::OnChangSizeTo1280);
    CorvelGUIToolkit::CAction* size1440 = MakeSizeEntry(tr("1440*900"), &CResolutionLabel::OnChangSizeTo1440);
    CorvelGUIToolkit::CAction* size1680 = MakeSizeEntry(tr("1680*1050"), &CResolutionLabel::OnChangSizeTo1680);
    m_pMaximizeAction = MakeSizeEntry(tr("Maximize"), &CResolutionLabel::OnChangSizeToFull);
    // m_sizes maps exact sizes to their entries for OnShowResolution and OnUpdateResolution.
    // Maximize is kept out of it and is checked separately.
    m_sizes = {{1024, 768, size1024},
               {1280, 800, size1280x800},
               {1280, 1024, size1280},
               {1440, 900, size1440},
               {1680, 1050, size1680}};
    for (QAction* entry : {size1280x800, size1280, size1440, size1680, m_pMaximizeAction})
        m_pMenu->addAction(entry);
    m_pMenu->addSeparator();

    QAction* manual = m_pMenu->addAction(CorvelGUIToolkit::SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_resolution_manual.png")),
                                         tr("User Manual"));
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    connect(manual, &QAction::triggered, this, &CResolutionLabel::OnUserManual);

    // Called between the manual and About, so the language submenu, when there is one, sits
    // between them.
    InitLanguageMenu();

    QAction* about = m_pMenu->addAction(CorvelGUIToolkit::SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_resolution_about.png")),
                                        tr("About"));
    connect(about, &QAction::triggered, this, &CResolutionLabel::OnAbout);

    // Filtered only for the help-document event; see eventFilter.
    if (CPublicClientController* controller = CPublicClientController::Instance())
        controller->installEventFilter(this);
    connect(this, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this, &CResolutionLabel::OnResolutionClicked);
    // While the menu holds the pointer the label hears no leave: the pointer
    // has usually left it by the time the menu closes.
    connect(m_pMenu, &QMenu::aboutToHide, this, [this] {
        // The pointer is tested in label coordinates. If it is still over the label, the hover
        // sheet stays.
        if (!rect().contains(mapFromGlobal(QCursor::pos())))
            setStyleSheet(QLatin1String(kNormalSheet));
    });
}

CResolutionLabel::~CResolutionLabel() = default;

// Creates a checkable entry owned by the size group, adds it to the group and wires it to slot.
// Listing it in the menu is left to the caller.
CorvelGUIToolkit::CAction* CResolutionLabel::MakeSizeEntry(const QString& text, void (CResolutionLabel::*slot)())
{
    auto* entry = new CorvelGUIToolkit::CAction(text, m_pSizeGroup);
    entry->setCheckable(true);
    m_pSizeGroup->addAction(entry);
    connect(entry, &QAction::triggered, this, slot);
    return entry;
}

QString CResolutionLabel::CheckedSizeText() const
{
    QAction* checked = m_pSizeGroup->checkedAction();
    return checked ? checked->text() : QString();
}

QString CResolutionLabel::UserManualPath()
{
    return CorvelGUIToolkit::GetTargetPathFile(QLatin1String(kManualFile));
}

// Shows the containing window in its normal state at width by height. Nothing happens when no size
// factory is found.
void CResolutionLabel::ShowNormalAt(int width, int height)
{
    if (CorvelGUIToolkit::CWidgetSizeFactory* window = SizeWindow(this))
        window->ShowNormal(width, height);
}

void CResolutionLabel::OnChangSizeTo1024()
{
    ShowNormalAt(1024, 768);
}

void CResolutionLabel::OnChangSizeTo1280_800()
{
    ShowNormalAt(1280, 800);
}

void CResolutionLabel::OnChangSizeTo1280()
{
    ShowNormalAt(1280, 1024);
}

void CResolutionLabel::OnChangSizeTo1440()
{
    ShowNormalAt(1440, 900);
}

void CResolutionLabel::OnChangSizeTo1680()
{
    ShowNormalAt(1680, 1050);
}

// Goes by the static maximize mode: full screen for FullScreenMode, otherwise maximised.
// CMainWindowTitle sets MaximizeMode, so the main window maximises.
void CResolutionLabel::OnChangSizeToFull()
{
    CorvelGUIToolkit::CWidgetSizeFactory* window = SizeWindow(this);
    if (!window)
        return;
    if (CorvelGUIToolkit::CWidgetMaximizeManager::GetMaximizeMode() == CorvelGUIToolkit::CWidgetMaximizeManager::FullScreenMode)
        window->ShowFullScreen();
    else
        window->ShowMaximized();
}

// Applies a size from SignalShowSize. For example, -1 by -1 means Maximize, and 1440 by 900
// resizes the window and checks that entry. A size with no entry, such as 800 by 600, changes
// neither the window nor the checks.
void CResolutionLabel::OnShowResolution(int width, int height)
{
    if (width == -1 && height == -1) {
        OnChangSizeToFull();
        m_pMaximizeAction->setChecked(true);
        return;
    }
    for (const SizeEntry& size : m_sizes) {
        if (size.width == width && size.height == height) {
            ShowNormalAt(width, height);
            size.action->setChecked(true);
            return;
        }
    }
}

// Realigns the check after a size change. A maximised or full-screen window checks Maximize, and
// an exact match such as 1280 by 1024 checks that entry. Otherwise the earlier check is left as it
// was.
void CResolutionLabel::OnUpdateResolution()
{
    CorvelGUIToolkit::CWidgetSizeFactory* window = SizeWindow(this);
    if (!window)
        return;
    if (window->IsMaximized() || window->IsFullScreen()) {
        m_pMaximizeAction->setChecked(true);
        return;
    }
    // Compares the size of the factory's size widget, not the independent window's own size.
    const QSize current = window->GetSizeWidget()->size();
    for (const SizeEntry& size : m_sizes) {
        if (current == QSize(size.width, size.height)) {
            size.action->setChecked(true);
            return;
        }
    }
}

void CResolutionLabel::OnResolutionClicked()
{
    // Places the menu's top-left corner at the label's bottom-left, converted to global
    // coordinates.
    m_pMenu->move(mapToGlobal(QPoint(0, height())));
    m_pMenu->show();
}

// The file is checked first, so a missing manual and a failed open give different notices at the
// screen's bottom right.
void CResolutionLabel::OnUserManual()
{
    const QString path = UserManualPath();
    const QUrl url = QUrl::fromLocalFile(path);
    if (!QFileInfo::exists(path)) {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Cannot find the user manual."), this,
                                                                        false);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Opening file failed!"), this, false);
}

// Builds the language submenu only on a multi-language installation. Otherwise m_pLanguageGroup
// stays null and UpdateLanguageCheck returns at once. The config manager is deleted on both paths.
void CResolutionLabel::InitLanguageMenu()
{
    auto* languages = new Datawick::CMultiLanguageConfigManager;
    if (!languages->CheckIsMultiLanguageVersion()) {
        delete languages;
        return;
    }
    m_pLanguageGroup = new QActionGroup(this);
    m_pLanguageGroup->setExclusive(true);
    connect(m_pLanguageGroup, &QActionGroup::triggered, this, &CResolutionLabel::OnLanguageTriggered);

    auto* menu = new CorvelGUIToolkit::CLanguageMenu(tr("Language"), m_pMenu);
    menu->setIcon(CorvelGUIToolkit::SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_resolution_language.png")));
    const QString folder = CorvelGUIToolkit::GetTargetPath() + QStringLiteral("Translation/");
    for (const QString& code : languages->GetClientLanguages()) {
        // Each language needs a flag at Translation/<code>/<code>.png under the program folder;
        // code en, for example, looks for Translation/en/en.png. A language whose flag fails to
        // load gets no entry.
        const QPixmap flag(folder + QStringLiteral("%1/%2.png").arg(code, code));
        if (flag.isNull())
            continue;
        CorvelGUIToolkit::CAction* entry = menu->AddLanguageAction(flag);
        // The code is kept in the action's data, which UpdateLanguageCheck and OnLanguageTriggered
        // compare.
        entry->setData(code);
        entry->setCheckable(true);
        m_pLanguageGroup->addAction(entry);
    }
    delete languages;
    m_pMenu->addMenu(menu);
    // Marks the running language once all entries exist.
    UpdateLanguageCheck();
}

void CResolutionLabel::UpdateLanguageCheck()
{
    if (!m_pLanguageGroup)
        return;
    const QString running = Tonguebox::CClientLanguageMgr::Instance()->GetCurrentLanguage();
    for (QAction* entry : m_pLanguageGroup->actions()) {
        // The comparison ignores case, so codes that differ only in case still match.
        if (entry->data().toString().compare(running, Qt::CaseInsensitive) == 0) {
            entry->setChecked(true);
            return;
        }
    }
}

void CResolutionLabel::OnLanguageTriggered(QAction* entry)
{
    // A new language applies only after a restart: the mark stays on the running one.
    UpdateLanguageCheck();
    // The mark has already been moved back before any early return below.
    if (!entry)
        return;
    const QString code = entry->data().toString();
    // Choosing the running language again asks nothing.
    if (code == Tonguebox::CClientLanguageMgr::Instance()->GetCurrentLanguage())
        return;
    // A zero result from the confirmation dialog leaves the configuration untouched.
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(
            tr("Information"), tr("Switch Language will take effect after rebooting, do you want to continue?"),
            window()) == 0)
        return;
    // Success shows a plain notice. Failure uses the call that also adds an event. Neither has a
    // parent widget.
    if (CClientConfigManager::Instance()->SetValue(kTranslatorKey, code))
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Switch Language succeeded."), nullptr,
                                                                        false);
    else
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("Switch Language failed!"), nullptr);
}

void CResolutionLabel::OnAbout()
{
    // Modal and on the stack, parented to the label's top-level window.
    CAboutDialog about(window());
    about.exec();
}

void CResolutionLabel::enterEvent(QEvent* event)
{
    // Sheets are swapped by hand. The constructor's aboutToHide handler covers the leave the open
    // menu prevents.
    setStyleSheet(QLatin1String(kHoverSheet));
    CTitleLabel::enterEvent(event);
}

void CResolutionLabel::leaveEvent(QEvent* event)
{
    setStyleSheet(QLatin1String(kNormalSheet));
    CTitleLabel::leaveEvent(event);
}

bool CResolutionLabel::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the controller's help-document event and opens the manual as if it
    // were chosen from the menu.
    if (watched == CPublicClientController::Instance() && event->type() == CUserEvent<CShowHelpDocEvent>::EventType()) {
        OnUserManual();
        return true;
    }
    return CTitleLabel::eventFilter(watched, event);
}

} // namespace ParkingLot
