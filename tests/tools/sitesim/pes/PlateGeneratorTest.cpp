// The whole site's plates: a real JPEG of the vehicle with its plate on the
// camera's storage server or NVR first, then the plate and its picture
// notice to the plate modules that subscribed the camera, one at a time,
// paced, or from a scenario step.
#include <Linkmoor/EventServerCommWrapper.h>
#include <Linkmoor/LPRCommListener.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/PesScenario.h>
#include <sitesim/es/EventServer.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/site/PlateGenerator.h>
#include <sitesim/site/WholeSite.h>

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <vector>

namespace {

// Collects plate data and picture notices. Each callback wakes WaitPictures through the condition
// variable, and the test waits on the picture count.
class CPlates : public linkmoor::LPRCommListener {
public:
    void OnLPRData(const linkmoor::EsLPRDataMsg& data) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        plates.push_back(data);
        m_changed.notify_all();
    }
    void OnLPRImage(const linkmoor::EsLPRImageMsg& image) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        pictures.push_back(image);
        m_changed.notify_all();
    }
    // Returns true once at least count picture notices have arrived, or false after 10 s. The
    // count adds up across the whole test, so later waits ask for 8 and then 10.
    bool WaitPictures(std::size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return pictures.size() >= count; });
    }
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<linkmoor::EsLPRDataMsg> plates;
    std::vector<linkmoor::EsLPRImageMsg> pictures;
};

// The path of a picture URL "http://<id>/<path>".
std::string PathOf(const std::string& url, int serverId)
{
    const std::string head = "http://" + std::to_string(serverId);
    return url.compare(0, head.size(), head) == 0 ? url.substr(head.size()) : std::string();
}

