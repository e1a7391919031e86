#pragma once

namespace ParkingLot {

// The main window's part of the GUI start-up, run after the plug-ins are
// loaded and before the main window is built: layout manager, view store,
// view elements, every view creates its widget, then loads the first
// log-in's data.
void StartMainWindowServices();
// The reverse at shut-down, after the event loop: view elements, view store
// (the console's own view is deleted), layout manager.
void StopMainWindowServices();

} // namespace ParkingLot
