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
    // The notice (not kept), and the text as an entry of the console's event
    // list through the client controller's SignalAddEvent. An empty text
    // does nothing.
    static void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent);
};

} // namespace Datawick
