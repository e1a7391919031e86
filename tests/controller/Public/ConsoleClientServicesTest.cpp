// The console's answers to the UI data library's client services: what a
// plug-in asks of Datawick reaches the console's rights, error texts,
// operation log, notices and disk-space state.
#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/ConsoleClientServices.h"
#include "controller/Public/ErrorInfoMgr.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"

#include "FakeUserManager.h"

#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModels.h>
#include <Datawick/SystemStatusMonitor.h>
#include <tessel/ILogManager.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Client = Datawick::CPublicClientController;

class CFakeLogManager : public tessel::ILogManager {
public:
    bool AddLog(const tessel::OperationLogStruct* log) override
    {
        generic.push_back(*log);
        return true;
    }
    bool AddBriefLog(const tessel::OperationLogBriefStruct*) override { return true; }
    bool LogManagerReserved3() override { return false; }
    bool AddOperationLog(const tessel::ParkingLotOperationStruct&) override { return true; }
    std::vector<tessel::OperationLogStruct> generic;
};

TEST(ConsoleClientServices, APluginsServicesAreTheConsoles)
{
    QObject application;
    ParkingLot::CPublicClientController* controller = ParkingLot::CPublicClientController::CreateInstance(&application);
    lwtest::FakeUserManager users;
    users.loggedIn = true;
    users.rights = {10001};
    CFakeLogManager logs;
    controller->GetRightController()->SetUserManager(&users);
    controller->GetLocalLogController()->SetInterfaces(&logs, &users);

    ParkingLot::CConsoleClientServices services({});
    Datawick::CClientServiceProvider::Install(&services);

    QStringList events;
    QObject::connect(ParkingLot::CInformationMgr::Instance(), &ParkingLot::CInformationMgr::SignalShowEventInfo,
                     &application, [&events](const QString& text) { events << text; });

    // Rights: the console's user manager decides; a refusal shown by the console.
    EXPECT_TRUE(Client::CheckCameraOperRight(tessel::Permission::Preview, 3, "Gate", nullptr,
                                             tessel::Permission::ShowRefusal));
    EXPECT_FALSE(Client::CheckCameraOperRight(tessel::Permission::Record, 3, "Gate", nullptr,
                                              tessel::Permission::ShowRefusal));
    EXPECT_EQ(users.lastAsk.permission, 10002);
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("Gate "))) << events[0].toStdString();

    // The console's wording of an error pair.
    EXPECT_EQ(Client::GetErrorInfoByCode(1, 7), ParkingLot::CErrorInfoMgr::Instance()->GetErrorInfoByCode(1, 7));

    // Notices go to the console's event list.
    Datawick::CInformationMgr::ShowInfoAtRightBottomANDAddEvent(QStringLiteral("From the plug-in"), nullptr);
    EXPECT_EQ(events.last(), QStringLiteral("From the plug-in"));

    // The operation log is the console's.
    tessel::CameraStruct camera;
    camera.cameraId = 3;
    camera.cameraName = "Gate";
    Client::WriteLiveViewLog(tessel::OperationLogStruct::PreviewStart, camera);
    Client::WritePlayBackTagOperateLog(tessel::OperationLogStruct::TagRename, camera);
    ASSERT_EQ(logs.generic.size(), 2u);
    EXPECT_EQ(logs.generic[0].logType, 200);
    EXPECT_EQ(logs.generic[0].resourceId, 3);
    EXPECT_EQ(logs.generic[1].logType, 810);

    // Without the console's monitor there is room; without its managers nothing is found.
    EXPECT_TRUE(Datawick::CSystemStatusMonitor::IsRecordSapceEnough());
    EXPECT_EQ(Client::GetICameraByCmsIDAndCameraID(3, 1), nullptr);
    EXPECT_EQ(Client::GetIDeviceByID(1, tessel::Device::EncodeDevice), nullptr);

    Datawick::CClientServiceProvider::Install(nullptr);
    ParkingLot::CPublicClientController::DeleteInstance();
}

} // namespace
