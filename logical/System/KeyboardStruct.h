#pragma once

#include <array>

// The keyboard table: for each of the 32 key types the operation code
// assigned to it (a tessel::KeyOperation::Type value, 0 = no operation).
struct KeyboardStruct {
    enum { Invalid = -1 };
    static constexpr int kKeyCount = 32;
    // Key types 0 to 3 keep their codes.
    static constexpr int kFixedKeyCount = 4;

    KeyboardStruct(); // key type i at entry i, no operations

    std::array<int, kKeyCount> KeyTypes;
    std::array<int, kKeyCount> Operations;

    bool operator==(const KeyboardStruct& other) const { return Operations == other.Operations; }
    bool operator!=(const KeyboardStruct& other) const { return !(*this == other); }

    // The default table, built once.
    static const KeyboardStruct& Default();
};
