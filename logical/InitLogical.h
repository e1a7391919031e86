#pragma once

namespace ParkingLot {

// Brings the logical layer up: device SDK, serial-port and LED libraries,
// worker threads, managers, alarm centre, exception callback, interface set,
// and the network, link, multimedia, live-view and playback libraries. GUI
// thread, after the main-thread dispatcher was handed to the interface set.
// False when already started or when the device SDK does not initialise
// (nothing else is done then).
bool InitGlobalLogical();

// Takes the layer down again; false when it was not started. GUI thread,
// before the dispatcher is stopped.
bool UninitGlobalLogical();

// The central server's look-ups of its areas, cameras and alarm inputs, as
// InitGlobalLogical installs them; tests over a downloaded site install them
// alone.
void InstallResourceLookups();

} // namespace ParkingLot
