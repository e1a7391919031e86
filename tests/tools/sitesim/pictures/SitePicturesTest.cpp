// The simulated site's real pictures: the maker's scene and plate crop, and
// the storage servers and NVRs serving them at the URLs the site's records
// name, through the console's own picture clients, with faults per path.
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/storage/PictureService.h>

#include <Spoolwick/Spoolwick.h>
#include <VexaNetUtils/VexaNetUtils.h>

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sitesim::CPictureCatalog;

// Decodes the bytes as JPEG only, so anything that is not a decodable JPEG comes back as a null
// QImage; the tests treat that as an undecodable picture.
QImage Decode(const std::string& bytes)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "JPEG");
}

// Dark pixels inside the plate's white field (right of its band, inside its border).
int DarkPixels(const QImage& plate)
{
    int dark = 0;
    // The window is 24 rows by 136 columns, at most 3264 pixels, inside the 168x44 crop; a pixel
    // counts as dark when its lightness is below 80 of 255.
    for (int y = 10; y < 34; ++y)
        for (int x = 24; x < 160; ++x)
            dark += plate.pixelColor(x, y).lightness() < 80 ? 1 : 0;
    return dark;
}

// The maker depends only on its two inputs. The same record id and plate text give byte-identical
// JPEGs, another id changes the scene, and other plate text changes the crop.
TEST(SitesimPictures, TheSameRecordGivesTheSameJpegsAndAnotherRecordOthers)
{
    const sitesim::PassagePictures first = sitesim::MakePassagePictures("PR00000001", "B-SM 0001");
    const QImage scene = Decode(first.vehicle);
    const QImage plate = Decode(first.plate);
    ASSERT_FALSE(scene.isNull());
    ASSERT_FALSE(plate.isNull());
    EXPECT_EQ(scene.size(), QSize(640, 480));
    EXPECT_EQ(plate.size(), QSize(168, 44)) << "the plate with a small margin";
    EXPECT_GT(DarkPixels(plate), 50) << "the plate's text";
    EXPECT_EQ(DarkPixels(Decode(sitesim::MakePassagePictures("PR00000001", "NoPlate").plate)), 0) << "a blank plate";

    const sitesim::PassagePictures again = sitesim::MakePassagePictures("PR00000001", "B-SM 0001");
    EXPECT_EQ(again.vehicle, first.vehicle);
    EXPECT_EQ(again.plate, first.plate);
    EXPECT_NE(sitesim::MakePassagePictures("PR00000002", "B-SM 0001").vehicle, first.vehicle);
    EXPECT_NE(sitesim::MakePassagePictures("PR00000001", "XY-99").plate, first.plate) << "the plate is painted";
    // Empty, placeholder, non-ASCII and overlong texts must each still yield a plate crop that
    // decodes.
    for (const char* plateText : {"", "NoPlate", "Ö-ÄÜ 7", "京A12345 and more text than fits"}) {
        SCOPED_TRACE(plateText);
        EXPECT_FALSE(Decode(sitesim::MakePassagePictures("S1", plateText).plate).isNull());
    }
}

class SitePictures : public ::testing::Test {
protected:
    // One site serves every test in the suite. It is started before the picture-storage and HTTP
    // client libraries are initialised, and TearDownTestSuite finalises both libraries before
    // deleting it.
    static void SetUpTestSuite()
    {
        sitesim::SiteSize size;
        size.servers = 2;
        size.records = 4;
        s_site = new sitesim::CWholeSite(sitesim::GenerateSite(size));
        std::string error;
        ASSERT_TRUE(s_site->Start(0, error)) << error;
        ASSERT_EQ(vs_init(), VS_OK);
        ASSERT_TRUE(VNU_Init());
    }
    static void TearDownTestSuite()
    {
        vs_fini();
        VNU_Fini();
        delete s_site;
        s_site = nullptr;
    }
    // The site is shared across the suite, so a fault one test sets would otherwise reach the
    // tests after it.
    void TearDown() override { s_site->Pictures().ClearFaults(); }

    static const sitesim::SiteDescription& Described() { return s_site->Central().Site().Index()->Site(); }

