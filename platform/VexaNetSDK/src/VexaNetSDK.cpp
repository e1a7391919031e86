/*
 * Implements the exported C functions on one process-wide SdkState guarded by its mutex. That
 * state holds the init count, the settings made by the setters, the map from handles to the framed
 * connections of logged-in devices, and the abort flag with the connections that calls are waiting
 * on. Each network call sets a deadline of the connect time from now, opens a connection or takes
 * the session's, sends one protobuf request, reads frames until the deadline, and hands the
 * payload to the decoders. VNS_AbortAll closes every waited-on connection to wake blocked calls,
 * and Ended then reports their send or receive errors as VNS_ERR_ABORTED. A watcher thread,
 * started by VNS_Init and stopped by the last VNS_Cleanup, polls the sessions and reports each
 * broken one once through the exception callback.
 */
#include <VexaNetSDK/VexaNetSDK.h>

#include "DeviceAnswer.h"
#include "SdkFileLog.h"
#include "vexanet_device.pb.h"

#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>
#include <StandinProbe/StandinProbe.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Compile-time checks keep the C records at the byte sizes and offsets the header states, so a
// field added or reordered fails the build.
static_assert(sizeof(VNS_SDK_LOCAL_CONFIG) == 512, "the local configuration is 512 bytes");

// The device-information record's layout is part of the contract.
static_assert(sizeof(VNS_DEVICE_INFO) == 80, "the device-information record is 80 bytes");
static_assert(offsetof(VNS_DEVICE_INFO, byAlarmInCount) == 48, "alarm input count at 48");
static_assert(offsetof(VNS_DEVICE_INFO, byAnalogChanCount) == 52, "analog channel count at 52");
static_assert(offsetof(VNS_DEVICE_INFO, byAnalogStartChan) == 53, "analog start channel at 53");
static_assert(offsetof(VNS_DEVICE_INFO, byAudioChanCount) == 54, "audio channel count at 54");
static_assert(offsetof(VNS_DEVICE_INFO, byIPChanCount) == 55, "IP channel count at 55");
static_assert(offsetof(VNS_DEVICE_INFO, byZeroChanCount) == 56, "zero channel count at 56");
static_assert(offsetof(VNS_DEVICE_INFO, bySupport1) == 59, "support bytes at 59 to 61");
static_assert(offsetof(VNS_DEVICE_INFO, bySupport3) == 61, "support bytes at 59 to 61");
static_assert(offsetof(VNS_DEVICE_INFO, wDeviceType) == 62, "device type at 62");
static_assert(offsetof(VNS_DEVICE_INFO, byMultiStreamCap) == 65, "multi-stream byte at 65");
static_assert(offsetof(VNS_DEVICE_INFO, byDigitalStartChan) == 66, "digital start channel at 66");
static_assert(offsetof(VNS_DEVICE_INFO, byDigitalTalkStartChan) == 67, "digital talk start channel at 67");

