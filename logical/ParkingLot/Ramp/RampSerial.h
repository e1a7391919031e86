#pragma once

#include "logical/ParkingLot/Ramp/RampBase.h"

#include <map>

namespace ParkingLot {

struct RampSerialData;

// A relay controller on one or two serial ports ("COM<n>"). A pulse switches
// the relay on for 500 ms; the caller returns once the relay is on, and the
// pulse thread switches it off. Ports are opened once for the process and
// shared by every controller that names them.
class CRampSerial : public CRampBase {
public:
    explicit CRampSerial(const RampSerialData& data);

    // Opens the ports not open yet; true in every case (IsFault tells).
    bool Init() override;
    bool Uninit() override;
    bool Open() override;
    bool Close() override;
    bool KeepOpen(bool bKeep) override;
    bool IsFault() override;

    // The rate index of a baud rate among the fifteen standard rates (1 to
    // 15); 7 (9600) for any other rate.
    static int BaudIndex(int nBaudRate);

private:
    const RampSerialData* Data() const;
    // Fills the command's relay and state digits.
    void SetCommand(int nRelayNo, bool bOn);
    bool Send(int handle);
    // The command now in the buffer goes to the port when the pulse ends.
    void EndPulseLater(int handle);

    char m_szCmd[9];
    bool m_bFault = false;
};

} // namespace ParkingLot
