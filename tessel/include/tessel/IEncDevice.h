/*
 * Declares an encoding device and its observer. The device extends IBaseDevice with its log-in
 * address and port, its starting analog and digital channels, the list of status records and its
 * full record. Observers added with AddObserver receive OnEncDeviceNotify, where Param's kind
 * selects the event and the value fields carry numbers that go with it.
 */
#pragma once

#include <tessel/IBaseDevice.h>
#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {
// Declared only, because it appears only inside a vector reference parameter. Callers must include
// its definition to read the list.
struct DiskStatusStruct;
}

namespace tessel {

class TESSEL_API IEncDeviceObserver : public IBaseObserver {
public:
    struct Param {
        int cmsId = -1;
        int deviceId = -1;
        int kind = 0; // 0 online, 1 offline, 2 logged in, 3 log-in failed, 11 disk status changed
        int value1 = -1;
        int value2 = -1;
        int value3 = -1;
        int value4 = 0;
        int value5 = 0;
    };

    // Virtual through IBaseObserver, so an observer can be deleted through any of its bases.
    ~IEncDeviceObserver() override;
    virtual void OnEncDeviceNotify(const Param& param) = 0;
};

// Derives from IBaseDevice alone, so this interface's slots follow IBaseDevice's in a single
// table.
class TESSEL_API IEncDevice : public IBaseDevice {
public:
    ~IEncDevice() override;
    // Sits here rather than in IBaseDevice, so the log-in address and port can be reached only
    // through an IEncDevice.
    virtual std::string GetLoginAddress() = 0;
    virtual std::uint16_t GetLoginPort() = 0;
    virtual std::string EncDeviceReserved19() = 0;
    virtual std::string EncDeviceReserved20() = 0;
    virtual int EncDeviceReserved21() = 0;
    virtual int GetAnalogStartChannel() = 0;
    virtual int GetDigitalStartChannel() = 0;
    virtual int EncDeviceReserved24() = 0;
    virtual int EncDeviceReserved25() = 0;
    virtual int EncDeviceReserved26() = 0;
    virtual int EncDeviceReserved27() = 0;
    // The status records (four integers each) of the last status download.
    virtual bool GetChannelStatusList(std::vector<ParkingLot::DiskStatusStruct>& list) = 0;
    // The whole record by value, in contrast to the field getters inherited above.
    virtual EncDeviceStruct GetEncDeviceStruct() = 0;
    virtual bool AddObserver(IEncDeviceObserver* observer) = 0;
    virtual bool RemoveObserver(IEncDeviceObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IEncDeviceObserver* observer) = 0;
};

} // namespace tessel