namespace {

namespace proto = vexanet::device;
using Clock = std::chrono::steady_clock;

constexpr unsigned int kDefaultConnectTimeMs = 3000;
// Peers answer in small frames; nothing bigger is read from them.
constexpr std::size_t kMaxAnswerFrame = 64 * 1024;
// Pause before a refused connection is tried again.
constexpr int kRetryPauseMs = 100;

struct SdkState {
    std::mutex lock;
    // VNS_Init raises this count and VNS_Cleanup lowers it. Most calls refuse with VNS_ERR_NOINIT
    // at zero, and reaching zero resets every field below to its default.
    int initCount = 0;
    VNS_SDK_LOCAL_CONFIG localConfig{};
    unsigned int exceptionMessage = 0;
    void* exceptionWindow = nullptr;
    VNS_EXCEPTION_CALLBACK exceptionCallBack = nullptr;
    void* exceptionUser = nullptr;
    unsigned int connectTimeMs = kDefaultConnectTimeMs;
    // Total attempts for a refused connection, so 1 means no retry.
    unsigned int connectTries = 1;
    unsigned int networkEnvironment = 0;
    // Logged-in devices: each log-in keeps its connection as the session.
    std::map<int, std::shared_ptr<StandinNet::CFrameConnection>> sessions;
    // The next handle to try. AddSession skips handles still in use and wraps from INT_MAX to 0,
    // so handles stay non-negative.
    int nextHandle = 0;
    // VNS_AbortAll until the last VNS_Cleanup, and the connections calls
    // wait on meanwhile (a session's once per call on it).
    bool aborting = false;
    // A multiset because more than one call can wait on the same session connection at once, such
    // as a logout racing an ability query; each CWaitingOn removes only its own entry.
    std::multiset<std::shared_ptr<StandinNet::CFrameConnection>> waiting;
};

SdkState& Sdk()
{
    static SdkState* s = new SdkState; // outlives static destructors that clean up
    return *s;
}

// Kept per thread, so one thread's failure never overwrites another thread's error code. It is set
// by Fail, Succeed and Initialised.
thread_local unsigned int t_lastError = VNS_NOERROR;

// Raised by VNS_AbortAll: ends the connects in progress and refuses new ones.
StandinNet::CConnectAbort& ConnectAbort()
{
    // Shared by every Connect made in Open. Raise makes connects end or be refused, and Clear, run
    // by the last VNS_Cleanup, lets them through again.
    static auto* abort = new StandinNet::CConnectAbort;
    return *abort;
}

// The exception callback runs under this lock, and registering one takes it:
// once VNS_SetExceptionCallBack returns, the callback it replaced is not
// running and is never called again. Recursive, so a callback may register.
std::recursive_mutex& CallbackLock()
{
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

// Watches the sessions while the SDK is initialised and reports each one
// whose connection breaks, once, through the exception callback.
void StartSessionWatch();
void StopSessionWatch();

// Writes the code to the SDK file log when that is on, then stores it for VNS_GetLastError.
// Returns VNS_FALSE so callers can return it directly.
VNS_BOOL Fail(unsigned int error)
{
    vexanet_detail::WriteSdkLog("error " + std::to_string(error));
    t_lastError = error;
    return VNS_FALSE;
}

VNS_BOOL Succeed()
{
    t_lastError = VNS_NOERROR;
    return VNS_TRUE;
}

// Records only while the probe is recording. Callers that build costly argument strings check
// IsRecording themselves first.
void Record(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("VexaNetSDK::" + call);
}

// False (VNS_ERR_NOINIT) when the SDK is not initialised.
bool Initialised()
{
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount > 0)
        return true;
    t_lastError = VNS_ERR_NOINIT;
    return false;
}

bool Aborting()
{
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.aborting;
}

// A connection broken while the SDK stops waiting for peers was the abort's
// doing (a wait that ran out on its own stays a time-out).
unsigned Ended(unsigned error)
{
    // Aborting is read when the failure is reported. A connection that broke on its own just after
    // an abort is therefore also reported as aborted.
    return (error == VNS_ERR_RECEIVE || error == VNS_ERR_SEND) && Aborting() ? VNS_ERR_ABORTED : error;
}

// A call's connection while the call waits on it: VNS_AbortAll closes it,
// which wakes the wait. Closed at once when the SDK is aborting already.
class CWaitingOn {
public:
    // Registering and checking the flag under one lock closes the race with VNS_AbortAll. Either
    // the abort finds this connection in `waiting` and closes it, or this constructor sees the
    // flag and closes it.
    explicit CWaitingOn(std::shared_ptr<StandinNet::CFrameConnection> connection) : m_connection(std::move(connection))
    {
        SdkState& s = Sdk();
        std::lock_guard<std::mutex> guard(s.lock);
        s.waiting.insert(m_connection);
        if (s.aborting)
            m_connection->Close();
    }
    ~CWaitingOn()
    {
        SdkState& s = Sdk();
        std::lock_guard<std::mutex> guard(s.lock);
        // find then erase removes exactly one copy, leaving the entries of other calls waiting on
        // the same connection.
        s.waiting.erase(s.waiting.find(m_connection));
    }
    CWaitingOn(const CWaitingOn&) = delete;
    CWaitingOn& operator=(const CWaitingOn&) = delete;

private:
    const std::shared_ptr<StandinNet::CFrameConnection> m_connection;
};

struct Timing {
    unsigned int connectTimeMs;
    unsigned int tries;
};

// Read once per call, so a concurrent VNS_SetConnectTime cannot change a call's timing partway
// through.
Timing CurrentTiming()
{
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    return Timing{s.connectTimeMs, s.connectTries};
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped to the range 0 to INT_MAX because connect and receive take an int timeout; a passed
    // deadline gives 0.
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

bool IsIPv4(const char* text)
{
    in_addr parsed{};
    return text && inet_pton(AF_INET, text, &parsed) == 1;
}

unsigned ErrorOf(StandinNet::EResult result)
{
    switch (result) {
    case StandinNet::EResult::Ok:
        return VNS_NOERROR;
    case StandinNet::EResult::Timeout:
        return VNS_ERR_TIMEOUT;
    case StandinNet::EResult::Closed:
        return VNS_ERR_RECEIVE;
    default:
        return VNS_ERR_DATA;
    }
}

// Connects within the deadline, trying a refused connection again while
// tries and time are left.
unsigned Open(const std::string& address, unsigned short port, Clock::time_point deadline, unsigned int tries,
              std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    // Every attempt gets only what is left of the one deadline, so retries never extend the total
    // wait. With 3000 ms and 3 tries, a second attempt starting at 1200 ms gets 1800 ms.
    for (unsigned int attempt = 1;; ++attempt) {
        const int left = RemainingMs(deadline);
        if (left <= 0)
            return VNS_ERR_TIMEOUT;
        StandinNet::SConnectResult result = StandinNet::Connect(address, port, left, &ConnectAbort());
        if (result) {
            connection = std::move(result.connection);
            // The answer-size limit and the send timeout are set before any exchange. The send
            // timeout is at least 1 ms, since 0 is the value VNS_Logout uses to send without
            // waiting.
            connection->SetMaxFrameSize(kMaxAnswerFrame);
            connection->SetSendTimeout(std::max(1, RemainingMs(deadline)));
            return VNS_NOERROR;
        }
        if (result.status == StandinNet::EConnectStatus::TimedOut)
            return VNS_ERR_TIMEOUT;
        if (result.status == StandinNet::EConnectStatus::Aborted)
            return VNS_ERR_ABORTED;
        // Only a refused connection is tried again, and only while attempts are below `tries`.
        // Other failures, and the last refused try, answer VNS_ERR_CONNECT.
        if (result.status != StandinNet::EConnectStatus::Refused || attempt >= tries)
            return VNS_ERR_CONNECT;
        // The pause is cut to the time left, so the next pass finds the deadline passed instead of
        // oversleeping it.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kRetryPauseMs, RemainingMs(deadline))));
    }
}

// One frame from the peer before the deadline.
unsigned Receive(StandinNet::CFrameConnection& connection, Clock::time_point deadline, std::string& payload)
{
    const int left = RemainingMs(deadline);
    if (left <= 0)
        return VNS_ERR_TIMEOUT;
    return ErrorOf(connection.ReceiveFrame(payload, left));
}

unsigned Send(StandinNet::CFrameConnection& connection, const proto::Request& request)
{
    // Any send failure, including a send timeout, becomes VNS_ERR_SEND; Ended may later turn it
    // into VNS_ERR_ABORTED.
    return StandinNet::SendMessage(connection, request) == StandinNet::EResult::Ok ? VNS_NOERROR : VNS_ERR_SEND;
}

// The proof of the password: HMAC-SHA256 over the device's nonce.
std::string Digest(const char* password, const std::string& nonce)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The password's bytes up to its terminator are the HMAC key and the nonce is the message. A
    // failed HMAC call gives an empty string, which Exchange reports as VNS_ERR_ALLOC.
    const std::size_t keyLength = std::strlen(password);
    if (!HMAC(EVP_sha256(), password, static_cast<int>(keyLength), reinterpret_cast<const unsigned char*>(nonce.data()),
              nonce.size(), mac, &length))
        return std::string();
    return std::string(reinterpret_cast<const char*>(mac), length);
}

// The log-in exchange on a fresh connection; the record is filled only when
// the device accepted.
unsigned Exchange(StandinNet::CFrameConnection& connection, Clock::time_point deadline, const char* userName,
                  const char* password, VNS_DEVICE_INFO& info)
{
    std::string payload;
    std::string nonce;
    // The device speaks first. The digest can be made only once its nonce is here; then one
    // request and one answer follow, all under the deadline the connect used.
    unsigned error = Receive(connection, deadline, payload);
    if (error == VNS_NOERROR)
        error = vexanet_detail::DecodeGreeting(payload, nonce);
    if (error != VNS_NOERROR)
        return error;

    proto::Request request;
    proto::LoginRequest* login = request.mutable_login();
    login->set_user_name(userName);
    // Only the user name and the digest go out; the password itself stays in this process.
    login->set_digest(Digest(password, nonce));
    if (login->digest().empty())
        return VNS_ERR_ALLOC;
    error = Send(connection, request);
    if (error == VNS_NOERROR)
        error = Receive(connection, deadline, payload);
    if (error == VNS_NOERROR)
        error = vexanet_detail::DecodeLoginAnswer(payload, info);
    return error;
}

int AddSession(std::shared_ptr<StandinNet::CFrameConnection> connection)
{
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    // A VNS_Cleanup that ran during the log-in exchange brought the count to zero. The session is
    // not added and the caller closes the connection.
    if (s.initCount == 0)
        return -1; // cleaned up meanwhile
    int handle = s.nextHandle;
    // Probing starts at nextHandle. With handles 0 and 1 live and nextHandle 0, the loop lands on
    // 2 and nextHandle becomes 3.
    while (s.sessions.count(handle) != 0)
        handle = handle == INT_MAX ? 0 : handle + 1;
    s.nextHandle = handle == INT_MAX ? 0 : handle + 1;
    s.sessions.emplace(handle, std::move(connection));
    return handle;
}

std::shared_ptr<StandinNet::CFrameConnection> TakeSession(int handle)
{
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.sessions.find(handle);
    if (it == s.sessions.end())
        return nullptr;
    // The session leaves the map before the caller talks to the device. A second VNS_Logout of the
    // same handle then gets VNS_ERR_USER_ID, and other calls no longer find the session.
    std::shared_ptr<StandinNet::CFrameConnection> connection = std::move(it->second);
    s.sessions.erase(it);
    return connection;
}

std::string Bytes(const unsigned char* data, unsigned short length)
{
    // A null pointer and a zero length both give an empty string, which the resolve call treats as
    // not given.
    return data && length > 0 ? std::string(reinterpret_cast<const char*>(data), length) : std::string();
}

} // namespace

