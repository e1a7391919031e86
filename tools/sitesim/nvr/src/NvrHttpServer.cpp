/*
 * Runs a simulated NVR HTTP endpoint on cpp-httplib: one GET handler serves every path from a
 * background thread, authenticating the single configured user with Basic or MD5 Digest. All
 * settings and records live in Impl behind one mutex; setters may change them while the server
 * runs, and Handle copies what it needs per request. Each request passes, in order, the arrival
 * count, the close and raw-answer faults, a delay, an answer hold, authorisation, the answer and
 * finally its record. Faults that bypass httplib's reply find the connection's socket by port
 * among the process's open descriptors.
 */
#include "sitesim/nvr/NvrHttpServer.h"

#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sitesim {
namespace {

// Realm sent in challenges and required in Digest answers.
const char* const kRealm = "sitesim-nvr";
// Only the most recent 256 issued nonces are accepted; older ones are forgotten.
constexpr std::size_t kMaxNonces = 256;
// Cap on the request log; beyond it the oldest record is dropped.
constexpr std::size_t kMaxRecordedRequests = 10000;

// Lowercase hex, two characters per byte.
std::string Hex(const unsigned char* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 0x0f];
    }
    return text;
}

// Empty if OpenSSL fails, which DigestAuthorised treats as no match.
std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return std::string();
    return Hex(digest, size);
}

std::string Base64(const std::string& text)
{
    // EVP_EncodeBlock writes 4 characters per 3 input bytes plus a terminating NUL, hence the
    // extra byte; e.g. 5 bytes need 9, and the 8 returned characters are kept.
    std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&encoded[0]),
                                     reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
    encoded.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return encoded;
}

// The parameters of a Digest authorisation: name=value or name="value",
// separated by commas.
std::map<std::string, std::string> DigestParams(const std::string& text)
{
    std::map<std::string, std::string> params;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // Skips separators between parameters.
        while (i < n && (text[i] == ' ' || text[i] == ','))
            ++i;
        const std::size_t nameStart = i;
        while (i < n && text[i] != '=' && text[i] != ',')
            ++i;
        std::string name = text.substr(nameStart, i - nameStart);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        // A name with no '=' is dropped and parsing resumes at the comma.
        if (i >= n || text[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') {
                // A backslash keeps the next character as is, including a quote.
                if (text[i] == '\\' && i + 1 < n)
                    ++i;
                value += text[i++];
            }
            // Steps past the closing quote.
            ++i;
        } else {
            // Unquoted values run to the next comma, with trailing spaces trimmed.
            while (i < n && text[i] != ',')
                value += text[i++];
            while (!value.empty() && value.back() == ' ')
                value.pop_back();
        }
        // A repeated name keeps its last value.
        if (!name.empty())
            params[name] = value;
    }
    return params;
}

