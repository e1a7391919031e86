#pragma once

namespace lwtest {

// Loads the skin plug-in of the build tree (its pictures and style sheets
// registered) and gives the application the console's style sheets, so
// screenshots show what the operator sees. Tests that call it depend on the
// Flatveneer target. True when the skin was found.
bool LoadSkin();

} // namespace lwtest