VNS_BOOL VNS_Init(void)
{
    Record("VNS_Init()");
    // An injected failure returns before the count is raised, so no VNS_Cleanup is owed for it.
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_Init"))
        return Fail(VNS_ERR_INIT_FAILED);
    SdkState& s = Sdk();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        ++s.initCount;
    }
    // Called after every successful init. StartSessionWatch returns at once when its thread
    // already runs, so nested inits share one watcher.
    StartSessionWatch();
    return Succeed();
}

VNS_BOOL VNS_Cleanup(void)
{
    Record("VNS_Cleanup()");
    SdkState& s = Sdk();
    std::unique_lock<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    // Only the cleanup that matches the first init resets the state; earlier ones just lower the
    // count.
    if (--s.initCount == 0) {
        s.localConfig = VNS_SDK_LOCAL_CONFIG{};
        s.exceptionMessage = 0;
        s.exceptionWindow = nullptr;
        s.exceptionCallBack = nullptr;
        s.exceptionUser = nullptr;
        s.connectTimeMs = kDefaultConnectTimeMs;
        s.connectTries = 1;
        s.networkEnvironment = 0;
        s.aborting = false;
        // Clearing the abort lets connects succeed again after a later VNS_Init.
        ConnectAbort().Clear();
        // Sessions end with the SDK; their handles are no longer valid.
        for (auto& session : s.sessions)
            session.second->Close();
        s.sessions.clear();
        // The lock is released before the watcher is stopped, because the watcher takes the same
        // lock in NewlyBroken and joining it while holding the lock could deadlock.
        guard.unlock();
        StopSessionWatch();
    }
    return Succeed();
}

