#pragma once

#include <string>
#include <vector>

namespace ParkingLot {

// How one storage medium records a camera.
struct StorageRecordStatus {
    int storageType = 0;   // 1 the encoding device, 2 a storage server, 3 a CVR, 4 an NVR
    int recordStatus = 0;  // 0 normal, anything else an exception
    std::string storageMediumName;
};

// The work status of a camera as the camera status download stores it. The
// channel keeps and hands out copies; it never reads inside.
struct CameraStatusStruct {
    int signalValue = 0;   // non-zero: the video signal is lost
    int connectNumber = 0;
    std::vector<StorageRecordStatus> recordStatus;
    bool diagnosisFlag = false;
    std::vector<int> diagnosisKinds; // single-bit kind values
};

} // namespace ParkingLot
