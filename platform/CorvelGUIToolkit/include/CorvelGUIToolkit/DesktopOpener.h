#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>
#include <QUrl>

#include <functional>

namespace CorvelGUIToolkit {

// Opens files and addresses with the desktop's default program. Tests put
// an opener of their own in place so nothing is launched.
class CORVELGUI_API CDesktopOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;

    static bool OpenUrl(const QUrl& url);
    // A local file.
    static bool OpenFile(const QString& path);
    // Replaces the opener (empty: the desktop's again); answers the one it replaced.
    static Opener SetOpener(Opener opener);
};

} // namespace CorvelGUIToolkit
