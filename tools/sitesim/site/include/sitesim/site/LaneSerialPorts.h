#pragma once

#include "sitesim/SiteDescription.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sitesim {

// The demo's lane hardware: a pseudo-terminal for each serial port that the
// site's barriers and screens name, standing for the relay boards and LED
// screens. What a console writes there becomes one line each of a log file:
// "<time> COM<n> relay <relay> on|off" for a relay command and
// "<time> COM<n> screen <text>" for a screen's text.
class CLaneSerialPorts {
public:
    CLaneSerialPorts();
    ~CLaneSerialPorts(); // stops

    CLaneSerialPorts(const CLaneSerialPorts&) = delete;
    CLaneSerialPorts& operator=(const CLaneSerialPorts&) = delete;

    // Gives the first gateway serial barrier relays (port 11: relay 1 opens
    // the entry, 2 the exit, 3 closes) and every lane a serial screen of its
    // own port (21 upward).
    static void AssignDemoPorts(SiteDescription& site);

    // Opens the ports the site's serial barriers and screens name and starts
    // reading them; false, with `error`, when one cannot be opened.
    bool Start(const SiteDescription& site, const std::string& logPath, std::string& error);
    void Stop();
    // (COM number, the device a console opens for it), in port order.
    std::vector<std::pair<int, std::string>> Ports() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
