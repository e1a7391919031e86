/*
 * Presents notices, snapshots and message boxes through the toolkit's windows. Each public call
 * skips empty text or paths where it checks for them, then emits a signal. The constructor
 * connects each signal except SignalShowEventInfo to a private slot on this object, and moves the
 * object to the GUI thread, so a call from a worker thread queues the slot there.
 * SignalShowEventInfo has no slot here; it reaches only receivers that other code connects.
 */
#include "controller/Public/InformationMgr.h"

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/SnapshotInfoWnd.h>
#include <CorvelGUIToolkit/WarningDlg.h>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace ParkingLot {

CInformationMgr::CInformationMgr()
{
    // The slots touch widgets, so they must run on the GUI thread even when
    // a worker thread was the first to ask for the manager.
    if (const QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());

    // These are automatic connections. A signal emitted on the GUI thread runs its slot at once;
    // one emitted elsewhere is queued, so any QWidget* argument must still exist when the GUI
    // thread gets to it.
    connect(this, &CInformationMgr::SignalShowInformationAtScreenRightBottom, this,
            &CInformationMgr::OnShowInformationAtScreenRightBottom);
    connect(this, &CInformationMgr::SignalHideInformation, this, &CInformationMgr::OnHideInformation);
    connect(this, &CInformationMgr::SignalShowSnapshotAtScreenRightBottom, this,
            &CInformationMgr::OnShowSnapshotAtScreenRightBottom);
    connect(this, &CInformationMgr::SignalShowMessageInfo, this, &CInformationMgr::OnShowMessageInfo);
}

CInformationMgr::~CInformationMgr() = default;

void CInformationMgr::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool flag)
{
    // An empty text shows nothing, so no blank notice appears.
    if (text.isEmpty())
        return;
    Q_EMIT SignalShowInformationAtScreenRightBottom(text, parent, flag);
}

void CInformationMgr::ShowEventInformation(const QString& text)
{
    if (text.isEmpty())
        return;
    Q_EMIT SignalShowEventInfo(text);
}

void CInformationMgr::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent)
{
    if (text.isEmpty())
        return;
    // The event feed gets the text first, then the screen notice, which always gets flag false.
    ShowEventInformation(text);
    ShowInformationAtScreenRightBottom(text, parent, false);
}

// Examples: ("timeout", "Gate", "open") gives "Gate open timeout", and ("timeout", "", "open")
// gives "open timeout".
QString CInformationMgr::ComposeLastErrorInfo(const QString& errorText, const QString& subject,
                                              const QString& action)
{
    QString text;
    if (!subject.isEmpty())
        text += subject + QLatin1Char(' ');
    if (!action.isEmpty())
        text += action + QLatin1Char(' ');
    return text + errorText;
}

void CInformationMgr::ShowLastErrorInfo(const QString& errorText, const QString& subject, const QString& action,
                                        QWidget* parent)
{
    // Nothing is shown only when all three parts are empty. Subject "Gate" with empty error text
    // still shows "Gate " with its trailing space.
    ShowInfoAtRightBottomANDAddEvent(ComposeLastErrorInfo(errorText, subject, action), parent);
}

void CInformationMgr::ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    if (path.isEmpty())
        return;
    Q_EMIT SignalShowSnapshotAtScreenRightBottom(path, parent);
}

void CInformationMgr::HideInformation()
{
    // Emits with no check, so a hide request goes through even when no notice is showing.
    Q_EMIT SignalHideInformation();
}

void CInformationMgr::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    // Unlike the notice calls, empty title or text are passed on unchanged.
    Q_EMIT SignalShowMessageInfo(title, text, parent);
}

void CInformationMgr::OnShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool flag)
{
    // A notice over a modal dialog stays with the dialog; otherwise it belongs
    // to the window that holds the widget.
    if (parent && !parent->isModal())
        parent = CorvelGUIToolkit::GetIndependentWindow(parent);
    // flag is handed to the toolkit as it came in.
    CorvelGUIToolkit::CInformationDlg::ShowInformationAtScreenRightBottom(text, parent, flag);
}

void CInformationMgr::OnHideInformation()
{
    CorvelGUIToolkit::CInformationDlg::HideInformation();
}

void CInformationMgr::OnShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    CorvelGUIToolkit::CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(path, parent);
}

void CInformationMgr::OnShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    CorvelGUIToolkit::CWarningDlg::ShowMessageInfo(title, text, parent);
}

} // namespace ParkingLot
