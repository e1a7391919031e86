/*
 * An interface of two methods, each answering an int.
 */
#pragma once

namespace ParkingLot {

class IClientTabSceneAPI {
public:
    virtual ~IClientTabSceneAPI() = default;
    virtual int GetFirstValue() = 0;
    virtual int GetSecondValue() = 0;
};

} // namespace ParkingLot
