// The cache of 100 plate pictures in front of the picture downloader, against
// a simulated storage server serving real JPEGs: answers from the cache, the
// slots and their buffers, the bytes a caller holds, and ending during a job.

#include "ServerTestSupport.h"
#include "AssertRecorder.h"

#include "logical/ParkingLot/LPRDataCenter/ImageDownloaderEx.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/storage/PictureService.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using Cache = CImageDownloaderEx<100>;
using Param = CImageDownloaderObserver::Param;

// The URLs carry this id as their host, the same id under which SetUp registers the storage
// server.
constexpr unsigned kServer = 21;
// The server's net entry and the simulated session share this zone.
constexpr int kDownloaderZone = 5;

// A real JPEG of one colour, grown to exactly `size` bytes with comment
// segments after its start marker (at least its plain size).
std::string Jpeg(int seed, std::size_t size = 0)
{
    // The colour comes from the seed, so each picture's bytes differ.
    QImage image(48, 16, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 200, 60 + seed % 190));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    std::string jpeg(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::string comments;
    // A size at or below the plain encoding adds nothing.
    std::size_t missing = size > jpeg.size() ? size - jpeg.size() : 0;
    while (missing > 0) {
        // A comment segment is FF FE plus a two-byte length of at most 65535, so at most 65537
        // bytes in all.
        std::size_t segment = std::min<std::size_t>(missing, 4 + 65533);
        // A remainder of 1 to 3 bytes could not hold a segment head, so this segment gives up 4
        // bytes. For example, 65540 missing becomes segments of 65533 and 7.
        if (missing - segment > 0 && missing - segment < 4)
            segment -= 4; // every segment needs its 4 bytes of head
        const std::size_t length = segment - 2; // the length field counts itself
        comments += '\xFF';
        comments += '\xFE';
        comments += static_cast<char>(length >> 8);
        comments += static_cast<char>(length & 0xFF);
        comments.append(segment - 4, static_cast<char>('a' + seed % 26));
        missing -= segment;
    }
    // The segments go at offset 2, right after the start-of-image marker.
    jpeg.insert(2, comments);
    return jpeg;
}

std::string Bytes(const ImageData& image)
{
    // A null pointer becomes "<null>", so a failed comparison still prints readably.
    return image.pData ? std::string(image.pData, image.nDataLen) : std::string("<null>");
}

// What the callback heard: each state, and whether it came on the
// notification loop.
class CCallbackLog {
public:
    Cache::Callback Callback()
    {
        // The callback records the state and whether it ran on the notify loop thread. notify_all
        // then wakes WaitForCalls.
        return [this](const Param& p) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_states.push_back(p.nState);
            m_onNotifyLoop.push_back(Plinth::CMessageLoopForNotify::Instance().IsCurrentThread());
            m_changed.notify_all();
        };
    }
    bool WaitForCalls(std::size_t calls)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // The wait is for the total count since construction, not new calls, and it gives false
        // after 30 s.
        return m_changed.wait_for(guard, std::chrono::seconds(30), [&] { return m_states.size() >= calls; });
    }
    std::size_t Calls()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_states.size();
    }
    std::vector<int> States()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_states;
    }
    bool LastOnNotifyLoop()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // This is false when no call has been heard yet.
        return !m_onNotifyLoop.empty() && m_onNotifyLoop.back();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<int> m_states;
    std::vector<bool> m_onNotifyLoop;
};

class ImageDownloaderExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The notify loop starts before any callback could be posted to it. Storage is started
        // first so its port can be put in the server's net entry.
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(storage.Start());
        auto server = std::make_shared<CStorageServer>(
            lwtest::ServerConfig(static_cast<int>(kServer), tessel::Device::StorageServer),
            std::vector<CStorageServer::NetInfo> {{true, "127.0.0.1", kDownloaderZone, 1, storage.Port(), 554, 161}},
            554, storage.Port());
        ASSERT_TRUE(CStorageServerManager::Instance().Add(kServer, server));
        cache = std::make_unique<Cache>();
        // The callback is set before any download starts, so the first request's end is heard.
        cache->SetCallback(log.Callback());
    }

    void TearDown() override
    {
        // The cache goes first and its posted callbacks are drained before the server list is
        // cleared. Members are destroyed in reverse order, so cache also goes before log.
        cache.reset();
        lwtest::DrainNotifyLoop();
        CStorageServerManager::Instance().Clear();
    }

    // Serves a picture at /<name>.jpg; its URL.
    std::string Serve(const std::string& name, const std::string& picture)
    {
        storage.AddPicture("/" + name + ".jpg", picture);
        pictures["/" + name + ".jpg"] = picture;
        return Url(name);
    }
    static std::string Url(const std::string& name)
    {
        return "http://" + std::to_string(kServer) + "/" + name + ".jpg";
    }
    std::string PictureOf(const std::string& url) { return pictures[url.substr(url.find('/', 7))]; }

    struct Request {
        bool started = false;
        Cache::ImageMap cached;
        std::vector<std::string> left;
        // This counts callbacks that ran before StartDownload returned.
        std::size_t callsAtReturn = 0;
    };

    // One request, waited for to its end.
    Request Run(const std::vector<std::string>& urls)
    {
        Request r;
        r.left = urls;
        const std::size_t before = log.Calls();
        // StartDownload fills cached with the pictures it already holds and leaves in left only
        // the URLs it still has to fetch.
        r.started = cache->StartDownload(r.cached, r.left);
        r.callsAtReturn = log.Calls() - before;
        // Every request in these tests ends with exactly one callback.
        EXPECT_TRUE(log.WaitForCalls(before + 1));
        EXPECT_TRUE(lwtest::DrainNotifyLoop());
        return r;
    }

    Cache::ImageMap Get(const std::vector<std::string>& urls)
    {
        Cache::ImageMap images;
        cache->GetImages(images, urls);
        return images;
    }

    lwtest::CSimulatedSession session{1, "s", kDownloaderZone};
    sitesim::CPictureService storage;
    // Keyed by path, as PictureOf looks it up.
    std::map<std::string, std::string> pictures; // by path
    CCallbackLog log;
    std::unique_ptr<Cache> cache;
};

TEST_F(ImageDownloaderExTest, RequestsTakeCachedPicturesAtOnceAndDownloadTheRest)
{
    const std::string a = Serve("a", Jpeg(1)), b = Serve("b", Jpeg(2)), c = Serve("c", Jpeg(3));
    const std::string failing = Serve("f", Jpeg(4));
    // This check makes sure Jpeg produces a decodable picture, so byte comparisons test real
    // images.
    ASSERT_FALSE(QImage::fromData(reinterpret_cast<const uchar*>(PictureOf(a).data()),
                                  static_cast<int>(PictureOf(a).size()))
                     .isNull());

    struct Row {
        const char* name;
        std::vector<std::string> urls;
        std::vector<std::string> cached; // answered at once
        std::vector<std::string> left;   // downloaded
        std::vector<std::string> afterwards; // what GetImages then finds of urls
        bool failOnce = false;
    };
    // The rows share one cache and run in order. "all cached" finds a and b stored by the row
    // before it, and "partly cached" fetches only c.
    const Row rows[] = {
        {"an empty request ends at once and asks nothing", {}, {}, {}, {}},
        {"nothing cached: everything is downloaded", {a, b}, {}, {a, b}, {a, b}},
        {"all cached: answered at once, nothing asked", {b, a}, {a, b}, {}, {b, a}},
        {"partly cached: the rest keeps its order", {c, a, b}, {a, b}, {c}, {c, a, b}},
        {"a failing picture is not stored", {failing, a}, {a}, {failing}, {a}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.failOnce)
            storage.SetFailureAnswers(sitesim::CPictureService::EFailure::Failed, 1);
        const std::size_t asked = storage.RequestedPaths().size();
        const Request r = Run(row.urls);
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.left, row.left);
        std::vector<std::string> cached;
        for (const auto& entry : r.cached) {
            cached.push_back(entry.first);
            EXPECT_EQ(Bytes(entry.second), PictureOf(entry.first));
            EXPECT_TRUE(entry.second.bUsed);
        }
        std::vector<std::string> expectedCached = row.cached;
        // The cached map is compared in sorted URL order, not request order.
        std::sort(expectedCached.begin(), expectedCached.end());
        EXPECT_EQ(cached, expectedCached);
        // One storage request is made per URL left, and none for cached ones.
        EXPECT_EQ(storage.RequestedPaths().size() - asked, row.left.size());
        // Nothing left to download: the callback ran before the return, here.
        EXPECT_EQ(r.callsAtReturn, row.left.empty() ? 1u : 0u);
        EXPECT_EQ(log.States().back(), 3);
        // With something left, the final callback comes from the notify loop instead.
        EXPECT_EQ(log.LastOnNotifyLoop(), !row.left.empty());

        const Cache::ImageMap found = Get(row.urls);
        std::vector<std::string> foundUrls;
        for (const std::string& url : row.urls)
            if (found.count(url)) {
                foundUrls.push_back(url);
                EXPECT_EQ(Bytes(found.at(url)), PictureOf(url));
            }
        EXPECT_EQ(foundUrls, row.afterwards);
    }
}

