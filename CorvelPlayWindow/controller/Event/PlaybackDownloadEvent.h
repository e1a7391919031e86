#pragma once

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <Mediafen/VideoFileInfo.h>

#include <QEvent>
#include <QMetaType>

namespace Rewindle {
struct DownloadNotify;
}

namespace CorvelPlayWindow {

// One download notification of the playback library as a value that a queued
// signal copies to the GUI thread (type 1000, never posted). Kinds are the
// library's 0 to 5 (started, progress, stopped, first picture, failed,
// finished); any other kind becomes 0.
class CORVELPLAYWND_SHARED_API CPlaybackDownloadEvent : public QEvent {
public:
    CPlaybackDownloadEvent();
    explicit CPlaybackDownloadEvent(const Rewindle::DownloadNotify& notify);
    CPlaybackDownloadEvent(const CPlaybackDownloadEvent& other);
    CPlaybackDownloadEvent& operator=(const CPlaybackDownloadEvent& other);
    ~CPlaybackDownloadEvent() override;

    // The event kind of a library kind; 0 outside the mapping.
    static int MapLibraryKind(int libraryKind);

    int GetEventType() const { return m_nEventType; }
    int GetValueA() const { return m_nValueA; }
    int GetValueB() const { return m_nValueB; }
    const Mediafen::VideoFileInfo& GetFileInfo() const { return m_fileInfo; }
    int GetValueC() const { return m_nValueC; }
    int GetValueD() const { return m_nValueD; }

    // "CorvelPlayWindow::CPlaybackDownloadEvent"; every constructor but the copy registers it.
    static void RegisterMetaType();

private:
    int m_nEventType = 0;
    int m_nValueA = -1;
    int m_nValueB = -1;
    Mediafen::VideoFileInfo m_fileInfo;
    int m_nValueC = 0;
    int m_nValueD = 0;
};

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(CorvelPlayWindow::CPlaybackDownloadEvent)
