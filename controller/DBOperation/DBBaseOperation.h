#pragma once

#include <QThread>

#include <atomic>

namespace ParkingLot {

class CWaiting;

// Runs DoOperation on a thread of its own while the calling (GUI) thread
// waits, handling its events.
class CDBBaseOperation : public QThread {
public:
    CDBBaseOperation();
    ~CDBBaseOperation() override;

    // Starts the thread (the caller's priority), waits for it to finish and
    // returns DoOperation's result: 0 success, -1 failure.
    int Execute();

protected:
    void run() override;
    virtual int DoOperation() = 0;

private:
    CWaiting* m_pWaiting;
    std::atomic<int> m_nResult{0};
};

} // namespace ParkingLot
