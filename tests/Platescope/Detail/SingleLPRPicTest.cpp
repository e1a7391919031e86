// The plate detail dialog in the console's process against the whole test
// site: the console logged in and the site downloaded, its managers handed
// to the plug-in and the UI data library as the console hands them. A plate
// record's texts and picture (from the site's storage server), and the
// playback of its capture moment from the camera's record stores: a device,
// a retry on the second store after a refused store log-in or a failed
// playback, the failure notice, the still of the last picture, the store
// log-in wait.

#include "DownloadTestSupport.h"
#include "LogCapture.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"
#include "Platescope/ui/LPRRealTime/LPRTableWidget.h"
#include "Platescope/ui/LPRRealTime/SingleLPRPic.h"
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TabWidget.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>
#include <Datawick/ClientServiceProvider.h>
#include <Datawick/LogicModels.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Plinth/TimeUtil.h>
#include <Rewindle/BasePlayback.h>
#include <Rewindle/PlaybackFile.h>
#include <Rewindle/Rewindle.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <VexaNetUtils/VexaNetUtils.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/site/WholeSite.h>

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace std::chrono_literals;

// The host's services as the library's defaults give them, with the
// operator's rights on the cameras (playback asks for them).
class CGrantingHost : public Datawick::CClientServiceProvider {
public:
    // Installs this instance as the host's service provider for the fixture's lifetime; the
    // destructor installs nullptr, so no test leaves its provider behind for the next.
    CGrantingHost() { Install(this); }
    ~CGrantingHost() override { Install(nullptr); }
    // Grants the operator right for every camera, right and widget, so the playback's rights check
    // never stops a test.
    bool CheckCameraOperRight(int, unsigned, const std::string&, QWidget*, int) override { return true; }
};
using CorvelGUIToolkit::CModalScript;
using Platescope::CSingleLPRPic;

// Cameras of device 1 (1 to 3) and device 2 (4 to 6), each with its stores.
constexpr int kDeviceThenNvr = 1; // the generated stores: the device, then the NVR
// Camera 2: Site() swaps its first two stores, so the NVR is tried first and the device second.
constexpr int kNvrThenDevice = 2;
// Camera 3 keeps only its first store, the device, so a failure there has no second store to move
// to.
constexpr int kDeviceOnly = 3;
// Camera 4, the first camera of device 2, also cut down to its one device store.
constexpr int kOtherDeviceOnly = 4;

// No lots, lanes, lists or records are generated, so the only plate records are the ones each test
// adds through Record(). The loop then reshapes the stores by camera id.
sitesim::SiteDescription Site()
{
    sitesim::SiteSize size;
    size.parkingLots = 0;
    size.lanes = 0;
    size.encodeDevices = 2;
    size.cameras = 6;
    size.servers = 1;
    size.users = 1;
    size.vehicleLists = 0;
    size.records = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    for (sitesim::SiteCamera& camera : site.cameras) {
        if (camera.id == kNvrThenDevice)
            std::swap(camera.storage.at(0), camera.storage.at(1));
        if (camera.id == kDeviceOnly || camera.id == kOtherDeviceOnly)
            camera.storage.resize(1);
    }
    return site;
}

// The site, the libraries and the managers are set up once for the whole suite; each test gets a
// fresh dialog, cleared faults and its own scripted modal handlers.
class SingleLPRPicTest : public ::testing::Test {
protected:
    // The order matters: the skin and the logged-in site come first, and the download must end in
    // state 0 before the SDKs, the console and the video libraries start. The plug-in gets the
    // console's managers only after console.Init().
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // A failed ASSERT here only returns from this function, so the steps after it are skipped
        // and the tests that follow fail on their own.
        lwtest::CLoggedInSite& logged = lwtest::SharedSite(Site(), true);
        ASSERT_TRUE(logged.Ready());
        s_site = &logged.Site();
        lwtest::CNoticeRecorder recorder;
        bool started = false;
        const std::string notices = lwtest::RunDownload(recorder, started);
        ASSERT_TRUE(started);
        // Only the last notice's state is checked; on failure the whole notice text is printed
        // beside it.
        ASSERT_EQ(0, recorder.Notices().back().nState) << notices;