VNS_BOOL VNS_AbortAll(void)
{
    Record("VNS_AbortAll()");
    SdkState& s = Sdk();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.initCount == 0)
            return Fail(VNS_ERR_NOINIT);
        // The flag makes later calls refuse early, Raise ends connects still inside Open, and
        // closing each waited-on connection wakes blocked sends and receives. All three happen
        // under the lock, so no call slips in between them.
        s.aborting = true;
        ConnectAbort().Raise();
        for (const auto& connection : s.waiting)
            connection->Close();
    }
    vexanet_detail::WriteSdkLog("abort: no call waits for a peer any more");
    return Succeed();
}

VNS_BOOL VNS_SetSDKLocalConfig(const VNS_SDK_LOCAL_CONFIG* pConfig)
{
    if (StandinProbe::IsRecording()) {
        std::string args = "null";
        if (pConfig) {
            bool reservedZero = true;
            for (unsigned char b : pConfig->byReserved)
                reservedZero = reservedZero && b == 0;
            args = "check=" + std::to_string(pConfig->byEnableLocalCheck) +
                   (reservedZero ? ", reserved zero" : ", reserved not zero");
        }
        Record("VNS_SetSDKLocalConfig(" + args + ")");
    }
    if (!pConfig)
        return Fail(VNS_ERR_PARAMETER);
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    // The whole 512-byte record is stored as given; the reserved-byte check above only feeds the
    // recorded call text.
    s.localConfig = *pConfig;
    return Succeed();
}

VNS_BOOL VNS_SetExceptionCallBack(unsigned int nMessage, void* hWnd,
                                  VNS_EXCEPTION_CALLBACK fExceptionCallBack, void* pUser)
{
    if (StandinProbe::IsRecording())
        Record("VNS_SetExceptionCallBack(" + std::to_string(nMessage) + ", " + StandinProbe::Ptr(hWnd) +
               ", " + (fExceptionCallBack ? "callback" : "null") + ", " + StandinProbe::Ptr(pUser) + ")");
    // The callback lock is taken before the SDK lock, the same order Report uses. Waiting for it
    // also waits out a callback that is running.
    std::lock_guard<std::recursive_mutex> callbackGuard(CallbackLock());
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    s.exceptionMessage = nMessage;
    s.exceptionWindow = hWnd;
    s.exceptionCallBack = fExceptionCallBack;
    s.exceptionUser = pUser;
    return Succeed();
}

unsigned int VNS_GetLastError(void) { return t_lastError; }

VNS_BOOL VNS_SetConnectTime(unsigned int dwWaitTime, unsigned int dwTryTimes)
{
    Record("VNS_SetConnectTime(" + std::to_string(dwWaitTime) + ", " + std::to_string(dwTryTimes) + ")");
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_SetConnectTime"))
        return Fail(VNS_ERR_PARAMETER);
    // Arguments are checked before the init check, so a bad time answers VNS_ERR_PARAMETER even
    // before VNS_Init. The upper bound is INT_MAX because the time becomes an int timeout.
    if (dwWaitTime == 0 || dwWaitTime > static_cast<unsigned int>(INT_MAX))
        return Fail(VNS_ERR_PARAMETER);
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    s.connectTimeMs = dwWaitTime;
    if (dwTryTimes != 0)
        s.connectTries = dwTryTimes;
    return Succeed();
}

VNS_BOOL VNS_SetNetworkEnvironment(unsigned int dwEnvironmentLevel)
{
    Record("VNS_SetNetworkEnvironment(" + std::to_string(dwEnvironmentLevel) + ")");
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_SetNetworkEnvironment"))
        return Fail(VNS_ERR_PARAMETER);
    if (dwEnvironmentLevel > 1)
        return Fail(VNS_ERR_PARAMETER);
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    s.networkEnvironment = dwEnvironmentLevel;
    return Succeed();
}