TEST_F(ImageDownloaderExTest, OfOneHundredTwentyPicturesTheFirstHundredAreCached)
{
    std::vector<std::string> urls;
    for (int i = 0; i < 120; ++i)
        urls.push_back(Serve("p" + std::to_string(i), Jpeg(i)));
    const Request r = Run(urls);
    EXPECT_EQ(r.left, urls);
    EXPECT_EQ(storage.RequestedPaths().size(), 120u) << "all of them are downloaded";
    EXPECT_TRUE(log.LastOnNotifyLoop());

    {
        AssertRecorder asserts;
        // GetImages with more URLs than slots returns nothing and records one assertion whose text
        // is "0".
        EXPECT_TRUE(Get(urls).empty()) << "more URLs than slots";
        EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    }
    // last covers URLs 20 to 119, and only the 80 up to 99 are in slots.
    const std::vector<std::string> first(urls.begin(), urls.begin() + 100), last(urls.begin() + 20, urls.end());
    const Cache::ImageMap cached = Get(first);
    ASSERT_EQ(cached.size(), 100u);
    for (const std::string& url : first)
        EXPECT_EQ(Bytes(cached.at(url)), PictureOf(url));
    EXPECT_EQ(Get(last).size(), 80u) << "the last 20 were dropped";
}

TEST_F(ImageDownloaderExTest, ASlotBufferGrowsToTwiceThePictureAndIsReused)
{
    const std::string small = Serve("small", Jpeg(5, 10000)), mid = Serve("mid", Jpeg(6, 30000)),
                      large = Serve("large", Jpeg(7, 50000));
    Run({small});
    // The slot's buffer is twice the 10000-byte picture.
    EXPECT_EQ(Get({small}).at(small).nBufferLen, 20000u);

    Run({mid}); // into the same slot, now free
    // mid reused the one slot small had, so small is gone.
    EXPECT_TRUE(Get({small}).empty());
    const char* grown = nullptr;
    {
        const Cache::ImageMap images = Get({mid});
        EXPECT_EQ(images.at(mid).nBufferLen, 60000u);
        EXPECT_EQ(Bytes(images.at(mid)), PictureOf(mid));
        grown = images.at(mid).pData;
    }

    Run({large});
    const Cache::ImageMap images = Get({large});
    // 50000 bytes fit the 60000 buffer grown for mid, so no new block is allocated.
    EXPECT_EQ(images.at(large).nBufferLen, 60000u);
    EXPECT_EQ(images.at(large).pData, grown) << "the grown buffer is reused";
    EXPECT_EQ(Bytes(images.at(large)), PictureOf(large));
}

TEST_F(ImageDownloaderExTest, AnOlderRequestsPictureStaysUntilItsSlotIsNeeded)
{
    const std::string a = Serve("a", Jpeg(1)), b = Serve("b", Jpeg(2)), c = Serve("c", Jpeg(3));
    Run({a, b});
    const Request onlyB = Run({b});
    // Only requested URLs come back in cached, even when others still sit in slots.
    EXPECT_EQ(onlyB.cached.size(), 1u) << "not returned unless requested";
    EXPECT_EQ(onlyB.cached.count(b), 1u);
    ASSERT_EQ(Get({a}).size(), 1u) << "but still in its slot";
    EXPECT_EQ(Bytes(Get({a}).at(a)), PictureOf(a));
    // a keeps its bytes but is marked unused, so its slot can be refilled.
    EXPECT_FALSE(Get({a}).at(a).bUsed);

    Run({c}); // takes the first free slot, a's
    EXPECT_TRUE(Get({a}).empty());
    EXPECT_EQ(Bytes(Get({b}).at(b)), PictureOf(b));
    EXPECT_EQ(Bytes(Get({c}).at(c)), PictureOf(c));
}

