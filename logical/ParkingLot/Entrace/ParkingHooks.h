#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ParkingLot {

class CLEDSerial;
class CRampBase;
struct EntranceData;
struct LEDData;

// What the car parks need of other parts of the console, installed by those
// parts at their start-up. An empty entry has the documented fall-back.
struct ParkingHooks {
    // The operator's resource right (right code, resource code). Empty: the
    // current user's right from the user manager; false when nobody is logged in.
    std::function<bool(int nRight, const std::string& strResourceCode)> checkResourceRight;
    // A lane's barrier controller; empty or answering null: the lane has none.
    std::function<std::unique_ptr<CRampBase>(const EntranceData&)> createRamp;
    // A lane's LED object over its own copy of the settings; empty or null: none.
    std::function<std::unique_ptr<CLEDSerial>(const LEDData&)> createLED;
    // Space counts of a car park, delivered as a park event server's push is.
    // Empty: not delivered.
    std::function<void(const std::string& strParkingLotId, int nTotal, int nRemaining)> deliverParkingSpace;
};

ParkingHooks GetParkingHooks();
void SetParkingHooks(ParkingHooks hooks);

// The barrier operation right.
constexpr int kBarrierOperationRight = 20002;

// Through the installed check, else the user manager's current user.
bool CheckResourceRight(int nRight, const std::string& strResourceCode);

} // namespace ParkingLot
