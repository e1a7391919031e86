// Plate pictures from simulated storage servers and NVRs: the notices of a
// job, the fall-back from storage server to NVR, the NVR failure count, the
// picture blocks, stopping, and readers racing the next job.

#include "ServerTestSupport.h"
#include "AssertRecorder.h"
#include "LogCapture.h"

#include "logical/ParkingLot/LPRDataCenter/ImageBuffer.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloader.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <Plinth/Error.h>
#include <StandinProbe/StandinProbe.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/nvr/NvrHttpServer.h>
#include <sitesim/storage/PictureService.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace ParkingLot;
using Param = CImageDownloaderObserver::Param;

// These three ids are the servers a URL can reach. SetUp registers storage servers under kBoth and
// kStorageOnly and NVRs under kBoth and kNvrOnly. Url puts the id where a host would be, so a
// URL's id decides which servers can serve it.
constexpr unsigned kBoth = 11;        // a storage server and an NVR
constexpr unsigned kNvrOnly = 12;     // an NVR only
constexpr unsigned kStorageOnly = 13; // a storage server only
// Every server's net info in SetUp and the simulated session share this zone.
constexpr int kZone = 5;
// The same credentials go into each CNVRServer's config and into the simulated NVR's constructor.
// The NVR failure test checks that neither string ever reaches the log.
const char kNvrUser[] = "picture-user";
const char kNvrPassword[] = "Nvr-Secret-77";

// (state, module, result, index) of a notice, and its URL.
struct Notice {
    // The four numbers are copied from the observer's Param in this order. Expected notices in the
    // tests are written as brace lists in this order too.
    int state, module, result, index;
    std::string url;
    // operator== leaves job out, so an expected notice written without a job equals a recorded one
    // from any job. Only the restart test reads job, to split notices by job.
    int job = -1; // not compared
    bool operator==(const Notice& o) const
    {
        return std::tie(state, module, result, index, url) == std::tie(o.state, o.module, o.result, o.index, o.url);
    }
};

std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    return os << "(" << n.state << ", " << n.module << ", " << n.result << ", #" << n.index << " " << n.url << ")";
}

// Every expected sequence in these tests opens with a state 0 notice and closes with a state 3
// notice. Their module, result and index are 0 and their URL is empty.
Notice Started() { return {0, 0, 0, 0, ""}; }
Notice Finished() { return {3, 0, 0, 0, ""}; }

// Notices arrive on a thread other than the test's, so each one is appended under the lock. The
// condition variable then wakes any WaitForJobs caller to recount.
class CNoticeRecorder : public CImageDownloaderObserver {
public:
    void OnImageDownloaderState(const Param& p) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_notices.push_back({p.nState, p.nModule, p.nResult, p.nIndex, p.strUrl, p.nJob});
        m_changed.notify_all();
    }
    // Waits for `jobs` finishing notices in all.
    bool WaitForJobs(int jobs)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // The count covers everything recorded since the last Take, so it is cumulative. Once Take
        // has emptied the list, waiting for 1 needs a new finish. It gives false if 30 seconds
        // pass without enough finishing notices.
        return m_changed.wait_for(guard, std::chrono::seconds(30), [&] {
            int finished = 0;
            for (const Notice& n : m_notices)
                finished += n.state == 3 ? 1 : 0;
            return finished >= jobs;
        });
    }
    // Swapping the list out hands back each notice only once, so the next job's notices start from
    // an empty list.
    std::vector<Notice> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Notice> out;
        out.swap(m_notices);
        return out;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Notice> m_notices;
};

// A picture is size copies of one byte, so its fill character shows which picture, and so which
// server, it came from.
std::string Picture(char fill, std::size_t size) { return std::string(size, fill); }

std::string Url(unsigned id, const std::string& path) { return "http://" + std::to_string(id) + path; }

class ImageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The notify loop is started before any server or job exists. The tests drain it after
        // each job before they read the recorded notices.
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(storage.Start());
        ASSERT_TRUE(nvr.Start());
        using StorageNet = CStorageServer::NetInfo;
        using NvrNet = CNVRServer::NetInfo;
        for (unsigned id : {kBoth, kStorageOnly}) {
            auto server = std::make_shared<CStorageServer>(
                lwtest::ServerConfig(static_cast<int>(id), tessel::Device::StorageServer),
                std::vector<StorageNet>{{true, "127.0.0.1", kZone, 1, storage.Port(), 554, 161}}, 554, storage.Port());
            ASSERT_TRUE(CStorageServerManager::Instance().Add(id, server));
        }
        // Both NVR entries reach the one simulated NVR. Their configs carry the user and password
        // it was built with.
        for (unsigned id : {kBoth, kNvrOnly}) {
            ParkingLot::ServerConfigStruct config = lwtest::ServerConfig(static_cast<int>(id), tessel::Device::NVRServer);
            config.userName = kNvrUser;
            config.password = kNvrPassword;
            auto server = std::make_shared<CNVRServer>(
                config, std::vector<NvrNet>{{true, "127.0.0.1", kZone, 8000, nvr.Port()}});
            ASSERT_TRUE(CNVRServerManager::Instance().Add(id, server));
        }
        downloader.AddObserver(&recorder);
        // The hook records every pause in milliseconds but sleeps only a fiftieth of it. A 1500 ms
        // wait thus costs 30 ms, while the tests can still compare the recorded 500, 1000 and
        // 1500.
        downloader.SetPauseFunction([this](std::chrono::milliseconds pause) {
            {
                std::lock_guard<std::mutex> guard(pausesLock);
                pauses.push_back(static_cast<int>(pause.count()));
            }
            std::this_thread::sleep_for(pause / 50); // scaled down
        });
    }

    void TearDown() override
    {
        // The job is stopped before the singleton managers are emptied, and pending notices are
        // drained while the recorder still exists. Clearing both managers lets the next test
        // register its servers afresh under the same ids.
        downloader.StopDownload();
        recorder.WaitForJobs(0);
        lwtest::DrainNotifyLoop();
        CStorageServerManager::Instance().Clear();
        CNVRServerManager::Instance().Clear();
    }

    std::shared_ptr<CNVRServer> Nvr(unsigned id)
    {
        std::shared_ptr<CNVRServer> server;
        CNVRServerManager::Instance().Find(server, id);
        return server;
    }

    // Runs one job to its end; its notices.
    std::vector<Notice> Run(const std::vector<std::string>& urls)
    {
        // WaitForJobs counts finishes cumulatively, so Run expects the recorder to be empty when
        // it starts. Each Run leaves it empty again by taking the notices.
        EXPECT_TRUE(downloader.StartDownload(urls));
        EXPECT_TRUE(recorder.WaitForJobs(1));
        EXPECT_TRUE(lwtest::DrainNotifyLoop());
        return recorder.Take();
    }

    std::string Image(const std::string& url)
    {
        ImageData image;
        if (!downloader.GetImage(image, url))
            return "<none>";
        // The bytes are copied into a string at once, so comparisons do not depend on the buffer
        // afterwards.
        return std::string(image.pData, image.nDataLen);
    }

    // Swaps the recorded pauses out, so each call returns only the pauses since the previous call.
    std::vector<int> Pauses()
    {
        std::lock_guard<std::mutex> guard(pausesLock);
        std::vector<int> out;
        out.swap(pauses);
        return out;
    }

    lwtest::CSimulatedSession session{1, "s", kZone};
    sitesim::CPictureService storage;
    sitesim::CNvrHttpServer nvr{kNvrUser, kNvrPassword};
    CNoticeRecorder recorder;
    // Members are destroyed in reverse order, so the downloader goes before the recorder it
    // notifies and before the simulated servers.
    CImageDownloader downloader;
    std::mutex pausesLock;
    std::vector<int> pauses;
};

