#pragma once

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <tessel/Types.h>

#include <QEvent>
#include <QMetaType>

#include <string>

namespace Rewindle {
struct SearchNotify;
}

namespace CorvelPlayWindow {

// One search, lock or tag notification of the playback library as a value
// that a queued signal copies to the GUI thread (type 1000, never posted).
//
// Kinds are the library's plus one: 1 search started, 2 interrupted, 3 failed,
// 4 succeeded; 5 to 14 locking and unlocking (7 locking failed, 12 unlocking
// failed); 15 and 16 tag operation busy and done; 17 to 22 tag inserted,
// insertion failed, deleted, deletion failed, modified, modification failed.
// 0 only in a default-constructed event.
class CORVELPLAYWND_SHARED_API CSearchFileEvent : public QEvent {
public:
    CSearchFileEvent();
    explicit CSearchFileEvent(const Rewindle::SearchNotify& notify);
    CSearchFileEvent(const CSearchFileEvent& other);
    CSearchFileEvent& operator=(const CSearchFileEvent& other);
    ~CSearchFileEvent() override;

    // The event kind of a library kind; 0 outside the mapping.
    static int MapLibraryKind(int libraryKind);

    int GetEventType() const { return m_nEventType; }
    const tessel::CameraStruct& GetCameraStruct() const { return m_camera; }
    // The error module of a failure.
    int GetResult() const { return m_nResult; }
    int GetErrorCode() const { return m_nErrorCode; }
    int GetFileIndex() const { return m_nFileIndex; }
    const std::string& GetLabelName() const { return m_strLabelName; }

    // "CorvelPlayWindow::CSearchFileEvent"; every constructor but the copy registers it.
    static void RegisterMetaType();

private:
    int m_nEventType = 0;
    tessel::CameraStruct m_camera;
    int m_nResult = 0;
    int m_nErrorCode = 0;
    int m_nFileIndex = 0;
    std::string m_strLabelName;
};

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(CorvelPlayWindow::CSearchFileEvent)
