#pragma once

namespace ParkingLot {

// Sends Qt's own messages (qDebug, qInfo, qWarning, qCritical, qFatal) to
// the console's log under the logger "Qt", at Info (debug and information),
// Warn, Error and Fatal; the logging set-up decides what also reaches the
// terminal (the shipped one: Qt's errors only). Run once, after the log is
// set up.
void InstallQtMessageLog();

} // namespace ParkingLot
