#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>
#include <QStringList>

namespace CorvelGUIToolkit {

class CORVELGUI_API CFile {
public:
    // The whole file as UTF-8 text; empty when it cannot be read.
    static QString ReadAll(const QString& path);
    // The files named in `names`, in that order, read from `folder` and
    // concatenated; a file that cannot be read adds nothing.
    static QString ReadAll(const QStringList& names, const QString& folder);
};

} // namespace CorvelGUIToolkit
