/*
 * Defines the defaulted virtual destructors of the three observer bases and of the playback base.
 */
#include <Rewindle/BasePlayback.h>
#include <Rewindle/DownloaderObserver.h>
#include <Rewindle/PlaybackObserver.h>
#include <Rewindle/SearchObserver.h>

namespace Rewindle {

CPlaybackObserver::~CPlaybackObserver() = default;
CSearchObserver::~CSearchObserver() = default;
CDownloaderObserver::~CDownloaderObserver() = default;
CBasePlayback::~CBasePlayback() = default;

} // namespace Rewindle
