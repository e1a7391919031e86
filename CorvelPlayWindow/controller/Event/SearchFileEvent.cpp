/*
 * Wraps one search, lock or tag notification of the playback library in a copyable event. The
 * library kind is shifted up by one, and the camera, result, error code, file index and label are
 * copied. Each constructor except the copy registers the meta type once per process.
 */
#include <CorvelPlayWindow/controller/Event/SearchFileEvent.h>

#include <Rewindle/SearchObserver.h>

namespace CorvelPlayWindow {

CSearchFileEvent::CSearchFileEvent() : QEvent(QEvent::User)
{
    RegisterMetaType();
}

CSearchFileEvent::CSearchFileEvent(const Rewindle::SearchNotify& notify)
    : QEvent(QEvent::User),
      m_nEventType(MapLibraryKind(notify.kind)),
      m_camera(notify.camera),
      m_nResult(notify.result),
      m_nErrorCode(notify.errorCode),
      m_nFileIndex(notify.fileIndex),
      m_strLabelName(notify.labelName)
{
    RegisterMetaType();
}

CSearchFileEvent::CSearchFileEvent(const CSearchFileEvent& other) = default;
CSearchFileEvent& CSearchFileEvent::operator=(const CSearchFileEvent& other) = default;
CSearchFileEvent::~CSearchFileEvent() = default;

int CSearchFileEvent::MapLibraryKind(int libraryKind)
{
    // Example: library kind 0 becomes 1 and kind 21 becomes 22. Kind 22 or -1 becomes 0, the value
    // otherwise held only by a default-constructed event.
    return libraryKind >= 0 && libraryKind <= 21 ? libraryKind + 1 : 0;
}

void CSearchFileEvent::RegisterMetaType()
{
    static const int id = qRegisterMetaType<CSearchFileEvent>("CorvelPlayWindow::CSearchFileEvent");
    (void)id;
}

} // namespace CorvelPlayWindow