        // What the console's logical start-up brings up for devices and video.
        ASSERT_TRUE(VNS_Init());
        ASSERT_TRUE(VNU_Init());
        ParkingLot::CDeviceWorkThread::Instance().Start();
        ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
        console.Init();
        Mediafen::engine::Timings timings;
        // Engine timings are shortened to a 300 ms retry, 2000 ms of silence and a 3000 ms
        // connect, and set before InitMediafen. TearDownTestSuite puts back a default Timings.
        timings.retryMs = 300;
        timings.silenceMs = 2000;
        timings.connectMs = 3000;
        Mediafen::engine::SetTimings(timings);
        Mediafen::InitMediafen();
        // Rewindle gets the console's managers; the two nullptr slots are left empty here.
        Rewindle::InitRewindle(console.GetStorageServerManager(), nullptr, console.GetSMSManager(),
                               console.GetSystemManager(), console.GetUserManager(), console.GetCmsManager(),
                               console.GetCVRServerManager(), console.GetNVRServerManager(), nullptr);
        // Every recording the site's media hub serves during the suite uses this one format.
        s_site->Media()->SetRecordingFormat(sitesim::CMediaHub::Format{320, 180, 12});

        // The managers as the plug-in host and the start-up hand them over.
        Platescope::CInterfaceSet& plugin = Platescope::CInterfaceSet::Instance();
        plugin.SetCmsManager(console.GetCmsManager());
        plugin.SetSystemManager(console.GetSystemManager());
        plugin.SetUserManager(console.GetUserManager());
        plugin.SetSMSManager(console.GetSMSManager());
        plugin.SetStorageServerManager(console.GetStorageServerManager());
        plugin.SetNVRServerManager(console.GetNVRServerManager());
        plugin.SetCVRServerManager(console.GetCVRServerManager());
        // The alarm listener park gets the same managers; it is the first thing taken down in
        // TearDownTestSuite.
        Datawick::CPublicClientController::InitAlarmListenerPark(
            console.GetEncDeviceManager(), console.GetSMSManager(), console.GetStorageServerManager(),
            console.GetCVRServerManager(), console.GetNVRServerManager());
    }

    // Undoes the set-up roughly in reverse: the alarm listener, the plug-in's managers cleared to
    // nullptr, the video libraries, the console, the timings, the work thread, the pending
    // notifications, and the SDKs last.
    static void TearDownTestSuite()
    {
        Datawick::CPublicClientController::UninitAlarmListener();
        Platescope::CInterfaceSet& plugin = Platescope::CInterfaceSet::Instance();
        plugin.SetCmsManager(nullptr);
        plugin.SetSystemManager(nullptr);
        plugin.SetUserManager(nullptr);
        plugin.SetSMSManager(nullptr);
        plugin.SetStorageServerManager(nullptr);
        plugin.SetNVRServerManager(nullptr);
        plugin.SetCVRServerManager(nullptr);
        Rewindle::UninitRewindle();
        Mediafen::UninitMediafen();
        ParkingLot::CInterfaceSet::Instance().Uninit();
        Mediafen::engine::SetTimings(Mediafen::engine::Timings());
        ParkingLot::CDeviceWorkThread::Instance().Stop();
        lwtest::DrainNotifyLoop();
        VNU_Fini();
        VNS_Cleanup();
    }

    // Faults and the request log from the test before are cleared, so Playbacks() sees only this
    // test's requests.
    void SetUp() override
    {
        CModalScript::Reset();
        s_site->Media()->ClearFaults();
        s_site->Media()->ClearRequests();
        if (sitesim::CDeviceSimulator* nvrs = s_site->NvrDevices())
            nvrs->ClearFaults();
        s_site->Pictures().ClearFaults();
        // Store log-in waits run their modal loop for real until the log-in
        // ends (the device's report comes through the GUI thread).
        for (int i = 0; i < 3; ++i) {
            CModalScript::PushHandler([this](QDialog* box) {
                waits << box->metaObject()->className();
                // The rejection after 20 s keeps a log-in that never ends from hanging the test;
                // the box is the timer's context, so the call is dropped if the box is gone first.
                QTimer::singleShot(20000, box, [box] { box->done(QDialog::Rejected); });
                // The qualified call runs QDialog::exec itself, not any override of exec on the
                // box's class.
                return box->QDialog::exec();
            });
        }
        // A new dialog for each test, shown and given an event pass so its child widgets exist
        // before findChild looks for them.
        dialog = std::make_unique<CSingleLPRPic>();
        dialog->show();
        lwtest::ProcessQtEvents();
    }

    // The dialog goes first. Then any failure notice is hidden so Notice() starts empty in the
    // next test, and queued notifications and Qt events are drained before the modal script is
    // reset.
    void TearDown() override
    {
        dialog.reset();
        CorvelGUIToolkit::CInformationDlg::HideInformation();
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents();
        CModalScript::Reset();
    }

    // A plate record of `cameraId` captured a few minutes ago, in the middle
    // of a recording.
    static LPRDataStruct Record(int cameraId, const std::string& recordId, const std::string& plate)
    {
        // The capture time defaults to five minutes ago and is replaced by a moment inside a real
        // recording file when one fits.
        const std::int64_t now = std::time(nullptr);
        std::int64_t capture = now - 300;
        for (const sitesim::RecordSegment& file : sitesim::CRecorderIndex::Files(cameraId, now - 3600, now - 120, now)) {
            // A file must last at least 40 s and end more than 120 s ago. For a file from 1000 to
            // 1060, the capture is 1020, and the playback window of capture ±5, 1015 to 1025, lies
            // wholly inside it.
            if (file.end - file.begin >= 40 && file.end < now - 120) {
                capture = file.begin + 20;
                break;
            }
        }
        LPRDataStruct record(recordId, plate, 1, 8, 4, 41, capture, cameraId);
        // Registers the record with the site's picture catalog so the storage server can serve its
        // pictures.
        s_site->Pictures().AddRecord(recordId, plate);
        return record;
    }

    static std::string PictureUrl(const std::string& recordId)
    {
        // The vehicle picture's URL on the site's first storage server.
        return sitesim::CPictureCatalog::Url(s_site->Site().storageServers.front().id,
                                             sitesim::CPictureCatalog::VehiclePath(recordId));
    }

    template <class T>
    T* Part(const char* name) const
    {
        // findChild returns nullptr when no child has that name; Text() and Shown() dereference
        // the result without a check.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString Text(const char* name) const { return Part<QLabel>(name)->text(); }
    // The label's pixmap, converted to an image for comparison with the expected picture.
    QImage Shown() const { return Part<QLabel>("m_pLblPlatePic")->pixmap(Qt::ReturnByValue).toImage(); }

    CorvelPlayWindow::CBaseCameraPlaybackController* Controller() const
    {
        return dialog->GetPlaybackWindow()->GetPlaybackController();
    }

    // The playback requests the site answered "ok", and their stores.
    static std::vector<sitesim::MediaRequest> Playbacks(const std::string& outcome = "ok")
    {
        std::vector<sitesim::MediaRequest> out;
        for (const sitesim::MediaRequest& request : s_site->Media()->Requests())
            if (request.what == "playback" && request.outcome == outcome)
                out.push_back(request);
        return out;
    }

    bool WaitPlaybackStarted() const
    {
        // Polls for up to 20 s, because a store log-in and the stream's start can both be slow.
        return lwtest::WaitUntil([this] { return Controller()->IsPlaybackStarted(); }, 20s);
    }

    static QString Notice()
    {
        // An empty string covers both no notice and a hidden one, so EXPECT_EQ("", Notice())
        // checks that no notice is visible.
        CorvelGUIToolkit::CInformationDlg* notice = CorvelGUIToolkit::CInformationDlg::Current();
        return notice && notice->isVisible() ? notice->GetText() : QString();
    }

    // Index 1 is the playback tab; switching to it is what starts playback in these tests.
    void ShowPlayback() { Part<QTabWidget>("m_pTabWidget")->setCurrentIndex(1); }

    // Set in SetUpTestSuite and shared by every test; it points into the site object from
    // lwtest::SharedSite.
    static sitesim::CWholeSite* s_site;
    // Declared before dialog, so the provider is built before the dialog and destroyed after it.
    CGrantingHost host;
    std::unique_ptr<CSingleLPRPic> dialog;
    // Filled by the handlers queued in SetUp.
    QStringList waits; // the modal waits shown
};

