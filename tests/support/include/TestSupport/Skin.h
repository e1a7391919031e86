#pragma once

namespace lwtest {

// Loads the skin plug-in of the build tree (its pictures and style sheets
// become readable) and applies the application style sheet exactly as the
// console does at start-up. Once per process; later calls only answer.
// Call it before building a widget whose constructor loads pictures, so the
// widget is built as the operator gets it. False when the skin did not load.
bool LoadSkin();

} // namespace lwtest
