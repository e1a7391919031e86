#pragma once

#include <Datawick/Export.h>

#include <QString>

class QWidget;

namespace Datawick {

// The UI data library's notices, shown through the GUI toolkit. GUI thread.
class DATAWICK_API CInformationMgr {
public:
    // The notice at the bottom right of the screen (of parent; the primary
    // screen without one). keep: it stays until closed.
    static void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep);
};

} // namespace Datawick
