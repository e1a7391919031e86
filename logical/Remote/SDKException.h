#pragma once

#include <Plinth/Noncopyable.h>
#include <Plinth/Singleton.h>

namespace ParkingLot {

// Receives the device SDK's exceptions for the whole process: a broken
// exchange with a device logs that device out on the device SDK loop;
// playback and stream exceptions are logged.
class CSDKException : public Plinth::CSingleton<CSDKException> {
    friend class Plinth::CSingleton<CSDKException>;
    CSDKException() = default;

public:
    using Plinth::CSingleton<CSDKException>::Instance;

    // The exception codes acted on.
    static constexpr unsigned kExceptionExchange = 0x8000;
    static constexpr unsigned kPlaybackFirst = 0x8002;
    static constexpr unsigned kPlaybackLast = 0x8008;
    static constexpr unsigned kStreamException = 0x8010;

    // Registers the callback with this object as its user data (start-up).
    void SetExceptionCallBack();
    // Clears it again (shut-down).
    void ResetExceptionCallBack();

    // The device SDK's threads; one run at a time.
    static void SDKExceptionCallBack(unsigned long dwType, long lUserID, long lHandle, void* pUser);
};

} // namespace ParkingLot
