// Lotwarden: the operator console.
#include "ui/CorvelApplication/CorvelApplication.h"
#include "ui/CorvelApplication/ProgramLinks.h"
#include "ui/CorvelApplication/QtMessageLog.h"
#include "ui/CorvelApplication/SignalQuit.h"
#include "ui/CorvelApplication/XGlIntegration.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "ui/MainWindow/MainWindow.h"
#include "ui/UserManage/UpdateInfoWarnWnd.h"

#include <Plinth/DumpUtil.h>
#include <Plinth/Log.h>

#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv)
{
    // libcurl's global set-up is not thread-safe: before any thread exists.
    rpc_protobuf::HttpGlobalInit();
    Plinth::DumpUtil::RunCrashHandler();
    Plinth::details::CLog::Instance().InitLog("client.log4cxx.properties");
    // Qt's messages and the program's debug texts go to the log, not to the
    // operator's terminal.
    ParkingLot::InstallQtMessageLog();

    // No OpenGL stack on X unless the operator's environment asks for one.
    ParkingLot::LeaveOutXGl();
    auto app = std::make_unique<ParkingLot::CCorvelApplication>(QStringLiteral("Quillon VUZI"), argc, argv);
    ParkingLot::SettleXGl();
    ParkingLot::CSignalQuit::Install();
    ParkingLot::LinkProgram();
    if (!app->Init()) {
        app->UnInit();
        QCoreApplication::exit(0);
        const bool ended = ParkingLot::CSignalQuit::WasRequested();
        app.reset();
        // Ended by a signal during start-up: a normal end.
        return ended ? 0 : -1;
    }

    ParkingLot::FinishLeftRecordings();
    auto mainWindow = std::make_unique<ParkingLot::CMainWindow>();
    mainWindow->show();
    ParkingLot::LinkMainWindowTitles(mainWindow.get());
    // The main window registered its configuration-change prompt (made by the
    // log-in side); from now on it may show.
    ParkingLot::CPublicClientController* controller = ParkingLot::CPublicClientController::Instance();
    if (controller && !controller->GetUpdateInfoWarnWnd())
        controller->SetUpdateInfoWarnWnd(new ParkingLot::CUpdateInfoWarnWnd(mainWindow.get()));
    if (controller)
        if (auto* prompt = qobject_cast<ParkingLot::CUpdateInfoWarnWnd*>(controller->GetUpdateInfoWarnWnd()))
            prompt->SetEnabled(true);
    if (!ParkingLot::CSignalQuit::WasRequested())
        (void)QApplication::exec();
    else
        app->OnAboutToQuit();

    mainWindow.reset();
    app.reset();
    return 0;
}
