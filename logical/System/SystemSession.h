#pragma once

namespace tessel {
struct SystemStruct;
}

namespace ParkingLot {

// The statements on the local table System, through CClientDBConn.
namespace SystemSession {

// Reads the row into `record`; false (record untouched) when there is none or
// it cannot be read. A path text longer than the limit keeps its old value.
bool Query(tessel::SystemStruct& record);
// Replaces the row: delete, then one insert. Run it inside Begin/Commit.
bool Save(const tessel::SystemStruct& record);
bool Clear();
bool Begin();
bool Commit();
bool Rollback();

} // namespace SystemSession
} // namespace ParkingLot
