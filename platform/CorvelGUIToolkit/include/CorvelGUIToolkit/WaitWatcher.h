#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>

#include <functional>

class QWidget;

namespace CorvelGUIToolkit {

class CChaseDialog;

// Runs work off the GUI thread behind the toolkit's busy dialog.
class CORVELGUI_API CWaitWatcher {
public:
    static CWaitWatcher* Instance();

    // Shows a modal CChaseDialog (parent, picture, text) while work runs on
    // a thread of Qt's pool, closes it by OnStopChaseByAccept when work has
    // ended, and returns the dialog's result. Never returns before work has
    // ended, even when a script answered the dialog at once; meanwhile the
    // GUI thread's events (not the operator's input) keep being handled.
    int Run(QWidget* parent, const QString& picturePath, const QString& text, const std::function<void()>& work);
    // The same with a wait open to the quit (CChaseDialog::SetOpenToQuit):
    // the main window's close stays usable while work runs.
    int RunOpenToQuit(QWidget* parent, const QString& picturePath, const QString& text,
                      const std::function<void()>& work);
    // The same with a closable dialog (the operator's button cancels the
    // wait: the dialog emits SignalCancel and closes at once, and work is
    // expected to end soon after); `prepare` receives the dialog before it
    // shows, to connect its SignalCancel or word its button.
    int RunClosable(QWidget* parent, const QString& picturePath, const QString& text,
                    const std::function<void()>& work, const std::function<void(CChaseDialog*)>& prepare);

private:
    CWaitWatcher() = default;
    int Run(QWidget* parent, const QString& picturePath, const QString& text, bool closable,
            const std::function<void()>& work, const std::function<void(CChaseDialog*)>& prepare);
};

} // namespace CorvelGUIToolkit
