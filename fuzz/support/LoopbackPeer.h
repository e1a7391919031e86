#pragma once

// A peer on 127.0.0.1 for fuzz targets of network clients: every connection
// it accepts gets the current input as it stands, then the peer stops
// sending and waits (briefly) for the client to close. Header-only; one per
// fuzz target.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace lwfuzz {

class CLoopbackPeer {
public:
    CLoopbackPeer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0
            || listen(m_listener, 16) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
        m_thread.detach(); // lives as long as the fuzzing process
    }
    CLoopbackPeer(const CLoopbackPeer&) = delete;
    CLoopbackPeer& operator=(const CLoopbackPeer&) = delete;

    std::uint16_t Port() const { return m_port; }

    void SetAnswer(std::string answer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_answer = std::move(answer);
    }

private:
    void Serve()
    {
        for (;;) {
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string answer;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                answer = m_answer;
            }
            std::size_t sent = 0;
            while (sent < answer.size()) {
                const ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            shutdown(client, SHUT_WR);
            // Reads what the client sends until it closes, 200 ms at most.
            char buffer[4096];
            pollfd waiting{client, POLLIN, 0};
            while (poll(&waiting, 1, 200) > 0 && recv(client, buffer, sizeof(buffer), 0) > 0) {
            }
            close(client);
        }
    }

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::mutex m_lock;
    std::string m_answer;
    std::thread m_thread;
};

} // namespace lwfuzz