int VNS_Login(const char* sDeviceIP, unsigned short wDevicePort, const char* sUserName, const char* sPassword,
              VNS_DEVICE_INFO* pDeviceInfo)
{
    // The password never goes into the record.
    if (StandinProbe::IsRecording())
        Record(std::string("VNS_Login(") + (sDeviceIP ? sDeviceIP : "null") + ", " + std::to_string(wDevicePort) +
               ", " + (sUserName ? sUserName : "null") + ")");
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_Login")) {
        Fail(VNS_ERR_CONNECT);
        return -1;
    }
    // Checks run in this order: initialised, then arguments, then aborting. Each failure reports
    // the first check that applies.
    if (!Initialised())
        return -1;
    // The address must be numeric IPv4 and the port nonzero; a host name is refused before any
    // connect.
    if (!IsIPv4(sDeviceIP) || wDevicePort == 0 || !sUserName || !sPassword || !pDeviceInfo) {
        Fail(VNS_ERR_PARAMETER);
        return -1;
    }
    if (Aborting()) {
        Fail(VNS_ERR_ABORTED);
        return -1;
    }

    const Timing timing = CurrentTiming();
    // One deadline covers the connect, its retries, the greeting, the request and the answer.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timing.connectTimeMs);
    std::shared_ptr<StandinNet::CFrameConnection> connection;
    unsigned error = Open(sDeviceIP, wDevicePort, deadline, timing.tries, connection);
    VNS_DEVICE_INFO info;
    std::memset(&info, 0, sizeof info);
    if (error == VNS_NOERROR) {
        // Registered only during the exchange, so a VNS_AbortAll now closes the connection and
        // ends the wait for the greeting or the answer at once.
        CWaitingOn waiting(connection);
        error = Exchange(*connection, deadline, sUserName, sPassword, info);
    }
    // On any failure an opened connection is closed here. The caller's record is untouched because
    // the answer went into the local `info`.
    if (error != VNS_NOERROR) {
        if (connection)
            connection->Close();
        Fail(Ended(error));
        return -1;
    }

    // The session is added before the caller's record is filled. If a cleanup won the race, the
    // handle is -1 and the log-in fails with VNS_ERR_NOINIT.
    const int handle = AddSession(connection);
    if (handle != -1)
        vexanet_detail::WriteSdkLog(std::string("login ") + sDeviceIP + ":" + std::to_string(wDevicePort) + " user " +
                                    sUserName + " handle " + std::to_string(handle));
    if (handle == -1) {
        connection->Close();
        Fail(VNS_ERR_NOINIT);
        return -1;
    }
    *pDeviceInfo = info;
    Succeed();
    return handle;
}