TEST(SitesimPlates, PicturesAreStoredThenPlatesAndNoticesGoToSubscribers)
{
    sitesim::SiteDescription description = sitesim::GenerateSite();
    ASSERT_GE(description.cameras.size(), 3u);
    ASSERT_FALSE(description.storageServers.empty());
    ASSERT_FALSE(description.nvrs.empty());
    // The second camera also records on a storage server, which goes first.
    const int storageId = description.storageServers[0].id;
    // Gives the second camera a type-2 medium on the first storage server. The storage path check
    // below shows its pictures then go there rather than to its NVR.
    description.cameras[1].storage.push_back(sitesim::SiteStorageMedium{2, storageId, "ss"});
    sitesim::CWholeSite site(description);
    std::string error;
    // Start is given 0, and the checks below look up every port through the running site.
    ASSERT_TRUE(site.Start(0, error)) << error;
    const sitesim::SiteCamera nvrCamera = site.Site().cameras[0];
    const sitesim::SiteCamera storageCamera = site.Site().cameras[1];
    const sitesim::SiteCamera quiet = site.Site().cameras[2];
    // Keeps the id of the first camera's last type-4 medium as its NVR. 0 means none was found and
    // stops the test.
    int nvrId = 0;
    for (const sitesim::SiteStorageMedium& medium : nvrCamera.storage)
        nvrId = medium.type == 4 ? medium.id : nvrId;
    ASSERT_NE(nvrId, 0);

    // Finds the user named "admin", whose session the event-server module logs in with.
    int adminId = 0;
    for (const sitesim::SiteUser& user : site.Site().users)
        adminId = user.name == "admin" ? user.id : adminId;
    const std::string session = site.Central().Site().OpenSession(adminId);
    linkmoor::EventServerCommWrapper& link = Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
    int code = 0;
    ASSERT_TRUE(link.Init(code));
    CPlates plates;
    // The listener is registered on module index 1 for plate data before the module logs in.
    ASSERT_TRUE(link.RegisterCommListener(1, linkmoor::kModuleLPR, &plates));
    const sitesim::SiteServer& es = site.Site().eventServers.at(0);
    ASSERT_TRUE(link.InitCommModule(1, linkmoor::kModuleLPR, "127.0.0.1", static_cast<unsigned short>(es.dataPort),
                                    static_cast<unsigned>(adminId), session, code));
    std::vector<std::string> failed;
    // Only the first two cameras are subscribed. The third makes plates that nobody hears.
    ASSERT_TRUE(link.SubscribeLPR(1, {nvrCamera.indexCode, storageCamera.indexCode}, true, failed));

    sitesim::CPlateGenerator& generator = site.Plates();
    // An unknown camera gives an empty record id. A known camera that nobody subscribed still
    // returns one.
    EXPECT_TRUE(generator.PushPlate("no-such-camera").empty());
    EXPECT_FALSE(generator.PushPlate(quiet.indexCode).empty()) << "made, heard by nobody";
    const std::string first = generator.PushPlate(nvrCamera.indexCode);
    const std::string second = generator.PushPlate(storageCamera.indexCode);
    // Two picture notices are expected, from the two subscribed cameras. The plate data is checked
    // under the same lock afterwards.
    ASSERT_TRUE(plates.WaitPictures(2));
    {
        std::lock_guard<std::mutex> guard(plates.m_lock);
        ASSERT_EQ(plates.plates.size(), 2u);
        EXPECT_EQ(plates.plates[0].strRecordId, first);
        EXPECT_EQ(plates.plates[0].nCameraId, nvrCamera.id);
        // The regex accepts only one plate style for the whole site.
        EXPECT_TRUE(std::regex_match(plates.plates[0].strPlateNo, std::regex("B-[A-Z]{2} [0-9]{4}")))
            << "the site's one style: " << plates.plates[0].strPlateNo;
        EXPECT_GT(plates.plates[0].tmCaptureTime, 1600000000);
        EXPECT_EQ(plates.plates[1].nCameraId, storageCamera.id);
        EXPECT_NE(plates.plates[0].strPlateNo, plates.plates[1].strPlateNo);

        // Real JPEGs, at the servers the notices name.
        EXPECT_EQ(plates.pictures[0].strRecordId, first);
        // The NVR camera's notice names its NVR by id. Its path must be the catalogue's vehicle
        // path, and the site's picture service must serve JPEG bytes that QImage can load from
        // there.
        const std::string nvrPath = PathOf(plates.pictures[0].strPictureUrl, nvrId);
        ASSERT_EQ(nvrPath, sitesim::CPictureCatalog::VehiclePath(first));
        const sitesim::PictureAnswer answer = site.Pictures().Answer(nvrPath);
        ASSERT_TRUE(answer.found);
        const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(answer.bytes.data()),
                                                static_cast<int>(answer.bytes.size()), "JPG");
        EXPECT_FALSE(picture.isNull());
        // The second camera's notice names the storage server rather than its NVR.
        const std::string storagePath = PathOf(plates.pictures[1].strPictureUrl, storageId);
        EXPECT_EQ(storagePath, sitesim::CPictureCatalog::VehiclePath(second));
    }

    // Paced: each subscribed camera, as often as asked.
    ASSERT_TRUE(generator.Start(20, 3));
    // Start is refused while a run is still going.
    EXPECT_FALSE(generator.Start(20, 3)) << "runs already";
    ASSERT_TRUE(generator.WaitDone(10000));
    ASSERT_TRUE(plates.WaitPictures(8));

    // A scenario step of one camera.
    sitesim::CPesScenario scenario;
    // The camera's index code is spliced into the JSON. Two plates 5 ms apart bring the notices to
    // 10.
    ASSERT_TRUE(scenario.LoadText(R"({"steps": [{"plates": {"camera": ")" + nvrCamera.indexCode +
                                      R"(", "count": 2, "period_ms": 5}}]})",
                                  error))
        << error;
    std::atomic<bool> stop{false};
    site.PlayScenario(scenario, stop);
    ASSERT_TRUE(plates.WaitPictures(10));
    {
        std::lock_guard<std::mutex> guard(plates.m_lock);
        // 2 single + 6 paced + 2 from the scenario = 10 plate messages, the last from the NVR
        // camera.
        EXPECT_EQ(plates.plates.size(), 10u);
        EXPECT_EQ(plates.plates.back().nCameraId, nvrCamera.id);
    }
    // Unregisters before Uninit so that no callback reaches the local listener after the test
    // ends.
    link.UnRegisterCommListener(1, linkmoor::kModuleLPR, &plates);
    link.Uninit();
}

} // namespace
