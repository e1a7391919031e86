// The HTTP clients against the simulated NVR's HTTP port.
#include <VexaNetUtils/VexaNetUtils.h>

#include <StandinProbe/StandinProbe.h>
#include <sitesim/nvr/NvrHttpServer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using sitesim::CNvrHttpServer;

const char* const kUser = "nvr-operator";
const char* const kPassword = "p@ss:w/rd%20";
const char* const kPath = "/picture/lane-3/0001.jpg";

// Each test gets a running simulated recorder that holds one picture at kPath, and one HTTP client
// from a library started in SetUp. TearDown destroys that client and expects VNU_Fini to succeed,
// matching the VNU_Init of SetUp.
class VexaNetUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture is 2 + 3000 + 3 = 3005 bytes and contains a zero byte near its end, so a
        // body that is cut at the first NUL would not compare equal.
        m_picture = std::string("\xFF\xD8", 2) + std::string(3000, 'x') + std::string("\0\xFF\xD9", 3);
        m_nvr.AddPicture(kPath, m_picture);
        ASSERT_TRUE(m_nvr.Start());
        ASSERT_EQ(VNU_Init(), VNU_TRUE);
        m_handle = VNU_CreateHttpClient();
        // A valid handle is 1 or more; -1 is the failure answer, as VexaNetUtilsLifeTest shows.
        ASSERT_GE(m_handle, 1);
    }
    void TearDown() override
    {
        VNU_DestroyHttpClient(m_handle);
        EXPECT_EQ(VNU_Fini(), VNU_TRUE);
    }

    bool SetUser(int handle, const std::string& user, const std::string& password)
    {
        // The user goes in the first value slot and the password in the second, each with an
        // explicit length, so neither needs a terminating zero.
        return VNU_SetHttpParam(handle, ENUM_HTTP_USER, user.data(), static_cast<unsigned int>(user.size()),
                                password.data(), static_cast<unsigned int>(password.size())) == VNU_TRUE;
    }
    bool SetInt(int handle, int param, int value)
    {
        // An integer parameter goes in the second slot, with the first slot null and of zero
        // length; ParametersAreChecked expects exactly 4 bytes there.
        return VNU_SetHttpParam(handle, param, nullptr, 0, &value, sizeof value) == VNU_TRUE;
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_nvr.Port()) + path;
    }

    // One GET into a buffer of `size` bytes: the status, the body in `body`.
    int Get(const std::string& url, std::size_t size, std::string& body)
    {
        // The buffer is zero-filled and its size passed as dwRecvBufSize. Only the first dwRecvLen
        // bytes become the body, so the body is empty whenever nothing was received. The status
        // returned is the HTTP code, or -1 when the exchange itself failed.
        std::vector<char> buffer(size, '\0');
        VNU_HTTP_REQUEST request{};
        request.pUrl = url.c_str();
        request.dwUrlLen = static_cast<unsigned int>(url.size());
        request.pRecvBuf = buffer.data();
        request.dwRecvBufSize = static_cast<unsigned int>(size);
        const int status = VNU_ShortLinkExchange(m_handle, &request);
        body.assign(buffer.data(), request.dwRecvLen);
        return status;
    }

    // The simulated recorder is built with the only credentials it accepts.
    CNvrHttpServer m_nvr{kUser, kPassword};
    std::string m_picture;
    int m_handle = -1;
};