// The server's end of the connection from the client at `remotePort`: the
// handler has no other way to reach it.
int ServerSocketOf(int remotePort, int localPort)
{
    // Each entry of /proc/self/fd is an open descriptor; the first IPv4 connected socket whose
    // peer port and local port both match is returned, or -1, and addresses are not compared.
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return -1;
    int found = -1;
    while (dirent* entry = ::readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        // Non-numeric entries such as "." parse as 0 and are skipped here too.
        if (fd <= 2 || fd == ::dirfd(folder))
            continue;
        sockaddr_in peer{}, local{};
        socklen_t peerLength = sizeof peer, localLength = sizeof local;
        // getpeername fails for listening and non-socket descriptors, so only connected sockets
        // pass.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || peer.sin_family != AF_INET ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
            continue;
        if (ntohs(peer.sin_port) == remotePort && ntohs(local.sin_port) == localPort) {
            found = fd;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

} // namespace

// Shared state of one server: everything from lock down is guarded by lock, while user, password,
// server and port are set before the server thread starts.
struct CNvrHttpServer::Impl {
    Impl(std::string u, std::string p)
        : user(std::move(u))
        , password(std::move(p))
    {
    }

    const std::string user;
    const std::string password;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex lock;
    // Signalled by Stop so delayed answers stop waiting.
    std::condition_variable stopping;
    bool stopRequested = false;
    EAuth auth = EAuth::Digest;
    std::map<std::string, std::string> pictures;
    PictureSource source;
    int failStatus = 0;
    // Pending counts for the close and raw-answer faults, decremented by each request they hit.
    int closeNext = 0;
    int closed = 0;
    std::string rawAnswer;
    int rawNext = 0;
    std::chrono::milliseconds delay{0};
    std::shared_ptr<CAnswerHold> hold;
    std::deque<std::string> nonces;
    std::vector<Request> requests;
    int arrived = 0;

    // 16 random bytes as 32 hex characters, remembered for KnownNonce; empty if the random source
    // fails.
    std::string NewNonce()
    {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            return std::string();
        std::string nonce = Hex(bytes, sizeof bytes);
        std::lock_guard<std::mutex> guard(lock);
        if (nonces.size() >= kMaxNonces)
            nonces.pop_front();
        nonces.push_back(nonce);
        return nonce;
    }

    bool KnownNonce(const std::string& nonce) const
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& known : nonces)
            if (known == nonce)
                return true;
        return false;
    }

    // HA1 = MD5(user:realm:password) and HA2 = MD5(method:uri); the response is MD5 of HA1, nonce,
    // nc, cnonce, "auth" and HA2 with qop=auth, or of HA1, nonce and HA2 without qop. Any other
    // qop or algorithm, another realm or user, an unknown nonce, or a uri other than the request
    // target fails.
    bool DigestAuthorised(const httplib::Request& request, const std::string& credentials) const
    {
        std::map<std::string, std::string> p = DigestParams(credentials);
        // Missing parameters read as empty strings through operator[].
        const std::string algorithm = p.count("algorithm") ? p["algorithm"] : "MD5";
        if (p["username"] != user || p["realm"] != kRealm || algorithm != "MD5" || !KnownNonce(p["nonce"]) ||
            p["uri"] != request.target)
            return false;
        const std::string ha1 = Md5Hex(user + ":" + kRealm + ":" + password);
        const std::string ha2 = Md5Hex(request.method + ":" + p["uri"]);
        std::string expected;
        if (p["qop"] == "auth")
            expected = Md5Hex(ha1 + ":" + p["nonce"] + ":" + p["nc"] + ":" + p["cnonce"] + ":auth:" + ha2);
        else if (p["qop"].empty())
            expected = Md5Hex(ha1 + ":" + p["nonce"] + ":" + ha2);
        else
            return false;
        return !expected.empty() && expected == p["response"];
    }

    // Basic compares the header with the exact encoding of user:password; Digest needs the scheme
    // prefix including its space.
    bool Authorised(const httplib::Request& request, EAuth mode) const
    {
        const std::string header = request.get_header_value("Authorization");
        if (mode == EAuth::Basic)
            return header == "Basic " + Base64(user + ":" + password);
        const std::string scheme = "Digest ";
        return header.compare(0, scheme.size(), scheme) == 0 && DigestAuthorised(request, header.substr(scheme.size()));
    }

    // Ends the request's connection without an answer while told to.
    bool CloseWithoutAnswer(const httplib::Request& request)
    {
        {
            // The count is consumed and counted as closed even if the socket is not found.
            std::lock_guard<std::mutex> guard(lock);
            if (closeNext <= 0)
                return false;
            --closeNext;
            ++closed;
        }
        const int fd = ServerSocketOf(request.remote_port, port);
        // shutdown ends the connection both ways without releasing the descriptor, which httplib
        // still holds.
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
        return true;
    }

    // Sends the raw answer as it stands and ends the connection while told to.
    bool AnswerRaw(const httplib::Request& request)
    {
        std::string answer;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (rawNext <= 0)
                return false;
            --rawNext;
            answer = rawAnswer;
        }
        const int fd = ServerSocketOf(request.remote_port, port);
        // No socket found: the raw answer still counts as used and nothing is sent.
        if (fd < 0)
            return true;
        std::size_t sent = 0;
        while (sent < answer.size()) {
            // MSG_NOSIGNAL makes a closed peer give an error instead of raising SIGPIPE; a failed
            // or zero send stops the loop.
            const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd, SHUT_RDWR);
        return true;
    }

    // Runs on httplib's worker threads, possibly several at once.
    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            ++arrived;
        }
        // Either fault takes the request whole, close before raw, and the request is never added
        // to Requests().
        if (CloseWithoutAnswer(request) || AnswerRaw(request))
            return;
        EAuth mode;
        int fail = 0;
        std::chrono::milliseconds wait{0};
        std::shared_ptr<CAnswerHold> held;
        {
            // Settings are copied once, so a change made mid-request does not affect it.
            std::lock_guard<std::mutex> guard(lock);
            mode = auth;
            fail = failStatus;
            wait = delay;
            held = hold;
        }
        if (wait.count() > 0) {
            std::unique_lock<std::mutex> guard(lock);
            // Waits the delay, returning early once Stop sets stopRequested.
            stopping.wait_for(guard, wait, [this] { return stopRequested; });
        }
        if (held) {
            // The asker still waits while its end of the connection stays up.
            const int fd = ServerSocketOf(request.remote_port, port);
            // Polls without blocking: true while the peer has not hung up, and a return of 0 means
            // no event at all.
            const auto asking = [fd] {
                pollfd state{fd, POLLRDHUP, 0};
                return ::poll(&state, 1, 0) == 0 || (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0;
            };
            // The hold gets the liveness check, null if the socket was not found, and a check that
            // Stop has not been asked; if Pass returns false the handler returns without filling
            // the response or recording the request.
            const bool go = held->Pass(fd >= 0 ? std::function<bool()>(asking) : nullptr, [this] {
                std::lock_guard<std::mutex> guard(lock);
                return !stopRequested;
            });
            if (!go)
                return;
        }

        Request record;
        record.path = request.path;
        // Checked after the delay and hold, with the mode captured earlier.
        record.authorised = Authorised(request, mode);
        if (!record.authorised) {
            response.status = 401;
            // Each Digest challenge issues a fresh nonce.
            if (mode == EAuth::Basic)
                response.set_header("WWW-Authenticate", std::string("Basic realm=\"") + kRealm + "\"");
            else
                response.set_header("WWW-Authenticate", std::string("Digest realm=\"") + kRealm +
                                                            "\", qop=\"auth\", algorithm=MD5, nonce=\"" +
                                                            NewNonce() + "\"");
            response.set_content("Unauthorized", "text/plain");
        } else if (fail != 0) {
            // The fail status applies only to authorised requests, with an empty body.
            response.status = fail;
        } else {
            std::unique_lock<std::mutex> guard(lock);
            const auto it = pictures.find(request.path);
            PictureAnswer answer;
            if (it != pictures.end()) {
                answer.found = true;
                answer.bytes = it->second;
            } else if (source) {
                // The catalog is called on a copy of the callback with the lock released, so
                // setters and other requests are not blocked by it.
                const PictureSource ask = source;
                guard.unlock();
                answer = ask(request.path);
                guard.lock();
                // The catalog's own delay is also cut short by Stop.
                if (answer.delay.count() > 0)
                    stopping.wait_for(guard, answer.delay, [this] { return stopRequested; });
            }
            if (!answer.found) {
                response.status = 404;
                response.set_content("Not Found", "text/plain");
            } else {
                response.status = 200;
                // Every found picture is served as image/jpeg, whatever its bytes.
                response.set_content(answer.bytes, "image/jpeg");
            }
        }
        record.status = response.status;
        std::lock_guard<std::mutex> guard(lock);
        // Beyond the cap the oldest record is dropped.
        if (requests.size() >= kMaxRecordedRequests)
            requests.erase(requests.begin());
        requests.push_back(record);
    }
};

