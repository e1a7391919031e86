// The only source that includes httplib.h: its header is heavy.
#include "sitesim/CentralServer.h"

#include "sitesim/CentralRpcs.h"
#include "sitesim/CentralSite.h"
#include "sitesim/ResponseUtil.h"
#include "sitesim/RpcRegistry.h"

#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "vuzi_interface.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace sitesim {

// Clients post every RPC to this one path; HandlePost tells the methods apart by the brnMethodName
// header, not by the URL.
const char* const CCentralServer::kServicePath = "/vuzi/Service4ClientServlet/Service";

namespace {

using namespace std::chrono_literals;

// Each kept-alive connection holds a pool worker for its whole life in process_and_close_socket,
// so this bounds how many connections are served at once.
constexpr std::size_t kWorkers = 32;
// Record drops the oldest entries once the log grows past this.
constexpr std::size_t kMaxRecorded = 10000;
// Capture stops growing a request head at this size, even if no blank line has ended it.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxPayload = 64u * 1024 * 1024;
// After this many requests, process_and_close_socket tells httplib the request is the last one,
// and the connection is closed.
constexpr int kKeepAliveMax = 100;
// Idle time allowed between two requests on one connection.
constexpr auto kKeepAliveTimeout = 5s;
constexpr auto kIoTimeout = 10s;
// poll never blocks longer than this, so Wait sees the stopping flag within one slice even during
// a long timeout.
constexpr auto kPollSlice = 50ms;
// The WrongKey fault enciphers the reply with this key in place of the default one that
// CSymmetricCipher starts with.
const char* const kWrongKey = "wrong-key-123456";

// One accepted connection. httplib reads and writes through it, which lets
// the server record each request head as it came and break the wire
// (HTTP/1.0 status line, dropped connection) where httplib itself cannot.
class CConnStream final : public httplib::Stream {
public:
    // The stream borrows the socket, and process_and_close_socket closes it only after the stream
    // is destroyed; stopping is held by reference, so the server's flag must outlive the stream.
    CConnStream(int sock, const std::atomic<bool>& stopping) : m_sock(sock), m_stopping(stopping) {}

    bool is_readable() const override { return m_pos < m_len || Wait(POLLIN, kIoTimeout); }
    bool is_writable() const override { return Wait(POLLOUT, kIoTimeout); }

    // Serves bytes from the 4096-byte buffer and refills it with one recv only when it is empty,
    // so one call returns at most what one recv brought; a timeout or stop gives -1, a closed peer
    // gives 0, and every byte handed out passes through Capture.
    ssize_t read(char* ptr, size_t size) override
    {
        if (m_pos == m_len) {
            if (!Wait(POLLIN, kIoTimeout))
                return -1;
            ssize_t got;
            do {
                got = ::recv(m_sock, m_buffer, sizeof(m_buffer), 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0)
                return got;
            m_pos = 0;
            m_len = static_cast<std::size_t>(got);
        }
        // For example, with 100 bytes buffered, m_pos at 40 and size 1000, this copies 60 bytes.
        const std::size_t bytes = std::min(size, m_len - m_pos);
        std::memcpy(ptr, m_buffer + m_pos, bytes);
        m_pos += bytes;
        Capture(ptr, bytes);
        return static_cast<ssize_t>(bytes);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        // Once Drop has been called, every write fails, so httplib ends the connection without
        // sending the response.
        if (m_dropped)
            return -1;
        std::string patched;
        // After UseHttp10, the first status line written that is "HTTP/1.1 " without a 1xx code
        // goes out as "HTTP/1.0 "; index 7 is the minor digit, the change is made on a copy, and
        // the flag is cleared so only one line per request changes.
        if (m_http10 && size > 9 && std::memcmp(ptr, "HTTP/1.1 ", 9) == 0 && ptr[9] != '1') {
            patched.assign(ptr, size);
            patched[7] = '0';
            ptr = patched.data();
            m_http10 = false;
        }
        std::size_t sent = 0;
        // send may take only part of the buffer, so this loops until all of it is out; EINTR and
        // EAGAIN retry after the next poll, and MSG_NOSIGNAL makes a closed peer return an error
        // instead of raising SIGPIPE.
        while (sent < size) {
            if (!Wait(POLLOUT, kIoTimeout))
                return -1;
            const ssize_t n = ::send(m_sock, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN)
                    continue;
                return -1;
            }
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return m_sock; }

    // Waits for the next request of a kept-alive connection.
    bool WaitForRequest() const { return m_pos < m_len || Wait(POLLIN, kKeepAliveTimeout); }

    // Called before each request on the connection so that the captured head and the HTTP/1.0
    // patch apply to that request only; m_dropped is not cleared, because the loop ends the
    // connection as soon as it is set.
    void BeginRequest()
    {
        m_head.clear();
        m_headDone = false;
        m_http10 = false;
    }
    const std::string& Head() const { return m_head; }

    void UseHttp10() { m_http10 = true; }
    void Drop() { m_dropped = true; }
    bool Dropped() const { return m_dropped; }

private:
    // Polls in kPollSlice steps until the socket is ready, the deadline passes, poll fails with
    // anything but EINTR, or stopping is set; only readiness gives true.
    bool Wait(short events, std::chrono::milliseconds timeout) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!m_stopping.load()) {
            pollfd fd{m_sock, events, 0};
            const int ready = ::poll(&fd, 1, static_cast<int>(kPollSlice.count()));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
        return false;
    }