VNS_BOOL VNS_Logout(int lUserID)
{
    Record("VNS_Logout(" + std::to_string(lUserID) + ")");
    if (!Initialised())
        return VNS_FALSE;
    // The handle is released before the device is contacted, so it is gone even when the device
    // never answers.
    std::shared_ptr<StandinNet::CFrameConnection> connection = TakeSession(lUserID);
    if (!connection)
        return Fail(VNS_ERR_USER_ID);

    proto::Request request;
    request.mutable_logout();
    // During an abort the request gets a send timeout of zero and no answer is read. The call
    // answers VNS_FALSE with VNS_ERR_ABORTED although the handle is already released.
    if (Aborting()) {
        // The device is told when that needs no wait; no answer is awaited.
        connection->SetSendTimeout(0);
        (void)Send(*connection, request);
        connection->Close();
        vexanet_detail::WriteSdkLog("logout handle " + std::to_string(lUserID) + " without an answer");
        return Fail(VNS_ERR_ABORTED);
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(CurrentTiming().connectTimeMs);
    std::string payload;
    unsigned error = VNS_NOERROR;
    {
        CWaitingOn waiting(connection);
        error = Send(*connection, request);
        if (error == VNS_NOERROR)
            error = Receive(*connection, deadline, payload);
    }
    // A device that refuses the log-out still loses the session: the connection is closed either
    // way and only the returned error differs.
    if (error == VNS_NOERROR)
        error = vexanet_detail::DecodeLogoutAnswer(payload);
    connection->Close();
    vexanet_detail::WriteSdkLog("logout handle " + std::to_string(lUserID));
    return error == VNS_NOERROR ? Succeed() : Fail(Ended(error));
}

VNS_BOOL VNS_SetLogToFile(unsigned int dwLogLevel, const char* sLogDir, VNS_BOOL bAutoDel)
{
    Record("VNS_SetLogToFile(" + std::to_string(dwLogLevel) + ", " + (sLogDir ? sLogDir : "null") + ", " +
           std::to_string(bAutoDel) + ")");
    // There is no init check, so the log can be switched before VNS_Init. Level 3 needs a
    // non-empty folder, and a file that cannot be opened also answers VNS_ERR_PARAMETER.
    if (dwLogLevel != 0 && dwLogLevel != 3)
        return Fail(VNS_ERR_PARAMETER);
    if (dwLogLevel == 3 && (!sLogDir || !*sLogDir))
        return Fail(VNS_ERR_PARAMETER);
    if (!vexanet_detail::SetSdkLog(dwLogLevel == 3, dwLogLevel == 3 ? sLogDir : ""))
        return Fail(VNS_ERR_PARAMETER);
    return Succeed();
}

VNS_BOOL VNS_GetDeviceIPByResolveSvr(const char* sServerIP, unsigned short wServerPort,
                                     const unsigned char* sDeviceName, unsigned short wDeviceNameLen,
                                     const unsigned char* sSerialNumber, unsigned short wSerialLen, char* sGetIP,
                                     unsigned int* dwPort)
{
    // Copied by length, so neither the name nor the serial needs a terminator, and either may
    // contain zero bytes.
    const std::string name = Bytes(sDeviceName, wDeviceNameLen);
    const std::string serial = Bytes(sSerialNumber, wSerialLen);
    if (StandinProbe::IsRecording())
        Record(std::string("VNS_GetDeviceIPByResolveSvr(") + (sServerIP ? sServerIP : "null") + ", " +
               std::to_string(wServerPort) + ", name=" + name + ", serial=" + serial + ")");
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_GetDeviceIPByResolveSvr"))
        return Fail(VNS_ERR_CONNECT);
    if (!Initialised())
        return VNS_FALSE;
    // At least one of the name and the serial must be given; when both are, only the name is sent.
    if (!IsIPv4(sServerIP) || wServerPort == 0 || !sGetIP || !dwPort || (name.empty() && serial.empty()))
        return Fail(VNS_ERR_PARAMETER);
    if (Aborting())
        return Fail(VNS_ERR_ABORTED);

    const Timing timing = CurrentTiming();
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timing.connectTimeMs);
    std::shared_ptr<StandinNet::CFrameConnection> connection;
    unsigned error = Open(sServerIP, wServerPort, deadline, timing.tries, connection);
    // Results gather in locals so sGetIP and dwPort are written only on success.
    char address[VNS_RESOLVE_ADDRESS_LEN] = {};
    unsigned port = 0;
    if (error == VNS_NOERROR) {
        proto::Request request;
        proto::ResolveRequest* resolve = request.mutable_resolve();
        if (!name.empty())
            resolve->set_device_name(name);
        else
            resolve->set_serial_number(serial);
        std::string payload;
        {
            CWaitingOn waiting(connection);
            error = Send(*connection, request);
            if (error == VNS_NOERROR)
                error = Receive(*connection, deadline, payload);
        }
        if (error == VNS_NOERROR)
            error = vexanet_detail::DecodeResolveAnswer(payload, address, port);
    }
    // The resolve connection serves one exchange and is closed on every path.
    if (connection)
        connection->Close();
    if (error != VNS_NOERROR)
        return Fail(Ended(error));
    // Copies all 65 bytes, so sGetIP must hold VNS_RESOLVE_ADDRESS_LEN bytes; the zeroed tail
    // terminates the address.
    std::memcpy(sGetIP, address, sizeof address);
    *dwPort = port;
    return Succeed();
}

namespace {

// Room in an ability answer's frame besides the document.
constexpr std::size_t kAbilityFrameOverhead = 1024;

// The copied shared pointer keeps the connection alive for the call even if VNS_Logout or
// VNS_Cleanup removes the session meanwhile.
struct SAbilitySession {
    std::shared_ptr<StandinNet::CFrameConnection> connection;
    // One ability exchange at a time on a session: answers come in order.
    std::shared_ptr<std::mutex> exchange;
};

// The session of a logged-in handle with its exchange lock; no connection
// when the handle is not logged in.
SAbilitySession AbilitySession(int handle)
{
    // Guarded by the SDK's lock; entries of ended sessions are dropped here.
    static auto* locks = new std::map<int, std::shared_ptr<std::mutex>>;
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    // Locks of handles no longer in the sessions are dropped on each lookup, so a reused handle
    // gets a fresh mutex. A call still holding the old mutex keeps it alive through its shared
    // pointer.
    for (auto it = locks->begin(); it != locks->end();)
        it = s.sessions.count(it->first) ? std::next(it) : locks->erase(it);
    SAbilitySession session;
    auto it = s.sessions.find(handle);
    if (it == s.sessions.end())
        return session;
    session.connection = it->second;
    // operator[] creates the entry the first time a handle is seen.
    std::shared_ptr<std::mutex>& lock = (*locks)[handle];
    if (!lock)
        lock = std::make_shared<std::mutex>();
    session.exchange = lock;
    return session;
}

std::uint64_t NextAbilitySequence()
{
    // One counter serves both ability and work-state requests on every session, so an answer can
    // match only the request that carried its number.
    static std::atomic<std::uint64_t> sequence{0};
    return ++sequence;
}

} // namespace

