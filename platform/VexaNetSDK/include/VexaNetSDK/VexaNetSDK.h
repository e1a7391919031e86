#pragma once

/* The device SDK: initialisation, local configuration, the exception
 * callback, network settings, and log-in to devices and resolve servers. A C
 * interface: every function answers VNS_TRUE or VNS_FALSE (VNS_Login: a
 * handle or -1) and leaves the reason of a failure for VNS_GetLastError (per
 * calling thread). */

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
#define VNS_ERR_PASSWORD 1        /* user name or password wrong */
#define VNS_ERR_NOINIT 3          /* the SDK is not initialised */
#define VNS_ERR_CONNECT 4         /* the peer cannot be reached */
#define VNS_ERR_SEND 5            /* sending to the peer failed */
#define VNS_ERR_RECEIVE 6         /* the peer closed or broke the connection */
#define VNS_ERR_TIMEOUT 9         /* no answer within the connect time */
#define VNS_ERR_DATA 11           /* the peer's answer cannot be understood */
#define VNS_ERR_USER_ID 12        /* the log-in handle is not valid */
#define VNS_ERR_PARAMETER 17      /* an argument is not valid */
#define VNS_ERR_REFUSED 22        /* the device refused the log-in */
#define VNS_ERR_NOT_FOUND 23      /* the resolve server knows no such device */
#define VNS_ERR_INIT_FAILED 41    /* the SDK could not initialise */
#define VNS_ERR_ALLOC 42          /* out of resources */
#define VNS_ERR_BUFFER_TOO_SMALL 43   /* the answer does not fit the caller's buffer */
#define VNS_ERR_NOT_SUPPORTED 1000    /* the device does not offer what was asked */
#define VNS_ERR_RESULT_TOO_LARGE 1001 /* the device's answer is too large for the caller's buffer */
#define VNS_ERR_ABORTED 1002          /* the SDK stopped waiting for peers (VNS_AbortAll) */

/* Local configuration: 512 bytes; the first byte switches the SDK's local
 * checks on (1) or off (0), the rest is reserved and must be zero. */
typedef struct VNS_SDK_LOCAL_CONFIG {
    unsigned char byEnableLocalCheck;
    unsigned char byReserved[511];
} VNS_SDK_LOCAL_CONFIG;

/* What a device tells about itself at log-in: 80 bytes, zeroed by the
 * caller. Byte offsets are part of the contract (see the static checks in
 * the SDK). */
#define VNS_SERIALNO_LEN 48
#define VNS_RESOLVE_ADDRESS_LEN 65
typedef struct VNS_DEVICE_INFO {
    unsigned char sSerialNumber[VNS_SERIALNO_LEN]; /* 0: not terminated when full */
    unsigned char byAlarmInCount;                  /* 48 */
    unsigned char byReserved1[3];
    unsigned char byAnalogChanCount;               /* 52 */
    unsigned char byAnalogStartChan;               /* 53 */
    unsigned char byAudioChanCount;                /* 54 */
    unsigned char byIPChanCount;                   /* 55 */
    unsigned char byZeroChanCount;                 /* 56 */
    unsigned char byReserved2[2];
    unsigned char bySupport1;                      /* 59 */
    unsigned char bySupport2;                      /* 60 */
    unsigned char bySupport3;                      /* 61 */
    unsigned short wDeviceType;                    /* 62 */
    unsigned char byReserved3;
    unsigned char byMultiStreamCap;                /* 65 */
    unsigned char byDigitalStartChan;              /* 66 */
    unsigned char byDigitalTalkStartChan;          /* 67 */
    unsigned char byReserved4[12];
} VNS_DEVICE_INFO;

/* Called on the SDK's own threads: exception kind, user id of the log-in,
 * handle of the affected connection, the user data given at registration. */
typedef void (*VNS_EXCEPTION_CALLBACK)(unsigned int dwType, int lUserID, int lHandle, void* pUser);

/* Counted: each successful VNS_Init needs one VNS_Cleanup. */
VNS_API VNS_BOOL VNS_Init(void);
/* VNS_FALSE (VNS_ERR_NOINIT) when the SDK is not initialised. */
VNS_API VNS_BOOL VNS_Cleanup(void);

/* The process is ending: from now on no call waits for a peer. Calls that
 * wait (connecting, sending, or for an answer) end at once and fail with
 * VNS_ERR_ABORTED, and so do later calls that would reach a peer, until the
 * last VNS_Cleanup. VNS_Logout still releases the handle, and tells the
 * device when that needs no wait. VNS_FALSE (VNS_ERR_NOINIT) when the SDK is
 * not initialised. Any thread. */
VNS_API VNS_BOOL VNS_AbortAll(void);

VNS_API VNS_BOOL VNS_SetSDKLocalConfig(const VNS_SDK_LOCAL_CONFIG* pConfig);

/* Registers the exception callback (null clears it). Exceptions can also be
 * posted as window messages: nMessage to hWnd; 0 and null for none. */
VNS_API VNS_BOOL VNS_SetExceptionCallBack(unsigned int nMessage, void* hWnd,
                                          VNS_EXCEPTION_CALLBACK fExceptionCallBack, void* pUser);

VNS_API unsigned int VNS_GetLastError(void);

/* The SDK's own file log: level 3 appends its lines (connections, log-ins,
 * errors; never a password) to "VexaNetSDK.log" in sLogDir, created when
 * missing; level 0 stops it. bAutoDel is kept for callers and not looked
 * at. Other levels are refused. Works before VNS_Init. */
VNS_API VNS_BOOL VNS_SetLogToFile(unsigned int dwLogLevel, const char* sLogDir, VNS_BOOL bAutoDel);

