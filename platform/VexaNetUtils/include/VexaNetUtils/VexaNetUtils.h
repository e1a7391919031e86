#pragma once

/* The HTTP utility library: HTTP clients, one per recorder, that fetch
 * pictures with a GET into the caller's buffer. A C interface: functions
 * answer VNU_TRUE or VNU_FALSE (VNU_CreateHttpClient: a handle or -1;
 * VNU_ShortLinkExchange: an HTTP status or -1) and leave the reason of a
 * failure for VNU_GetLastError (per calling thread). */

#ifdef __cplusplus
#define VNU_EXTERN extern "C"
#else
#define VNU_EXTERN
#endif
#define VNU_API VNU_EXTERN __attribute__((visibility("default")))

typedef int VNU_BOOL;
#define VNU_TRUE 1
#define VNU_FALSE 0

/* Error codes of VNU_GetLastError. */
#define VNU_NOERROR 0
#define VNU_ERR_NOINIT 1          /* the library is not initialised */
#define VNU_ERR_INIT_FAILED 2     /* the library could not initialise */
#define VNU_ERR_PARAMETER 3       /* an argument is not valid or not supported */
#define VNU_ERR_HANDLE 4          /* no HTTP client has this handle */
#define VNU_ERR_ALLOC 5           /* out of resources */
#define VNU_ERR_CONNECT 6         /* the peer cannot be reached or resolved */
#define VNU_ERR_TIMEOUT 7         /* no complete answer within the time-outs */
#define VNU_ERR_NETWORK 8         /* the exchange broke off */
#define VNU_ERR_BUFFER_TOO_SMALL 9 /* the answer's body does not fit the receive buffer */

/* Parameters of VNU_SetHttpParam. */
typedef enum VNU_HTTP_PARAM {
    ENUM_HTTP_USER = 1,            /* value: user name, value2: password */
    ENUM_HTTP_AUTHEN_MODE = 6,     /* value2: 4-byte VNU_HTTP_AUTHEN_* */
    ENUM_HTTP_CONNECT_TIMEOUT = 9, /* value2: 4-byte milliseconds, at least 1 */
    ENUM_HTTP_SEND_TIMEOUT = 10,   /* value2: 4-byte milliseconds, at least 1 */
    ENUM_HTTP_RECV_TIMEOUT = 11    /* value2: 4-byte milliseconds, at least 1 */
} VNU_HTTP_PARAM;

/* Authentication modes. Digest is the default: the password never crosses
 * the network. */
#define VNU_HTTP_AUTHEN_NONE 0
#define VNU_HTTP_AUTHEN_BASIC 1
#define VNU_HTTP_AUTHEN_DIGEST 2

/* One GET. The caller fills the URL and the receive buffer and zeroes the
 * rest; the library fills dwRecvLen with the body's length. */
typedef struct VNU_HTTP_REQUEST {
    const char* pUrl;           /* "http://address:port/path"; no credentials in it */
    unsigned int dwUrlLen;
    char* pRecvBuf;
    unsigned int dwRecvBufSize; /* a longer body fails the exchange */
    unsigned int dwRecvLen;     /* out */
    unsigned char byRes[64];
} VNU_HTTP_REQUEST;

/* Counted: each successful VNU_Init needs one VNU_Fini. The last VNU_Fini
 * destroys the clients that are left. */
VNU_API VNU_BOOL VNU_Init(void);
/* VNU_FALSE (VNU_ERR_NOINIT) when the library is not initialised. */
VNU_API VNU_BOOL VNU_Fini(void);

/* A new client (handle 1 or greater, never 500), or -1. Until its
 * parameters are set it sends no credentials and waits 3000 ms for a
 * connection and 5000 ms each for sending and for the answer. */
VNU_API int VNU_CreateHttpClient(void);
/* VNU_FALSE (VNU_ERR_HANDLE) for an unknown handle. An exchange running on
 * the client finishes first. */
VNU_API VNU_BOOL VNU_DestroyHttpClient(int nHandle);

/* Sets one parameter (see VNU_HTTP_PARAM); values are copied. A value that
 * the parameter does not use must be null with length 0. */
VNU_API VNU_BOOL VNU_SetHttpParam(int nHandle, int nParam, const void* pValue, unsigned int dwValueLen,
                                  const void* pValue2, unsigned int dwValue2Len);

/* Runs one GET on the client: the HTTP status of the answer (its body in
 * pRecvBuf), or -1 when no answer came or its body did not fit. Redirects
 * are not followed. Exchanges on one client run one after the other. */
VNU_API int VNU_ShortLinkExchange(int nHandle, VNU_HTTP_REQUEST* pRequest);

VNU_API unsigned int VNU_GetLastError(void);
