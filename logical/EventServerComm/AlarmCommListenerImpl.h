#pragma once

#include <Linkmoor/AlarmCommListener.h>

#include <memory>

namespace ParkingLot {

class CAlarmFactory;

// Hands each event-server alarm to its own alarm factory, which builds the
// alarm on the alarm thread.
class AlarmCommListenerImpl : public linkmoor::AlarmCommListener {
public:
    AlarmCommListenerImpl();
    ~AlarmCommListenerImpl() override;

    void OnAlarm(const linkmoor::EsNonManualAlarmMsg& alarm) override;
    void OnConfigChanged(const linkmoor::EsConfigChangedMsg& msg) override;
    void OnServerConfigChanged(const linkmoor::EsServerConfigChangedMsg& msg) override;

private:
    std::unique_ptr<CAlarmFactory> m_pAlarmFactory;
};

} // namespace ParkingLot
