// The UI data library's client services: their answers without a host, every
// service reaching the host's provider, and the voice-talk reports of the
// voice intercom.
#include <Datawick/ClientServiceProvider.h>
#include <Datawick/InformationMgr.h>
#include <Datawick/LogicModels.h>
#include <Datawick/MultiCmsManager.h>
#include <Datawick/SystemStatusMonitor.h>
#include <Datawick/VoiceTalkControllor.h>

#include <Linkmoor/VoiceInterComm.h>
#include <Plinth/Error.h>
#include <TestSupport/RecordingClientServices.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/tessel/SiteTessel.h>
#include <tessel/ICamera.h>

#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <ctime>
#include <utility>
#include <vector>

namespace {

using Client = Datawick::CPublicClientController;
using lwtest::CRecordingClientServices;

// With no provider installed, rights are refused, the error text takes a default format, space
// checks pass, lookups return null and the CMS id is all bits set.
TEST(DatawickClientServices, WithoutAHostRightsAreRefusedAndNothingIsLookedUp)
{
    ASSERT_FALSE(Datawick::CClientServiceProvider::IsInstalled());
    EXPECT_FALSE(Client::CheckCameraOperRight(tessel::Permission::Preview, 1, "cam", nullptr,
                                              tessel::Permission::ShowRefusal));
    // An error stored through Plinth is read back through the client.
    Plinth::Error::SetLastError(1, 7);
    int module = 0;
    int code = 0;
    Client::GetErrorCode(module, code);
    EXPECT_EQ(std::make_pair(module, code), std::make_pair(1, 7));
    // Without a host, the text follows the form "Error code is module[code]".
    EXPECT_EQ(Client::GetErrorInfo(), QStringLiteral("Error code is 1[7]"));
    EXPECT_TRUE(Datawick::CSystemStatusMonitor::IsRecordSapceEnough());
    EXPECT_TRUE(Datawick::CSystemStatusMonitor::IsSnapshotSpaceEnough());
    EXPECT_TRUE(Client::IsShowPlayWindowToolbar());
    EXPECT_EQ(Client::GetPlayWindowScaleType(), tessel::ISystemConfig::FillPane);
    EXPECT_EQ(Client::GetICameraByCmsIDAndCameraID(1, 1), nullptr);
    EXPECT_EQ(Client::GetIDeviceByID(1, tessel::Device::EncodeDevice), nullptr);
    EXPECT_EQ(Datawick::CMultiCmsManager::GetCurrentCmsID(), static_cast<unsigned>(-1));

    // A saved picture's time is its file's.
    lwtest::TempProgramFolder folder;
    const std::string path = folder.path() + "snap.jpg";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    tessel::PictureFileStruct picture;
    // The picture's time is its file's time, so a file written just now must read within a minute
    // of the clock.
    ASSERT_TRUE(Client::FindPictureFileByPath(picture, path));
    EXPECT_EQ(picture.filePath, path);
    EXPECT_NEAR(static_cast<double>(picture.time), static_cast<double>(std::time(nullptr)), 60.0);
    // A missing file gives false.
    EXPECT_FALSE(Client::FindPictureFileByPath(picture, folder.path() + "missing.jpg"));
}

TEST(DatawickClientServices, EveryServiceReachesTheHostsProvider)
{
    // The host records each call that reaches it and answers from the fields set below.
    CRecordingClientServices host;
    host.refusedRights = {tessel::Permission::Record};
    host.recordSpace = false;
    host.currentCms = 4;

    // Preview is not in refusedRights, so it passes; Record is refused. Both asks are recorded in
    // call order.
    EXPECT_TRUE(Client::CheckCameraOperRight(tessel::Permission::Preview, 3, "Gate", nullptr,
                                             tessel::Permission::HideRefusal));
    EXPECT_FALSE(Client::CheckCameraOperRight(tessel::Permission::Record, 3, "Gate", nullptr,
                                              tessel::Permission::ShowRefusal));
    ASSERT_EQ(host.RightAsks().size(), 2u);
    EXPECT_EQ(host.RightAsks()[1].right, 10002);
    EXPECT_EQ(host.RightAsks()[1].cameraId, 3u);
    EXPECT_EQ(host.RightAsks()[1].way, 1);

    Plinth::Error::SetLastError(3, 80);
    // With a host, the error text comes from the host and not from the default format.
    EXPECT_EQ(Client::GetErrorInfo(), QStringLiteral("error 3,80"));

    tessel::CameraStruct camera;
    camera.cameraId = 3;
    Client::WriteLiveViewLog(tessel::OperationLogStruct::PreviewStart, camera);
    Client::WriteSnapshotLog(tessel::OperationLogStruct::Snapshot, camera, "/p.jpg");
    Client::WriteVideoLog(tessel::OperationLogStruct::RecordStart, 100, camera, "/v.mp4", "/v.jpg", 90, 110);
    Client::WritePlaybackLog(tessel::OperationLogStruct::PlaybackStart, camera);
    Client::WritePlayBackTagOperateLog(tessel::OperationLogStruct::TagInsert, camera);
    // Five writes give five logs, in call order.
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{200, 206, 207, 802, 809}));
    // The third log is the video one; its time, paths, begin and end arrive unchanged.
    const CRecordingClientServices::Log video = host.Logs()[2];
    EXPECT_EQ(video.time, 100);
    EXPECT_EQ(video.video, "/v.mp4");
    EXPECT_EQ(video.picture, "/v.jpg");
    EXPECT_EQ(video.begin, 90);
    EXPECT_EQ(video.end, 110);

    Datawick::CInformationMgr::Instance()->ShowLastErrorInfo(QStringLiteral("E"), QStringLiteral("Gate"),
                                                             QStringLiteral("failed."), nullptr);
    Datawick::CInformationMgr::ShowInfoAtRightBottomANDAddEvent(QStringLiteral("notice"), nullptr);
    // Empty text shows nothing, so no info notice is recorded.
    Datawick::CInformationMgr::ShowInformationAtScreenRightBottom(QString(), nullptr, false); // empty: nothing
    // The error notice joins the name, the text and the error string into "Gate failed. E".
    EXPECT_EQ(host.NoticeTexts("error"), (std::vector<QString>{QStringLiteral("Gate failed. E")}));
    EXPECT_EQ(host.NoticeTexts("infoAndEvent"), (std::vector<QString>{QStringLiteral("notice")}));
    EXPECT_TRUE(host.NoticeTexts("info").empty());

    EXPECT_FALSE(Datawick::CSystemStatusMonitor::IsRecordSapceEnough());
    EXPECT_TRUE(Datawick::CSystemStatusMonitor::IsSnapshotSpaceEnough());
    // The CMS id now comes from host.currentCms.
    EXPECT_EQ(Datawick::CMultiCmsManager::Instance()->GetCurrentCmsID(), 4u);
}

