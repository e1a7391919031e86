// The picture and plate-search controllers: results per URL, the signals of
// a job, and exactly one end signal for a failed search.
#include "ServerTestSupport.h"

#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/ParkingLot/PLSearch/PLSearchControllor.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/storage/PictureService.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ParkingLot::CImageDownloaderObserver;
using ParkingLot::CPLImageDownLoadControllor;
using ParkingLot::CPLSearchControllor;

// The storage server's id, which is also the host part of the picture URLs, and the zone shared by
// the server's network entry and the session.
constexpr unsigned kStorage = 21;
constexpr int kZone = 5;

class ControllorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(m_storage.Start());
        m_storage.AddPicture("/p/a.jpg", "picture-a");
        // Registers a storage server whose network entry points at the local picture service's
        // port, so URLs naming id 21 are served by m_storage.
        auto server = std::make_shared<ParkingLot::CStorageServer>(
            lwtest::ServerConfig(static_cast<int>(kStorage), tessel::Device::StorageServer),
            std::vector<ParkingLot::CStorageServer::NetInfo>{
                {true, "127.0.0.1", kZone, 1, m_storage.Port(), 554, 161}},
            554, m_storage.Port());
        ASSERT_TRUE(ParkingLot::CStorageServerManager::Instance().Add(kStorage, server));
    }
    void TearDown() override
    {
        // Pending notifications and queued Qt events are drained before the server is removed, so
        // each test starts with nothing pending and no server.
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents();
        ParkingLot::CStorageServerManager::Instance().Clear();
    }

    lwtest::CSimulatedSession m_session{1, "s", kZone};
    sitesim::CPictureService m_storage;
};

// The host part is the decimal server id, 21, followed by the path as given.
std::string Url(const std::string& path)
{
    return "http://" + std::to_string(kStorage) + path;
}

TEST_F(ControllorTest, PictureJobSignalsAndResultsPerUrl)
{
    CPLImageDownLoadControllor controller;
    std::vector<std::pair<int, std::string>> pictures;
    int finished = 0;
    // Each state notice is kept as its state and URL. The job produces state 1 for the found
    // picture and 2 for the missing one, in request order.
    QObject::connect(&controller, &CPLImageDownLoadControllor::SignalUpdateImageDownLoaderState, &controller,
                     [&](CImageDownloaderObserver::Param p) { pictures.emplace_back(p.nState, p.strUrl); });
    QObject::connect(&controller, &CPLImageDownLoadControllor::SignalDownLoadFinished, &controller,
                     [&] { ++finished; });
    const std::string good = Url("/p/a.jpg");
    const std::string missing = Url("/p/none.jpg");
    ASSERT_TRUE(controller.StartDownLoad({good, missing}));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return finished == 1; }));
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{1, good}, {2, missing}}), pictures)
        << "the job's start notice is no picture";
    ParkingLot::ImageData image;
    ASSERT_TRUE(controller.GetImage(image, good));
    EXPECT_EQ("picture-a", std::string(image.pData, image.nDataLen));
    EXPECT_FALSE(controller.GetImage(image, missing));

    // A URL reported failed is answered at once, even though the downloader
    // still holds a picture of it.
    CImageDownloaderObserver::Param failed;
    failed.nState = 2;
    failed.strUrl = good;
    failed.nJob = controller.CurrentJob();
    controller.OnImageDownloaderState(failed);
    lwtest::ProcessQtEvents(); // notices reach the controller queued
    EXPECT_FALSE(controller.GetImage(image, good));

    // A new job forgets the results of the last one.
    finished = 0;
    ASSERT_TRUE(controller.StartDownLoad({good}));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return finished == 1; }));
    EXPECT_TRUE(controller.GetImage(image, good));
}

TEST_F(ControllorTest, FailedSearchEndsOnce)
{
    // No central server is current: the search starts and fails.
    CPLSearchControllor controller;
    std::vector<std::pair<int, int>> ends;
    // Every end signal is recorded. The drain and the extra event processing after the first one
    // give a second signal time to arrive before the count is checked.
    QObject::connect(&controller, &CPLSearchControllor::SignalSearchFinished, &controller,
                     [&](int module, int code) { ends.emplace_back(module, code); });
    ParkingLot::PLLogQueryStruct query;
    ASSERT_TRUE(controller.StartSearch(query));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !ends.empty(); }));
    lwtest::DrainNotifyLoop();
    lwtest::ProcessQtEvents(50);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(100, ends[0].first);
    EXPECT_NE(0, ends[0].second);
    // rows starts with three entries, which shows GetSearchResult clears it; the call still
    // answers true after a failed search.
    std::vector<ParkingLot::PLLogStruct> rows(3);
    int total = -1, page = -1;
    EXPECT_TRUE(controller.GetSearchResult(rows, total, page));
    EXPECT_TRUE(rows.empty());
}

} // namespace
