#pragma once

#include <memory>
#include <string>

namespace Platescope {

// One stored picture as GetImage hands it out. `data` points into a picture
// buffer, which `keep` holds alive while this record (or a copy) lives.
struct ImageItem {
    std::string url;
    const char* data = nullptr;
    unsigned size = 0;
    std::shared_ptr<const void> keep;
};

} // namespace Platescope
