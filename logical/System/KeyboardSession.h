#pragma once

struct KeyboardStruct;

namespace ParkingLot {

// The statements on the local table Keyboard, through CClientDBConn.
namespace KeyboardSession {

// Fills `table` with the defaults, then with the stored rows; false when no
// row was stored. Rows with a key type outside 0 to 31 are skipped.
bool Query(KeyboardStruct& table);
// Replaces the rows: delete, then one insert per key type 0 to 31. Run it
// inside Begin/Commit.
bool Save(const KeyboardStruct& table);
bool Clear();
bool Begin();
bool Commit();
bool Rollback();

} // namespace KeyboardSession
} // namespace ParkingLot
