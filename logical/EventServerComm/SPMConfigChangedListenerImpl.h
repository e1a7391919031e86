#pragma once

#include <Linkmoor/AlarmCommListener.h>

namespace ParkingLot {

// Turns the event server's configuration notices into notifications of the
// central-server manager, which the screens answer by offering a new log-in.
class SPMConfigChangedListenerImpl : public linkmoor::AlarmCommListener {
public:
    ~SPMConfigChangedListenerImpl() override;

    void OnAlarm(const linkmoor::EsNonManualAlarmMsg& alarm) override;
    void OnConfigChanged(const linkmoor::EsConfigChangedMsg& msg) override;
    void OnServerConfigChanged(const linkmoor::EsServerConfigChangedMsg& msg) override;
};

} // namespace ParkingLot
