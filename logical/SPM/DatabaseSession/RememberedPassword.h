#pragma once

#include <string>

namespace ParkingLot {

// Remembered passwords at rest: AES-256-GCM under a random key kept in the
// program folder's key file (owner-only, created on first need). A sealed
// text starts with a prefix that Base64 never produces, followed by the
// Base64 of nonce, cipher text and tag.
namespace RememberedPassword {

extern const char kKeyFileName[]; // in the program folder
extern const char kSealedPrefix[];

// True when the stored text is a sealed password (not an older Base64 one).
bool IsSealed(const std::string& stored);
// False, with a warning logged, when no usable key can be had.
bool Seal(const std::string& plain, std::string& stored);
// False when the key is missing or the text is not a sealed password made
// with it (nothing of the text is logged).
bool Open(const std::string& stored, std::string& plain);

} // namespace RememberedPassword
} // namespace ParkingLot
