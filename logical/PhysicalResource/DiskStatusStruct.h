#pragma once

namespace ParkingLot {

// One disk of an encoding device as the central server's status reports it.
struct DiskStatusStruct {
    int diskNo = 0;
    int totalSpace = 0;
    int freeSpace = 0;
    int diskState = 0;
};

} // namespace ParkingLot
