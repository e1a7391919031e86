// The plug-in's plate picture downloader against the test site's storage
// picture service and NVR HTTP port: URL resolution, the route order, the
// notices of a batch, batches replacing each other, large pictures, the
// NVR's authentication and the downloader's end.

#include "FakeServers.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/logical/ImageDownloader.h"

#include <Plinth/Error.h>
#include <Plinth/MessageLoop.h>
#include <Spoolwick/Spoolwick.h>
#include <TestSupport/EventLoops.h>
#include <VexaNetUtils/VexaNetUtils.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/nvr/NvrHttpServer.h>
#include <sitesim/pictures/PictureMaker.h>
#include <sitesim/storage/PictureService.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <tuple>

namespace {

using Platescope::CImageDownloader;
using Param = Platescope::CImageDownloaderObserver::Param;

constexpr int kBoth = 11;        // a storage server and an NVR
// 12 has only an NVR and 13 only a storage server. Any other id, such as 99, has neither.
constexpr int kNvrOnly = 12;
constexpr int kStorageOnly = 13;
// Size of the downloader's picture buffer as these tests expect it: 0x200000, or 2,097,152 bytes.
// GetBufferFreeBytes answers are checked against it.
constexpr std::uint32_t kBuffer = 0x200000;
const char kNvrUser[] = "picture-user";
// The password holds ':', '@', '/' and '%'. The NVR fake is built with the same pair, so any
// change to the credentials on the way fails authentication.
const char kNvrPassword[] = "Nvr:Secret@7/%";

// One notification reduced to state, error module, error code and URL, so that whole sequences
// compare with EXPECT_EQ; the printer below makes failures readable.
struct Notice {
    int state, module, code;
    std::string url;
    bool operator==(const Notice& o) const
    {
        return std::tie(state, module, code, url) == std::tie(o.state, o.module, o.code, o.url);
    }
};

std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    return os << "(" << n.state << ", " << n.module << ", " << n.code << ", " << n.url << ")";
}

// A batch's start and end notices carry no error and no URL. The end's state 3 is what
// CNotices::WaitForEnds counts.
const Notice kStart{0, 0, 0, ""};
const Notice kEnd{3, 0, 0, ""};

// Observer that records each notification with its requester and wakes any waiter. Tests read it
// from other threads, so every access goes through m_lock.
class CNotices : public Platescope::CImageDownloaderObserver {
public:
    // Calls onNotice while still holding m_lock, so a hook must not call this object's other
    // methods. It then wakes every waiter.
    void UpdateImageDownloaderState(const Param& p) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_notices.push_back({p.state, p.errorModule, p.errorCode, p.url});
        m_requesters.push_back(p.requester);
        if (onNotice)
            onNotice(p);
        m_changed.notify_all();
    }
    // Counts end notices across everything recorded so far, not just the latest batch, and gives
    // up after 20 seconds. The answer says whether the count reached ends in time, so after two
    // batches, waiting for 2 needs both ends.
    bool WaitForEnds(int ends)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(20), [&] {
            int count = 0;
            for (const Notice& n : m_notices)
                count += n.state == 3 ? 1 : 0;
            return count >= ends;
        });
    }
    // Copies under the lock, so the caller holds a snapshot that later notices do not change.
    std::vector<Notice> Notices()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_notices;
    }
    std::vector<QWidget*> Requesters()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_requesters;
    }
    std::function<void(const Param&)> onNotice;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Notice> m_notices;
    std::vector<QWidget*> m_requesters;
};

std::string Url(int id, const std::string& path) { return "http://" + std::to_string(id) + path; }

class PlateImageDownloaderTest : public ::testing::Test {
protected:
    // Sets up the storage client library and the network utilities once for all tests; the
    // servers' connect functions below call into both.
    static void SetUpTestSuite()
    {
        vs_init();
        VNU_Init();
    }
    static void TearDownTestSuite()
    {
        vs_fini();
        VNU_Fini();
    }

