#pragma once

#include <string>

namespace sitesim {

// The pictures of one passage as a lane camera would take them: the scene of
// the vehicle with `plate` painted on its plate, and the crop of that plate,
// both JPEG. The same record id and plate always give the same bytes. An
// empty plate or "NoPlate" (a snapshot that found none) leaves the plate blank.
struct PassagePictures {
    std::string vehicle;
    std::string plate;
};

PassagePictures MakePassagePictures(const std::string& recordId, const std::string& plate);

} // namespace sitesim