TEST(VexaNetUtilsLifeTest, ClientsNeedTheLibraryAndAreDistinct)
{
    // Before VNU_Init, creating fails with VNU_ERR_NOINIT and VNU_Fini answers false.
    EXPECT_EQ(VNU_CreateHttpClient(), -1);
    EXPECT_EQ(VNU_GetLastError(), static_cast<unsigned int>(VNU_ERR_NOINIT));
    EXPECT_EQ(VNU_Fini(), VNU_FALSE);

    ASSERT_EQ(VNU_Init(), VNU_TRUE);
    const int first = VNU_CreateHttpClient();
    const int second = VNU_CreateHttpClient();
    EXPECT_GE(first, 1);
    EXPECT_GE(second, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(VNU_DestroyHttpClient(first), VNU_TRUE);
    // A handle that is already destroyed cannot be destroyed again and sets VNU_ERR_HANDLE.
    EXPECT_EQ(VNU_DestroyHttpClient(first), VNU_FALSE);
    EXPECT_EQ(VNU_GetLastError(), static_cast<unsigned int>(VNU_ERR_HANDLE));
    // The last VNU_Fini takes the clients that are left with it.
    EXPECT_EQ(VNU_Fini(), VNU_TRUE);
    EXPECT_EQ(VNU_DestroyHttpClient(second), VNU_FALSE);
}

TEST(VexaNetUtilsLifeTest, HandleFiveHundredIsNeverGiven)
{
    ASSERT_EQ(VNU_Init(), VNU_TRUE);
    // There are 600 create/destroy cycles, and each frees its handle before the next. No cycle may
    // yield a value below 1 or the value 500.
    for (int i = 0; i < 600; ++i) {
        const int handle = VNU_CreateHttpClient();
        ASSERT_GE(handle, 1);
        ASSERT_NE(handle, 500);
        VNU_DestroyHttpClient(handle);
    }
    EXPECT_EQ(VNU_Fini(), VNU_TRUE);
}

TEST_F(VexaNetUtilsTest, GetWithEachAuthentication)
{
    struct Case {
        const char* name;
        CNvrHttpServer::EAuth serverAuth;
        int clientMode; // -1: credentials not set
        std::string password;
        std::string path;
        int expected;
    };
    const Case cases[] = {
        {"digest", CNvrHttpServer::EAuth::Digest, VNU_HTTP_AUTHEN_DIGEST, kPassword, kPath, 200},
        {"basic", CNvrHttpServer::EAuth::Basic, VNU_HTTP_AUTHEN_BASIC, kPassword, kPath, 200},
        {"digest, wrong password", CNvrHttpServer::EAuth::Digest, VNU_HTTP_AUTHEN_DIGEST, "wrong", kPath, 401},
        {"basic, wrong password", CNvrHttpServer::EAuth::Basic, VNU_HTTP_AUTHEN_BASIC, "wrong", kPath, 401},
        {"digest asked, basic offered", CNvrHttpServer::EAuth::Digest, VNU_HTTP_AUTHEN_BASIC, kPassword, kPath, 401},
        {"no credentials", CNvrHttpServer::EAuth::Digest, -1, "", kPath, 401},
        {"unknown picture", CNvrHttpServer::EAuth::Digest, VNU_HTTP_AUTHEN_DIGEST, kPassword, "/picture/none.jpg",
         404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh client for each case keeps credentials and mode from the previous case from
        // carrying over. The server's scheme is then switched to what the case asks.
        VNU_DestroyHttpClient(m_handle);
        m_handle = VNU_CreateHttpClient();
        m_nvr.SetAuth(c.serverAuth);
        if (c.clientMode >= 0) {
            ASSERT_TRUE(SetUser(m_handle, kUser, c.password));
            ASSERT_TRUE(SetInt(m_handle, ENUM_HTTP_AUTHEN_MODE, c.clientMode));
        }
        std::string body;
        // 0x200000 bytes (2 MiB) leaves ample room for the 3005-byte picture. The body is only
        // compared when the status is 200.
        EXPECT_EQ(Get(Url(c.path), 0x200000, body), c.expected);
        if (c.expected == 200)
            EXPECT_TRUE(body == m_picture);
    }
}

TEST_F(VexaNetUtilsTest, CredentialsStayOutOfTheRecord)
{
    // While the probe is in scope, a successful exchange must leave at least one entry, and no
    // entry may contain the user name or the password.
    StandinProbe::ScopedProbe probe;
    ASSERT_TRUE(SetUser(m_handle, kUser, kPassword));
    std::string body;
    EXPECT_EQ(Get(Url(kPath), 0x200000, body), 200);
    ASSERT_FALSE(StandinProbe::Entries().empty());
    for (const std::string& entry : StandinProbe::Entries()) {
        EXPECT_EQ(entry.find(kPassword), std::string::npos) << entry;
        EXPECT_EQ(entry.find(kUser), std::string::npos) << entry;
    }
}

TEST_F(VexaNetUtilsTest, BodyLargerThanTheBufferFails)
{
    ASSERT_TRUE(SetUser(m_handle, kUser, kPassword));
    // The buffer sits inside a larger block whose tail must stay untouched.
    std::vector<char> block(200, '#');
    const std::string url = Url(kPath);
    VNU_HTTP_REQUEST request{};
    request.pUrl = url.c_str();
    request.dwUrlLen = static_cast<unsigned int>(url.size());
    request.pRecvBuf = block.data();
    // Only 100 of the 200 bytes are offered, far less than the 3005-byte body. The exchange must
    // fail with VNU_ERR_BUFFER_TOO_SMALL, report 0 received and leave bytes 100 to 199 as '#'.
    request.dwRecvBufSize = 100;
    EXPECT_EQ(VNU_ShortLinkExchange(m_handle, &request), -1);
    EXPECT_EQ(VNU_GetLastError(), static_cast<unsigned int>(VNU_ERR_BUFFER_TOO_SMALL));
    EXPECT_EQ(request.dwRecvLen, 0u);
    EXPECT_EQ(std::string(block.begin() + 100, block.end()), std::string(100, '#'));

    // Exactly the picture's size is enough.
    std::string body;
    // m_picture.size() is 3005, exactly the body's length, and that must be enough.
    EXPECT_EQ(Get(url, m_picture.size(), body), 200);
    EXPECT_TRUE(body == m_picture);
}

TEST_F(VexaNetUtilsTest, AFoldedHeaderAfterAnEarlierAnswerIsSurvived)
{
    // A recorder whose answers after the first fold their first header line:
    // an HTTP library bug when the same easy handle served an earlier answer.
    ASSERT_TRUE(SetUser(m_handle, kUser, kPassword));
    const std::string folded[] = {
        "HTTP/1.1 200 OK\r\n X-Folded: yes\r\nContent-Length: 5\r\n\r\nhello",
        "HTTP/1.1 841KC\n _Ooe: \xf6\r\nConength: 5\r\n\r\nJFIF!-",
    };
    for (const std::string& answer : folded) {
        // In each mode a normal exchange runs first, so the raw answer comes after an earlier
        // answer on the same client. With VNU_HTTP_AUTHEN_NONE the Digest server answers 401.
        for (int mode : {VNU_HTTP_AUTHEN_DIGEST, VNU_HTTP_AUTHEN_BASIC, VNU_HTTP_AUTHEN_NONE}) {
            SCOPED_TRACE(mode);
            ASSERT_TRUE(SetInt(m_handle, ENUM_HTTP_AUTHEN_MODE, mode));
            m_nvr.SetAuth(mode == VNU_HTTP_AUTHEN_BASIC ? CNvrHttpServer::EAuth::Basic : CNvrHttpServer::EAuth::Digest);
            std::string body;
            EXPECT_EQ(Get(Url(kPath), 0x200000, body), mode == VNU_HTTP_AUTHEN_NONE ? 401 : 200);
            // The server is fed the raw answer before the second GET and reset with an empty
            // answer afterwards, so the next mode starts from normal answers.
            m_nvr.SetRawAnswers(answer, 2);
            (void)Get(Url(kPath), 0x200000, body); // whatever it makes of it, it must not crash
            m_nvr.SetRawAnswers(std::string(), 0);
        }
    }
    // The client still works.
    ASSERT_TRUE(SetInt(m_handle, ENUM_HTTP_AUTHEN_MODE, VNU_HTTP_AUTHEN_DIGEST));
    m_nvr.SetAuth(CNvrHttpServer::EAuth::Digest);
    std::string body;
    EXPECT_EQ(Get(Url(kPath), 0x200000, body), 200);
    EXPECT_TRUE(body == m_picture);
}

TEST_F(VexaNetUtilsTest, NoAnswerInTimeFails)
{
    ASSERT_TRUE(SetUser(m_handle, kUser, kPassword));
    // Connect, send and receive time-outs of 100 are set against a server delay of 3000 ms, so the
    // exchange must give -1 with VNU_ERR_TIMEOUT. The delay is reset so the fixture's server
    // answers normally again.
    for (int param : {ENUM_HTTP_CONNECT_TIMEOUT, ENUM_HTTP_SEND_TIMEOUT, ENUM_HTTP_RECV_TIMEOUT})
        ASSERT_TRUE(SetInt(m_handle, param, 100));
    m_nvr.SetDelay(std::chrono::milliseconds(3000));
    std::string body;
    EXPECT_EQ(Get(Url(kPath), 0x200000, body), -1);
    EXPECT_EQ(VNU_GetLastError(), static_cast<unsigned int>(VNU_ERR_TIMEOUT));
    m_nvr.SetDelay(std::chrono::milliseconds(0));
}

TEST_F(VexaNetUtilsTest, UnreachableRecorder)
{
    CNvrHttpServer stopped{kUser, kPassword};
    // Starting and then stopping a second server gives a port that nothing listens on any more, so
    // the exchange fails with VNU_ERR_CONNECT rather than a time-out.
    ASSERT_TRUE(stopped.Start());
    const std::string url = "http://127.0.0.1:" + std::to_string(stopped.Port()) + kPath;
    stopped.Stop();
    std::string body;
    EXPECT_EQ(Get(url, 1024, body), -1);
    EXPECT_EQ(VNU_GetLastError(), static_cast<unsigned int>(VNU_ERR_CONNECT));
}

TEST_F(VexaNetUtilsTest, ParametersAreChecked)
{
    const int four = 4;
    struct Case {
        const char* name;
        int handle;
        int param;
        const void* value;
        unsigned int valueLen;
        const void* value2;
        unsigned int value2Len;
        unsigned int error;
    };
    const int zero = 0;
    const int badMode = 5;
    // Each case must be refused with VNU_FALSE and its own error code. The handle m_handle + 1000
    // was never issued, so it is reported as VNU_ERR_HANDLE rather than a parameter error.
    const Case cases[] = {
        {"unknown parameter", m_handle, 2, nullptr, 0, &four, 4, VNU_ERR_PARAMETER},
        {"time-out of 0", m_handle, ENUM_HTTP_RECV_TIMEOUT, nullptr, 0, &zero, 4, VNU_ERR_PARAMETER},
        {"time-out of 2 bytes", m_handle, ENUM_HTTP_CONNECT_TIMEOUT, nullptr, 0, &four, 2, VNU_ERR_PARAMETER},
        {"unknown mode", m_handle, ENUM_HTTP_AUTHEN_MODE, nullptr, 0, &badMode, 4, VNU_ERR_PARAMETER},
        {"length without value", m_handle, ENUM_HTTP_USER, nullptr, 3, nullptr, 0, VNU_ERR_PARAMETER},
        {"unknown client", m_handle + 1000, ENUM_HTTP_RECV_TIMEOUT, nullptr, 0, &four, 4, VNU_ERR_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VNU_SetHttpParam(c.handle, c.param, c.value, c.valueLen, c.value2, c.value2Len), VNU_FALSE);
        EXPECT_EQ(VNU_GetLastError(), c.error);
    }
    VNU_HTTP_REQUEST empty{};
    // A zero-initialised request has no URL and no receive buffer, and it is refused with
    // VNU_ERR_PARAMETER.
    EXPECT_EQ(VNU_ShortLinkExchange(m_handle, &empty), -1);
    EXPECT_EQ(VNU_GetLastError(), static_cast<unsigned int>(VNU_ERR_PARAMETER));
}

} // namespace
