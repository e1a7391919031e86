#include <VexaNetSDK/VexaNetSDK.h>

#include <StandinProbe/StandinProbe.h>

#include <mutex>
#include <string>

static_assert(sizeof(VNS_SDK_LOCAL_CONFIG) == 512, "the local configuration is 512 bytes");

namespace {

struct SdkState {
    std::mutex lock;
    int initCount = 0;
    VNS_SDK_LOCAL_CONFIG localConfig{};
    unsigned int exceptionMessage = 0;
    void* exceptionWindow = nullptr;
    VNS_EXCEPTION_CALLBACK exceptionCallBack = nullptr;
    void* exceptionUser = nullptr;
};

SdkState& Sdk()
{
    static SdkState* s = new SdkState; // outlives static destructors that clean up
    return *s;
}

thread_local unsigned int t_lastError = VNS_NOERROR;

VNS_BOOL Fail(unsigned int error)
{
    t_lastError = error;
    return VNS_FALSE;
}

VNS_BOOL Succeed()
{
    t_lastError = VNS_NOERROR;
    return VNS_TRUE;
}

void Record(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("VexaNetSDK::" + call);
}

} // namespace

VNS_BOOL VNS_Init(void)
{
    Record("VNS_Init()");
    if (StandinProbe::FailureInjected("VexaNetSDK::VNS_Init"))
        return Fail(VNS_ERR_INIT_FAILED);
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.initCount;
    return Succeed();
}

VNS_BOOL VNS_Cleanup(void)
{
    Record("VNS_Cleanup()");
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    if (--s.initCount == 0) {
        s.localConfig = VNS_SDK_LOCAL_CONFIG{};
        s.exceptionMessage = 0;
        s.exceptionWindow = nullptr;
        s.exceptionCallBack = nullptr;
        s.exceptionUser = nullptr;
    }
    return Succeed();
}

VNS_BOOL VNS_SetSDKLocalConfig(const VNS_SDK_LOCAL_CONFIG* pConfig)
{
    if (StandinProbe::IsRecording()) {
        std::string args = "null";
        if (pConfig) {
            bool reservedZero = true;
            for (unsigned char b : pConfig->byReserved)
                reservedZero = reservedZero && b == 0;
            args = "check=" + std::to_string(pConfig->byEnableLocalCheck) +
                   (reservedZero ? ", reserved zero" : ", reserved not zero");
        }
        Record("VNS_SetSDKLocalConfig(" + args + ")");
    }
    if (!pConfig)
        return Fail(VNS_ERR_PARAMETER);
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    s.localConfig = *pConfig;
    return Succeed();
}

VNS_BOOL VNS_SetExceptionCallBack(unsigned int nMessage, void* hWnd,
                                  VNS_EXCEPTION_CALLBACK fExceptionCallBack, void* pUser)
{
    if (StandinProbe::IsRecording())
        Record("VNS_SetExceptionCallBack(" + std::to_string(nMessage) + ", " + StandinProbe::Ptr(hWnd) +
               ", " + (fExceptionCallBack ? "callback" : "null") + ", " + StandinProbe::Ptr(pUser) + ")");
    SdkState& s = Sdk();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(VNS_ERR_NOINIT);
    s.exceptionMessage = nMessage;
    s.exceptionWindow = hWnd;
    s.exceptionCallBack = fExceptionCallBack;
    s.exceptionUser = pUser;
    return Succeed();
}

unsigned int VNS_GetLastError(void) { return t_lastError; }
