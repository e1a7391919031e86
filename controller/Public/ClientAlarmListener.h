#pragma once

#include "logical/Alarm/ParkLotAlarmListener.h"

#include <Plinth/Singleton.h>

#include <memory>

namespace ParkingLot {

class CParkingLotAlarm;

// The console's observer of the alarm centre: every alarm it dispatches is
// posted to the client-wide controller as a CUserEvent<ParkAlarmEventStruct>
// (1 new, 0 ended, 2 ended abnormally), which the real-time alarm page
// filters, and announced to the UI data library as a client alarm event
// (camera, type, linked camera, one-off, on or off) for the play windows'
// alarm states; starting and stopping announce the library's listening.
// Its callbacks run on the alarm centre's thread.
class CClientAlarmListener final : public Plinth::CSingleton<CClientAlarmListener>, public CParkLotAlarmListener {
    friend class Plinth::CSingleton<CClientAlarmListener>;
    CClientAlarmListener();

public:
    using Plinth::CSingleton<CClientAlarmListener>::Instance;
    ~CClientAlarmListener();

    // On the alarm centre's owner thread (the GUI thread). Twice started,
    // every alarm is posted twice.
    bool StartListen();
    bool StopListen();

    void OnNewAlarm(std::shared_ptr<CParkingLotAlarm> alarm) override;
    void OnAlarmEnd(std::shared_ptr<CParkingLotAlarm> alarm) override;
    void OnAlarmAbnormalEnd(std::shared_ptr<CParkingLotAlarm> alarm) override;

private:
    static void PostAlarmEvent(int kind, const std::shared_ptr<CParkingLotAlarm>& alarm);
    static void AnnounceToPlayWindows(int kind, const std::shared_ptr<CParkingLotAlarm>& alarm);
};

} // namespace ParkingLot
