// The live-view controller of the console build against the console's own
// client services (rights, operation log, notices), and the plug-in build
// loaded into the console reaching the same services through the UI data
// library.
#include "LiveViewSite.h"

#include "FakeUserManager.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/ConsoleClientServices.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"

#include <tessel/ILogManager.h>

#include <QLibrary>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CFakeLogManager : public tessel::ILogManager {
public:
    bool AddLog(const tessel::OperationLogStruct* log) override
    {
        types.push_back(log->logType);
        return true;
    }
    bool AddBriefLog(const tessel::OperationLogBriefStruct*) override { return true; }
    bool LogManagerReserved3() override { return false; }
    bool AddOperationLog(const tessel::ParkingLotOperationStruct&) override { return true; }
    std::vector<int> types;
};

class LiveViewConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParkingLot::CPublicClientController* client = ParkingLot::CPublicClientController::CreateInstance(&app);
        users.loggedIn = true;
        users.rights = {10001};
        client->GetRightController()->SetUserManager(&users);
        client->GetLocalLogController()->SetInterfaces(&logs, &users);
        QObject::connect(ParkingLot::CInformationMgr::Instance(), &ParkingLot::CInformationMgr::SignalShowEventInfo,
                         &app, [this](const QString& text) { events << text; });
    }
    void TearDown() override { ParkingLot::CPublicClientController::DeleteInstance(); }

    QObject app;
    lwtest::FakeUserManager users;
    CFakeLogManager logs;
    QStringList events;
    lwtest::CLiveViewSite live;
};

TEST_F(LiveViewConsoleTest, TheConsolesRightsLogAndNoticesServeItsPanes)
{
    CLiveViewController controller(&live.pane, live.display, nullptr, &live.source);
    lwtest::CEventLog log(controller);
    ASSERT_TRUE(controller.StartPreview(live.Record(1), Livewell::ThirdStream, static_cast<unsigned>(-1)));
    EXPECT_EQ(users.lastAsk.permission, 10001);
    ASSERT_TRUE(log.WaitKind(Livewell::kFirstPicture));
    controller.StopPreview();
    EXPECT_EQ(logs.types, (std::vector<int>{200, 201}));
    // The stream has ended before the log goes.
    ASSERT_TRUE(log.WaitKind(Livewell::kPreviewStopped));

    users.rights.clear();
    EXPECT_FALSE(controller.StartPreview(live.Record(2), Livewell::ThirdStream, static_cast<unsigned>(-1)));
    const QString name = QString::fromStdString(live.site.Camera(2)->GetCameraName());
    EXPECT_EQ(events, QStringList{name + QStringLiteral(" No preview privilege.")});
}

#ifdef LW_PLUGIN_PROBE
TEST_F(LiveViewConsoleTest, APlugInsPanesLoadedInTheConsoleUseTheConsolesServices)
{
    ParkingLot::CConsoleClientServices services({});
    Datawick::CClientServiceProvider::Install(&services);
    QLibrary probe(QStringLiteral(LW_PLUGIN_PROBE));
    ASSERT_TRUE(probe.load()) << probe.errorString().toStdString();
    using Start = void* (*)(QWidget*, QWidget*, CLiveViewControllerPlugin*, const tessel::CameraStruct*, int*);
    using Stop = void (*)(void*);
    auto start = reinterpret_cast<Start>(probe.resolve("ProbeStartPreview"));
    auto stop = reinterpret_cast<Stop>(probe.resolve("ProbeStopPreview"));
    ASSERT_TRUE(start && stop);

    const tessel::CameraStruct camera = live.Record(1);
    int started = 0;
    void* controller = start(&live.pane, live.display, &live.source, &camera, &started);
    EXPECT_EQ(started, 1);
    stop(controller);
    EXPECT_EQ(logs.types, (std::vector<int>{200, 201}));

    // A refusal is the console's, told in the console's event list.
    users.rights.clear();
    controller = start(&live.pane, live.display, &live.source, &camera, &started);
    EXPECT_EQ(started, 0);
    stop(controller);
    const QString name = QString::fromStdString(live.site.Camera(1)->GetCameraName());
    EXPECT_EQ(events, QStringList{name + QStringLiteral(" No preview privilege.")});
    Datawick::CClientServiceProvider::Install(nullptr);
}
#endif

} // namespace
