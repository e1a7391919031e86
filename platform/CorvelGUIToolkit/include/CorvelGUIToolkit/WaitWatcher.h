#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>

#include <functional>

class QWidget;

namespace CorvelGUIToolkit {

// Runs work off the GUI thread behind the toolkit's busy dialog.
class CORVELGUI_API CWaitWatcher {
public:
    static CWaitWatcher* Instance();

    // Shows a modal CChaseDialog (parent, picture, text) while work runs on
    // a thread of Qt's pool, closes it by OnStopChaseByAccept when work has
    // ended, and returns the dialog's result. Never returns before work has
    // ended, even when a script answered the dialog at once.
    int Run(QWidget* parent, const QString& picturePath, const QString& text, const std::function<void()>& work);

private:
    CWaitWatcher() = default;
};

} // namespace CorvelGUIToolkit
