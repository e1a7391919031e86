#pragma once

/* The device SDK: initialisation, local configuration and the exception
 * callback. A C interface: every function answers VNS_TRUE or VNS_FALSE and
 * leaves the reason of a failure for VNS_GetLastError (per calling thread). */

#ifdef __cplusplus
#define VNS_EXTERN extern "C"
#else
#define VNS_EXTERN
#endif
#define VNS_API VNS_EXTERN __attribute__((visibility("default")))

typedef int VNS_BOOL;
#define VNS_TRUE 1
#define VNS_FALSE 0

/* Error codes of VNS_GetLastError. */
#define VNS_NOERROR 0
#define VNS_ERR_NOINIT 3          /* the SDK is not initialised */
#define VNS_ERR_PARAMETER 17      /* an argument is not valid */
#define VNS_ERR_INIT_FAILED 41    /* the SDK could not initialise */

/* Local configuration: 512 bytes; the first byte switches the SDK's local
 * checks on (1) or off (0), the rest is reserved and must be zero. */
typedef struct VNS_SDK_LOCAL_CONFIG {
    unsigned char byEnableLocalCheck;
    unsigned char byReserved[511];
} VNS_SDK_LOCAL_CONFIG;

/* Called on the SDK's own threads: exception kind, user id of the log-in,
 * handle of the affected connection, the user data given at registration. */
typedef void (*VNS_EXCEPTION_CALLBACK)(unsigned int dwType, int lUserID, int lHandle, void* pUser);

/* Counted: each successful VNS_Init needs one VNS_Cleanup. */
VNS_API VNS_BOOL VNS_Init(void);
/* VNS_FALSE (VNS_ERR_NOINIT) when the SDK is not initialised. */
VNS_API VNS_BOOL VNS_Cleanup(void);

VNS_API VNS_BOOL VNS_SetSDKLocalConfig(const VNS_SDK_LOCAL_CONFIG* pConfig);

/* Registers the exception callback (null clears it). Exceptions can also be
 * posted as window messages: nMessage to hWnd; 0 and null for none. */
VNS_API VNS_BOOL VNS_SetExceptionCallBack(unsigned int nMessage, void* hWnd,
                                          VNS_EXCEPTION_CALLBACK fExceptionCallBack, void* pUser);

VNS_API unsigned int VNS_GetLastError(void);
