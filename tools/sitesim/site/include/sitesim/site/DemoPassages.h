#pragma once

#include <atomic>
#include <memory>

namespace sitesim {

class CWholeSite;

// The demo's traffic: at each step, on every gateway of every car park that
// has a park event server, the next passage of a few recurring plates, an
// entry or an exit in turn, with the picture maker's real pictures and the
// owner's data. Exits come three ways in turn: with the entry the server
// matched, alone (the console finds the entry by asking the server), and of
// a plate that never entered. Now and then the car park's space count.
// Record ids are "DEMO-PS-<n>"; times are the site's clock now.
class CDemoPassages {
public:
    explicit CDemoPassages(CWholeSite& site);
    ~CDemoPassages(); // stops

    CDemoPassages(const CDemoPassages&) = delete;
    CDemoPassages& operator=(const CDemoPassages&) = delete;

    // One passage per gateway; the connections they reached.
    int Step();
    // Every `periodMs` one step, `count` times (0: until stopped), on a
    // thread of its own. False when already running.
    bool Start(int periodMs, int count = 0);
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
