#pragma once

#include <QObject>

class QSocketNotifier;

namespace ParkingLot {

// Ends the event loop on SIGTERM and SIGINT as a quit does, so the normal
// shut-down runs. The signal handler only writes to a pipe; the quit happens
// on the GUI thread.
class CSignalQuit : public QObject {
    Q_OBJECT

public:
    // Once, after the application object exists.
    static bool Install();
    // True once a signal asked the program to end (from the moment it came).
    static bool WasRequested();

private:
    explicit CSignalQuit(QObject* parent);
    void OnSignal();

    QSocketNotifier* m_pNotifier = nullptr;
};

} // namespace ParkingLot
