#pragma once

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QList>

namespace Rewindle {
class CBasePlayback;
}

namespace tessel {
struct CameraStruct;
}

namespace CorvelPlayWindow {

// The process-wide registry of playbacks running in reverse (only one may),
// one for the console and every plug-in it loads: it lives in the
// component's shared library. Created on first use under a mutex; used on
// the GUI thread.
class CORVELPLAYWND_SHARED_API CPlaybackAbilityManager
    : public CorvelGUIToolkit::CUiSingleton<CPlaybackAbilityManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CPlaybackAbilityManager>;

public:
    // The one manager (hides the template's accessor so that every caller
    // reaches the shared library's instance).
    static CPlaybackAbilityManager* Instance();

    // Listed once, however often added.
    void AddReversePlayback(Rewindle::CBasePlayback* playback);
    // False when it was not listed.
    bool RemoveReversePlayback(Rewindle::CBasePlayback* playback);
    bool HasReversePlayback() const;
    bool IsReversePlayback(Rewindle::CBasePlayback* playback) const;
    // Whether the camera can join a synchronous playback.
    bool IsSupportSyncPlayback(const tessel::CameraStruct& camera) const;

private:
    CPlaybackAbilityManager();
    ~CPlaybackAbilityManager();

    QList<Rewindle::CBasePlayback*> m_reverseList;
};

} // namespace CorvelPlayWindow