    // Starts the notify loop and both picture servers. It then registers storage records for ids
    // 11 and 13 and NVR records for 11 and 12, points the interface set at the fakes, and creates
    // the downloader with the recording observer.
    void SetUp() override
    {
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(storage.Start());
        ASSERT_TRUE(nvr.Start());
        const std::uint16_t storagePort = storage.Port();
        for (int id : {kBoth, kStorageOnly}) {
            // Shared by every copy of the record, so the manager's map and each adapter made from
            // it reuse one connection. The first call connects and later calls return the same
            // handle; the connection is tried again while the handle is still 0.
            auto handle = std::make_shared<int>(0);
            lwtest::FakeStorageData data;
            data.name = "storage " + std::to_string(id);
            data.connect = [handle, storagePort] {
                if (*handle == 0)
                    vs_conn_pms("127.0.0.1", storagePort, handle.get());
                return *handle;
            };
            storages.servers[id] = data;
        }
        for (int id : {kBoth, kNvrOnly}) {
            // The same sharing for the NVR's HTTP client, with -1 as the unset value.
            auto handle = std::make_shared<long>(-1);
            lwtest::FakeNVRData data;
            data.record.name = "nvr " + std::to_string(id);
            data.record.userName = kNvrUser;
            data.record.password = kNvrPassword;
            // The NVR's host reaches the downloader only through the config pair, and the expected
            // HTTP URLs below use this host and port.
            data.configAddress = "127.0.0.1";
            data.configPort = nvr.Port();
            data.connect = [handle] {
                if (*handle == -1)
                    *handle = VNU_CreateHttpClient();
                return *handle;
            };
            nvrs.servers[id] = data;
        }
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(&cms);
        set.SetStorageServerManager(&storages);
        set.SetNVRServerManager(&nvrs);
        downloader = std::make_unique<CImageDownloader>();
        downloader->RegisterObserver(&notices);
    }

    // Unregisters before destroying, and drains pending notifications before clearing the
    // interface set. It then checks that every storage and NVR adapter taken was released. If a
    // test already destroyed the downloader, only the drain, the clearing and the checks run.
    void TearDown() override
    {
        if (downloader) {
            downloader->UnregisterObserver(&notices);
            downloader.reset();
        }
        lwtest::DrainNotifyLoop();
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(nullptr);
        set.SetStorageServerManager(nullptr);
        set.SetNVRServerManager(nullptr);
        EXPECT_EQ(storages.handedOut.load(), storages.released.load());
        EXPECT_EQ(nvrs.handedOut.load(), nvrs.released.load());
    }

    // The picture bytes GetImage hands out for url; empty when none.
    std::string Stored(const std::string& url)
    {
        Platescope::ImageItem item;
        if (!downloader->GetImage(item, url))
            return std::string();
        return std::string(item.data, item.size);
    }

    // Starts a batch, waits for an end notice and drains the notify loop. It returns every notice
    // recorded in the test so far, not only this batch's. A failed start or wait is recorded
    // without stopping the test.
    std::vector<Notice> Run(const std::vector<std::string>& urls, QWidget* requester = nullptr)
    {
        EXPECT_TRUE(downloader->StartDownload(urls, requester));
        EXPECT_TRUE(notices.WaitForEnds(1));
        lwtest::DrainNotifyLoop();
        return notices.Notices();
    }

    lwtest::CFakeCameraCms cms;
    lwtest::CFakeStorageManager storages;
    lwtest::CFakeNVRManager nvrs;
    sitesim::CPictureService storage;
    sitesim::CNvrHttpServer nvr{kNvrUser, kNvrPassword};
    CNotices notices;
    std::unique_ptr<CImageDownloader> downloader;
};