/* Time allowed for reaching a peer and for each of its answers, in
 * milliseconds (at least 1), and how often a refused connection is tried
 * again (0 keeps the current count; 1 by default). Default time: 3000 ms. */
VNS_API VNS_BOOL VNS_SetConnectTime(unsigned int dwWaitTime, unsigned int dwTryTimes);

/* 0 local network, 1 wide-area network; other values are refused. The
 * stand-in only keeps the level. */
VNS_API VNS_BOOL VNS_SetNetworkEnvironment(unsigned int dwEnvironmentLevel);

/* Logs in to the device at (address, port): a handle (0 or greater) with
 * pDeviceInfo filled, or -1. The address is a numeric IPv4 address. The
 * password is never sent: the device checks a digest of it. */
VNS_API int VNS_Login(const char* sDeviceIP, unsigned short wDevicePort, const char* sUserName,
                      const char* sPassword, VNS_DEVICE_INFO* pDeviceInfo);

/* Ends a log-in; VNS_FALSE (VNS_ERR_USER_ID) for a handle that is not
 * logged in. The handle is released even when the device cannot be told. */
VNS_API VNS_BOOL VNS_Logout(int lUserID);

/* Asks the resolve server at (address, port) where a device is, by name
 * (when wDeviceNameLen > 0) or else by serial number. sGetIP receives the
 * device's address (VNS_RESOLVE_ADDRESS_LEN bytes, terminated) and dwPort
 * its port. */
VNS_API VNS_BOOL VNS_GetDeviceIPByResolveSvr(const char* sServerIP, unsigned short wServerPort,
                                             const unsigned char* sDeviceName, unsigned short wDeviceNameLen,
                                             const unsigned char* sSerialNumber, unsigned short wSerialLen,
                                             char* sGetIP, unsigned int* dwPort);

/* Ability types of VNS_GetDeviceAbility. */
#define VNS_ABILITY_BASIC 1        /* basic capability; no input */
#define VNS_ABILITY_RECORD 17      /* record ability; input "<RecordAbility version=\"2.0\"></RecordAbility>" */
#define VNS_ABILITY_FISHEYE 1792   /* fish-eye ability of the channel the input names */

/* Asks a logged-in device for one of its capability documents. The input
 * (dwInLength bytes; none when 0) and the size of pOutBuf go to the device;
 * on success pOutBuf holds the document and a terminating zero. Fails with
 * VNS_ERR_BUFFER_TOO_SMALL or VNS_ERR_RESULT_TOO_LARGE when the document does
 * not fit dwOutLength bytes, VNS_ERR_NOT_SUPPORTED when the device does not
 * offer it, VNS_ERR_PARAMETER when the device finds the input wrong,
 * VNS_ERR_USER_ID for a handle that is not logged in; pOutBuf is then left
 * alone. Calls on one handle are answered one after another. */
VNS_API VNS_BOOL VNS_GetDeviceAbility(int lUserID, unsigned int dwAbilityType, const char* pInBuf,
                                      unsigned int dwInLength, char* pOutBuf, unsigned int dwOutLength);

/* 3D positioning: a frame drawn on the picture, each coordinate 0..255 of
 * the picture's width or height (a frame drawn leftwards zooms out);
 * bCounter is reserved and 0. 20 bytes. */
typedef struct VNS_POINT_FRAME {
    int xTop;
    int yTop;
    int xBottom;
    int yBottom;
    int bCounter;
} VNS_POINT_FRAME;

/* The points of one patrol: 1604 bytes, point i at byte 4 + 12 i (preset
 * number, 0 ending the list; dwell time in seconds; speed). */
#define VNS_MAX_CRUISE_POINT 32
typedef struct VNS_CRUISE_POINT_ITEM {
    unsigned short wPresetNo;
    unsigned short wDwell;
    unsigned char bySpeed;
    unsigned char byReserved[7];
} VNS_CRUISE_POINT_ITEM;
typedef struct VNS_CRUISEPOINT {
    unsigned int dwSize;
    VNS_CRUISE_POINT_ITEM struCruisePoint[VNS_MAX_CRUISE_POINT];
    unsigned char byReserved[1216];
} VNS_CRUISEPOINT;

/* A device's work state: 57,760 bytes, little-endian; the states of its 64
 * channels from byte 400, 892 bytes each (record, signal and hardware
 * status bytes at 0, 1, 2; linked clients at 8; IP links at 876). */
#define VNS_MAX_WORKSTATE_CHANNEL 64
typedef struct VNS_CHANNELSTATE {
    unsigned char byRecordStatic;   /* 0 not recording */
    unsigned char bySignalStatic;   /* 0 normal, else video lost */
    unsigned char byHardwareStatic; /* 0 normal, else exception */
    unsigned char byReserved1;
    unsigned int dwBitRate;
    unsigned int dwLinkNum;
    unsigned char byReserved2[864];
    unsigned int dwIPLinkNum;
    unsigned char byReserved3[12];
} VNS_CHANNELSTATE;
typedef struct VNS_WORKSTATE {
    unsigned int dwDeviceStatic;
    unsigned char byReserved1[396];
    VNS_CHANNELSTATE struChanStatic[VNS_MAX_WORKSTATE_CHANNEL];
    unsigned char byReserved2[272];
} VNS_WORKSTATE;

/* Reads the work state of a logged-in device into pWorkState (zeroed
 * first). Fails with VNS_ERR_USER_ID for a handle that is not logged in,
 * VNS_ERR_TIMEOUT when the device does not answer within the connect time,
 * VNS_ERR_NOT_SUPPORTED when it refuses; pWorkState is then left zeroed. */
VNS_API VNS_BOOL VNS_GetDeviceWorkState(int lUserID, VNS_WORKSTATE* pWorkState);
