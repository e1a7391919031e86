/*
 * Tracks whether a playback is running and tells the operator when it ends. Kind 2 (started) sets
 * the running flag and kind 5 (stopped) clears it. Kind 6 (finished) shows a notice and also
 * clears the flag. Every other kind is ignored.
 */
#include <CorvelPlayWindow/controller/Playback/CameraPlaybackDelegate.h>

#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>

#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelGUIToolkit/TextConvert.h>

namespace CorvelPlayWindow {

namespace {

constexpr int kDelegateStarted = 2;
constexpr int kDelegateStopped = 5;
constexpr int kDelegateFinished = 6;

} // namespace

CAbstractCameraPlaybackDelegate::CAbstractCameraPlaybackDelegate(QObject* parent) : QObject(parent) {}

CAbstractCameraPlaybackDelegate::~CAbstractCameraPlaybackDelegate() = default;

CCameraPlaybackDelegate::CCameraPlaybackDelegate(QObject* parent) : CAbstractCameraPlaybackDelegate(parent) {}

CCameraPlaybackDelegate::~CCameraPlaybackDelegate() = default;

void CCameraPlaybackDelegate::HandlePlaybackEvent(const CPlaybackRemoteEvent& event)
{
    switch (event.GetEventType()) {
    case kDelegateStarted:
        m_bPlaybackRunning = true;
        break;
    case kDelegateStopped:
        m_bPlaybackRunning = false;
        break;
    // The text is built before the flag is reset, because the flag picks the message. A channel
    // named "Gate" gives "Gate Playback complete." after a start, and "Gate is storing playback
    // files, wait a moment." when no kind 2 came first.
    case kDelegateFinished: {
        const QString text = CorvelGUIToolkit::ConvertToUnicode(event.GetCameraStruct().channel.name) +
                             QLatin1Char(' ') +
                             (m_bPlaybackRunning ? tr("Playback complete.")
                                                 : tr("is storing playback files, wait a moment."));
        // Cleared so that a later finish without a fresh start gets the storing text.
        m_bPlaybackRunning = false;
        CClientServices::ShowInfoAtRightBottomANDAddEvent(text, CorvelGUIToolkit::GetParentWindow(this));
        break;
    }
    default:
        break;
    }
}

} // namespace CorvelPlayWindow
