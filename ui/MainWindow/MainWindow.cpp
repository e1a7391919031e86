/*
 * Hosts the console's frameless top-level window. It registers itself with the main-window manager
 * and builds the update-info window when the log-in side supplies a factory. It fills itself with
 * one CMainDragFrame in a zero-margin grid and places it from the restore manager's saved record.
 * A forced log-out arrives through the manager's login-state signal, and closing is guarded by the
 * close right and a quit dialog. On shutdown it saves the layout, hides the frames, stops the
 * views and queues the application's quit.
 */
#include "ui/MainWindow/MainWindow.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"
#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/CustomEvent.h"
#include "ui/MainWindow/MainDragFrame.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/SessionState.h"
#include "ui/MainWindow/Title/QuitDialog.h"
#include "ui/MainWindow/ViewStoregeManager.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/ScreenPlacement.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IAbstractWidget.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QVector>

#include <algorithm>

namespace ParkingLot {

namespace {

// Right code handed to CheckCloseRight in closeEvent.
constexpr int kCloseSoftwareRight = 60002;

// True when some part of rect lies on a current screen.
bool OnSomeScreen(const QRect& rect)
{
    // An empty screen list gives false, so the caller recentres the window.
    for (const CorvelGUIToolkit::ScreenInfo& screen : CorvelGUIToolkit::CScreenProvider::Screens()) {
        if (screen.geometry.intersects(rect))
            return true;
    }
    return false;
}

// Clamps a stored screen index to the screens present now: with 3 screens, a stored 5 gives 2; a
// negative index or no screens gives -1.
int ChosenScreen(int stored)
{
    const int count = CorvelGUIToolkit::CScreenProvider::Screens().size();
    if (stored < 0 || count == 0)
        return -1;
    return std::min(stored, count - 1);
}

} // namespace

CMainWindow::CMainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      CorvelGUIToolkit::CWidgetSizeFactory(this)
{
    setObjectName(QStringLiteral("CMainWindow"));
    setWindowTitle(tr("Quillon"));
    CorvelGUIToolkit::CChaseDialog::LetThrough(this);
    CMainWindowManager* manager = CMainWindowManager::Instance();
    // The factory may be empty; then m_pUpdateInfoWnd stays null and the controller is handed
    // null.
    if (const auto& make = manager->GetLoginServices().makeUpdateInfoWnd)
        m_pUpdateInfoWnd = make(this);
    manager->SetMainWindow(this);
    if (CPublicClientController* controller = CPublicClientController::Instance())
        controller->SetUpdateInfoWarnWnd(m_pUpdateInfoWnd);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_pMainFrame = new CMainDragFrame(this);
    grid->addWidget(m_pMainFrame);
    connect(CMainWindowManager::Instance(), &CMainWindowManager::SignalSPMLoginManagerState, this,
            &CMainWindow::OnUpdateSpmLoginManagerState);

    // Placement runs inside the constructor, so the window has its size and position before the
    // caller first shows it.
    RestoreLayout(m_pMainFrame);
}

CMainWindow::~CMainWindow() = default;

void CMainWindow::RestoreLayout(CMainDragFrame* frame)
{
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    CClientReaderProperty* record = restore->GetReaderProperty(0);
    // Three placements: with no restored layout or no record 0, the default size centred; with a
    // full-screen record, a fixed 1280x800 window centred on the stored screen; otherwise the
    // saved size and position.
    if (!restore->HasRestoredLayout() || !record) {
        frame->ShowSize(1280, 800);
        CorvelGUIToolkit::MoveToScreenCenter(this);
    } else if (record->IsFullScreen()) {
        move(record->GetPos());
        setFixedSize(1280, 800);
        // Example: on a 1920x1080 screen at the origin, screen.center() is (959,539) and
        // rect().center() is (639,399), so the window moves to (320,140).
        const QRect screen = CorvelGUIToolkit::CScreenProvider::Screen(ChosenScreen(record->GetScreenIndex())).geometry;
        if (screen.isValid())
            move(screen.center() - rect().center());
        frame->ShowSize(-1, -1);
    } else {
        frame->ShowSize(record->GetSize().width(), record->GetSize().height());
        move(record->GetPos());
        show();
        // A layout saved on a screen that is gone would leave the window
        // out of reach.
        if (!OnSomeScreen(frameGeometry()))
            CorvelGUIToolkit::MoveToScreenCenter(this, ChosenScreen(record->GetScreenIndex()));
    }

    // The event carries the key of the first stored view that has a widget; with none, it is sent
    // without a view name. sendEvent delivers it synchronously.
    CCustomEvent event(static_cast<QEvent::Type>(CCustomEvent::ShowViewEventType));
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    for (tessel::IAbstractWidget* view : views) {
        if (view && view->GetWidget()) {
            event.InsertPairData(CCustomEvent::ViewNameKey, view->GetKey());
            break;
        }
    }
    QCoreApplication::sendEvent(frame, &event);
}

void CMainWindow::OnUpdateSpmLoginManagerState(const tessel::ICmsManagerObserver::Param& param)
{
    constexpr int kForcedOut = 9;
    if (param.type != kForcedOut)
        return;
    tessel::UserStruct user;
    // param.value names the user whose action forced the log-out; an unknown user means nothing is
    // stopped or cleared.
    if (!CUserManager::Instance().FindUser(user, param.value))
        return;
    CMainWindowManager* manager = CMainWindowManager::Instance();
    manager->StopWorking();
    manager->GetLoginServices().Run(&LoginServices::stopStatusTimer);
    // The name is read before any stopping, logging out or clearing runs.
    const QString name = CorvelGUIToolkit::ConvertToUnicode(user.name);
    manager->CloseChildWindows();
    // Logs out the session whose id came with the notice.
    CSPMManager::Instance().Logout(static_cast<unsigned>(param.id));
    manager->ClearAllData();
    CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("User is forced logout by %1.").arg(name, 0, QLatin1Char(' ')),
                                                                  this);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // The close right is only checked while an operator is logged in; otherwise the quit dialog
    // comes straight away.
    if (CSessionState::IsOperatorLoggedIn() &&
        !CPublicClientController::CheckCloseRight(kCloseSoftwareRight, this, 1)) {
        event->ignore();
        return;
    }
    CQuitDialog dialog(this);
    dialog.setFixedSize(270, 183);
    // Only Accepted closes; the event is accepted before the quit is queued, so this close
    // proceeds.
    if (dialog.exec() == QDialog::Accepted) {
        event->accept();
        OnCloseWindowImmediately();
    } else {
        event->ignore();
    }
}

void CMainWindow::OnCloseWindowImmediately()
{
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    restore->Save();
    QList<QWidget*> parents;
    restore->GetFrameParents(parents);
    for (QWidget* widget : parents) {
        if (widget)
            widget->hide();
    }
    CViewStoregeManager::Instance()->StopAllViews();
    // The console's quit gives up what it still waits for (a device log-in
    // behind its wait box among them); a bare application just quits.
    QCoreApplication* app = QCoreApplication::instance();
    // The method is found by signature at run time, so any application object offering
    // QuitWithoutWaiting() gets it. The queued call runs after the current event has returned.
    const bool atOnce = app->metaObject()->indexOfMethod("QuitWithoutWaiting()") >= 0;
    QMetaObject::invokeMethod(app, atOnce ? "QuitWithoutWaiting" : "quit", Qt::QueuedConnection);
}

} // namespace ParkingLot
