#include "ui/MainWindow/MainWindowManager.h"

#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/MainWindow/CustomEvent.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/CameraManager.h"

#include <CorvelGUIToolkit/WarningDlg.h>
#include <tessel/IAbstractWidget.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QVector>

namespace ParkingLot {

CMainWindowManager::CMainWindowManager() = default;
CMainWindowManager::~CMainWindowManager() = default;

void CMainWindowManager::SetMainWindow(QWidget* mainWindow)
{
    m_pMainWindow = mainWindow;
}

QWidget* CMainWindowManager::GetMainWindow() const
{
    return m_pMainWindow.data();
}

void CMainWindowManager::SetTabWidget(QWidget* tabWidget)
{
    m_pTabWidget = tabWidget;
}

QWidget* CMainWindowManager::GetTabWidget() const
{
    return m_pTabWidget.data();
}

void CMainWindowManager::ShowView(const QString& name, const QString& pluginName)
{
    if (!CViewStoregeManager::Instance()->GetView(name, pluginName))
        return;
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    QWidget* frame = restore->FindFrameOfPage(name, pluginName);
    if (!frame)
        frame = restore->GetFirstFrame();
    if (!frame)
        return;
    CCustomEvent event(static_cast<QEvent::Type>(CCustomEvent::ShowViewEventType));
    event.InsertPairData(CCustomEvent::ViewNameKey, name);
    event.InsertPairData(CCustomEvent::PluginNameKey, pluginName);
    QCoreApplication::sendEvent(frame, &event);
}

void CMainWindowManager::CloseChildWindows()
{
    if (!m_pMainWindow)
        return;
    // Guarded: closing one dialog may delete others.
    QList<QPointer<QDialog>> dialogs;
    for (QDialog* dialog : m_pMainWindow->findChildren<QDialog*>())
        dialogs.append(dialog);
    for (const QPointer<QDialog>& dialog : dialogs) {
        if (dialog && !dialog->inherits("ParkingLot::CBaseWidget"))
            dialog->close();
    }
}

QStringList CMainWindowManager::WorkingTexts() const
{
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    QStringList texts;
    for (tessel::IAbstractWidget* view : views) {
        if (view && view->IsBusy()) {
            const QString text = view->GetBusyText();
            if (!texts.contains(text))
                texts.append(text);
        }
    }
    return texts;
}

void CMainWindowManager::StopViews()
{
    QVector<tessel::IAbstractWidget*> views;
    CViewStoregeManager::Instance()->GetViews(views);
    for (tessel::IAbstractWidget* view : views) {
        if (view)
            view->StopWork();
    }
}

bool CMainWindowManager::StopWorking()
{
    if (!WorkingTexts().isEmpty())
        StopViews();
    return true;
}

bool CMainWindowManager::AskStopWorking()
{
    const QStringList texts = WorkingTexts();
    if (texts.isEmpty())
        return true;
    const QString question = texts.join(QLatin1Char(',')) + QLatin1Char(' ') + tr("Stop it now?");
    if (CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(tr("Information"), question, nullptr) != 1)
        return false;
    StopViews();
    return true;
}

void CMainWindowManager::ClearAllData()
{
    CAlarmInputManager::Instance().Clear();
    CCameraManager::Instance().Clear();
    CAreaManager::Instance().Clear();
}

void CMainWindowManager::SetReLoginHandler(std::function<bool()> handler)
{
    m_reLoginHandler = std::move(handler);
}

void CMainWindowManager::ReLogin()
{
    if (!AskStopWorking()) {
        emit SignalsStopWorking(false);
        return;
    }
    CloseChildWindows();
    if (m_reLoginHandler)
        m_reLoginHandler();
}

} // namespace ParkingLot