VNS_BOOL VNS_GetDeviceAbility(int lUserID, unsigned int dwAbilityType, const char* pInBuf, unsigned int dwInLength,
                              char* pOutBuf, unsigned int dwOutLength)
{
    if (StandinProbe::IsRecording())
        Record("VNS_GetDeviceAbility(" + std::to_string(lUserID) + ", " + std::to_string(dwAbilityType) + ", " +
               std::to_string(dwInLength) + ", " + std::to_string(dwOutLength) + ")");
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_GetDeviceAbility"))
        return Fail(VNS_ERR_SEND);
    if (!Initialised())
        return VNS_FALSE;
    // pInBuf may be null only when dwInLength is 0. The output buffer needs at least one byte, for
    // the terminator.
    if (!pOutBuf || dwOutLength == 0 || (!pInBuf && dwInLength != 0))
        return Fail(VNS_ERR_PARAMETER);
    const SAbilitySession session = AbilitySession(lUserID);
    if (!session.connection)
        return Fail(VNS_ERR_USER_ID);
    // The handle is checked before the abort flag, so an unknown handle reports VNS_ERR_USER_ID
    // even during an abort.
    if (Aborting())
        return Fail(VNS_ERR_ABORTED);

    // Taken before the deadline is set, so time spent waiting for another exchange on the session
    // does not count against this one.
    std::lock_guard<std::mutex> exchange(*session.exchange);
    CWaitingOn waiting(session.connection);
    StandinNet::CFrameConnection& connection = *session.connection;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(CurrentTiming().connectTimeMs);
    // The frame must hold the largest document the caller can take; it never
    // shrinks, so a late answer to a bigger request is still read whole.
    const std::size_t frame = static_cast<std::size_t>(dwOutLength) + kAbilityFrameOverhead;
    // With dwOutLength 4096 the limit becomes 5120 bytes, and a later call with 1000 leaves it at
    // 5120.
    if (connection.MaxFrameSize() < frame)
        connection.SetMaxFrameSize(frame);
    connection.SetSendTimeout(std::max(1, RemainingMs(deadline)));

    const std::uint64_t sequence = NextAbilitySequence();
    proto::Request request;
    proto::AbilityRequest* ability = request.mutable_ability();
    ability->set_ability_type(dwAbilityType);
    if (dwInLength > 0)
        ability->set_input(pInBuf, dwInLength);
    ability->set_buffer_size(dwOutLength);
    ability->set_sequence(sequence);
    // Frames are read until one answers this sequence, skipping stale answers to abandoned
    // requests, all under the single deadline.
    unsigned error = Send(connection, request);
    std::string payload;
    while (error == VNS_NOERROR) {
        const StandinNet::EResult received = connection.ReceiveFrame(payload, RemainingMs(deadline));
        // A frame past the limit is reported like a document too big for the caller's buffer, not
        // as VNS_ERR_DATA.
        if (received == StandinNet::EResult::TooLarge) {
            error = VNS_ERR_BUFFER_TOO_SMALL; // a document far past the buffer; the session is closed
            break;
        }
        error = ErrorOf(received);
        if (error != VNS_NOERROR)
            break;
        error = vexanet_detail::DecodeAbilityAnswer(payload, sequence, pOutBuf, dwOutLength);
        if (error == vexanet_detail::kStaleAnswer)
            error = VNS_NOERROR; // an answer to an earlier, abandoned request
        else
            break;
    }
    // pOutBuf is written only by a successful decode, so it is left alone on every failure.
    return error == VNS_NOERROR ? Succeed() : Fail(Ended(error));
}

// The records declared for 3D positioning, patrols and work state are also held to the byte counts
// the header gives.
static_assert(sizeof(VNS_POINT_FRAME) == 20, "the 3D positioning frame is 20 bytes");
static_assert(sizeof(VNS_CRUISEPOINT) == 1604, "the patrol block is 1604 bytes");
static_assert(offsetof(VNS_CRUISEPOINT, struCruisePoint) == 4, "patrol point 0 at 4");
static_assert(sizeof(VNS_CRUISE_POINT_ITEM) == 12, "patrol points are 12 bytes apart");
static_assert(offsetof(VNS_CRUISE_POINT_ITEM, wDwell) == 2 && offsetof(VNS_CRUISE_POINT_ITEM, bySpeed) == 4,
              "dwell at 2, speed at 4 of a point");
static_assert(sizeof(VNS_CHANNELSTATE) == 892, "a channel state is 892 bytes");
static_assert(offsetof(VNS_CHANNELSTATE, dwLinkNum) == 8, "link count at 8");
static_assert(offsetof(VNS_CHANNELSTATE, dwIPLinkNum) == 876, "IP link count at 876");
static_assert(sizeof(VNS_WORKSTATE) == 57760, "the work-state record is 57,760 bytes");
static_assert(offsetof(VNS_WORKSTATE, struChanStatic) == 400, "channel states from 400");

