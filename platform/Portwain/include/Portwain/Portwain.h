#pragma once

/* The serial-port library. A C interface: 0 answers success, a negative
 * value failure, with the reason left for SERIAL_PORT_GetLastError. */

#ifdef __cplusplus
#define SERIAL_PORT_EXTERN extern "C"
#else
#define SERIAL_PORT_EXTERN
#endif
#define SERIAL_PORT_API SERIAL_PORT_EXTERN __attribute__((visibility("default")))

/* Error codes of SERIAL_PORT_GetLastError. */
#define SERIAL_PORT_NOERROR 0
#define SERIAL_PORT_ERR_NOINIT 1      /* the library is not initialised */
#define SERIAL_PORT_ERR_INIT_FAILED 2 /* the library could not initialise */
#define SERIAL_PORT_ERR_NAME 3        /* not a "COM<n>" name with n in 1..255, or mapped to nothing */
#define SERIAL_PORT_ERR_OPEN 4        /* the port's device cannot be opened */
#define SERIAL_PORT_ERR_HANDLE 5      /* no port is open under the handle */
#define SERIAL_PORT_ERR_SEND 6        /* the device did not take the bytes */
#define SERIAL_PORT_ERR_PARAM 7       /* null data or a negative length */

/* Counted: each successful SERIAL_PORT_Init needs one SERIAL_PORT_Cleanup. */
SERIAL_PORT_API int SERIAL_PORT_Init(void);
/* -1 (SERIAL_PORT_ERR_NOINIT) when the library is not initialised. */
SERIAL_PORT_API int SERIAL_PORT_Cleanup(void);

SERIAL_PORT_API int SERIAL_PORT_GetLastError(void);

/* Opens the port "COM<n>" (its device comes from the program folder's
 * SerialPorts.conf, else /dev/ttyS<n-1>) in raw mode. `baudRate` 0 keeps the
 * port's speed, otherwise a POSIX speed such as 9600; `reserved` is not read.
 * A handle (0 or more), or -1. Open ports stay open for the process. */
SERIAL_PORT_API int SERIAL_PORT_OpenComm(const char* name, int baudRate, int reserved);
/* Writes `length` bytes to the port. 0, or -1. */
SERIAL_PORT_API int SERIAL_PORT_SendData(int handle, const char* data, int length);
