/*
 * Gives the C download API its state: a process-wide registry maps integer handles to Connection
 * objects, each holding the server address, a request counter and a frame link that may be
 * replaced. vs_conn_pms opens and greets a link before a handle is handed out. vs_download_pic
 * looks the handle up, runs one download at a time per connection, and sends one protobuf request
 * per frame, reconnecting once when a kept link has died. vs_disconn and the last vs_fini take
 * connections out of the registry and close them, which wakes any download blocked on their link.
 * Each API call first records itself and may fail on an injected fault.
 */
#include <Spoolwick/Spoolwick.h>

#include <SpoolwickWire/spoolwick.pb.h>
#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>
#include <StandinProbe/StandinProbe.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kAnswerTimeoutMs = 5000;
constexpr std::uint32_t kProtocolVersion = 1;
constexpr std::size_t kMaxPathLength = 4096;
// Room for the picture and the reply's own fields.
constexpr std::size_t kMaxFrameSize = VS_MAX_PICTURE_SIZE + 1024;

using Clock = std::chrono::steady_clock;
using Link = std::shared_ptr<StandinNet::CFrameConnection>;

// Shared through shared_ptr by the registry and by every download in flight, so a connection
// removed by vs_disconn stays alive until its running download returns.
struct Connection {
    std::string address;
    std::uint16_t port = 0;
    std::mutex exchange;            // one download at a time
    // Each hello and each request takes the next number, across reconnects, so an answer can be
    // matched to its request by seq.
    std::uint32_t seq = 0;          // guarded by exchange
    // Set once and never cleared; a download checks it before each attempt and again after opening
    // a new link.
    std::atomic<bool> closed{false};
    std::mutex linkLock;            // guards link, which vs_disconn closes from any thread
    Link link;                      // null after a failure: the next download connects again

    // Returns a copy of the pointer, so the link stays alive for the caller even if SetLink
    // replaces it meanwhile.
    Link CurrentLink()
    {
        std::lock_guard<std::mutex> guard(linkLock);
        return link;
    }
    // Only the pointer swap is done under linkLock; the old link is closed after the lock is
    // released, and its Close wakes any send or receive blocked on it.
    void SetLink(Link next)
    {
        Link old;
        {
            std::lock_guard<std::mutex> guard(linkLock);
            old.swap(link);
            link = std::move(next);
        }
        if (old)
            old->Close();
    }
    // closed is set before the link is dropped, so a download that is opening a new link at this
    // moment sees the flag and discards its link instead of storing it.
    void Close()
    {
        closed = true;
        SetLink(nullptr);
    }
};

struct ClientState {
    std::mutex lock;
    int initCount = 0;
    int nextHandle = 1;
    std::map<int, std::shared_ptr<Connection>> connections;
};

ClientState& Client()
{
    static ClientState* s = new ClientState; // outlives static destructors that clean up
    return *s;
}

void Record(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Spoolwick::" + call);
}

// Lets a test make an API call fail; each caller turns an injected fault into its own fixed code,
// such as VS_ERR_CONNECT for vs_conn_pms.
bool Injected(const char* function)
{
    return StandinProbe::FailureInjected(std::string("Spoolwick::") + function);
}

// Clamps to 0 once the deadline has passed; ReceiveAnswer treats 0 as the end of its wait.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Closed and Error both become VS_ERR_NETWORK, the one code vs_download_pic retries on.
int ErrorOf(StandinNet::EResult result)
{
    switch (result) {
    case StandinNet::EResult::Timeout:
        return VS_ERR_TIMEOUT;
    case StandinNet::EResult::TooLarge:
        return VS_ERR_TOO_LARGE;
    default:
        return VS_ERR_NETWORK;
    }
}

// Waits for the answer to request `seq`. Answers to earlier requests that
// timed out are passed over.
int ReceiveAnswer(StandinNet::CFrameConnection& link, std::uint32_t seq, spoolwick::wire::Frame& answer)
{
    // One deadline covers the whole wait: frames with another seq do not restart the 5 seconds.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
        const int left = RemainingMs(deadline);
        if (left == 0)
            return VS_ERR_TIMEOUT;
        std::string payload;
        const StandinNet::EResult result = link.ReceiveFrame(payload, left);
        if (result != StandinNet::EResult::Ok)
            return ErrorOf(result);
        answer.Clear();
        // A frame that does not parse ends the exchange; frames after it are not tried.
        if (!answer.ParseFromString(payload))
            return VS_ERR_PROTOCOL;
        if (answer.seq() == seq)
            return VS_OK;
    }
}

