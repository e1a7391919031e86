#pragma once

#include <cstdint>
#include <string>

namespace sitesim {

// The pictures of one passage as a lane camera would take them: the scene of
// the vehicle with `plate` painted on its plate, and the crop of that plate,
// both JPEG. The same record id and plate always give the same bytes. An
// empty plate or "NoPlate" (a snapshot that found none) leaves the plate blank
// (and the record id picks the vehicle).
struct PassagePictures {
    std::string vehicle;
    std::string plate;
};

PassagePictures MakePassagePictures(const std::string& recordId, const std::string& plate);

// One vehicle per plate: every picture and video of the site draws the
// vehicle of a plate alike, and its records say what is drawn.
std::uint32_t VehicleLookOf(const std::string& plate);
// Its colour as the records give it (1 white ... 12 purple).
int VehicleColorOf(const std::string& plate);
// Its type as the records give it: 1 small car, 2 large car.
int VehicleTypeOf(const std::string& plate);

// The site's one plate style, "B-XY 0123": the city's letter, two letters
// (the first two of `letters`, 'A' for any missing) and four digits.
std::string SitePlate(const std::string& letters, unsigned number);

} // namespace sitesim
