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

/* Counted: each successful SERIAL_PORT_Init needs one SERIAL_PORT_Cleanup. */
SERIAL_PORT_API int SERIAL_PORT_Init(void);
/* -1 (SERIAL_PORT_ERR_NOINIT) when the library is not initialised. */
SERIAL_PORT_API int SERIAL_PORT_Cleanup(void);

SERIAL_PORT_API int SERIAL_PORT_GetLastError(void);
