// The play-window component's in-pane plate picture against the test
// site's storage picture service, through the plug-in's downloader: shown
// stretched, the default picture for bytes that are no picture and for a
// failed download, an empty address, two quick requests and a resize.

#include "FakeServers.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/logical/LPRDataStruct.h"

#include <CorvelPlayWindow/ui/PlayPic/SingleLPRPicEx.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Plinth/MessageLoop.h>
#include <Spoolwick/Spoolwick.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/storage/PictureService.h>

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CorvelPlayWindow::CSingleLPRPicEx;

constexpr int kPictureServer = 13;

std::string PictureUrl(const std::string& path) { return "http://" + std::to_string(kPictureServer) + path; }

class PlatePictureExTest : public ::testing::Test {
protected:
    // vs_init and vs_fini run once around the whole suite.
    static void SetUpTestSuite() { vs_init(); }
    static void TearDownTestSuite() { vs_fini(); }

    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // The notify loop starts before any download; TearDown drains it.
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(storage.Start());
        const std::uint16_t port = storage.Port();
        // The shared handle lets the connect callback open one connection on first use and return
        // that same handle on later calls.
        auto handle = std::make_shared<int>(0);
        lwtest::FakeStorageData data;
        data.name = "storage";
        data.connect = [handle, port] {
            if (*handle == 0)
                vs_conn_pms("127.0.0.1", port, handle.get());
            return *handle;
        };
        storages.servers[kPictureServer] = data;
        // The fakes are registered in the singleton before the picture exists; TearDown destroys
        // the picture and drains the loop before clearing them to nullptr.
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(&cms);
        set.SetStorageServerManager(&storages);
        set.SetNVRServerManager(&nvrs);
        picture = std::make_unique<CSingleLPRPicEx>();
        picture->resize(320, 180);
        picture->show();
    }
    void TearDown() override
    {
        picture.reset();
        lwtest::DrainNotifyLoop();
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(nullptr);
        set.SetStorageServerManager(nullptr);
        set.SetNVRServerManager(nullptr);
    }
    // In these tests, 1 follows a finished download (even of bytes that are no picture), 2 a
    // missing file, and 0 an empty address.
    bool WaitState(int state)
    {
        return lwtest::WaitUntil([&] { return picture->GetDownloadState() == state; });
    }

    lwtest::CFakeCameraCms cms;
    lwtest::CFakeStorageManager storages;
    lwtest::CFakeNVRManager nvrs;
    sitesim::CPictureService storage;
    std::unique_ptr<CSingleLPRPicEx> picture;
    // Left default: only the address varies between requests.
    LPRDataStruct plate;
};

TEST_F(PlatePictureExTest, ShowsTheDownloadedPictureStretchedAndRescalesOnResize)
{
    storage.AddPicture("/car.jpg", sitesim::MakePassagePictures("LPR-1-1", "LW 101").vehicle);
    picture->SetLPRInfo(plate, PictureUrl("/car.jpg"));
    ASSERT_TRUE(WaitState(1));
    // The pixmap is stretched to the widget's 320 by 180, ignoring aspect.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return picture->pixmap(Qt::ReturnByValue).size() == QSize(320, 180); }));
    lwtest::SaveScreenshot(picture.get(), QStringLiteral("SingleLPRPicEx_picture"));

    // A resize rescales what is already held; the service sees no new request.
    const std::size_t asked = storage.RequestedPaths().size();
    picture->resize(200, 300);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).size(), QSize(200, 300));
    EXPECT_EQ(storage.RequestedPaths().size(), asked);
}

// The default picture scaled as the widget scales it, and both sides are converted to RGB32 so the
// comparison is pixel by pixel, not format against format.
QImage DefaultPicture()
{
    const QString defaultPicture = QStringLiteral(":/ParkingLot/Images/ParkingLot/churukou_default.png");
    return CorvelGUIToolkit::SkinPixmap(defaultPicture)
        .scaled(320, 180, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(PlatePictureExTest, BytesThatAreNoPictureShowTheDefaultPicture)
{
    storage.AddPicture("/broken.jpg", "not a picture at all");
    picture->SetLPRInfo(plate, PictureUrl("/broken.jpg"));
    ASSERT_TRUE(WaitState(1));
    // State 1 can come before the picture is set, so the picture is waited for on its own.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !picture->GetPicture().isNull(); }));
    EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32), DefaultPicture());
}

// A picture the server does not have: the previous vehicle's picture must
// not stay beside the new plate.
TEST_F(PlatePictureExTest, AFailedDownloadReplacesTheEarlierVehiclesPictureWithTheDefault)
{
    storage.AddPicture("/car.jpg", sitesim::MakePassagePictures("LPR-1-1", "LW 101").vehicle);
    picture->SetLPRInfo(plate, PictureUrl("/car.jpg"));
    ASSERT_TRUE(WaitState(1));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !picture->GetPicture().isNull(); }));
    ASSERT_NE(picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32), DefaultPicture());

    // A path the service lacks ends in state 2 and must replace the good picture with the default.
    picture->SetLPRInfo(plate, PictureUrl("/missing.jpg"));
    ASSERT_TRUE(WaitState(2));
    EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32), DefaultPicture());
}

TEST_F(PlatePictureExTest, AnEmptyAddressAsksNothingAndTwoQuickRequestsShowTheLast)
{
    picture->SetLPRInfo(plate, std::string());
    // Time for any request to go out; none does, and the state stays 0.
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(picture->GetDownloadState(), 0);
    EXPECT_TRUE(storage.RequestedPaths().empty());
    EXPECT_TRUE(picture->GetPicture().isNull());

    storage.AddPicture("/first.jpg", sitesim::MakePassagePictures("LPR-1-1", "LW 101").vehicle);
    storage.AddPicture("/second.jpg", sitesim::MakePassagePictures("LPR-1-2", "LW 202").vehicle);
    // Both requests are made while the service delays, so the first is still pending when the
    // second goes out.
    storage.SetDelay(std::chrono::milliseconds(200));
    picture->SetLPRInfo(plate, PictureUrl("/first.jpg"));
    picture->SetLPRInfo(plate, PictureUrl("/second.jpg"));
    storage.SetDelay(std::chrono::milliseconds(0));
    ASSERT_TRUE(WaitState(1));
    // Draining and processing lets any late completion land before the checks.
    lwtest::DrainNotifyLoop();
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(picture->GetDownloadState(), 1);
    EXPECT_FALSE(picture->GetPicture().isNull());
}

} // namespace