sitesim::CWholeSite* SingleLPRPicTest::s_site = nullptr;

TEST_F(SingleLPRPicTest, ARecordShowsItsTextsAndItsPictureFromTheStorageServer)
{
    // The label's text before any record is set.
    EXPECT_EQ("123", Text("m_pPlateNum"));
    const LPRDataStruct record = Record(kDeviceThenNvr, "LPR-D-1", "LW <b>4711</b>");
    dialog->SetLPRInfo(record, PictureUrl("LPR-D-1"), static_cast<unsigned>(-1));
    EXPECT_EQ(0, Part<QTabWidget>("m_pTabWidget")->currentIndex());
    EXPECT_EQ("LW <b>4711</b>", Text("m_pPlateNum"));
    // The markup in the plate text must stay literal, so the label is expected to use plain text
    // rather than rich text.
    EXPECT_EQ(Qt::PlainText, Part<QLabel>("m_pPlateNum")->textFormat());
    EXPECT_EQ("Yellow", Text("m_pPlateColor"));
    EXPECT_EQ("Car", Text("m_pVehicleType"));
    EXPECT_EQ("Black", Text("m_pVehicleColor"));
    EXPECT_EQ("Benz", Text("m_pVehicleLogo"));
    const QString time = QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(record.captureTime));
    EXPECT_EQ(time, Text("m_pCaptureTime"));
    EXPECT_EQ(time, Text("m_pLabelDateTime"));
    EXPECT_EQ("LW <b>4711</b>", Part<QLabel>("m_pLabelLicensePlateEx")->text());
    EXPECT_EQ("Plate Number:", Text("label_PlateNo"));

    // The picture arrives asynchronously from the storage server, so the test waits for the
    // download state before reading the label.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return dialog->GetPictureState() == CSingleLPRPic::kPictureDownloaded; }));
    // The vehicle picture, stretched over the label.
    const QImage shown = Shown();
    // The picture fills the label exactly, stretched without keeping its aspect ratio.
    EXPECT_EQ(Part<QLabel>("m_pLblPlatePic")->size(), shown.size());
    QImage vehicle;
    ASSERT_TRUE(vehicle.loadFromData(QByteArray::fromStdString(sitesim::MakePassagePictures("LPR-D-1", "LW <b>4711</b>").vehicle)));
    // The expected picture is scaled the same way and converted to the label's format, so only the
    // pixels are compared.
    EXPECT_EQ(vehicle.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(shown.format()),
              shown);
    lwtest::ExpectLooksRight(dialog.get(), QStringLiteral("platescope_detail_picture"));
}

