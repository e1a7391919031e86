#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QString>

class QWidget;

namespace Datawick {

// The UI data library's notices, shown by the host's provider (the toolkit's
// notice windows without a host; Datawick/ClientServiceProvider.h). An empty
// text shows nothing. GUI thread.
class DATAWICK_API CInformationMgr : public CorvelGUIToolkit::CUiSingleton<CInformationMgr> {
    friend class CorvelGUIToolkit::CUiSingleton<CInformationMgr>;
    CInformationMgr() = default;

public:
    // The one instance, made on first use; lives in the library, so the
    // console and the plug-ins share it.
    static CInformationMgr* Instance();

    // The notice at the bottom right of the screen (of parent; the primary
    // screen without one). keep: it stays until closed.
    static void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep);
    // The same notice, also added to the event list (the host's; without a
    // host the client controller's SignalAddEvent carries the text).
    static void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent);
    // One notice of the resource name, the operation text and the error
    // text, each non-empty part followed by a blank.
    static void ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                  const QString& operationText, QWidget* parent);
    static void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    static void ShowEventInformation(const QString& text);
    static void ShowMessageInfo(const QString& title, const QString& text, QWidget* parent);
};

} // namespace Datawick