TEST_F(ImageDownloaderExTest, APictureHeldByTheCallerNeverChanges)
{
    const std::string held = Serve("held", Jpeg(8, 20000));
    Run({held});
    // The holding copy must keep pointing to the original bytes after the slot is refilled.
    const Cache::ImageMap holding = Get({held});
    const ImageData& picture = holding.at(held);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Each request frees the held picture's slot and refills it first.
        const std::string next = Serve("n" + std::to_string(i), Jpeg(20 + i, 5000 + 3000 * i));
        Run({next});
        EXPECT_TRUE(Get({held}).empty());
        const Cache::ImageMap now = Get({next});
        EXPECT_EQ(Bytes(now.at(next)), PictureOf(next));
        // Refilling the slot must allocate a new block instead of writing over memory the caller
        // still reads.
        EXPECT_NE(now.at(next).pData, picture.pData) << "a fresh block, not the held one";
        EXPECT_EQ(Bytes(picture), PictureOf(held));
    }
}

TEST_F(ImageDownloaderExTest, StoppingOrDestroyingDuringASlowJobEndsAfterThePictureInHand)
{
    const std::vector<std::string> urls = {Serve("s1", Jpeg(1)), Serve("s2", Jpeg(2)), Serve("s3", Jpeg(3))};
    // Each answer takes 300 ms, so the job is still running when it is stopped or destroyed.
    storage.SetDelay(std::chrono::milliseconds(300));
    auto inHand = [this](std::size_t asked) {
        // A request counts as in hand once storage has seen more than the given number of
        // requests.
        return lwtest::WaitUntil([&] { return storage.RequestedPaths().size() > asked; });
    };

    // Stopping: the callback still hears the end.
    {
        Cache::ImageMap cached;
        std::vector<std::string> left = urls;
        ASSERT_TRUE(cache->StartDownload(cached, left));
        ASSERT_TRUE(inHand(0));
        cache->StopDownload();
        ASSERT_TRUE(log.WaitForCalls(1));
        // After a stop, the end is still reported once, and only the first picture was fetched.
        EXPECT_EQ(log.States(), std::vector<int>{3});
        EXPECT_EQ(storage.RequestedPaths().size(), 1u);
        lwtest::DrainNotifyLoop();
        // The picture in hand when the stop came was still stored.
        EXPECT_EQ(Bytes(Get({urls[0]}).at(urls[0])), PictureOf(urls[0]));
    }

    // Destroying: returns after the picture in hand, and nothing follows.
    {
        Cache::ImageMap cached;
        std::vector<std::string> left = {urls[1], urls[2]};
        ASSERT_TRUE(cache->StartDownload(cached, left));
        ASSERT_TRUE(inHand(1));
        cache.reset();
        EXPECT_EQ(storage.RequestedPaths().size(), 2u) << "no request after the one in hand";
        EXPECT_TRUE(lwtest::DrainNotifyLoop());
        // The one call is from the stopping part above, so the destruction added none.
        EXPECT_EQ(log.Calls(), 1u) << "no callback after the destruction";
    }
}

// A late picture server holds nobody who closes the page: the destruction
// returns at once, and the job still ends after the picture in hand.
TEST_F(ImageDownloaderExTest, DestroyingDuringALateAnswerReturnsAtOnce)
{
    Plinth::CMessageLoopForCleanup& cleanup = Plinth::CMessageLoopForCleanup::Instance();
    cleanup.Start();
    const std::vector<std::string> urls = {Serve("t1", Jpeg(4)), Serve("t2", Jpeg(5))};
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    storage.SetAnswerHold(hold);
    // Closing the hold makes the storage keep each answer back until Open. Held() reaching 1 shows
    // the first request is waiting.
    hold->Close();
    Cache::ImageMap cached;
    std::vector<std::string> left = urls;
    ASSERT_TRUE(cache->StartDownload(cached, left));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));

    cache.reset();
    EXPECT_EQ(1, hold->Held());
    // Abandoned stays 0, so the picture's request was not given up when the cache was destroyed.
    EXPECT_EQ(0, hold->Abandoned()) << "the destruction waited for the picture in hand";
    hold->Open();
    // Opening after the destruction lets the held answer reach the still-running job.
    EXPECT_FALSE(hold->Overran());

    // The cleanup loop waits for the job's end.
    EXPECT_TRUE(cleanup.WaitForIdle(std::chrono::seconds(20)));
    cleanup.Stop();
    // The job ended after that one picture and asked for no other.
    EXPECT_EQ(storage.RequestedPaths().size(), 1u) << "no request after the one in hand";
    EXPECT_TRUE(lwtest::DrainNotifyLoop());
    EXPECT_EQ(log.Calls(), 0u) << "no callback after the destruction";
}

} // namespace
