#pragma once

namespace ParkingLot {

// Joins the console's subsystems for the program: the start-up's links, the
// main window's log-in services of the start-up side, the plug-in source of
// the view store and the lock forms of the title bar. Once, on the GUI
// thread, after the application object exists and before Init.
void LinkProgram();

} // namespace ParkingLot
