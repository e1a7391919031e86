/*
 * Wraps one download notification of the playback library in a copyable event. The library kind
 * passes through MapLibraryKind, and the values and file information are copied. Every constructor
 * except the copy registers the meta type; a function-local static makes that registration run
 * only once.
 */
#include <CorvelPlayWindow/controller/Event/PlaybackDownloadEvent.h>

#include <Rewindle/DownloaderObserver.h>

namespace CorvelPlayWindow {

CPlaybackDownloadEvent::CPlaybackDownloadEvent() : QEvent(QEvent::User)
{
    RegisterMetaType();
}

CPlaybackDownloadEvent::CPlaybackDownloadEvent(const Rewindle::DownloadNotify& notify)
    : QEvent(QEvent::User),
      m_nEventType(MapLibraryKind(notify.kind)),
      m_nValueA(notify.valueA),
      m_nValueB(notify.valueB),
      m_fileInfo(notify.fileInfo),
      m_nValueC(notify.valueC),
      m_nValueD(notify.valueD)
{
    RegisterMetaType();
}

CPlaybackDownloadEvent::CPlaybackDownloadEvent(const CPlaybackDownloadEvent& other) = default;
CPlaybackDownloadEvent& CPlaybackDownloadEvent::operator=(const CPlaybackDownloadEvent& other) = default;
CPlaybackDownloadEvent::~CPlaybackDownloadEvent() = default;

int CPlaybackDownloadEvent::MapLibraryKind(int libraryKind)
{
    // Kinds 0 to 5 keep their number. Any other value, for example 7 or -1, becomes 0, the same
    // value a started download has.
    return libraryKind >= 0 && libraryKind <= 5 ? libraryKind : 0;
}

void CPlaybackDownloadEvent::RegisterMetaType()
{
    static const int id = qRegisterMetaType<CPlaybackDownloadEvent>("CorvelPlayWindow::CPlaybackDownloadEvent");
    (void)id;
}

} // namespace CorvelPlayWindow
