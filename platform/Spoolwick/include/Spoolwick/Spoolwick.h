#pragma once

/* The picture-storage client: connections to the picture service of storage
 * servers and picture download over them. A C interface: every function
 * answers VS_OK (0) on success and an error code otherwise. */

#ifdef __cplusplus
#define VS_EXTERN extern "C"
#else
#define VS_EXTERN
#endif
#define VS_API VS_EXTERN __attribute__((visibility("default")))

#define VS_OK 0
#define VS_ERR_BUSY 81000        /* the server is busy: try again later */
#define VS_ERR_NOT_INIT 81001    /* the library is not initialised */
#define VS_ERR_INIT_FAILED 81002 /* the library could not initialise */
#define VS_ERR_PARAMETER 81003   /* an argument is not valid */
#define VS_ERR_CONNECT 81004     /* the server cannot be reached or resolved */
#define VS_ERR_REFUSED 81005     /* the server turned the connection down */
#define VS_ERR_TIMEOUT 81006     /* no answer within the time-out */
#define VS_ERR_NETWORK 81007     /* the connection broke off */
#define VS_ERR_PROTOCOL 81008    /* the server's answer cannot be understood */
#define VS_ERR_HANDLE 81009      /* no connection has this handle */
#define VS_ERR_NOT_FOUND 81010   /* the server has no picture at that path */
#define VS_ERR_TOO_LARGE 81011   /* the picture is over VS_MAX_PICTURE_SIZE */
#define VS_ERR_SERVER 81012      /* the server failed to read the picture */
#define VS_ERR_ALLOC 81013       /* out of memory */

/* The largest picture a download accepts. */
#define VS_MAX_PICTURE_SIZE (4u * 1024u * 1024u)

/* Counted: each successful vs_init needs one vs_fini, and the library stays
 * up until the last vs_fini, which closes the connections that are left. */
VS_API int vs_init(void);
/* VS_ERR_NOT_INIT when there is nothing to undo. */
VS_API int vs_fini(void);

/* Connects to the picture service at (address, port) and fills *pHandle
 * (1 or greater) on success; *pHandle is left alone on failure. Waits at
 * most 3 seconds for the connection and 5 seconds for the server's answer.
 * A connection that breaks later is made again by the next download. */
VS_API int vs_conn_pms(const char* szAddress, unsigned short nPort, int* pHandle);
/* Closes the connection; a download running on it fails. */
VS_API int vs_disconn(int nHandle);

/* Fetches the picture at szPath. On VS_OK, *ppBuffer holds *pLength bytes
 * (never 0) of the image file, owned by the library until vs_free_buf;
 * otherwise *ppBuffer is null and *pLength 0. Both reserved arguments are
 * 0. Downloads over one connection run one after the other, each waiting at
 * most 5 seconds for the picture. */
VS_API int vs_download_pic(int nHandle, const char* szPath, char** ppBuffer, unsigned int* pLength,
                           int nReserved1, int nReserved2);
/* Frees a buffer of vs_download_pic and nulls *ppBuffer; a null *ppBuffer
 * is fine. */
VS_API int vs_free_buf(char** ppBuffer);
