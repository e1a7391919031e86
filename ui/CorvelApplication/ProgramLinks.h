#pragma once

class QWidget;

namespace ParkingLot {

// Joins the console's subsystems for the program: the start-up's links, the
// main window's log-in services of the start-up side, the plug-in source of
// the view store and the lock forms of the title bar. Once, on the GUI
// thread, after the application object exists and before Init.
void LinkProgram();

// Hands the title bars of the main window the log-in relay's notices (the
// forced log-out may end a lock). Once the main window exists.
void LinkMainWindowTitles(QWidget* mainWindow);

// Finishes, off the GUI thread, the live recordings an earlier run left
// unfinished in the video folder (each logged). Once the application is
// initialised (the system settings read).
void FinishLeftRecordings();

} // namespace ParkingLot
