#pragma once

#include <memory>
#include <string>

namespace ParkingLot {

class CNotifyCommandMap;

// Reads the change notices of the park event servers (XML: "Message" with
// "Command" and "Pack") and runs the command's handler. One per
// park-event-server listener; holds no state between notices.
class CPMSActiveNotify {
public:
    CPMSActiveNotify();
    ~CPMSActiveNotify();
    CPMSActiveNotify(const CPMSActiveNotify&) = delete;
    CPMSActiveNotify& operator=(const CPMSActiveNotify&) = delete;

    // `strSenderPESId`: index code of the park event server on whose
    // connection the notice came; only car parks it serves are changed.
    void ParseActiveNotify(const std::string& strNotice, const std::string& strSenderPESId);

private:
    void RegisterCommands();

    std::unique_ptr<CNotifyCommandMap> m_pCommandMap;
};

} // namespace ParkingLot
