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

// A live-view controller of the plug-in build, previewing into the console
// test's window: its client services are the UI data library's, answered by
// whatever provider the process installed.
#include <CorvelPlayWindow/controller/LiveView/LiveViewController.h>

PROBE_API void* ProbeStartPreview(QWidget* pane, QWidget* display, CLiveViewControllerPlugin* source,
                                  const tessel::CameraStruct* camera, int* started)
{
    auto* controller = new CLiveViewController(pane, display, nullptr, source);
    *started = controller->StartPreview(*camera, 2, static_cast<unsigned>(-1)) ? 1 : 0;
    return controller;
}

PROBE_API void ProbeStopPreview(void* controller)
{
    auto* live = static_cast<CLiveViewController*>(controller);
    live->StopPreview();
    delete live;
}

// A playback controller of the plug-in build playing backwards into the
// console test's window: the reverse-play registry is the process's one.
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>

PROBE_API void* ProbeStartReversePlayback(QWidget* display, tessel::ICamera* camera,
                                          const std::vector<Rewindle::CPlaybackFile*>* files, std::int64_t from,
                                          int* started)
{
    auto* controller = new CorvelPlayWindow::CBaseCameraPlaybackController(nullptr);
    controller->SetDisplayWindow(display);
    *started = controller->SetParams(camera, *files) && controller->StartReversePlayback(from) ? 1 : 0;
    return controller;
}

PROBE_API void ProbeDeletePlayback(void* controller)
{
    delete static_cast<CorvelPlayWindow::CBaseCameraPlaybackController*>(controller);
}
