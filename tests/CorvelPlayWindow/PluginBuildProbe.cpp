// A plug-in-like module built from the plug-in build, loaded by the console
// build's tests: both builds in one process, as when the console loads the
// plate plug-in.
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>

#include <CorvelGUIToolkit/MenuScript.h>

#define PROBE_API extern "C" __attribute__((visibility("default")))

// The entries of the plug-in build's playback menu asked for every type.
PROBE_API int ProbePlaybackMenuEntries(char* out, int size)
{
    CorvelPlayWindow::CPlaybackMenuManager menu(nullptr);
    QList<int> every;
    for (int type = 1; type <= 23; ++type)
        every << type;
    menu.CreateActions(every);
    const QByteArray entries = CorvelGUIToolkit::CMenuScript::Entries(&menu).join(QLatin1Char('|')).toUtf8();
    qstrncpy(out, entries.constData(), size);
    return CorvelPlayWindow::kPluginBuild ? 1 : 0;
}

// The meta type the plug-in build's events travel as.
PROBE_API int ProbeLiveViewEventType()
{
    CorvelPlayWindow::CLiveViewEvent event;
    return qMetaTypeId<CorvelPlayWindow::CLiveViewEvent>();
}
