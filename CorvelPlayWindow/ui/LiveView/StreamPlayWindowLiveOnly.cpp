// The live pane's playback parts in the console build, which has neither the
// bottom bar nor instant playback: the pane is live only.
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>

// Every query and action here returns what the plug-in build's version returns when its part was
// never created: 0, false, or nothing done.
void CStreamPlayWindow::CreatePlaybackParts() {}
void CStreamPlayWindow::SetBarPlayMode(bool, bool) {}
// A height of 0 and no mouse in the extension match a bar that does not exist.
int CStreamPlayWindow::BarToolBarHeight() const { return 0; }
bool CStreamPlayWindow::BarMouseInExtension() const { return false; }
void CStreamPlayWindow::BarShowToolBar(bool) {}
void CStreamPlayWindow::BarSetDateRange(std::time_t, std::time_t) {}
// Starting always fails, and the camera pointer is never touched.
bool CStreamPlayWindow::InstantStart(tessel::ICamera*, std::time_t, std::time_t, std::time_t) { return false; }
void CStreamPlayWindow::InstantStop() {}
bool CStreamPlayWindow::InstantIsPlaying() const { return false; }
// Reports false and leaves width and height unwritten, so callers must not read them after a false
// result.
bool CStreamPlayWindow::InstantPictureSize(unsigned&, unsigned&) const { return false; }
int CStreamPlayWindow::InstantSpeed() const { return 0; }
bool CStreamPlayWindow::InstantReverse() const { return false; }
bool CStreamPlayWindow::InstantIsRecording() const { return false; }
bool CStreamPlayWindow::InstantIsOpenSound() const { return false; }
bool CStreamPlayWindow::InstantOpenSound() { return false; }
void CStreamPlayWindow::InstantCloseSound() {}
bool CStreamPlayWindow::InstantSetVolume(unsigned short) { return false; }
unsigned short CStreamPlayWindow::InstantGetVolume() const { return 0; }
