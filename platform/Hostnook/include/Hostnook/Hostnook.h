#pragma once

/* The system-interface library: the host's own GPIO outputs. A C interface:
 * 0 answers success, a negative value failure. */

#ifdef __cplusplus
#define HOSTNOOK_EXTERN extern "C"
#else
#define HOSTNOOK_EXTERN
#endif
#define HOSTNOOK_API HOSTNOOK_EXTERN __attribute__((visibility("default")))

/* Settings in the program folder, one "key=value" a line:
 *   chip<group>=<path>  the GPIO character device of a group (default /dev/gpiochip<group>)
 *   record=<path>       instead of the device, append "<group> <line> <value>" a line to this file */
#define HOSTNOOK_SETTINGS_FILE "Hostnook.conf"

/* Drives output `line` of GPIO group `group` to `value` (0 low, otherwise
 * high). The line stays requested as an output for the process. */
HOSTNOOK_API int set_gpio(int group, int line, int value);
