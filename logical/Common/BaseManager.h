#pragma once

#include <Plinth/NonThreadSafe.h>

namespace ParkingLot {

// A manager's start-up and shut-down: each runs at most once per cycle and
// belongs on the manager's own thread. A manager is destroyed through its own
// type (its singleton holder), never through this part.
class CBaseManager : public Plinth::CNonThreadSafe {
public:
    CBaseManager() = default;
    CBaseManager(const CBaseManager&) = delete;
    CBaseManager& operator=(const CBaseManager&) = delete;

    // Runs DoInit unless already initialised; a failed DoInit leaves the
    // manager uninitialised, so the next Init tries again.
    bool Init();
    // Runs DoUninit when initialised; the manager counts as uninitialised
    // from then on, whatever DoUninit answers.
    bool Uninit();

protected:
    ~CBaseManager() = default;

private:
    virtual bool DoInit() = 0;
    virtual bool DoUninit() = 0;

    bool m_bInit = false;
};

} // namespace ParkingLot
