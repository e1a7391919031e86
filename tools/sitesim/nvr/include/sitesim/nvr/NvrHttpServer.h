#pragma once

#include "sitesim/AnswerHold.h"
#include "sitesim/pictures/PictureSource.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sitesim {

// The HTTP port of one NVR of the simulated site, on 127.0.0.1: answers
// GETs of the pictures it was given, to the one user it knows, with HTTP
// Digest (the default) or Basic authentication.
class CNvrHttpServer {
public:
    enum class EAuth { Digest, Basic };

    // One GET as received (credentials are not kept).
    struct Request {
        std::string path;
        bool authorised = false;
        int status = 0; // the answer's
    };

    CNvrHttpServer(std::string user, std::string password);
    ~CNvrHttpServer(); // stops

    CNvrHttpServer(const CNvrHttpServer&) = delete;
    CNvrHttpServer& operator=(const CNvrHttpServer&) = delete;

    // Listens on `port` (0: one chosen by the system).
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;

    void SetAuth(EAuth auth);
    // Serves `picture` (image file bytes) at `path`.
    void AddPicture(const std::string& path, std::string picture);
    // Paths without a picture of their own are asked of `source` (the
    // site's picture catalog); unset, they are not found.
    void SetPictureSource(PictureSource source);

    // Faults.
    // Answers authorised GETs with this status and an empty body (0: normally).
    void SetFailStatus(int status);
    // Waits this long before answering (cut short by Stop).
    void SetDelay(std::chrono::milliseconds delay);
    // Every request waits for `hold` before its answer (after any delay);
    // null: none.
    void SetAnswerHold(std::shared_ptr<CAnswerHold> hold);
    // Closes the connection of each of the next `count` requests without
    // answering.
    void SetCloseWithoutAnswer(int count);
    // Connections closed so.
    int ClosedWithoutAnswer() const;
    // Answers each of the next `count` requests with these bytes as they
    // stand (a recorder that speaks broken HTTP), then closes the connection.
    void SetRawAnswers(std::string answer, int count);

    std::vector<Request> Requests() const;
    // Requests that reached the server, counted as they arrive (Requests()
    // lists them once answered, after any delay).
    int Arrived() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