// Opens a connection and greets the service.
int Open(const std::string& address, std::uint16_t port, std::uint32_t& seq, Link& out)
{
    StandinNet::SConnectResult connected = StandinNet::Connect(address, port, kConnectTimeoutMs);
    if (!connected)
        return VS_ERR_CONNECT;
    Link link = connected.connection;
    // Raises the frame limit so a maximal picture reply fits; a larger frame makes the receive
    // fail with TooLarge, reported as VS_ERR_TOO_LARGE.
    link->SetMaxFrameSize(kMaxFrameSize);
    link->SetSendTimeout(kAnswerTimeoutMs);

    spoolwick::wire::Frame hello;
    // The hello uses the connection's counter too: starting from seq 0 the hello is 1 and the
    // first picture request 2.
    hello.set_seq(++seq);
    hello.mutable_hello()->set_version(kProtocolVersion);
    StandinNet::EResult sent = StandinNet::SendMessage(*link, hello);
    // On any failure from here the local link is dropped without being handed out; out is written
    // only on success.
    if (sent != StandinNet::EResult::Ok)
        return ErrorOf(sent);

    spoolwick::wire::Frame answer;
    const int received = ReceiveAnswer(*link, seq, answer);
    if (received != VS_OK)
        return received;
    if (!answer.has_hello_reply())
        return VS_ERR_PROTOCOL;
    if (!answer.hello_reply().accepted())
        return VS_ERR_REFUSED;
    out = std::move(link);
    return VS_OK;
}

// Hands back a shared copy, so the caller keeps the connection alive even if vs_disconn erases it
// right after the lock is released.
std::shared_ptr<Connection> Find(int handle, int& error)
{
    ClientState& s = Client();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0) {
        error = VS_ERR_NOT_INIT;
        return nullptr;
    }
    const auto it = s.connections.find(handle);
    if (it == s.connections.end()) {
        error = VS_ERR_HANDLE;
        return nullptr;
    }
    return it->second;
}

// One request and its answer on the connection's current link, connecting
// first when it has none. `fresh` tells whether the link was made for it.
int RequestPicture(Connection& connection, const std::string& path, spoolwick::wire::Frame& answer, bool& fresh)
{
    // The caller holds connection.exchange, which guards seq and keeps one open-and-request
    // sequence per connection at a time.
    Link link = connection.CurrentLink();
    fresh = false;
    // A link closed by an earlier failure stays stored but reports not open, which leads to the
    // reconnect here.
    if (!link || !link->IsOpen()) {
        const int opened = Open(connection.address, connection.port, connection.seq, link);
        if (opened != VS_OK)
            return opened;
        fresh = true;
        if (connection.closed) { // vs_disconn came meanwhile
            link->Close();
            return VS_ERR_HANDLE;
        }
        connection.SetLink(link);
    }

    spoolwick::wire::Frame request;
    request.set_seq(++connection.seq);
    request.mutable_picture_request()->set_path(path);
    StandinNet::EResult sent = StandinNet::SendMessage(*link, request);
    int result = sent == StandinNet::EResult::Ok ? ReceiveAnswer(*link, request.seq(), answer) : ErrorOf(sent);
    if (result != VS_OK) {
        // The stream's state is unknown now: the next download starts over.
        link->Close();
        return result;
    }
    // An answer of another kind leaves the stream in doubt too, so the link is closed the same
    // way.
    if (!answer.has_picture_reply()) {
        link->Close();
        return VS_ERR_PROTOCOL;
    }
    return VS_OK;
}

} // namespace

int vs_init(void)
{
    Record("vs_init()");
    if (Injected("vs_init"))
        return VS_ERR_INIT_FAILED;
    ClientState& s = Client();
    std::lock_guard<std::mutex> guard(s.lock);
    // Counts calls: two vs_init then one vs_fini leave the count at 1 and every connection open.
    ++s.initCount;
    return VS_OK;
}

int vs_fini(void)
{
    Record("vs_fini()");
    std::map<int, std::shared_ptr<Connection>> left;
    {
        ClientState& s = Client();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.initCount == 0)
            return VS_ERR_NOT_INIT;
        if (--s.initCount > 0)
            return VS_OK;
        // The connections are taken out under the lock and closed after it is released, so their
        // Close never runs with the registry lock held.
        left.swap(s.connections);
    }
    for (auto& entry : left)
        entry.second->Close();
    return VS_OK;
}

