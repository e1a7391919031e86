/*
 * Declares the read-only interface of one alarm. Every member is pure virtual, so another library
 * supplies the implementation, and callers depend on the order of the slots in its table. Removing
 * or reordering any slot, reserved ones included, moves every slot after it for code built against
 * this layout. Strings and integers come back by value.
 */
#pragma once

#include <tessel/Export.h>

#include <cstdint>
#include <string>

namespace tessel {

// One alarm.
class TESSEL_API IAlarm {
public:
    // An int-based enum, so its values compare directly with the int results of this interface.
    enum ObjectType : int {
        CameraObject = 1,
    };

    // Virtual, so an implementation can be deleted through an IAlarm pointer.
    virtual ~IAlarm();
    virtual int GetSourceType() = 0;
    virtual int GetAlarmCategory() = 0;
    virtual int AlarmReserved3() = 0;
    virtual std::string GetSourceName() = 0;
    virtual int AlarmReserved5() = 0;
    virtual int AlarmReserved6() = 0;
    virtual std::int64_t AlarmReserved7() = 0;
    virtual std::int64_t AlarmReserved8() = 0;
    virtual int GetAlarmLevel() = 0;
    virtual std::string AlarmReserved10() = 0;
    virtual std::string AlarmReserved11() = 0;
    virtual int AlarmReserved12() = 0;
    virtual std::string AlarmReserved13() = 0;
    virtual int AlarmReserved14() = 0;
    virtual int AlarmReserved15() = 0;
    // The untyped pointer's target is not fixed by this interface.
    virtual void AlarmReserved16(void* param) = 0;
    virtual std::string AlarmReserved17() = 0;
    virtual std::string AlarmReserved18() = 0;
    virtual std::string AlarmReserved19() = 0;
    virtual int AlarmReserved20() = 0;
    virtual int AlarmReserved21() = 0;
    virtual int AlarmReserved22() = 0;
    virtual bool AlarmReserved23() = 0;
    virtual int AlarmReserved24() = 0;
    virtual bool AlarmReserved25() = 0;
    virtual int AlarmReserved26() = 0;
    virtual bool AlarmReserved27() = 0;
    virtual int AlarmReserved28() = 0;
    virtual int AlarmReserved29() = 0;
};

} // namespace tessel
