#pragma once

#include <string>

namespace sitesim {

// A JPEG picture of a number plate: the plate's characters (A-Z, 0-9, '-'
// and ' '; others are left blank) in black on a yellow plate over a grey
// background, 400 x 160 pixels. Empty when it cannot be encoded.
std::string MakePlatePicture(const std::string& plateNo);

} // namespace sitesim