TEST_F(SingleLPRPicTest, AnEmptyUrlShowsTheDefaultPicture)
{
    // Captures the root log so the message about the empty URL can be checked.
    lwtest::CRootLogCapture log;
    dialog->SetLPRInfo(Record(kDeviceThenNvr, "LPR-D-2", "LW 2"), std::string(), 0);
    EXPECT_TRUE(log.Contains("CSingleLPRPic SetLPRInfo url is empty"));
    EXPECT_EQ(CSingleLPRPic::kPictureNone, dialog->GetPictureState());
    const QImage fallback =
        CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/MainView/Images/Platescope/LicenseDefault.png")).toImage();
    // Both sides are converted to ARGB32, so a difference only in storage format does not fail the
    // check.
    EXPECT_EQ(fallback.convertToFormat(QImage::Format_ARGB32), Shown().convertToFormat(QImage::Format_ARGB32));

    // A picture that cannot be had: the default picture too.
    dialog->SetLPRInfo(Record(kDeviceThenNvr, "LPR-D-3", "LW 3"), "http://12345/nothing.jpg", 0);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return dialog->GetPictureState() == CSingleLPRPic::kPictureFailed; }));
    EXPECT_EQ(fallback.convertToFormat(QImage::Format_ARGB32), Shown().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(SingleLPRPicTest, ALateNoticeOfTheRecordBeforeNeverShowsItsPicture)
{
    const LPRDataStruct first = Record(kDeviceThenNvr, "LPR-D-4", "LW 4");
    const LPRDataStruct second = Record(kDeviceThenNvr, "LPR-D-5", "LW 5");
    // The first record's picture is answered 400 ms late, so it comes after the second record has
    // already been set.
    s_site->Pictures().SetPathFault(sitesim::CPictureCatalog::VehiclePath("LPR-D-4"),
                                    sitesim::CPictureCatalog::EFault::Slow, 400ms);
    dialog->SetLPRInfo(first, PictureUrl("LPR-D-4"), 0);
    dialog->SetLPRInfo(second, PictureUrl("LPR-D-5"), 0);
    EXPECT_EQ("LW 5", Text("m_pPlateNum"));
    // The picture shown must be the second record's; the late answer for the first must not
    // replace it.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return dialog->GetPictureState() == CSingleLPRPic::kPictureDownloaded; }));
    const QImage shown = Shown();
    QImage expected;
    ASSERT_TRUE(expected.loadFromData(QByteArray::fromStdString(sitesim::MakePassagePictures("LPR-D-5", "LW 5").vehicle)));
    EXPECT_EQ(expected.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(shown.format()),
              shown);
}

TEST_F(SingleLPRPicTest, ThePlaybackTabPlaysTheCaptureMomentFromTheDeviceStore)
{
    // Camera 1's first store is the device.
    const LPRDataStruct record = Record(kDeviceThenNvr, "LPR-P-1", "LW 11");
    dialog->SetLPRInfo(record, PictureUrl("LPR-P-1"), 0);
    ShowPlayback();
    ASSERT_TRUE(WaitPlaybackStarted());
    const std::vector<sitesim::MediaRequest> played = Playbacks();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(kDeviceThenNvr, played.back().cameraId);
    // Store kind 1 is the device store, the first one for this camera.
    EXPECT_EQ(1, played.back().storeKind);
    EXPECT_EQ("stream-media-server", played.back().peer);
    const Rewindle::CPlaybackFile* file = Controller()->GetPlaybackCamera()->GetCurPlayFile();
    ASSERT_NE(nullptr, file);
    // The played file spans five seconds either side of the capture.
    EXPECT_EQ(record.captureTime - 5, file->GetFileBegTime());
    EXPECT_EQ(record.captureTime + 5, file->GetFileEndTime());
    EXPECT_EQ(0, dialog->GetPlaybackHelp().GetStoreIndex());
    EXPECT_EQ("", Notice());
    // The on-screen time reaching the window's start shows that frames really arrived.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Controller()->GetOSDTime() >= record.captureTime - 5; }));
    lwtest::SaveScreenshot(dialog.get(), QStringLiteral("platescope_detail_playback"));
}

TEST_F(SingleLPRPicTest, ARefusedLogInToTheFirstOfTwoStoresMovesToTheSecond)
{
    // The NVR refuses the log-in, and camera 2 tries the NVR first.
    const int nvrId = s_site->Site().nvrs.front().id;
    s_site->NvrDevices()->SetFault(nvrId, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Refuse));
    dialog->SetLPRInfo(Record(kNvrThenDevice, "LPR-P-2", "LW 12"), PictureUrl("LPR-P-2"), 0);
    ShowPlayback();
    ASSERT_TRUE(WaitPlaybackStarted());
    // Store index 1 is the device, camera 2's second store.
    EXPECT_EQ(1, dialog->GetPlaybackHelp().GetStoreIndex());
    const std::vector<sitesim::MediaRequest> played = Playbacks();
    // Exactly one playback was accepted, and it came from the device store, kind 1.
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(1, played.front().storeKind);
    EXPECT_EQ(kNvrThenDevice, played.front().cameraId);
    EXPECT_EQ("", Notice()); // no "logins store failed." for the first
}

