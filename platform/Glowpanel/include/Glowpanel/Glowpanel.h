#pragma once

/* The LED screen library. A C interface: LED_OK answers success, any other
 * value is an error code, also kept for LED_GetLastError. */

#ifdef __cplusplus
#define LED_EXTERN extern "C"
#else
#define LED_EXTERN
#endif
#define LED_API LED_EXTERN __attribute__((visibility("default")))

#define LED_OK 0
#define LED_NOINIT 1 /* not initialised: LED_Init failed or was not called */

/* Counted: each successful LED_Init needs one LED_Cleanup. Answers LED_OK,
 * or LED_NOINIT when the library could not initialise. */
LED_API int LED_Init(void);
/* LED_NOINIT when the library is not initialised. */
LED_API int LED_Cleanup(void);

LED_API int LED_GetLastError(void);
