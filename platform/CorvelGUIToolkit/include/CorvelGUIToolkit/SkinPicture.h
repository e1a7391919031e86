#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace CorvelGUIToolkit {

// A picture of the skin (or of another resource) by its path. A path that
// names nothing readable gives an empty picture, as before, and one Qt
// warning "missing picture <path>" per path and process, so a skin that
// lacks a picture shows in the log instead of as a blank control.
CORVELGUI_API QPixmap SkinPixmap(const QString& path);
CORVELGUI_API QIcon SkinIcon(const QString& path);
// Logs the path as missing, once; for pictures loaded another way (movies).
CORVELGUI_API void ReportMissingPicture(const QString& path);

} // namespace CorvelGUIToolkit
