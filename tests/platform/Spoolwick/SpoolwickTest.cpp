// The picture-storage client against the simulated storage server.
#include <Spoolwick/Spoolwick.h>

#include <sitesim/storage/PictureService.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// Path under which SetUp stores the test picture; the download tests ask for it by this path.
const char* const kPath = "/pictures/2024/entry-1.jpg";

// Polls the condition every 10 ms and returns true as soon as it holds, or false once 10 seconds
// pass without it holding.
bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A download's outcome, with the library's buffer released.
struct Download {
    int result = -1;
    std::string picture;
    bool nullOnFailure = false;
};

Download Fetch(int handle, const char* path)
{
    char* buffer = reinterpret_cast<char*>(&buffer); // not null: the call must reset it
    // A non-zero length, like the non-null buffer above, shows whether a failed download cleared
    // the length.
    unsigned int length = 12345;
    Download d;
    d.result = vs_download_pic(handle, path, &buffer, &length, 0, 0);
    if (d.result == VS_OK && buffer)
        d.picture.assign(buffer, length);
    // True on success, or on failure only when the call left the buffer null and the length zero;
    // a failure that keeps either seeded value makes it false.
    d.nullOnFailure = d.result == VS_OK || (buffer == nullptr && length == 0);
    // Called on every path, including after a failure with a null buffer, where it must still
    // answer VS_OK and leave the pointer null.
    EXPECT_EQ(vs_free_buf(&buffer), VS_OK);
    EXPECT_EQ(buffer, nullptr);
    return d;
}

class SpoolwickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 70007 bytes with a zero byte near the end, so a copy that stopped at the first zero byte
        // would fail the comparisons with m_picture.
        m_picture = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(70000, 'p') + std::string("\0\xFF\xD9", 3);
        m_service.AddPicture(kPath, m_picture);
        ASSERT_TRUE(m_service.Start());
    }

    // Starts and stops a service to get a port that no longer has a listener, for connections that
    // must fail with VS_ERR_CONNECT.
    std::uint16_t DeadPort()
    {
        sitesim::CPictureService stopped;
        EXPECT_TRUE(stopped.Start());
        const std::uint16_t port = stopped.Port();
        stopped.Stop();
        return port;
    }

    sitesim::CPictureService m_service;
    std::string m_picture;
};

TEST_F(SpoolwickTest, NothingWorksBeforeInit)
{
    int handle = 0;
    EXPECT_EQ(vs_conn_pms("127.0.0.1", m_service.Port(), &handle), VS_ERR_NOT_INIT);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(vs_fini(), VS_ERR_NOT_INIT);
}

// A storage server whose connection fails undoes its own vs_init; the
// library stays up for the others.
TEST_F(SpoolwickTest, FailedConnectionsFiniLeavesOtherConnectionsWorking)
{
    ASSERT_EQ(vs_init(), VS_OK); // the storage-server manager's
    ASSERT_EQ(vs_init(), VS_OK); // first server's connection
    int good = 0;
    ASSERT_EQ(vs_conn_pms("127.0.0.1", m_service.Port(), &good), VS_OK);
    EXPECT_GE(good, 1);

    ASSERT_EQ(vs_init(), VS_OK); // second server's connection
    int bad = 0;
    EXPECT_EQ(vs_conn_pms("127.0.0.1", DeadPort(), &bad), VS_ERR_CONNECT);
    EXPECT_EQ(bad, 0);
    // Undoes the second server's vs_init; the good connection must still work after it.
    EXPECT_EQ(vs_fini(), VS_OK);

    Download d = Fetch(good, kPath);
    EXPECT_EQ(d.result, VS_OK);
    EXPECT_TRUE(d.picture == m_picture);

    // The manager's vs_fini and the first connection's count: the last one
    // takes the library down and closes what is left.
    EXPECT_EQ(vs_fini(), VS_OK);
    // Three vs_init calls against two vs_fini calls so far, so the library is still up here.
    EXPECT_EQ(Fetch(good, kPath).result, VS_OK);
    EXPECT_EQ(vs_fini(), VS_OK);
    EXPECT_EQ(Fetch(good, kPath).result, VS_ERR_NOT_INIT);
    // Polled rather than checked once, because the server notices the closed connection on its
    // own.
    EXPECT_TRUE(WaitUntil([&] { return m_service.ConnectionCount() == 0; }));
    // The count does not go below zero: a fourth vs_fini is rejected.
    EXPECT_EQ(vs_fini(), VS_ERR_NOT_INIT);
}