TEST_F(ImageDownloaderTest, JobsGiveOneNoticePerUrlAndTheirPictures)
{
    // The storage server and the NVR hold different bytes for /p/a.jpg ('a' against 'n'). The
    // first bytes of a stored picture therefore show which server answered.
    const std::string a = Picture('a', 1000), b = Picture('b', 2000), n = Picture('n', 1500);
    storage.AddPicture("/p/a.jpg", a);
    storage.AddPicture("/p/b.jpg", b);
    nvr.AddPicture("/p/a.jpg", n);
    nvr.AddPicture("/p/n.jpg", n);

    // All cases share one fixture and run in order. A setting made by arrange stays on the
    // simulated server unless its counted answers are used up, which is why the refusing case
    // comes last.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> urls;
        std::vector<Notice> notices; // between start and finish
        std::vector<std::string> images; // GetImage of each URL afterwards
        std::vector<int> storagePauses;  // the 81000 waits, if any
    };
    const std::string ua = Url(kBoth, "/p/a.jpg"), ub = Url(kBoth, "/p/b.jpg");
    // For example, in the busy case the storage server answers busy three times. The hook records
    // waits of 500, 1000 and 1500 before the NVR gives state 1, module 107, 200, and GetImage
    // returns 'n'. For the repeated URL, the second notice reports module 104, yet both reads give
    // 'n': the picture stored first for that URL is kept.
    const std::vector<Case> cases = {
        {"three URLs from the storage server", [] {}, {ua, ub, ua},
         {{1, 104, 0, 0, ua}, {1, 104, 0, 1, ub}, {1, 104, 0, 2, ua}}, {a, b, a}, {}},
        {"busy three times, then the NVR", [&] { storage.SetBusyAnswers(3); }, {ua},
         {{1, 107, 200, 0, ua}}, {n}, {500, 1000, 1500}},
        {"another storage code at once, then the NVR",
         [&] { storage.SetFailureAnswers(sitesim::CPictureService::EFailure::Failed, 1); }, {ua},
         {{1, 107, 200, 0, ua}}, {n}, {}},
        {"a dropped storage connection, then the NVR", [&] { storage.SetDropRequests(2); }, {ua},
         {{1, 107, 200, 0, ua}}, {n}, {}},
        {"the same URL twice keeps the first picture", [&] { storage.SetBusyAnswers(3); }, {ua, ua},
         {{1, 107, 200, 0, ua}, {1, 104, 0, 1, ua}}, {n, n}, {500, 1000, 1500}},
        {"malformed URLs",
         [] {},
         {"http://", "http://11", "http:///p/a.jpg"},
         {{2, 0, 3, 0, "http://"}, {2, 0, 3, 1, "http://11"}, {2, 0, 3, 2, "http:///p/a.jpg"}},
         {"<none>", "<none>", "<none>"}, {}},
        {"an id no server holds", [] {}, {Url(99, "/p/a.jpg")}, {{2, 0, 1, 0, Url(99, "/p/a.jpg")}}, {"<none>"}, {}},
        {"NVR only", [] {}, {Url(kNvrOnly, "/p/n.jpg")}, {{1, 107, 200, 0, Url(kNvrOnly, "/p/n.jpg")}}, {n}, {}},
        {"the NVR answers another status", [] {}, {Url(kNvrOnly, "/p/none.jpg")},
         {{2, 107, 404, 0, Url(kNvrOnly, "/p/none.jpg")}}, {"<none>"}, {}},
        {"no NVR left after the storage server failed", [] {}, {Url(kStorageOnly, "/p/none.jpg")},
         {{2, 1, 81010, 0, Url(kStorageOnly, "/p/none.jpg")}}, {"<none>"}, {}},
        // Last: the storage server stays refusing.
        {"a refused storage connection, then the NVR",
         [&] {
             // Open connections are dropped as well as new clients refused. The next storage
             // request must therefore reconnect and meet the refusal before the NVR is asked.
             storage.SetRefuseClients(true);
             storage.DropConnections();
         },
         {ua}, {{1, 107, 200, 0, ua}}, {n}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Discards pauses recorded by earlier cases, so only this case's pauses are compared.
        Pauses();
        // Wraps the case's own notices in the start and finish notices that every job gives.
        std::vector<Notice> expected{Started()};
        expected.insert(expected.end(), c.notices.begin(), c.notices.end());
        expected.push_back(Finished());
        EXPECT_EQ(Run(c.urls), expected);
        for (std::size_t i = 0; i < c.urls.size(); ++i)
            EXPECT_EQ(Image(c.urls[i]).substr(0, 8), c.images[i].substr(0, 8)) << c.urls[i];
        std::vector<int> busy;
        for (int pause : Pauses()) {
            // Only pauses of 500 ms or more count as storage waits, so any shorter pauses the
            // downloader takes are ignored.
            if (pause >= 500)
                busy.push_back(pause);
        }
        EXPECT_EQ(busy, c.storagePauses);
    }
}