    // Appends incoming bytes to m_head until a blank line ends the head. Searching from three
    // bytes before the old end finds a terminator split across reads, such as "\r\n\r" followed by
    // "\n". Resizing to end+2 keeps the last header's CRLF but drops the blank line and any body
    // bytes read with it.
    void Capture(const char* data, std::size_t bytes)
    {
        if (m_headDone)
            return;
        const std::size_t from = m_head.size() > 3 ? m_head.size() - 3 : 0;
        m_head.append(data, std::min(bytes, kMaxHead - m_head.size()));
        const std::size_t end = m_head.find("\r\n\r\n", from);
        if (end != std::string::npos) {
            m_head.resize(end + 2);
            m_headDone = true;
        } else if (m_head.size() >= kMaxHead) {
            m_headDone = true;
        }
    }

    // Leaves ip and port untouched unless the socket address is IPv4; Start binds only 127.0.0.1.
    void Address(bool peer, std::string& ip, int& port) const
    {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        const int rc = peer ? ::getpeername(m_sock, reinterpret_cast<sockaddr*>(&address), &length)
                            : ::getsockname(m_sock, reinterpret_cast<sockaddr*>(&address), &length);
        if (rc != 0 || address.ss_family != AF_INET)
            return;
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
        ip = text;
        port = ntohs(in->sin_port);
    }