CNvrHttpServer::CNvrHttpServer(std::string user, std::string password)
    : m_impl(std::make_unique<Impl>(std::move(user), std::move(password)))
{
    Impl* impl = m_impl.get();
    // One route matching every path, so Handle sees all GETs.
    impl->server.Get(R"(/.*)", [impl](const httplib::Request& request, httplib::Response& response) {
        impl->Handle(request, response);
    });
    // Short, so that Stop() does not wait long for idle kept-alive connections.
    impl->server.set_keep_alive_timeout(1);
}

CNvrHttpServer::~CNvrHttpServer()
{
    Stop();
}

// Refuses while already running; bind_to_any_port returns the chosen port or a negative value, and
// a given port is kept on success.
bool CNvrHttpServer::Start(std::uint16_t port)
{
    if (m_impl->thread.joinable())
        return false;
    httplib::Server& server = m_impl->server;
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        return false;
    m_impl->port = bound;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        // Reset so that after a Stop a restarted server waits out its delays again.
        m_impl->stopRequested = false;
    }
    // The thread holds a reference into Impl; Stop joins it before Impl can be destroyed.
    m_impl->thread = std::thread([&server] { server.listen_after_bind(); });
    // Bounded wait until the accept loop runs.
    for (int i = 0; i < 200 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Returns true even if the accept loop has not reported running within about 2 s.
    return true;
}

// Order matters: the flag and notify come first so delayed handlers wake, then the listener stops,
// then its thread is joined.
void CNvrHttpServer::Stop()
{
    if (!m_impl->thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->stopRequested = true;
    }
    m_impl->stopping.notify_all();
    m_impl->server.stop();
    m_impl->thread.join();
}

// 0 until Start has bound a port.
std::uint16_t CNvrHttpServer::Port() const
{
    return static_cast<std::uint16_t>(m_impl->port);
}

void CNvrHttpServer::SetAuth(EAuth auth)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->auth = auth;
}

void CNvrHttpServer::AddPicture(const std::string& path, std::string picture)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->pictures[path] = std::move(picture);
}

void CNvrHttpServer::SetPictureSource(PictureSource source)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->source = std::move(source);
}

void CNvrHttpServer::SetFailStatus(int status)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->failStatus = status;
}

void CNvrHttpServer::SetDelay(std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->delay = delay;
}

void CNvrHttpServer::SetAnswerHold(std::shared_ptr<CAnswerHold> hold)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->hold = std::move(hold);
}

// Replaces any remaining count rather than adding to it.
void CNvrHttpServer::SetCloseWithoutAnswer(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->closeNext = count;
}

// Replaces both the bytes and any remaining count.
void CNvrHttpServer::SetRawAnswers(std::string answer, int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->rawAnswer = std::move(answer);
    m_impl->rawNext = count;
}

int CNvrHttpServer::ClosedWithoutAnswer() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->closed;
}

// A copy, made under the lock.
std::vector<CNvrHttpServer::Request> CNvrHttpServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->requests;
}

int CNvrHttpServer::Arrived() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->arrived;
}

} // namespace sitesim
