#pragma once

#include "sitesim/AnswerHold.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sitesim {

// Where a camera's pan-tilt-zoom head looks: x in scene widths (wraps at 1),
// y in scene heights (-0.25 .. 0.25), zoom 1 .. 8; and its switches.
struct PtzView {
    double x = 0;
    double y = 0;
    double zoom = 1;
    int focus = 50;
    int iris = 50;
    bool light = false;
    bool wiper = false;
    bool autoPan = false;
    bool patrolRunning = false;
    int patrol = 0;
    bool patternRecording = false;
    bool patternRunning = false;
};

// One patrol point as the head keeps it.
struct PtzPoint {
    int preset = 0;
    int dwell = 2; // seconds
    int speed = 30;
};

// A fault of the PTZ side of one camera (camera id 0: every camera).
struct PtzFault {
    enum class Kind {
        None,
        Refuse, // every command answered with the pair (module, code)
        Slow,   // every answer goes out `delay` late
        Held,   // every answer waits for `hold`
    };
    Kind kind = Kind::None;
    int module = 1;
    int code = 23;
    std::chrono::milliseconds delay{0};
    std::shared_ptr<CAnswerHold> hold;

    static PtzFault Refusal(int module, int code)
    {
        PtzFault fault;
        fault.kind = Kind::Refuse;
        fault.module = module;
        fault.code = code;
        return fault;
    }
    static PtzFault Slow(std::chrono::milliseconds delay)
    {
        PtzFault fault;
        fault.kind = Kind::Slow;
        fault.delay = delay;
        return fault;
    }
    static PtzFault Held(std::shared_ptr<CAnswerHold> hold)
    {
        PtzFault fault;
        fault.kind = Kind::Held;
        fault.hold = std::move(hold);
        return fault;
    }
};

// One PTZ request a device received.
struct PtzRecord {
    int cameraId = -1;
    int session = -1;
    std::string op; // "open", "control", "preset", "track", "cruise", "sel-zoom", "manual-track",
                    // "focus-one-push", "reset-lens", "get-cruise", "get-lock", "lock", "unlock"
    int command = 0;
    bool stop = false;
    int speed = 0;
    int a = 0; // preset; patrol; frame x1; seconds
    int b = 0; // point; frame y1
    int c = 0; // value; frame x2
    int d = 0; // frame y2
    float x = 0;
    float y = 0;
    // "ok", "refused", "locked", "bad request", "offline"
    std::string outcome;
};

} // namespace sitesim
