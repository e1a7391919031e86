/*
 * Wraps one playback notification of the playback library in a copyable event. The library kind is
 * renumbered through MapLibraryKind, and the camera, times, paths, values and error pair are
 * copied. The int constructor sets a kind directly with no mapping. Each constructor except the
 * copy registers the meta type once per process.
 */
#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>

#include <Rewindle/PlaybackObserver.h>

namespace CorvelPlayWindow {

CPlaybackRemoteEvent::CPlaybackRemoteEvent() : QEvent(QEvent::User)
{
    RegisterMetaType();
}

// The kind is taken as given, with no mapping, which is how a kind such as 23 can exist: no
// library kind maps to 23.
CPlaybackRemoteEvent::CPlaybackRemoteEvent(int eventType) : QEvent(QEvent::User), m_nEventType(eventType)
{
    RegisterMetaType();
}

CPlaybackRemoteEvent::CPlaybackRemoteEvent(const Rewindle::PlaybackNotify& notify)
    : QEvent(QEvent::User),
      m_nEventType(MapLibraryKind(notify.kind)),
      m_bReverse(notify.reverse),
      m_camera(notify.camera),
      m_nValueA(notify.valueA),
      m_nValueB(notify.valueB),
      m_strFilePath(notify.filePath),
      m_nBeginTime(notify.beginTime),
      m_nEndTime(notify.endTime),
      m_strPicturePath(notify.picturePath),
      m_nValueC(notify.valueC),
      m_bFlagD(notify.flagD),
      m_nValueE(notify.valueE),
      m_nValueF(notify.valueF),
      m_nErrorModule(notify.errorModule),
      m_nErrorCode(notify.errorCode)
{
    RegisterMetaType();
}

CPlaybackRemoteEvent::CPlaybackRemoteEvent(const CPlaybackRemoteEvent& other) = default;
CPlaybackRemoteEvent& CPlaybackRemoteEvent::operator=(const CPlaybackRemoteEvent& other) = default;
CPlaybackRemoteEvent::~CPlaybackRemoteEvent() = default;

int CPlaybackRemoteEvent::MapLibraryKind(int libraryKind)
{
    // Library kinds 15 to 29 in order; 23 (a second "clip saved") joins 22.
    static const int kAbove14[] = {28, 29, 26, 27, 25, 15, 16, 17, 17, 18, 19, 20, 21, 22, 24};
    // Library kinds 0 to 14 keep their number.
    if (libraryKind >= 0 && libraryKind <= 14)
        return libraryKind;
    if (libraryKind >= 15 && libraryKind <= 29)
        return kAbove14[libraryKind - 15];
    // Negative kinds and kinds above 29 become 0.
    return 0;
}

void CPlaybackRemoteEvent::RegisterMetaType()
{
    static const int id = qRegisterMetaType<CPlaybackRemoteEvent>("CorvelPlayWindow::CPlaybackRemoteEvent");
    (void)id;
}

} // namespace CorvelPlayWindow
