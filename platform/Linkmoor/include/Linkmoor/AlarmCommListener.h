#pragma once

#include <Linkmoor/AlarmMsg.h>
#include <Linkmoor/CommModuleListener.h>
#include <Linkmoor/EventServerRecords.h>

namespace linkmoor {

// What an event server's alarm module delivers, on the library's thread.
// Each callback does nothing unless overridden.
class LINKMOOR_API AlarmCommListener : public CommModuleListener {
public:
    static constexpr int kModuleType = kModuleAlarm;

    ~AlarmCommListener() override;
    int GetModuleType() const override;

    virtual void OnAlarm(const EsNonManualAlarmMsg& alarm);
    virtual void OnConfigChanged(const EsConfigChangedMsg& msg);
    virtual void OnServerConfigChanged(const EsServerConfigChangedMsg& msg);
};

} // namespace linkmoor