int vs_conn_pms(const char* szAddress, unsigned short nPort, int* pHandle)
{
    Record(std::string("vs_conn_pms(") + (szAddress ? szAddress : "null") + ", " + std::to_string(nPort) + ")");
    if (Injected("vs_conn_pms"))
        return VS_ERR_CONNECT;
    if (!szAddress || !*szAddress || nPort == 0 || !pHandle)
        return VS_ERR_PARAMETER;
    {
        ClientState& s = Client();
        std::lock_guard<std::mutex> guard(s.lock);
        // Checked before connecting so an uninitialised library does no network work; checked
        // again below, since the lock is not held during Open, which can take several seconds.
        if (s.initCount == 0)
            return VS_ERR_NOT_INIT;
    }

    auto connection = std::make_shared<Connection>();
    connection->address = szAddress;
    connection->port = nPort;
    Link link;
    const int opened = Open(connection->address, nPort, connection->seq, link);
    if (opened != VS_OK)
        return opened;
    // No lock is needed yet: the connection is not in the registry, so no other thread can reach
    // it.
    connection->link = std::move(link);

    ClientState& s = Client();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0) { // the last vs_fini came meanwhile
        connection->Close();
        return VS_ERR_NOT_INIT;
    }
    // Handles start at 1 and only grow; vs_fini does not reset nextHandle, so a handle is not
    // handed out twice.
    const int handle = s.nextHandle++;
    s.connections.emplace(handle, std::move(connection));
    *pHandle = handle;
    return VS_OK;
}

int vs_disconn(int nHandle)
{
    Record("vs_disconn(" + std::to_string(nHandle) + ")");
    std::shared_ptr<Connection> connection;
    {
        ClientState& s = Client();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.initCount == 0)
            return VS_ERR_NOT_INIT;
        const auto it = s.connections.find(nHandle);
        if (it == s.connections.end())
            return VS_ERR_HANDLE;
        // Erased before closing, so no later download can find it; a download that already holds
        // it sees closed.
        connection = std::move(it->second);
        s.connections.erase(it);
    }
    connection->Close();
    return VS_OK;
}

int vs_download_pic(int nHandle, const char* szPath, char** ppBuffer, unsigned int* pLength, int, int)
{
    Record("vs_download_pic(" + std::to_string(nHandle) + ", " + (szPath ? szPath : "null") + ")");
    if (!ppBuffer || !pLength)
        return VS_ERR_PARAMETER;
    *ppBuffer = nullptr;
    *pLength = 0;
    // The outputs are already null and 0, so every failure from here on leaves them that way.
    if (Injected("vs_download_pic"))
        return VS_ERR_NETWORK;
    // The path must be 1 to kMaxPathLength (4096) bytes long.
    if (!szPath || !*szPath || std::strlen(szPath) > kMaxPathLength)
        return VS_ERR_PARAMETER;

    int error = VS_OK;
    const std::shared_ptr<Connection> connection = Find(nHandle, error);
    if (!connection)
        return error;

    // Downloads on one connection wait for each other; downloads on different handles run in
    // parallel.
    std::lock_guard<std::mutex> guard(connection->exchange);
    spoolwick::wire::Frame answer;
    // Stays VS_ERR_HANDLE when the connection is already closed and the loop never runs.
    int result = VS_ERR_HANDLE;
    // A kept link may have been closed by the server since its last use
    // (a restart, say): that one failure is worth one fresh connection.
    for (int attempt = 0; attempt < 2 && !connection->closed; ++attempt) {
        // Trace: a kept link the server dropped fails with VS_ERR_NETWORK and fresh false, so a
        // second attempt opens a new link; a failure on a fresh link, a time-out or any other
        // error stands at once.
        bool fresh = false;
        result = RequestPicture(*connection, szPath, answer, fresh);
        if (fresh || result != VS_ERR_NETWORK)
            break;
    }
    if (result != VS_OK)
        return result;

    const spoolwick::wire::PictureReply& reply = answer.picture_reply();
    // Only FOUND goes on; any status other than the three named ones becomes VS_ERR_SERVER.
    switch (reply.status()) {
    case spoolwick::wire::PictureReply::FOUND:
        break;
    case spoolwick::wire::PictureReply::NOT_FOUND:
        return VS_ERR_NOT_FOUND;
    case spoolwick::wire::PictureReply::BUSY:
        return VS_ERR_BUSY;
    default:
        return VS_ERR_SERVER;
    }
    const std::string& picture = reply.picture();
    // An empty picture counts as a bad answer, which keeps the promise that a returned length is
    // never 0.
    if (picture.empty())
        return VS_ERR_PROTOCOL;
    // Frames are already capped at VS_MAX_PICTURE_SIZE + 1024, so this catches pictures between 4
    // MiB and that cap.
    if (picture.size() > VS_MAX_PICTURE_SIZE)
        return VS_ERR_TOO_LARGE;
    // malloc pairs with the free in vs_free_buf; the size here is at least 1.
    char* buffer = static_cast<char*>(std::malloc(picture.size()));
    if (!buffer)
        return VS_ERR_ALLOC;
    std::memcpy(buffer, picture.data(), picture.size());
    *ppBuffer = buffer;
    *pLength = static_cast<unsigned int>(picture.size());
    return VS_OK;
}

int vs_free_buf(char** ppBuffer)
{
    if (!ppBuffer)
        return VS_ERR_PARAMETER;
    // free does nothing on a null pointer, so calling this again on a nulled pointer is harmless.
    std::free(*ppBuffer);
    *ppBuffer = nullptr;
    return VS_OK;
}