TEST_F(SingleLPRPicTest, AFailedPlaybackOnTheFirstStoreIsRetriedOnceOnTheSecond)
{
    const int device = s_site->Site().cameras.at(kDeviceThenNvr - 1).deviceId;
    // The device store ends camera 1's playback with error 47.
    s_site->Media()->SetStoreFault(1, device, sitesim::MediaFault::End(1, 47));
    dialog->SetLPRInfo(Record(kDeviceThenNvr, "LPR-P-3", "LW 13"), PictureUrl("LPR-P-3"), 0);
    ShowPlayback();
    ASSERT_TRUE(WaitPlaybackStarted());
    EXPECT_EQ(1, dialog->GetPlaybackHelp().GetStoreIndex());
    const std::vector<sitesim::MediaRequest> played = Playbacks();
    ASSERT_EQ(1u, played.size());
    // The accepted playback came from the second store, kind 4, while the refused one is in the
    // log too.
    EXPECT_EQ(4, played.front().storeKind);
    EXPECT_FALSE(Playbacks("refused").empty());
    EXPECT_EQ("", Notice()); // the retry suppressed "Playback failed!"
}

TEST_F(SingleLPRPicTest, AFailedPlaybackOnTheOnlyStoreIsANotice)
{
    const int device = s_site->Site().cameras.at(kDeviceOnly - 1).deviceId;
    // Same fault as the retry test, but camera 3 has no second store.
    s_site->Media()->SetStoreFault(1, device, sitesim::MediaFault::End(1, 47));
    dialog->SetLPRInfo(Record(kDeviceOnly, "LPR-P-4", "LW 14"), PictureUrl("LPR-P-4"), 0);
    ShowPlayback();
    // The camera's name, the operation and the error of the failure.
    const QString failed = QString::fromStdString(s_site->Site().cameras.at(kDeviceOnly - 1).name) +
                           QStringLiteral(" Playback failed! ");
    // The notice starts with the camera's name followed by the failure text and ends with the
    // error code given to the fault, 47.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Notice().startsWith(failed); }, 20s)) << Notice().toStdString();
    EXPECT_TRUE(Notice().endsWith(QStringLiteral("[47]"))) << Notice().toStdString();
    // The store index stays 0, because there is no second store to move to.
    EXPECT_EQ(0, dialog->GetPlaybackHelp().GetStoreIndex());
    // No playback was ever accepted.
    EXPECT_TRUE(Playbacks().empty());
}

