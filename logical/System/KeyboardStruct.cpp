#include "logical/System/KeyboardStruct.h"

namespace {

KeyboardStruct MakeDefault()
{
    static const int codes[KeyboardStruct::kKeyCount] = {
        14,  16,  18,  20,  1,   // 0-3 fixed, 4
        101, 102, 103, 104, 105, // "1" to "5"
        106, 107, 108, 109, 501, // "6" to "9", "0"
        7,   6,   4,   5,        // "-", "+", "Home", "End"
        8,   9,                  // 19, 20
        0,   0,   0,   0,   0,   // "F2" to "F6"
        0,   0,   0,   0,        // "F7" to "F10"
        29,  30,                 // "F11", "F12": the entrance and exit shortcuts
    };
    KeyboardStruct table;
    for (int i = 0; i < KeyboardStruct::kKeyCount; ++i)
        table.Operations[static_cast<std::size_t>(i)] = codes[i];
    return table;
}

} // namespace

KeyboardStruct::KeyboardStruct() : KeyTypes(), Operations()
{
    for (int i = 0; i < kKeyCount; ++i)
        KeyTypes[static_cast<std::size_t>(i)] = i;
}

const KeyboardStruct& KeyboardStruct::Default()
{
    static const KeyboardStruct table = MakeDefault();
    return table;
}
