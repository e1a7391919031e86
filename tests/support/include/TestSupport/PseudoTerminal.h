#pragma once

#include <chrono>
#include <string>

namespace lwtest {

// A pseudo-terminal pair for serial-port tests: the code under test opens
// the slave's path as its port; the test reads what it wrote on the master.
class PseudoTerminal {
public:
    using Clock = std::chrono::steady_clock;

    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    // The device the code under test opens, e.g. /dev/pts/4.
    const std::string& SlavePath() const { return m_slavePath; }

    // Reads until `count` bytes came or `timeout` passed; what came. `lastAt`
    // gets the time the last byte was read.
    std::string Read(std::size_t count, std::chrono::milliseconds timeout, Clock::time_point* lastAt = nullptr);
    // Everything that comes within `quiet` of the last byte (or of the call).
    std::string ReadAvailable(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

// Maps "COM<port>" to `path` in the program folder's serial-port map (the
// folder of LOTWARDEN_HOME), adding to what is there.
void MapSerialPort(int port, const std::string& path);

} // namespace lwtest
