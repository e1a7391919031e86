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
#define LED_ERR_PARAM 2    /* a null or empty argument, or a speed the port cannot take */
#define LED_ERR_PORT 3     /* not a "COM<n>" name with n in 1..255, or its device cannot be opened */
#define LED_ERR_NOSCREEN 4 /* no screen was added under these keys */
#define LED_ERR_SEND 5     /* the port did not take the frame */

/* Counted: each successful LED_Init needs one LED_Cleanup. Answers LED_OK,
 * or LED_NOINIT when the library could not initialise. */
LED_API int LED_Init(void);
/* LED_NOINIT when the library is not initialised. */
LED_API int LED_Cleanup(void);

LED_API int LED_GetLastError(void);

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>

/* What one show call puts on a screen: 470 bytes, little-endian. */
struct LEDDisplayParam {
    std::uint8_t fontColor = 1;        /* 1 red, 2 green, 4 yellow */
    std::uint8_t padding = 0;
    std::uint16_t reserved = 0;
    std::uint8_t rollIn = 1;           /* movement of the text coming in */
    std::uint8_t rollOut = 255;        /* movement of the text going out */
    std::uint8_t rollSpeed = 50;
    std::uint8_t constant1 = 1;
    std::uint8_t constant2 = 16;
    char text[461] = {};               /* at most 460 bytes and a zero */
};
static_assert(sizeof(LEDDisplayParam) == 470, "the screen's record is 470 bytes");
static_assert(offsetof(LEDDisplayParam, reserved) == 2 && offsetof(LEDDisplayParam, rollIn) == 4 &&
                  offsetof(LEDDisplayParam, rollOut) == 5 && offsetof(LEDDisplayParam, rollSpeed) == 6 &&
                  offsetof(LEDDisplayParam, constant1) == 7 && offsetof(LEDDisplayParam, constant2) == 8 &&
                  offsetof(LEDDisplayParam, text) == 9,
              "the screen's record layout");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the record's 16-bit value is little-endian");
#else
struct LEDDisplayParam;
#endif

/* Frame written to the screen's port for each shown record. */
#define LED_FRAME_START 0xA5
#define LED_FRAME_END 0x5A

/* Registers the screen of a lane, keyed by car park and passage, on the
 * serial port `portName` ("COM<n>") at `baudRate`. Adding the same keys again
 * re-opens the port only when its name or speed changed. */
LED_API int LED_AddScreen(const char* parkingLotIndexCode, const char* passageId, unsigned char model,
                          int direction, const char* portName, int baudRate);
/* Writes the record to the screen's port as one frame: LED_FRAME_START, the
 * direction byte, the model byte, the record's length (16-bit little-endian),
 * the record, the XOR of the record's bytes, LED_FRAME_END. */
LED_API int LED_ShowText(const char* parkingLotIndexCode, const char* passageId, int direction,
                         const struct LEDDisplayParam* param, int model);
