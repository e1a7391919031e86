#pragma once

#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>

#include <ctime>
#include <vector>

namespace CorvelPlayWindow {

class CSearchCameraFileController;

// Playback in place of a live picture: searches the camera's record files
// over a span and, when the search succeeds, plays them from a given moment.
// Plug-in build only. GUI thread.
class CInstantPlaybackController : public CBaseCameraWithSearchController {
    Q_OBJECT

public:
    // parent: the instant-playback display window.
    CInstantPlaybackController(QWidget* playbackMenu, QWidget* parent);
    ~CInstantPlaybackController() override;

    // Whether the search started; playback follows its success.
    bool StartInstantPlayback(QWidget* displayWindow, tessel::ICamera* camera, std::time_t searchBegin,
                              std::time_t searchEnd, std::time_t playFrom);
    void StopInstantPlayback();
    bool IsSequencePlaybacking();
    // The search's files (the library's); false without a search.
    bool GetSearchFiles(std::vector<Rewindle::CPlaybackFile*>& files);
    void ClearPlayback() override;

Q_SIGNALS:
    void SignalSearchCameraFileFailed();
    void SignalSignalStartPlaybackFailed();
    void SignalSearchFileSucc();

public Q_SLOTS:
    void OnSearchFileSucc();

private:
    CSearchCameraFileController* Search() const;

    std::time_t m_nPlayFrom = 0;
};

} // namespace CorvelPlayWindow
