/*
 * Routes the device SDK's exception callbacks into the singleton's static handler, which sorts
 * them by code under a process-wide lock.
 */
#include "logical/Remote/SDKException.h"

#include "logical/Remote/ExceptionExchangeTask.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <zrt/Guard.h>
#include <zrt/Mutex.h>
#include <zrt/System.h>

namespace ParkingLot {
namespace {

const char kLogger[] = "CSDKException";

// Serialises every run of the callback; lives for the whole process.
ZRT_Mutex g_mutexCallback;

// Adapts the SDK's int and unsigned int callback parameters to the handler's long ones.
void ForwardToCallBack(unsigned int dwType, int lUserID, int lHandle, void* pUser)
{
    CSDKException::SDKExceptionCallBack(dwType, lUserID, lHandle, pUser);
}

} // namespace

void CSDKException::SetExceptionCallBack()
{
    // Passing this as user data satisfies the handler's non-null check.
    VNS_SetExceptionCallBack(0, nullptr, &ForwardToCallBack, this);
}

void CSDKException::ResetExceptionCallBack()
{
    VNS_SetExceptionCallBack(0, nullptr, nullptr, this);
}

void CSDKException::SDKExceptionCallBack(unsigned long dwType, long lUserID, long lHandle, void* pUser)
{
    (void)PLINTH_ASSERT(pUser != NULL);
    // Held across posting and logging, so two SDK threads never interleave their handling.
    ZRT_Guard guard(g_mutexCallback);
    if (dwType == kExceptionExchange) {
        // The logout runs later on the device SDK loop rather than inside the SDK's callback
        // thread.
        Plinth::CMessageLoopForNetSDK::Instance().PostTask(new CExceptionExchangeTask(lUserID));
        PLINTH_LOG_INFO(kLogger, "SDKExceptionCallBack EXCEPTION_EXCHANGE, use id: %d", static_cast<int>(lUserID));
        ZRT_OutputDebug("SDKExceptionCallBack EXCEPTION_EXCHANGE, use id: %d\n", static_cast<int>(lUserID));
    } else if ((dwType >= kPlaybackFirst && dwType <= kPlaybackLast) || dwType == kStreamException) {
        PLINTH_LOG_INFO(kLogger, "SDKExceptionCallBack EXCEPTION_PLAYBACK, Handle id: %d", static_cast<int>(lHandle));
        ZRT_OutputDebug("SDKExceptionCallBack EXCEPTION_PLAYBACK, Handle id: %d\n", static_cast<int>(lHandle));
    }
}

} // namespace ParkingLot
