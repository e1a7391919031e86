#pragma once

#include <cstddef>
#include <string>

#define STANDIN_SERIAL_API __attribute__((visibility("default")))

namespace StandinSerial {

// Port numbers a "COM<n>" name may carry.
constexpr int kMinPort = 1;
constexpr int kMaxPort = 255;

// The name of the mapping file in the program folder. Each line maps one
// port, "COM3=/dev/ttyUSB0"; '#' starts a comment. A port without a line is
// /dev/ttyS<n-1>.
constexpr const char* kMappingFile = "SerialPorts.conf";

// The device path of a "COM<n>" name with n in 1..255; false for any other
// name. The path comes from the mapping file or the default only, never
// from the name's text.
STANDIN_SERIAL_API bool ResolvePort(const std::string& name, std::string& path);

// Opens a tty read-write in raw mode (8 data bits, no parity, one stop bit,
// no echo or translation); `baud` 0 leaves the speed as it is, otherwise one
// of the POSIX speeds (9600, 57600, ...). The descriptor, or -1.
STANDIN_SERIAL_API int OpenRaw(const std::string& path, int baud);

// Writes every byte, waiting while the device is busy; false on error.
STANDIN_SERIAL_API bool WriteAll(int fd, const void* data, std::size_t size);

} // namespace StandinSerial