    // A picture from the storage server `id` through the picture-storage client.
    static int FromStorage(int id, const std::string& path, std::string& bytes)
    {
        // Each call opens its own connection and closes it afterwards. A failed connect returns
        // that error at once; otherwise the download's result comes back. The bytes are filled
        // only on VS_OK, and the buffer is freed either way.
        bytes.clear();
        int handle = 0;
        const int connected = vs_conn_pms("127.0.0.1", s_site->Storage(id)->Port(), &handle);
        if (connected != VS_OK)
            return connected;
        char* buffer = nullptr;
        unsigned int length = 0;
        const int result = vs_download_pic(handle, path.c_str(), &buffer, &length, 0, 0);
        if (result == VS_OK)
            bytes.assign(buffer, length);
        vs_free_buf(&buffer);
        vs_disconn(handle);
        return result;
    }

    // A picture from the NVR `id` through the HTTP client, as the console asks: the HTTP status.
    // Each of the client's three waits (connect, send, answer) lasts `waitMs`.
    static int FromNvr(int id, const std::string& path, std::string& bytes, int waitMs = 5000)
    {
        // The NVR's credentials and control port come from the described site. An unknown id
        // returns -2, which no HTTP status uses and which differs from the client's -1 for no
        // answer.
        bytes.clear();
        const sitesim::SiteServer* nvr = nullptr;
        for (const sitesim::SiteServer& server : Described().nvrs)
            if (server.id == id)
                nvr = &server;
        if (!nvr)
            return -2;
        const int handle = VNU_CreateHttpClient();
        // Sets digest authentication with the NVR's own user name and password.
        const int digest = VNU_HTTP_AUTHEN_DIGEST;
        VNU_SetHttpParam(handle, ENUM_HTTP_USER, nvr->userName.data(), static_cast<unsigned>(nvr->userName.size()),
                         nvr->password.data(), static_cast<unsigned>(nvr->password.size()));
        VNU_SetHttpParam(handle, ENUM_HTTP_AUTHEN_MODE, nullptr, 0, &digest, sizeof digest);
        for (int wait : {ENUM_HTTP_CONNECT_TIMEOUT, ENUM_HTTP_SEND_TIMEOUT, ENUM_HTTP_RECV_TIMEOUT})
            VNU_SetHttpParam(handle, wait, nullptr, 0, &waitMs, sizeof waitMs);
        const std::string url = "http://127.0.0.1:" + std::to_string(nvr->controlPort) + path;
        // Received data must fit in this 1 MiB buffer. On status 200 only the reported dwRecvLen
        // bytes are copied out.
        std::vector<char> buffer(1024 * 1024);
        VNU_HTTP_REQUEST request{};
        request.pUrl = url.c_str();
        request.dwUrlLen = static_cast<unsigned>(url.size());
        request.pRecvBuf = buffer.data();
        request.dwRecvBufSize = static_cast<unsigned>(buffer.size());
        const int status = VNU_ShortLinkExchange(handle, &request);
        if (status == 200)
            bytes.assign(buffer.data(), request.dwRecvLen);
        VNU_DestroyHttpClient(handle);
        return status;
    }

    // The suite owns this site: SetUpTestSuite allocates it and TearDownTestSuite deletes it.
    static sitesim::CWholeSite* s_site;
};

sitesim::CWholeSite* SitePictures::s_site = nullptr;