// One signal emission; deviceTalk records which of the controller's two signals fired.
struct TalkReport {
    bool deviceTalk;
    Datawick::CVoiceTalkEvent event;
    bool talking;
};

class DatawickVoiceTalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two encode devices with one camera each. Device 0 has a talk channel and IP talk; device
        // 1 has no talk channel.
        sitesim::SiteSize size;
        size.parkingLots = 0;
        size.lanes = 0;
        size.encodeDevices = 2;
        size.cameras = 2;
        size.servers = 0;
        sitesim::SiteDescription site = sitesim::GenerateSite(size);
        site.encodeDevices[0].talkChannels = 1;
        site.encodeDevices[0].ipTalkAbility = 1;
        site.encodeDevices[1].talkChannels = 0;
        for (sitesim::SiteCamera& camera : site.cameras)
            camera.deviceId = camera.id == 1 ? site.encodeDevices[0].id : site.encodeDevices[1].id;
        // The second argument is the CMS id that the talk events report, checked as 2 below.
        tessel = std::make_unique<sitesim::CSiteTessel>(site, 2);
        // Handle 8 on the talking device is the user id the events report, and the handle
        // StopVoice accepts.
        tessel->SetDeviceLoginHandle(site.encodeDevices[0].id, 8);
        // Owned by owner; TearDown calls DeleteInstance.
        controller = Datawick::CVoiceTalkControllor::CreateInstance(&owner);
        QObject::connect(controller, &Datawick::CVoiceTalkControllor::SignalVoiceTalkStateChanged,
                         [this](const Datawick::CVoiceTalkEvent& e, bool on) { reports.push_back({true, e, on}); });
        QObject::connect(controller, &Datawick::CVoiceTalkControllor::SignalIPVoiceTalkStateChanged,
                         [this](const Datawick::CVoiceTalkEvent& e, bool on) { reports.push_back({false, e, on}); });
    }
    void TearDown() override
    {
        // A quiet stop on camera 1, so the intercom singleton keeps no running talk into the next
        // test.
        linkmoor::CVoiceInterComm::Instance()->StopVoice(-1, tessel->Camera(1)->GetCameraIndexCode(), true);
        Datawick::CVoiceTalkControllor::DeleteInstance();
    }

    QObject owner;
    std::unique_ptr<sitesim::CSiteTessel> tessel;
    Datawick::CVoiceTalkControllor* controller = nullptr;
    std::vector<TalkReport> reports;
};

