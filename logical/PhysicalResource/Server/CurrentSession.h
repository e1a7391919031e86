#pragma once

#include <tessel/Types.h>

#include <string>

namespace ParkingLot {
namespace details {

// What the servers need to know of the operator's session: the net zone of
// the current central server (to choose their own address of that zone),
// and the user id and session id a park event server is logged in with.
// The answers come from the central-server and user managers, unless a
// source has been put in their place (tests simulate a session so).
class ISessionSource {
public:
    // Ids with the current central server's net zone as the current zone and
    // no further zones; false when no central server is current.
    virtual bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids) = 0;
    // The logged-in user's id; -1 when nobody is logged in.
    virtual int GetCurrentUserId() = 0;
    // The session id of the current central server; empty when none is current.
    virtual std::string GetCurrentSessionId() = 0;

protected:
    ~ISessionSource() = default;
};

// Null goes back to the managers. The source is not owned and must outlive
// its use.
void SetSessionSource(ISessionSource* source);

bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids);
int GetCurrentUserId();
std::string GetCurrentSessionId();

} // namespace details
} // namespace ParkingLot