TEST_F(SingleLPRPicTest, AStillOfTheLastPictureCoversAStoppedPlaybackUntilTheNextTabChange)
{
    dialog->SetLPRInfo(Record(kDeviceOnly, "LPR-P-5", "LW 15"), PictureUrl("LPR-P-5"), 0);
    ShowPlayback();
    ASSERT_TRUE(WaitPlaybackStarted());
    // Frames must be flowing before the stream is broken.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Controller()->GetOSDTime() > 0; }));
    // The stream breaks off: the playback stops with its last picture.
    const int device = s_site->Site().cameras.at(kDeviceOnly - 1).deviceId;
    // The fault is set only after playback has started, so the running stream is what breaks off.
    s_site->Media()->SetStoreFault(1, device, sitesim::MediaFault::End(1, 47));
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        QLabel* still = Part<QLabel>("m_pLabelPlaybackStill");
        return still && still->isVisible();
    }, 20s));
    QLabel* still = Part<QLabel>("m_pLabelPlaybackStill");
    EXPECT_FALSE(still->pixmap(Qt::ReturnByValue).isNull());
    // The still covers the playback window exactly: the same size, and its position mapped into
    // the dialog.
    EXPECT_EQ(dialog->GetPlaybackWindow()->size(), still->size());
    EXPECT_EQ(dialog->GetPlaybackWindow()->mapTo(dialog.get(), QPoint(0, 0)), still->pos());
    std::string path;
    // The still is backed by a snapshot file of the last picture, whose path the camera reports.
    ASSERT_TRUE(Controller()->GetPlaybackCamera()->GetLastSnapshotPath(path));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
    lwtest::SaveScreenshot(dialog.get(), QStringLiteral("platescope_detail_playback_still"));

    // Going back to the picture tab removes the still label and deletes its snapshot file.
    Part<QTabWidget>("m_pTabWidget")->setCurrentIndex(0);
    EXPECT_EQ(nullptr, Part<QLabel>("m_pLabelPlaybackStill"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(SingleLPRPicTest, TheStoreLogInIsWaitedForBehindTheWaitDialog)
{
    // Camera 4 is on device 2, which no earlier playback in this test has logged in to.
    dialog->SetLPRInfo(Record(kOtherDeviceOnly, "LPR-P-6", "LW 16"), PictureUrl("LPR-P-6"), 0);
    ShowPlayback();
    // The only modal wait shown is the chase dialog, run by the first handler queued in SetUp.
    ASSERT_EQ(QStringList{"CorvelGUIToolkit::CChaseDialog"}, waits);
    ASSERT_FALSE(CModalScript::Transcript().isEmpty());
    // The transcript's first entry is the wait dialog's text.
    EXPECT_EQ("Processing...", CModalScript::Transcript().front().text);
    ASSERT_TRUE(WaitPlaybackStarted());
    // Playback still starts after the wait, on camera 4.
    EXPECT_EQ(kOtherDeviceOnly, Playbacks().back().cameraId);
}

TEST_F(SingleLPRPicTest, ADoubleClickOnAPlateOfTheListShowsItsPictureFromTheStorageServer)
{
    Platescope::CLPRRealTimeWidget list;
    // Sized for a narrow column of four tiles, each 48 high.
    list.resize(150, 4 * 48);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    LPRRealTimeData record;
    record.lprData = Record(kDeviceThenNvr, "LPR-L-1", "LW 21");
    list.AddLPRData(record);
    list.AddLPRData(LPRRealTimeData{std::string(), Record(kDeviceThenNvr, "LPR-L-2", "LW 22")});
    // The picture notice comes after the record.
    Platescope::CSingleLicensePlateWidget* tile = list.GetPlateWidgetByID("LPR-L-1");
    ASSERT_NE(nullptr, tile);
    // The picture URL reaches the tile only after the record, in the same order the picture notice
    // follows the record.
    tile->SetPicUrl(PictureUrl("LPR-L-1"));

    QTest::mouseDClick(tile, Qt::LeftButton);
    // The double click opens the list's own detail dialog, which the test waits to see visible.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return list.GetDetailDialog() && list.GetDetailDialog()->isVisible(); }));
    CSingleLPRPic* shown = list.GetDetailDialog();
    EXPECT_EQ("LW 21", shown->findChild<QLabel*>(QStringLiteral("m_pPlateNum"))->text());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return shown->GetPictureState() == CSingleLPRPic::kPictureDownloaded; }));
    QLabel* picture = shown->findChild<QLabel*>(QStringLiteral("m_pLblPlatePic"));
    const QImage image = picture->pixmap(Qt::ReturnByValue).toImage();
    QImage vehicle;
    ASSERT_TRUE(vehicle.loadFromData(QByteArray::fromStdString(sitesim::MakePassagePictures("LPR-L-1", "LW 21").vehicle)));
    // The same stretched comparison as in the first test, run on the list's detail dialog.
    EXPECT_EQ(vehicle.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(image.format()),
              image);
    lwtest::SaveScreenshot(shown, QStringLiteral("platescope_plate_list_detail"));

    // Hiding the list also hides its detail dialog.
    list.hide();
    EXPECT_FALSE(shown->isVisible());
}

} // namespace