    int m_sock;
    const std::atomic<bool>& m_stopping;
    char m_buffer[4096];
    std::size_t m_pos = 0;
    std::size_t m_len = 0;
    std::string m_head;
    bool m_headDone = false;
    bool m_http10 = false;
    bool m_dropped = false;
};

// The connection whose request this worker thread is handling.
thread_local CConnStream* tl_connection = nullptr;

// Replaces httplib's per-connection loop so that every connection is read and written through a
// CConnStream.
class CHttpServer final : public httplib::Server {
public:
    explicit CHttpServer(const std::atomic<bool>& stopping) : m_stopping(stopping) {}

private:
    // Runs on a pool worker for one connection. tl_connection lets HandlePost, called on this same
    // thread, reach the stream. The loop ends on an idle timeout, a stop, a request httplib fails
    // or closes, or a Drop, and count == 1 marks the last request allowed.
    bool process_and_close_socket(socket_t sock) override
    {
        const int on = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        {
            CConnStream stream(sock, m_stopping);
            tl_connection = &stream;
            for (int count = kKeepAliveMax; count > 0 && !m_stopping.load(); --count) {
                if (!stream.WaitForRequest())
                    break;
                stream.BeginRequest();
                bool closed = false;
                if (!process_request(stream, count == 1, closed, nullptr) || closed || stream.Dropped())
                    break;
            }
            // Cleared before the stream goes out of scope, so the next connection on this worker
            // never sees a stale pointer.
            tl_connection = nullptr;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return true;
    }

    const std::atomic<bool>& m_stopping;
};

// Splits on CRLF and skips empty segments; "POST / HTTP/1.1\r\nA: b\r\n" gives two lines.
std::vector<std::string> SplitLines(const std::string& head)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find("\r\n", start);
        if (end == std::string::npos)
            end = head.size();
        if (end > start)
            lines.push_back(head.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The seed is fixed, so every call returns the same 37 bytes.
std::string GarbageBytes()
{
    // Not a whole number of cipher blocks: never deciphers.
    std::minstd_rand random(20240611);
    std::string bytes(37, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

} // namespace

namespace {

// The request's page number; 0 when it has none.
int RequestedPage(const google::protobuf::Message& request)
{
    // Finds a field named page by reflection, so any request type works. A uint32 page above
    // INT32_MAX is clamped, turning 4294967295 into 2147483647, and any other field type gives 0.
    const google::protobuf::FieldDescriptor* field = request.GetDescriptor()->FindFieldByName("page");
    if (!field || field->is_repeated())
        return 0;
    const google::protobuf::Reflection* reflection = request.GetReflection();
    switch (field->cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32: return reflection->GetInt32(request, field);
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
        return static_cast<int>(std::min<std::uint32_t>(reflection->GetUInt32(request, field), INT32_MAX));
    default: return 0;
    }
}

// A copy of the request that asks for page 1.
std::shared_ptr<const google::protobuf::Message> FirstPage(const google::protobuf::Message& request)
{
    // Copies the whole message, so the recorded request keeps its own page; a page field of
    // neither int32 nor uint32 type leaves the copy unchanged.
    std::shared_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    const google::protobuf::FieldDescriptor* field = copy->GetDescriptor()->FindFieldByName("page");
    if (field && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32)
        copy->GetReflection()->SetInt32(copy.get(), field, 1);
    else if (field && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_UINT32)
        copy->GetReflection()->SetUInt32(copy.get(), field, 1);
    return copy;
}

} // namespace

// Server state shared by the worker threads and the thread that sets faults and reads requests;
// lock guards faults, sequences and requests.
struct CCentralServer::Impl {
    explicit Impl(SiteDescription description) : site(std::move(description)) {}

    CCentralSite site;
    CRpcRegistry registry;
    std::atomic<bool> stopping{false};
    // Declared after stopping, which it holds by reference; members are built in declaration
    // order.
    CHttpServer http{stopping};
    std::thread listener;
    bool started = false;
    int port = 0;

    mutable std::mutex lock; // faults and requests
    std::map<std::string, Fault> faults;
    // Per-method queues of one-shot faults, used up before any standing fault in faults.
    std::map<std::string, std::deque<Fault>> sequences;
    std::deque<RecordedRequest> requests;

    std::mutex waitLock;
    std::condition_variable waitCv;

    // A queued fault is taken first, whatever the page. A standing fault applies only to its page,
    // when one is set; it then lets skip requests pass, and a positive times counts down and
    // removes it at zero. With skip 2 and times 1, the third matching request gets the fault, and
    // the entry is then gone.
    Fault TakeFault(const std::string& method, int page)
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto next = sequences.find(method);
        if (next != sequences.end()) {
            Fault taken = next->second.front();
            next->second.pop_front();
            if (next->second.empty())
                sequences.erase(next);
            return taken;
        }
        const auto it = faults.find(method);
        if (it == faults.end())
            return Fault();
        Fault& fault = it->second;
        if (fault.page > 0 && fault.page != page)
            return Fault();
        if (fault.skip > 0) {
            --fault.skip;
            return Fault();
        }
        Fault taken = fault;
        if (fault.times > 0 && --fault.times == 0)
            faults.erase(it);
        return taken;
    }

    // Keeps at most kMaxRecorded requests, dropping the oldest first.
    void Record(const RecordedRequest& request)
    {
        std::lock_guard<std::mutex> guard(lock);
        requests.push_back(request);
        while (requests.size() > kMaxRecorded)
            requests.pop_front();
    }

    // Returns early when the server stops.
    void Sleep(std::chrono::milliseconds delay)
    {
        // The predicate makes the wait end as soon as Stop sets stopping and notifies, instead of
        // sleeping out the full delay.
        std::unique_lock<std::mutex> guard(waitLock);
        waitCv.wait_for(guard, delay, [this] { return stopping.load(); });
    }

    void HandlePost(const httplib::Request& req, httplib::Response& res);
};

// The request is recorded before any check, so unknown methods, wrong clients and unparsable
// bodies still show in Requests; record.message is set only when the body parses as the method's
// input type.
void CCentralServer::Impl::HandlePost(const httplib::Request& req, httplib::Response& res)
{
    CConnStream* connection = tl_connection;
    RecordedRequest record;
    record.received = std::chrono::steady_clock::now();
    record.method = req.get_header_value("brnMethodName");
    if (connection) {
        std::vector<std::string> lines = SplitLines(connection->Head());
        if (!lines.empty()) {
            record.requestLine = lines.front();
            record.headerLines.assign(lines.begin() + 1, lines.end());
        }
    }

    const google::protobuf::MethodDescriptor* method =
        QUILLON_VUZI_INTERFACE::ClientService::descriptor()->FindMethodByName(record.method);
    google::protobuf::MessageFactory* factory = google::protobuf::MessageFactory::generated_factory();
    if (method) {
        std::shared_ptr<google::protobuf::Message> request(factory->GetPrototype(method->input_type())->New());
        if (request->ParseFromString(req.body))
            record.message = std::move(request);
    }
    Record(record);

    if (!method) {
        res.status = 404;
        res.set_content("unknown method", "text/plain");
        return;
    }
    // The client type header must be exactly "3"; a missing header counts as wrong.
    if (record.Header("brnClient").value_or("") != "3") {
        res.status = 400;
        res.set_content("unknown client", "text/plain");
        return;
    }

    // Faults are taken only after the checks above, so rejected requests do not use up a skip, a
    // times count or a queued entry.
    const Fault fault = TakeFault(record.method, record.message ? RequestedPage(*record.message) : 0);
    if (fault.delay.count() > 0)
        Sleep(fault.delay);
    // Blocks until the hold lets this request pass or the server stops.
    if (fault.hold)
        fault.hold->Pass(nullptr, [this] { return !stopping.load(); });

    std::unique_ptr<google::protobuf::Message> response(factory->GetPrototype(method->output_type())->New());
    // An error-code fault wins over everything else; then an unparsable body gives
    // CMS_PARAM_ERROR, a registered handler fills the response, and a method without a handler
    // gives CMS_FAILED.
    if (fault.kind == Fault::Kind::ErrorCode) {
        SetResponseError(*response, fault.errorCode, fault.total);
    } else if (!record.message) {
        SetResponseError(*response, QUILLON_VUZI_INTERFACE::CMS_PARAM_ERROR);
    } else if (const CRpcRegistry::Handler handler = registry.Find(record.method)) {
        RpcContext context{site, record};
        // IgnorePage answers as if page 1 had been asked, while the recorded request keeps the
        // page that was actually sent.
        const auto request = fault.kind == Fault::Kind::IgnorePage ? FirstPage(*record.message) : record.message;
        handler(context, *request, *response);
    } else {
        SetResponseError(*response, QUILLON_VUZI_INTERFACE::CMS_FAILED);
    }

    std::string plain;
    // The partial form serializes even when required fields are unset.
    response->SerializePartialToString(&plain);
    CSymmetricCipher cipher;
    if (fault.kind == Fault::Kind::WrongKey)
        cipher.SetKeyAndIv(kWrongKey, cipher.GetIv());
    std::string body;
    if (cipher.Encrypt(plain, body) != 0) {
        res.status = 500;
        res.set_content("cipher failed", "text/plain");
        return;
    }

    // The remaining kinds change only the wire form of a response that has already been
    // enciphered.
    res.status = 200;
    switch (fault.kind) {
    case Fault::Kind::HttpStatus: res.status = fault.httpStatus; break;
    case Fault::Kind::EmptyBody: body.clear(); break;
    case Fault::Kind::GarbageBody: body = GarbageBytes(); break;
    case Fault::Kind::Http10StatusLine:
        if (connection)
            connection->UseHttp10();
        break;
    case Fault::Kind::DropConnection:
        if (connection)
            connection->Drop();
        break;
    // Announces the full length but writes only the first half at offset 0, then returns false so
    // httplib stops and the body arrives short.
    case Fault::Kind::CutBody: {
        auto whole = std::make_shared<std::string>(std::move(body));
        res.set_content_provider(whole->size(), "application/octet-stream",
                                 [whole](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0)
                                         sink.write(whole->data(), whole->size() / 2);
                                     return false;
                                 });
        return;
    }
    default: break;
    }
    res.set_content(body, "application/octet-stream");
}

CCentralServer::CCentralServer() : CCentralServer(GenerateSite()) {}

CCentralServer::CCentralServer(SiteDescription site) : m_impl(std::make_unique<Impl>(std::move(site)))
{
    RegisterCentralRpcs(m_impl->registry);
    // Each connection task runs process_and_close_socket on one of kWorkers threads.
    m_impl->http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    m_impl->http.set_payload_max_length(kMaxPayload);
    // The handler captures this; the destructor calls Stop, which joins the listener, so m_impl
    // outlives every call.
    m_impl->http.Post(kServicePath, [this](const httplib::Request& req, httplib::Response& res) {
        m_impl->HandlePost(req, res);
    });
}

CCentralServer::~CCentralServer()
{
    Stop();
}

bool CCentralServer::Start(int port)
{
    // A server starts once; a second Start returns false, even after Stop.
    if (m_impl->started)
        return false;
    const char* const host = "127.0.0.1";
    // Port 0 asks httplib for any free port and keeps the one it bound.
    if (port == 0) {
        port = m_impl->http.bind_to_any_port(host);
        if (port <= 0)
            return false;
    } else if (!m_impl->http.bind_to_port(host, port)) {
        return false;
    }
    m_impl->port = port;
    m_impl->started = true;
    // started is set before the thread exists, so Stop will join it even if Start then times out.
    m_impl->listener = std::thread([this] { m_impl->http.listen_after_bind(); });
    // stop() only ends an accept loop that has begun.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!m_impl->http.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return m_impl->http.is_running();
}

void CCentralServer::Stop()
{
    // exchange lets only the first call go on; a server never started has nothing to stop.
    if (!m_impl->started || m_impl->stopping.exchange(true))
        return;
    {
        // Taking waitLock once means a Sleep that has checked stopping but not yet begun waiting
        // is in the wait before notify_all, so it cannot miss the wake-up.
        std::lock_guard<std::mutex> guard(m_impl->waitLock);
    }
    m_impl->waitCv.notify_all();
    m_impl->http.stop();
    m_impl->listener.join();
}

int CCentralServer::Port() const
{
    return m_impl->port;
}

std::string CCentralServer::ServiceUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + kServicePath;
}

void CCentralServer::SetFault(const std::string& method, const Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // A fault with no kind, no delay and no hold clears the method's standing fault instead of
    // storing one.
    if (fault.kind == Fault::Kind::None && fault.delay.count() == 0 && !fault.hold)
        m_impl->faults.erase(method);
    else
        m_impl->faults[method] = fault;
}

void CCentralServer::SetFaultSequence(const std::string& method, std::vector<Fault> faults)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // An empty list removes the method's queue; a new list replaces any entries still left.
    if (faults.empty())
        m_impl->sequences.erase(method);
    else
        m_impl->sequences[method] = std::deque<Fault>(faults.begin(), faults.end());
}

void CCentralServer::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->faults.clear();
    m_impl->sequences.clear();
}

std::vector<RecordedRequest> CCentralServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // A snapshot, oldest first; later requests do not change it.
    return std::vector<RecordedRequest>(m_impl->requests.begin(), m_impl->requests.end());
}

void CCentralServer::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->requests.clear();
}

CCentralSite& CCentralServer::Site()
{
    return m_impl->site;
}

CRpcRegistry& CCentralServer::Registry()
{
    return m_impl->registry;
}

} // namespace sitesim
