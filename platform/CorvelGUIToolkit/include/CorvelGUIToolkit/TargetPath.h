#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>

namespace CorvelGUIToolkit {

// The program folder, ending with '/'.
CORVELGUI_API QString GetTargetPath();
// A file name taken relative to the program folder; a whole path stays as it is.
CORVELGUI_API QString GetTargetPathFile(const QString& name);

} // namespace CorvelGUIToolkit