TEST_F(ImageDownloaderTest, PicturesOfTwoMebibytesOrMoreAreNeverStored)
{
    // Both a picture exactly one block long and one 10 bytes longer give state 2 with result -1,
    // from either server. None of them is readable afterwards, so a stored picture must be
    // strictly shorter than a block.
    const std::uint32_t block = details::kImageBufferSize;
    storage.AddPicture("/big.jpg", Picture('s', block));
    nvr.AddPicture("/exact.jpg", Picture('e', block));
    nvr.AddPicture("/over.jpg", Picture('o', block + 10));
    const std::string fromStorage = Url(kStorageOnly, "/big.jpg");
    const std::string exact = Url(kNvrOnly, "/exact.jpg"), over = Url(kNvrOnly, "/over.jpg");
    EXPECT_EQ(Run({fromStorage, exact, over}),
              (std::vector<Notice>{Started(), {2, 104, -1, 0, fromStorage}, {2, 107, -1, 1, exact},
                                   {2, 107, -1, 2, over}, Finished()}));
    for (const std::string& url : {fromStorage, exact, over})
        EXPECT_EQ(Image(url), "<none>");
    // The NVR did answer, so these state 2 notices leave its failure count at 0.
    EXPECT_EQ(Nvr(kNvrOnly)->GetDownloadFailCount(), 0) << "an answering NVR has not failed";
}

TEST_F(ImageDownloaderTest, AnNvrFailingFiveTimesIsSkippedUntilAJobMeetsItFirst)
{
    // Captures the root log for the whole test, so the credential check at the end sees every
    // message.
    lwtest::CRootLogCapture log;
    nvr.AddPicture("/ok.jpg", Picture('k', 100));
    nvr.SetCloseWithoutAnswer(5);
    std::vector<std::string> urls;
    // None of these eight paths holds a picture, and the NVR closes the first five requests
    // without answering.
    for (int i = 0; i < 8; ++i)
        urls.push_back(Url(kNvrOnly, "/f" + std::to_string(i) + ".jpg"));
    std::vector<Notice> expected{Started()};
    for (int i = 0; i < 6; ++i)
        expected.push_back({2, 107, -1, i, urls[static_cast<std::size_t>(i)]}); // five failures, then skipped
    for (int i = 6; i < 8; ++i)
        expected.push_back({2, 1, -1, i, urls[static_cast<std::size_t>(i)]}); // marked stopped
    expected.push_back(Finished());
    EXPECT_EQ(Run(urls), expected);
    EXPECT_EQ(nvr.ClosedWithoutAnswer(), 5) << "no traffic once it failed five times";
    // The NVR is still marked as stopped at the end of the failing job.
    EXPECT_TRUE(Nvr(kNvrOnly)->IsDownloadingStopped());

    const std::string ok = Url(kNvrOnly, "/ok.jpg");
    // The next job meets this NVR first and downloads normally, which clears the failure record.
    EXPECT_EQ(Run({ok}), (std::vector<Notice>{Started(), {1, 107, 200, 0, ok}, Finished()}))
        << "a job meeting it first clears its record";
    // An empty log would let the credential check pass with nothing to check.
    ASSERT_FALSE(log.Messages().empty());
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(kNvrPassword), std::string::npos) << message;
        EXPECT_EQ(message.find(kNvrUser), std::string::npos) << message;
    }
}

TEST_F(ImageDownloaderTest, AnNvrClientIsPreparedOncePerDownloader)
{
    nvr.AddPicture("/once.jpg", Picture('o', 100));
    const std::string url = Url(kNvrOnly, "/once.jpg");
    StandinProbe::ScopedProbe probe;
    // Two jobs make three downloads from the same NVR, but the parameters should be set only once.
    Run({url, url});
    Run({url});
    const std::string handle = std::to_string(Nvr(kNvrOnly)->GetConnectNVRSHandle());
    std::vector<std::string> prepared;
    for (const std::string& entry : StandinProbe::Entries()) {
        // rfind with position 0 can only match at the start, so this keeps entries that begin with
        // the prefix.
        if (entry.rfind("VexaNetUtils::VNU_SetHttpParam(", 0) == 0)
            prepared.push_back(entry);
    }
    const std::string head = "VexaNetUtils::VNU_SetHttpParam(" + handle + ", ";
    // The calls are keyed to the NVR's connect handle. The five expected second arguments must
    // come in exactly this order.
    EXPECT_EQ(prepared, (std::vector<std::string>{head + "1)", head + "6)", head + "9)", head + "10)", head + "11)"}))
        << "user, authentication mode and the three time-outs, once";
    const auto requests = nvr.Requests();
    ASSERT_FALSE(requests.empty());
    // The last request carried authorisation, while no request path anywhere contains the
    // password.
    EXPECT_TRUE(requests.back().authorised);
    for (const auto& request : requests)
        EXPECT_EQ(request.path.find(kNvrPassword), std::string::npos);
}

