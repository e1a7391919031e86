#pragma once

#include "sitesim/AnswerHold.h"
#include "sitesim/pictures/PictureSource.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sitesim {

// The picture service of one storage server of the simulated site, on
// 127.0.0.1, speaking the picture-storage client's frames: it accepts
// connections and serves the pictures it was given by path.
class CPictureService {
public:
    CPictureService();
    ~CPictureService(); // stops

    CPictureService(const CPictureService&) = delete;
    CPictureService& operator=(const CPictureService&) = delete;

    // Listens on `port` (0: one chosen by the system).
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;

    // Serves `picture` (image file bytes) at `path` ("/..." as in picture URLs).
    void AddPicture(const std::string& path, std::string picture);
    // Paths without a picture of their own are asked of `source` (the
    // site's picture catalog); unset, they are not found.
    void SetPictureSource(PictureSource source);

    // Faults.
    // Turns greetings down: the client's connection is refused.
    void SetRefuseClients(bool refuse);
    // Answers the next `count` picture requests "busy".
    void SetBusyAnswers(int count);
    // The failures a picture request can be answered with.
    enum class EFailure { NotFound, Failed };
    // Answers the next `count` picture requests with that failure (after
    // any busy answers still due).
    void SetFailureAnswers(EFailure failure, int count);
    // Closes the connection on each of the next `count` picture requests,
    // without an answer.
    void SetDropRequests(int count);
    // Closes every connection at once.
    void DropConnections();
    // Waits this long before answering each picture request (cut short by
    // Stop); 0 answers at once.
    void SetDelay(std::chrono::milliseconds delay);
    // Picture requests wait for `hold` before their answer (after any
    // delay); the hold sees whether the client still waits. Null: none.
    void SetAnswerHold(std::shared_ptr<CAnswerHold> hold);

    // Paths asked for, oldest first.
    std::vector<std::string> RequestedPaths() const;
    // Connections being served.
    std::size_t ConnectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