TEST_F(SpoolwickTest, DownloadOutcomes)
{
    ASSERT_EQ(vs_init(), VS_OK);
    int handle = 0;
    ASSERT_EQ(vs_conn_pms("127.0.0.1", m_service.Port(), &handle), VS_OK);

    // One byte over the client's limit, for the too-large case.
    m_service.AddPicture("/pictures/huge.jpg", std::string(VS_MAX_PICTURE_SIZE + 1, 'h'));
    // Only the next request is answered busy, so the busy case must come first, and the found case
    // right after shows the busy answer was used up.
    m_service.SetBusyAnswers(1);
    struct Case {
        const char* name;
        const char* path;
        int expected;
    };
    const Case cases[] = {
        {"busy", kPath, VS_ERR_BUSY},
        {"found", kPath, VS_OK},
        {"over the size limit", "/pictures/huge.jpg", VS_ERR_TOO_LARGE},
        {"found after a refused one", kPath, VS_OK},
        {"unknown path", "/pictures/none.jpg", VS_ERR_NOT_FOUND},
        {"empty path", "", VS_ERR_PARAMETER},
        {"no path", nullptr, VS_ERR_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Download d = Fetch(handle, c.path);
        EXPECT_EQ(d.result, c.expected);
        // Every case, failing or not, must leave buffer and length as Fetch checks them.
        EXPECT_TRUE(d.nullOnFailure);
    }
    // A handle never given out.
    EXPECT_EQ(Fetch(handle + 1000, kPath).result, VS_ERR_HANDLE);

    EXPECT_EQ(vs_disconn(handle), VS_OK);
    EXPECT_EQ(Fetch(handle, kPath).result, VS_ERR_HANDLE);
    // Disconnecting twice fails the second time.
    EXPECT_EQ(vs_disconn(handle), VS_ERR_HANDLE);
    EXPECT_EQ(vs_fini(), VS_OK);
}

TEST_F(SpoolwickTest, RefusedAndUnreachableServers)
{
    ASSERT_EQ(vs_init(), VS_OK);
    int handle = 0;
    m_service.SetRefuseClients(true);
    EXPECT_EQ(vs_conn_pms("127.0.0.1", m_service.Port(), &handle), VS_ERR_REFUSED);
    EXPECT_EQ(vs_conn_pms("127.0.0.1", DeadPort(), &handle), VS_ERR_CONNECT);
    EXPECT_EQ(vs_conn_pms("", m_service.Port(), &handle), VS_ERR_PARAMETER);
    EXPECT_EQ(vs_conn_pms("127.0.0.1", 0, &handle), VS_ERR_PARAMETER);
    // None of the failed attempts writes to the handle.
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(vs_fini(), VS_OK);
}

TEST_F(SpoolwickTest, ConnectionDroppedByTheServerIsMadeAgain)
{
    ASSERT_EQ(vs_init(), VS_OK);
    int handle = 0;
    ASSERT_EQ(vs_conn_pms("127.0.0.1", m_service.Port(), &handle), VS_OK);
    // Waits until the server has the connection, so the drop below has one to close.
    ASSERT_TRUE(WaitUntil([&] { return m_service.ConnectionCount() == 1; }));
    m_service.DropConnections();
    ASSERT_TRUE(WaitUntil([&] { return m_service.ConnectionCount() == 0; }));

    // The download succeeds after the server dropped the connection, so the library connects again
    // under the same handle.
    const Download d = Fetch(handle, kPath);
    EXPECT_EQ(d.result, VS_OK);
    EXPECT_TRUE(d.picture == m_picture);
    EXPECT_EQ(vs_disconn(handle), VS_OK);
    EXPECT_EQ(vs_fini(), VS_OK);
}

} // namespace