TEST_F(ImageDownloaderTest, PicturesSpreadOverBlocksAndOneEmptyBlockRemains)
{
    const std::uint32_t block = details::kImageBufferSize;
    // Each picture is 900 KiB. Two fit in one block, leaving block minus 1843200 bytes free, and
    // the third opens a second block; the free-byte list shows this.
    storage.AddPicture("/1.jpg", Picture('1', 900 * 1024));
    storage.AddPicture("/2.jpg", Picture('2', 900 * 1024));
    storage.AddPicture("/3.jpg", Picture('3', 900 * 1024));
    std::vector<std::string> urls;
    for (const char* path : {"/1.jpg", "/2.jpg", "/3.jpg"})
        urls.push_back(Url(kStorageOnly, path));
    Run(urls);
    EXPECT_EQ(downloader.GetBufferFreeBytes(), (std::vector<std::uint32_t>{block - 2 * 900 * 1024, block - 900 * 1024}));
    for (std::size_t i = 0; i < urls.size(); ++i)
        EXPECT_EQ(Image(urls[i]), Picture(static_cast<char>('1' + i), 900 * 1024));

    // A picture exactly as long as the free bytes goes to a new block.
    storage.AddPicture("/fill.jpg", Picture('f', block - 1000));
    storage.AddPicture("/rest.jpg", Picture('r', 1000));
    Run({Url(kStorageOnly, "/fill.jpg"), Url(kStorageOnly, "/rest.jpg")});
    EXPECT_EQ(downloader.GetBufferFreeBytes(), (std::vector<std::uint32_t>{1000, block - 1000}));

    ImageData kept;
    // kept is taken before the restart and then reused as the output of the failing read below.
    ASSERT_TRUE(downloader.GetImage(kept, Url(kStorageOnly, "/rest.jpg")));
    // The unknown id 99 makes the job's URL fail, but starting the job already resets the buffer.
    // Right after StartDownload there is one empty block, and earlier pictures are gone.
    EXPECT_TRUE(downloader.StartDownload({Url(99, "/x.jpg")}));
    EXPECT_EQ(downloader.GetBufferFreeBytes(), (std::vector<std::uint32_t>{block}));
    EXPECT_FALSE(downloader.GetImage(kept, Url(kStorageOnly, "/1.jpg"))) << "an earlier job's picture";
    // Waits for that job's finish and discards its notices, leaving the recorder empty for
    // TearDown.
    recorder.WaitForJobs(1);
    recorder.Take();
}

TEST_F(ImageDownloaderTest, StopFinishesTheUrlInHandThenFinishes)
{
    nvr.AddPicture("/s.jpg", Picture('s', 100));
    // The NVR delays each answer by 300 ms, so the stop below arrives while the first URL is still
    // in hand.
    nvr.SetDelay(std::chrono::milliseconds(300));
    const std::vector<std::string> urls = {Url(kNvrOnly, "/s.jpg"), Url(kNvrOnly, "/t.jpg"), Url(kNvrOnly, "/u.jpg")};
    ASSERT_TRUE(downloader.StartDownload(urls));
    ASSERT_TRUE(lwtest::WaitUntil([this] { return nvr.Arrived() >= 1; })) << "the first picture in hand";
    // The stop is called from a thread other than the one that started the job, and that thread is
    // joined before the notices are checked.
    std::thread([this] { downloader.StopDownload(); }).join(); // from another thread
    ASSERT_TRUE(recorder.WaitForJobs(1));
    lwtest::DrainNotifyLoop();
    // The URL in hand completes and the job then finishes. The other two URLs give no notice at
    // all.
    EXPECT_EQ(recorder.Take(), (std::vector<Notice>{Started(), {1, 107, 200, 0, urls[0]}, Finished()}));
    EXPECT_TRUE(lwtest::WaitUntil([this] { return !downloader.IsDownloading(); }));
}