VNS_BOOL VNS_GetDeviceWorkState(int lUserID, VNS_WORKSTATE* pWorkState)
{
    if (StandinProbe::IsRecording())
        Record("VNS_GetDeviceWorkState(" + std::to_string(lUserID) + ")");
    if (!Initialised())
        return VNS_FALSE;
    if (!pWorkState)
        return Fail(VNS_ERR_PARAMETER);
    // Zeroed before the handle is checked, so the caller's record is zero on every failure after
    // the null check.
    std::memset(pWorkState, 0, sizeof *pWorkState);
    const SAbilitySession session = AbilitySession(lUserID);
    if (!session.connection)
        return Fail(VNS_ERR_USER_ID);
    if (Aborting())
        return Fail(VNS_ERR_ABORTED);

    // Uses the same per-session lock as VNS_GetDeviceAbility, so work-state and ability exchanges
    // on one session never interleave their answers.
    std::lock_guard<std::mutex> exchange(*session.exchange);
    CWaitingOn waiting(session.connection);
    StandinNet::CFrameConnection& connection = *session.connection;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(CurrentTiming().connectTimeMs);
    // The frame limit is not raised here; the answer must fit the limit the connection already
    // has.
    connection.SetSendTimeout(std::max(1, RemainingMs(deadline)));
    const std::uint64_t sequence = NextAbilitySequence();
    proto::Request request;
    request.mutable_work_state()->set_sequence(sequence);
    unsigned error = Send(connection, request);
    std::string payload;
    while (error == VNS_NOERROR) {
        error = ErrorOf(connection.ReceiveFrame(payload, RemainingMs(deadline)));
        if (error != VNS_NOERROR)
            break;
        error = vexanet_detail::DecodeWorkStateAnswer(payload, sequence, *pWorkState);
        if (error == vexanet_detail::kStaleAnswer)
            error = VNS_NOERROR;
        else
            break;
    }
    return error == VNS_NOERROR ? Succeed() : Fail(Ended(error));
}

namespace {

// The exception type passed to the callback for a broken session.
constexpr unsigned int kExceptionExchange = 0x8000;
// How often the watcher looks, which bounds how long a broken session waits to be reported.
constexpr auto kWatchInterval = std::chrono::milliseconds(50);

struct SessionWatch {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;
    // Connections already reported; guarded by the SDK's lock.
    std::set<const StandinNet::CFrameConnection*> reported;
};

SessionWatch& Watch()
{
    static auto* watch = new SessionWatch;
    return *watch;
}

// The handles of sessions that broke since the last look.
std::vector<int> NewlyBroken()
{
    std::vector<int> broken;
    SdkState& s = Sdk();
    SessionWatch& w = Watch();
    std::lock_guard<std::mutex> guard(s.lock);
    std::set<const StandinNet::CFrameConnection*> live;
    for (const auto& session : s.sessions) {
        const StandinNet::CFrameConnection* connection = session.second.get();
        live.insert(connection);
        // A session counts as broken when its connection is closed or the peer hung up. The
        // reported set makes each one fire once, even though the session stays in the map until it
        // is logged out.
        if (w.reported.count(connection) == 0 && (!connection->IsOpen() || connection->PeerHungUp())) {
            w.reported.insert(connection);
            broken.push_back(session.first);
        }
    }
    // Forget sessions that ended (logged out), so an address reused by a new
    // connection is watched afresh.
    for (auto it = w.reported.begin(); it != w.reported.end();)
        it = live.count(*it) ? std::next(it) : w.reported.erase(it);
    return broken;
}

void Report(int handle)
{
    // Holding the callback lock across the call makes VNS_SetExceptionCallBack wait until the
    // callback returns. The callback and user data are read under the SDK lock but called outside
    // it, so the callback may call SDK functions.
    std::lock_guard<std::recursive_mutex> callbackGuard(CallbackLock());
    VNS_EXCEPTION_CALLBACK callback = nullptr;
    void* user = nullptr;
    {
        SdkState& s = Sdk();
        std::lock_guard<std::mutex> guard(s.lock);
        callback = s.exceptionCallBack;
        user = s.exceptionUser;
    }
    // No connection handle is passed; lHandle is always -1 here.
    if (callback)
        callback(kExceptionExchange, handle, -1, user);
}

void WatchSessions()
{
    SessionWatch& w = Watch();
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(w.lock);
            // Waits one interval, or less when StopSessionWatch sets stop; a true predicate ends
            // the thread.
            if (w.wake.wait_for(guard, kWatchInterval, [&] { return w.stop; }))
                return;
        }
        // NewlyBroken has released the SDK lock by now, so each report runs with only the callback
        // lock held.
        for (int handle : NewlyBroken())
            Report(handle);
    }
}

void StartSessionWatch()
{
    SessionWatch& w = Watch();
    std::lock_guard<std::mutex> guard(w.lock);
    // A running watcher is kept as it is; stop is reset only when a new thread starts.
    if (w.thread.joinable())
        return;
    w.stop = false;
    w.thread = std::thread(&WatchSessions);
}

void StopSessionWatch()
{
    SessionWatch& w = Watch();
    std::thread thread;
    {
        std::lock_guard<std::mutex> guard(w.lock);
        w.stop = true;
        // The thread is moved out under the lock, then woken and joined without that lock, because
        // the watcher takes the same lock in its wait.
        thread.swap(w.thread);
    }
    w.wake.notify_all();
    if (!thread.joinable())
        return;
    // Joining from the thread itself would throw std::system_error. That happens when the last
    // VNS_Cleanup is called inside the exception callback on the watcher thread.
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach(); // cleaned up from its own callback: it ends by itself
    else
        thread.join();
}

} // namespace