TEST_F(DatawickVoiceTalk, TheIntercomsTalksBecomeTheControllersSignals)
{
    linkmoor::CVoiceInterComm* intercom = linkmoor::CVoiceInterComm::Instance();
    tessel::ICamera* talking = tessel->Camera(1);
    tessel::ICamera* mute = tessel->Camera(2);
    ASSERT_TRUE(talking && mute);

    // The true flag starts a device talk and false an IP talk, as reports' deviceTalk shows.
    ASSERT_TRUE(intercom->StartVoice(8, talking, true));
    EXPECT_TRUE(intercom->IsCameraVoiceTalk(talking, true));
    EXPECT_FALSE(intercom->IsCameraVoiceTalk(talking, false));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].deviceTalk);
    EXPECT_TRUE(reports[0].talking);
    EXPECT_EQ(reports[0].event.GetCmsID(), 2u);
    EXPECT_EQ(reports[0].event.GetUserID(), 8);
    EXPECT_EQ(reports[0].event.GetIndexCode(), talking->GetCameraIndexCode());

    // One microphone: a second talk waits for the first to end.
    EXPECT_FALSE(intercom->StartVoice(8, talking, false));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 30}));
    // Stopped by the device's handle.
    EXPECT_TRUE(intercom->StopVoice(8, std::string(), false));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].talking);

    // IP talk, stopped quietly by the camera's index code.
    ASSERT_TRUE(intercom->StartVoice(8, talking, false));
    EXPECT_FALSE(reports.back().deviceTalk);
    // The true flag stops without a report, so the count stays at 3 after the IP start's report.
    EXPECT_TRUE(intercom->StopVoice(-1, talking->GetCameraIndexCode(), true));
    EXPECT_EQ(reports.size(), 3u);
    // Nothing is running, so the stop fails.
    EXPECT_FALSE(intercom->StopVoice(-1, talking->GetCameraIndexCode(), false)); // none runs

    // A device without a voice channel, or without IP talk, cannot talk.
    EXPECT_FALSE(intercom->StartVoice(-1, mute, true));
    // The mute camera's device has no talk channel; a null camera is refused too, and no report is
    // added.
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 23}));
    EXPECT_FALSE(intercom->StartVoice(-1, mute, false));
    EXPECT_FALSE(intercom->StartVoice(-1, nullptr, true));
    EXPECT_EQ(reports.size(), 3u);
}

} // namespace
