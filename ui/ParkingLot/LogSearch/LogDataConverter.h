#pragma once

#include <QString>

namespace ParkingLot {

// Code-to-text tables of the central server's operation and system logs; a
// code outside a table is an empty text (the search conditions rely on it).
namespace LogDataConverter {

// Log category: 1 "Operation Log", 2 "System Logs".
QString GetLogTypeText(int category);
// The minor type of an operation-log entry.
QString GetOperationTypeText(int code);
// The minor type of a system-log entry.
QString GetSystemTypeText(int code);

} // namespace LogDataConverter

} // namespace ParkingLot
