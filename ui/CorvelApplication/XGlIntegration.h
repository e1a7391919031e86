#pragma once

namespace ParkingLot {

// The console draws no OpenGL, yet on X Qt's default integration loads a GL
// stack (a software renderer where there is no GPU: some 50 MiB). Qt is
// asked for none, unless the operator's environment names one
// (QT_XCB_GL_INTEGRATION). Before the application object exists.
void LeaveOutXGl();
// Once the application object exists: Qt takes its choice now, and the
// environment of programs the console starts is the operator's again.
void SettleXGl();

} // namespace ParkingLot
