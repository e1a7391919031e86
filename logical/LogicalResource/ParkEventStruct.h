#pragma once

#include <string>

namespace ParkingLot {

// One event rule of the central server: when its source raises its type of
// event, the operator is alerted with its level, sound and pop-up setting.
struct ParkEventStruct {
    // The decimal event id (event list) or the event's index code
    // (parking-event list); the key in the event manager.
    std::string eventKey;
    std::string eventName;
    int eventType = 0;
    // Derived from the event type when the event is built: 1 camera, 2 alarm
    // input, 6 car park, 7 encoding device, 8 server, 10 none.
    int sourceKind = 0;
    int level = 0;
    // The decimal source id, or the car park's index code.
    std::string sourceId;
    std::string sourceName; // filled when the event is built
    bool flag = false;
    std::string soundText;
    bool noImagePopup = false;    // the client trigger's picture pop-up setting is 0
    bool processLevelOne = false; // the process level is 1
};

} // namespace ParkingLot
