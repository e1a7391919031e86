#pragma once

#include <atomic>
#include <memory>

namespace sitesim {

class CWholeSite;

// The demo's traffic: on every gateway of every car park that has a park
// event server, passages of a few recurring plates, an entry and on the next
// step an exit, then a rest, so that no lane gets more than one passage per
// 12 s (a lane's screen shows each text for 10 s); with the picture maker's
// real pictures and the owner's data. Exits come three ways in turn: with
// the entry the server matched (with the server's addresses of its
// pictures), alone (the console finds the entry by asking the server), and
// of a plate that never entered here (its record's stay runs from before
// the records began). Each passage's vehicle is its lane camera's traffic
// (the video shows it at the stop line at the passage's time) and that
// camera's plate for the plate modules; a plate on a vehicle list of its car
// park passes as a list vehicle. Now and then the car park's space count.
// Record ids are "DEMO-PS-<n>"; times are the site's clock.
class CDemoPassages {
public:
    explicit CDemoPassages(CWholeSite& site);
    ~CDemoPassages(); // stops

    CDemoPassages(const CDemoPassages&) = delete;
    CDemoPassages& operator=(const CDemoPassages&) = delete;

    // One step now: at most one passage per gateway (a cycle of three
    // steps: entry, exit, rest); the connections they reached.
    int Step();
    // Every `periodMs` one step, `count` times (0: until stopped), on a
    // thread of its own; the cycle grows to keep a lane's passages 12 s
    // apart. Each step is planned up to CTraffic::kArriveMs (at most a
    // period) ahead, so the lanes' live video shows the vehicles coming
    // before their passages are pushed; the lane cameras are claimed in the
    // traffic meanwhile. False when already running.
    bool Start(int periodMs, int count = 0);
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