TEST_F(SitePictures, RecordsNameAPictureServerOfTheSiteThatServesTheirPictures)
{
    ASSERT_FALSE(Described().passageRecords.empty());
    for (const sitesim::SitePassageRecord& record : Described().passageRecords) {
        SCOPED_TRACE(record.id);
        const std::string path = CPictureCatalog::VehiclePath(record.id);
        // "http://<server id>/pictures/vehicle/<record>.jpg": a storage server and an NVR of that id exist.
        ASSERT_EQ(record.vehicleImageUrl.rfind("http://", 0), 0u);
        const int server = std::stoi(record.vehicleImageUrl.substr(7));
        EXPECT_EQ(record.vehicleImageUrl, CPictureCatalog::Url(server, path));
        EXPECT_EQ(record.plateImageUrl, CPictureCatalog::Url(server, CPictureCatalog::PlatePath(record.id)));
        const sitesim::PassagePictures made = sitesim::MakePassagePictures(record.id, record.plate);
        std::string bytes;
        // Each record's vehicle picture comes from the storage server and its plate from the NVR
        // with the same id. Both are compared byte for byte with the maker's output.
        ASSERT_EQ(FromStorage(server, path, bytes), VS_OK);
        EXPECT_EQ(bytes, made.vehicle);
        ASSERT_EQ(FromNvr(server, CPictureCatalog::PlatePath(record.id), bytes), 200);
        EXPECT_EQ(bytes, made.plate);
    }
    for (const sitesim::SiteRecognition& recognition : Described().recognitions) {
        std::string bytes;
        // Recognition pictures are fetched only from storage server 1, and the test checks only
        // that they decode.
        EXPECT_EQ(FromStorage(1, CPictureCatalog::VehiclePath(recognition.id), bytes), VS_OK) << recognition.id;
        EXPECT_FALSE(Decode(bytes).isNull());
    }
}

TEST_F(SitePictures, FaultsPerPath)
{
    const std::string id = Described().passageRecords.at(0).id;
    const std::string vehicle = CPictureCatalog::VehiclePath(id);
    const std::string plate = CPictureCatalog::PlatePath(id);
    std::string bytes;

    // NotFound shows up as VS_ERR_NOT_FOUND on the storage client and as 404 over HTTP. The fault
    // is keyed by path, so the same record's plate path is still served.
    s_site->Pictures().SetPathFault(vehicle, CPictureCatalog::EFault::NotFound);
    EXPECT_EQ(FromStorage(1, vehicle, bytes), VS_ERR_NOT_FOUND);
    EXPECT_EQ(FromNvr(1, vehicle, bytes), 404);
    EXPECT_EQ(FromStorage(1, plate, bytes), VS_OK) << "only that path";

    // Undecodable still answers with success and non-empty bytes, but they are not a JPEG. Because
    // the fault is keyed by path, it holds on server 2 as well as server 1.
    s_site->Pictures().SetPathFault(plate, CPictureCatalog::EFault::Undecodable);
    ASSERT_EQ(FromStorage(1, plate, bytes), VS_OK);
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(Decode(bytes).isNull());
    ASSERT_EQ(FromNvr(2, plate, bytes), 200);
    EXPECT_TRUE(Decode(bytes).isNull());

    // A slow answer outlasts a short wait and still comes to a patient one.
    s_site->Pictures().SetPathFault(vehicle, CPictureCatalog::EFault::Slow, std::chrono::milliseconds(1500));
    // A 1500 ms delay outlasts each 200 ms wait, so the client returns -1. Setting the same path
    // again replaces that fault with a 100 ms delay, which the storage client then waits out.
    EXPECT_EQ(FromNvr(1, vehicle, bytes, 200), -1) << "no answer within the wait";
    s_site->Pictures().SetPathFault(vehicle, CPictureCatalog::EFault::Slow, std::chrono::milliseconds(100));
    ASSERT_EQ(FromStorage(1, vehicle, bytes), VS_OK);
    EXPECT_FALSE(Decode(bytes).isNull());

    // After the fault is cleared the path answers 200 again. An unknown record, or a picture kind
    // other than vehicle or plate, is not found on both clients.
    s_site->Pictures().ClearPathFault(vehicle);
    EXPECT_EQ(FromNvr(1, vehicle, bytes), 200);
    EXPECT_EQ(FromStorage(1, CPictureCatalog::VehiclePath("no-such-record"), bytes), VS_ERR_NOT_FOUND);
    EXPECT_EQ(FromNvr(1, "/pictures/other/" + id + ".jpg", bytes), 404);

    // A record a test adds is served as well.
    s_site->Pictures().AddRecord("added-1", "ADD 1");
    ASSERT_EQ(FromStorage(2, CPictureCatalog::PlatePath("added-1"), bytes), VS_OK);
    EXPECT_EQ(bytes, sitesim::MakePassagePictures("added-1", "ADD 1").plate);
}

} // namespace