// Malformed URLs, hosts that are not digits followed by a slash, and paths with blanks or line
// breaks fail with {0, 3}. An unknown id fails with {0, 1}. An id with one route resolves but
// leaves {0, 602}, and an id with both routes leaves {0, 0}.
TEST_F(PlateImageDownloaderTest, EachUrlResolvesToTheRoutesOfAServerTheConsoleKnows)
{
    const std::string nvrHost = "http://127.0.0.1:" + std::to_string(nvr.Port());
    struct Case {
        const char* name;
        std::string url;
        bool resolved;
        Plinth::Error::ErrorCode error;
        bool storageRoute;
        std::string httpUrl;
    };
    const Case cases[] = {
        {"shorter than the head", "http:/", false, {0, 3}, false, ""},
        {"no slash after the id", "http://11", false, {0, 3}, false, ""},
        {"slash first", "http:///pictures/a.jpg", false, {0, 3}, false, ""},
        {"a host name for the id", "http://evil.example/a.jpg", false, {0, 3}, false, ""},
        {"digits then a host", "http://11.evil.example/a.jpg", false, {0, 3}, false, ""},
        {"a blank in the path", "http://11/a b.jpg", false, {0, 3}, false, ""},
        {"a line break in the path", "http://11/a\r\nHost: x", false, {0, 3}, false, ""},
        {"unknown id", "http://99/a.jpg", false, {0, 1}, false, ""},
        {"storage only", "http://13/a.jpg", true, {0, 602}, true, ""},
        {"NVR only", "http://12/a.jpg", true, {0, 602}, false, nvrHost + "/a.jpg"},
        {"both", "http://11/p/a.jpg?x=1", true, {0, 0}, true, nvrHost + "/p/a.jpg?x=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last error so that each case's code is its own.
        Plinth::Error::SetLastError(0, 0);
        Platescope::ImageDownloadParam param;
        EXPECT_EQ(c.resolved, downloader->GetDownLoadParamByUrl(param, c.url));
        EXPECT_EQ(c.error, Plinth::Error::GetLastError());
        EXPECT_EQ(c.storageRoute, param.ssHandle != 0);
        EXPECT_EQ(c.storageRoute ? c.url.substr(c.url.find('/', 7)) : std::string(), param.ssPath);
        EXPECT_EQ(c.httpUrl, param.httpUrl);
        // An NVR route shows as an HTTP handle other than -1, together with the NVR host and the
        // same path.
        EXPECT_EQ(c.httpUrl.empty(), param.httpHandle == -1);
        if (c.resolved)
            EXPECT_EQ(c.url, param.url);
    }
    // Without a current central server nothing is resolved, and no code is set.
    cms.current = false;
    Plinth::Error::SetLastError(5, 5);
    Platescope::ImageDownloadParam param;
    EXPECT_FALSE(downloader->GetDownLoadParamByUrl(param, "http://11/a.jpg"));
    EXPECT_EQ((Plinth::Error::ErrorCode{5, 5}), Plinth::Error::GetLastError());
}

// Covers a storage picture, an NVR picture, an unknown id, a URL without a path and a missing
// storage picture. Each URL gets one notice, in order and failures included, between the batch's
// start and end.
TEST_F(PlateImageDownloaderTest, ABatchIsToldStartEachPictureAndEnd)
{
    const auto storagePicture = sitesim::MakePassagePictures("LPR-1-1", "LW 101");
    const auto nvrPicture = sitesim::MakePassagePictures("LPR-1-2", "LW 102");
    storage.AddPicture("/a.jpg", storagePicture.vehicle);
    nvr.AddPicture("/b.jpg", nvrPicture.vehicle);
    QWidget requester;
    const std::vector<std::string> urls = {Url(kStorageOnly, "/a.jpg"), Url(kNvrOnly, "/b.jpg"), Url(99, "/c.jpg"),
                                           "http://13", Url(kStorageOnly, "/missing.jpg")};
    const std::vector<Notice> expected = {kStart,
                                          {1, 104, 0, urls[0]},
                                          {1, 107, 200, urls[1]},
                                          {2, 0, 1, urls[2]},
                                          {2, 0, 3, urls[3]},
                                          {2, 1, -1, urls[4]},
                                          kEnd};
    EXPECT_EQ(expected, Run(urls, &requester));
    // Start and end notices carry a null requester, while the first picture's notice carries the
    // widget passed to StartDownload.
    const std::vector<QWidget*> requesters = notices.Requesters();
    EXPECT_EQ(nullptr, requesters.front());
    EXPECT_EQ(&requester, requesters[1]);
    EXPECT_EQ(nullptr, requesters.back());
    EXPECT_EQ(storagePicture.vehicle, Stored(urls[0]));
    EXPECT_EQ(nvrPicture.vehicle, Stored(urls[1]));
    EXPECT_EQ("", Stored(urls[2]));

    // An empty list starts nothing.
    Plinth::Error::SetLastError(0, 0);
    EXPECT_FALSE(downloader->StartDownload({}, nullptr));
    EXPECT_EQ((Plinth::Error::ErrorCode{0, 3}), Plinth::Error::GetLastError());
    lwtest::DrainNotifyLoop();
    // No notices follow the refused start, so the count stays at the first batch's seven.
    EXPECT_EQ(expected.size(), notices.Notices().size());
}

TEST_F(PlateImageDownloaderTest, TheStorageServerComesFirstAndTheNvrIsTheFallback)
{
    storage.AddPicture("/both.jpg", "from storage");
    nvr.AddPicture("/both.jpg", "from the NVR");
    nvr.AddPicture("/nvr.jpg", "only the NVR");
    // Both URLs go to id 11, which has both routes; only the first exists on the storage server.
    const std::vector<std::string> urls = {Url(kBoth, "/both.jpg"), Url(kBoth, "/nvr.jpg")};
    EXPECT_EQ((std::vector<Notice>{kStart, {1, 104, 0, urls[0]}, {1, 107, 200, urls[1]}, kEnd}), Run(urls));
    EXPECT_EQ("from storage", Stored(urls[0]));
    EXPECT_EQ("only the NVR", Stored(urls[1]));
    // The first never went to the NVR (digest authentication asks twice).
    ASSERT_FALSE(nvr.Requests().empty());
    for (const auto& request : nvr.Requests())
        EXPECT_EQ("/nvr.jpg", request.path);
    EXPECT_TRUE(nvr.Requests().back().authorised);
}

TEST_F(PlateImageDownloaderTest, TheNvrIsAskedWithTheCredentialsOfItsRecord)
{
    nvr.AddPicture("/b.jpg", "picture");
    EXPECT_EQ((std::vector<Notice>{kStart, {1, 107, 200, Url(kNvrOnly, "/b.jpg")}, kEnd}),
              Run({Url(kNvrOnly, "/b.jpg")}));
    ASSERT_FALSE(nvr.Requests().empty());
    EXPECT_TRUE(nvr.Requests().back().authorised);

    // Another downloader for an NVR whose record has a stale password.
    nvrs.servers[kNvrOnly].record.password = "stale";
    // Each call makes a new HTTP client instead of sharing the fixture's.
    nvrs.servers[kNvrOnly].connect = [] { return static_cast<long>(VNU_CreateHttpClient()); };
    CImageDownloader other;
    CNotices otherNotices;
    other.RegisterObserver(&otherNotices);
    ASSERT_TRUE(other.StartDownload({Url(kNvrOnly, "/b.jpg")}, nullptr));
    ASSERT_TRUE(otherNotices.WaitForEnds(1));
    lwtest::DrainNotifyLoop();
    // The NVR's refusal ends this URL with a failure notice, and the batch still ends.
    EXPECT_EQ((std::vector<Notice>{kStart, {2, 107, 401, Url(kNvrOnly, "/b.jpg")}, kEnd}), otherNotices.Notices());
    other.UnregisterObserver(&otherNotices);
}

TEST_F(PlateImageDownloaderTest, ANewBatchStopsTheRunningOneBeforeItsNextUrl)
{
    storage.AddPicture("/1.jpg", "one");
    storage.AddPicture("/2.jpg", "two");
    storage.AddPicture("/3.jpg", "three");
    // The 300 ms delay keeps the first batch's first request open while the second batch starts.
    storage.SetDelay(std::chrono::milliseconds(300));
    const std::vector<std::string> first = {Url(kStorageOnly, "/1.jpg"), Url(kStorageOnly, "/2.jpg"),
                                            Url(kStorageOnly, "/3.jpg")};
    ASSERT_TRUE(downloader->StartDownload(first, nullptr));
    // Waits until the first URL has reached the storage server, so the new batch arrives
    // mid-download.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return storage.RequestedPaths().size() == 1; }));
    // Later answers come at once, so the second batch is not slowed.
    storage.SetDelay(std::chrono::milliseconds(0));
    const std::vector<std::string> second = {Url(kStorageOnly, "/3.jpg")};
    ASSERT_TRUE(downloader->StartDownload(second, nullptr));
    ASSERT_TRUE(notices.WaitForEnds(2));
    lwtest::DrainNotifyLoop();
    // The old batch ends after its URL in hand, before the new one starts.
    EXPECT_EQ((std::vector<Notice>{kStart, {1, 104, 0, first[0]}, kEnd, kStart, {1, 104, 0, second[0]}, kEnd}),
              notices.Notices());
    EXPECT_EQ("", Stored(first[0]));
    EXPECT_EQ("three", Stored(second[0]));
    // One buffer entry, with 5 bytes used by "three": 2,097,152 - 5 = 2,097,147 free. The first
    // batch's picture is no longer there, as Stored shows for first[0].
    EXPECT_EQ((std::vector<std::uint32_t>{kBuffer - 5}), downloader->GetBufferFreeBytes());
}

TEST_F(PlateImageDownloaderTest, TheSameUrlTwiceIsToldTwiceAndKeptOnce)
{
    storage.AddPicture("/same.jpg", "same picture");
    const std::string url = Url(kStorageOnly, "/same.jpg");
    // Two notices, one per URL, but the 12 bytes of "same picture" are held once: kBuffer - 12
    // free.
    EXPECT_EQ((std::vector<Notice>{kStart, {1, 104, 0, url}, {1, 104, 0, url}, kEnd}), Run({url, url}));
    EXPECT_EQ("same picture", Stored(url));
    EXPECT_EQ((std::vector<std::uint32_t>{kBuffer - 12}), downloader->GetBufferFreeBytes());
}

TEST_F(PlateImageDownloaderTest, APictureOfTheBufferSizeOrMoreIsToldButNeverKept)
{
    const std::string small(1000, 's');
    storage.AddPicture("/whole.jpg", std::string(kBuffer, 'w'));
    storage.AddPicture("/larger.jpg", std::string(kBuffer + 1000, 'l'));
    storage.AddPicture("/small.jpg", small);
    nvr.AddPicture("/whole.jpg", std::string(kBuffer, 'w'));
    // The NVR's oversized picture is one byte over the buffer, the storage one 1000 bytes over.
    nvr.AddPicture("/larger.jpg", std::string(kBuffer + 1, 'l'));
    const std::vector<std::string> urls = {Url(kStorageOnly, "/whole.jpg"), Url(kStorageOnly, "/larger.jpg"),
                                           Url(kNvrOnly, "/whole.jpg"), Url(kNvrOnly, "/larger.jpg"),
                                           Url(kStorageOnly, "/small.jpg")};
    // An HTTP body larger than the buffer fails: never a cut picture.
    EXPECT_EQ((std::vector<Notice>{kStart,
                                   {1, 104, 0, urls[0]},
                                   {1, 104, 0, urls[1]},
                                   {1, 107, 200, urls[2]},
                                   {2, 107, -1, urls[3]},
                                   {1, 104, 0, urls[4]},
                                   kEnd}),
              Run(urls));
    // None of the four pictures at or above kBuffer is kept, whichever route brought it, while the
    // small picture after them still is.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ("", Stored(urls[static_cast<std::size_t>(i)])) << urls[static_cast<std::size_t>(i)];
    EXPECT_EQ(small, Stored(urls[4]));
}

// A late picture server holds nobody who closes the page: the destruction
// returns at once, the batch stops before its next URL, and nobody hears of
// the picture in hand.
TEST_F(PlateImageDownloaderTest, DestroyingItDuringALateAnswerReturnsAtOnceAndStopsTheBatch)
{
    // Started only in this test, and stopped again once it is idle.
    Plinth::CMessageLoopForCleanup& cleanup = Plinth::CMessageLoopForCleanup::Instance();
    cleanup.Start();
    storage.AddPicture("/1.jpg", "one");
    storage.AddPicture("/2.jpg", "two");
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    storage.SetAnswerHold(hold);
    // With the hold closed, the test waits until one answer is held, so the downloader is
    // destroyed while its first picture is in hand.
    hold->Close();
    ASSERT_TRUE(downloader->StartDownload({Url(kStorageOnly, "/1.jpg"), Url(kStorageOnly, "/2.jpg")}, nullptr));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
    // Notices so far, compared at the end to show that none came after the destruction.
    const std::size_t toldBefore = notices.Notices().size();

    // Has to return while the answer is still held; the checks right after it run before the hold
    // opens.
    downloader.reset();
    EXPECT_EQ(1, hold->Held());
    EXPECT_EQ(0, hold->Abandoned()) << "the destruction waited for the picture in hand";
    hold->Open();
    EXPECT_FALSE(hold->Overran());

    // The cleanup loop waits for the batch's end.
    EXPECT_TRUE(cleanup.WaitForIdle(std::chrono::seconds(20)));
    cleanup.Stop();
    EXPECT_EQ(1u, storage.RequestedPaths().size()) << "stopped before the next URL";
    lwtest::DrainNotifyLoop();
    EXPECT_EQ(toldBefore, notices.Notices().size()) << "nothing told after the destruction";
}

TEST_F(PlateImageDownloaderTest, AnObserverMayDestroyTheDownloaderFromItsOwnNotification)
{
    storage.AddPicture("/1.jpg", "one");
    CNotices second;
    downloader->RegisterObserver(&second); // told first
    // Guards the reset inside the notification against the polling read of downloader below.
    std::mutex lock;
    std::unique_ptr<CImageDownloader>* owner = &downloader;
    // On the end notice, destroys the downloader from within its own notification. The hook runs
    // under second's lock, so it touches only the fixture's pointer.
    second.onNotice = [&](const Param& p) {
        if (p.state == 3) {
            std::lock_guard<std::mutex> guard(lock);
            owner->reset();
        }
    };
    ASSERT_TRUE(downloader->StartDownload({Url(kStorageOnly, "/1.jpg")}, nullptr));
    ASSERT_TRUE(second.WaitForEnds(1));
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return !downloader;
    }));
    // TearDown then finds the downloader null and skips unregistering.
    lwtest::DrainNotifyLoop();
    // The one registered earlier heard no more of that notification.
    EXPECT_EQ((std::vector<Notice>{kStart, {1, 104, 0, Url(kStorageOnly, "/1.jpg")}}), notices.Notices());
}

} // namespace
