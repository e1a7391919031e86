#pragma once

#include <Plinth/Task.h>

namespace ParkingLot {

// Logs out the encoding device whose device-SDK exchange broke; runs on the
// device SDK loop.
class CExceptionExchangeTask : public Plinth::CTask {
public:
    explicit CExceptionExchangeTask(long lUserID) : m_lUserID(lUserID) {}
    ~CExceptionExchangeTask() override = default;
    void Run() override;

private:
    const long m_lUserID;
};

} // namespace ParkingLot
