#pragma once

#include <QString>

namespace ParkingLot {

// Translation base of classes that are no QObject of their own, and of the
// console's message-box title. Texts go through the context "CCorvelString".
class CCorvelString {
public:
    static QString tr(const char* text, const char* disambiguation = nullptr, int n = -1);
    // The title of the console's message boxes.
    static QString GetClientTitle();

protected:
    CCorvelString() = default;
    ~CCorvelString() = default;
};

} // namespace ParkingLot
