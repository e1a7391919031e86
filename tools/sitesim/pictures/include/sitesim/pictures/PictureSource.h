#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace sitesim {

// What a picture server of the simulated site answers for a path it was not
// handed a picture for: found with the bytes to send, or not found; either
// after `delay`.
struct PictureAnswer {
    bool found = false;
    std::string bytes;
    std::chrono::milliseconds delay{0};
};

// Asked on a server's thread for every such path; may take a while.
using PictureSource = std::function<PictureAnswer(const std::string& path)>;

} // namespace sitesim