TEST_F(ImageDownloaderTest, ARestartReturnsAtOnceAndEachNoticeKeepsItsJob)
{
    nvr.AddPicture("/slow.jpg", Picture('s', 100));
    storage.AddPicture("/next.jpg", Picture('n', 100));
    // The NVR holds its answers until the test lets them go.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    nvr.SetAnswerHold(hold);
    // While the hold is closed, requests arrive at the NVR but get no answer, and Held counts
    // them.
    hold->Close();
    const std::vector<std::string> slow = {Url(kNvrOnly, "/slow.jpg"), Url(kNvrOnly, "/later.jpg")};
    ASSERT_TRUE(downloader.StartDownload(slow));
    const int first = downloader.CurrentJob();
    // The first job's start notice is taken here, which is why its expected notices below begin
    // without one.
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !recorder.Take().empty(); })) << "the first job started";
    // Its start notice comes before it takes the first address: a restart in
    // between rightly ends it with no address in hand.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; })) << "the first picture in hand";

    // The caller (the GUI thread) does not wait for the NVR's answer.
    ASSERT_TRUE(downloader.StartDownload({Url(kStorageOnly, "/next.jpg")}));
    // The restart returned while the NVR's answer was still held and had not been abandoned.
    // CurrentJob moved on by one.
    EXPECT_EQ(1, hold->Held());
    EXPECT_EQ(0, hold->Abandoned()) << "the restart waited for the NVR";
    EXPECT_EQ(downloader.CurrentJob(), first + 1);
    EXPECT_TRUE(downloader.IsDownloading());
    hold->Open();
    EXPECT_FALSE(hold->Overran());

    ASSERT_TRUE(recorder.WaitForJobs(2));
    ASSERT_TRUE(lwtest::DrainNotifyLoop());
    const std::vector<Notice> notices = recorder.Take();
    std::vector<Notice> ofFirst, ofSecond;
    // The job field separates notices that the two jobs interleave.
    for (const Notice& n : notices)
        (n.job == first ? ofFirst : ofSecond).push_back(n);
    // The stopped job finishes the URL in hand, after its restart.
    EXPECT_EQ(ofFirst, (std::vector<Notice>{{1, 107, 200, 0, slow[0]}, Finished()}));
    EXPECT_EQ(ofSecond, (std::vector<Notice>{Started(), {1, 104, 0, 0, Url(kStorageOnly, "/next.jpg")}, Finished()}));
    for (const Notice& n : ofSecond)
        EXPECT_EQ(n.job, first + 1);
    EXPECT_TRUE(lwtest::WaitUntil([this] { return !downloader.IsDownloading(); }));
    EXPECT_EQ(Image(Url(kStorageOnly, "/next.jpg")), Picture('n', 100));
    // The first job's picture is not readable, because the second job's start reset the buffer.
    EXPECT_EQ(Image(slow[0]), "<none>") << "the stopped job's picture went with it";
    // Detaching the hold keeps it from affecting requests after this test.
    nvr.SetAnswerHold(nullptr);
}

TEST_F(ImageDownloaderTest, EmptyListIsRefused)
{
    // Collects the texts of assertions raised while it lives, so the one raised for the empty list
    // can be compared.
    AssertRecorder asserts;
    Plinth::Error::ClearLastError();
    EXPECT_FALSE(downloader.StartDownload({}));
    // Besides returning false, the refusal sets the last error to {0, 3}.
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{0, 3}));
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
}

TEST_F(ImageDownloaderTest, ReadersKeepTheirBytesWhileTheNextJobStarts)
{
    const std::string picture = Picture('r', 64 * 1024);
    storage.AddPicture("/r.jpg", picture);
    const std::string url = Url(kStorageOnly, "/r.jpg");
    Run({url});

    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, wrong{0};
    std::thread reader([&] {
        while (!done) {
            ImageData image;
            // Between jobs the picture may not be readable yet, so the reader simply tries again.
            if (!downloader.GetImage(image, url))
                continue;
            // The bytes stay as they were even if the block is reset meanwhile.
            std::this_thread::yield();
            if (image.nDataLen != picture.size() || std::string(image.pData, image.nDataLen) != picture)
                ++wrong;
            ++reads;
        }
    });
    // Twenty back-to-back jobs of the same URL give the reader many chances to overlap a reset.
    for (int i = 0; i < 20; ++i)
        Run({url});
    done = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(reads, 0);
}

} // namespace
