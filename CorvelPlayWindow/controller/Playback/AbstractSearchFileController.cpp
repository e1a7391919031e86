/*
 * Holds the search behaviour shared by subclasses. The library calls OnSearchNotify on its own
 * thread, which wraps the notification in a CSearchFileEvent and emits SignalLibraryNotify. The
 * queued connection delivers that to OnLibraryNotify on the controller's thread, which re-emits it
 * as SignalSearchFileEvent, and the direct connection then runs OnSearchFileEvent. That slot maps
 * the event kind to the plain signals, clears m_bSearching when a search ends and shows a message
 * on failure. GetFiles and CopyFiles hand out results only while no search runs.
 */
#include <CorvelPlayWindow/controller/Playback/AbstractSearchFileController.h>

#include <CorvelPlayWindow/Common/ClientServices.h>

#include <CorvelGUIToolkit/ParentWindow.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Rewindle/BaseSearchFile.h>

namespace CorvelPlayWindow {

namespace {

// Event kinds read through CSearchFileEvent::GetEventType; OnSearchFileEvent ignores any other
// value.
enum { kSearchEvStarted = 1, kSearchEvInterrupted = 2, kSearchEvFailed = 3, kSearchEvSucceeded = 4 };

} // namespace

CAbstractSearchFileController::CAbstractSearchFileController(QObject* parent) : QObject(parent)
{
    // Registers the event type with Qt's meta-type system, which the queued connection below needs
    // in order to copy the event across threads.
    CSearchFileEvent::RegisterMetaType();
    // This connection is made first, so on each SignalSearchFileEvent OnSearchFileEvent runs
    // before any receiver connected later.
    connect(this, &CAbstractSearchFileController::SignalSearchFileEvent, this,
            &CAbstractSearchFileController::OnSearchFileEvent);
    // Only this controller is signalled from the library's thread.
    connect(this, &CAbstractSearchFileController::SignalLibraryNotify, this,
            &CAbstractSearchFileController::OnLibraryNotify, Qt::QueuedConnection);
}

CAbstractSearchFileController::~CAbstractSearchFileController() = default;

bool CAbstractSearchFileController::GetFiles(std::vector<Rewindle::CPlaybackFile*>& files)
{
    // The list is emptied first, so a refused call leaves the caller with no entries rather than
    // stale pointers.
    files.clear();
    if (m_bSearching || !m_pSearchFile)
        return false;
    return m_pSearchFile->GetFiles(files);
}

bool CAbstractSearchFileController::CopyFiles(std::vector<Rewindle::CPlaybackFile*>& files)
{
    files.clear();
    if (m_bSearching || !m_pSearchFile)
        return false;
    return m_pSearchFile->CopyFiles(files);
}

void CAbstractSearchFileController::OnSearchNotify(const Rewindle::SearchNotify& notify)
{
    Q_EMIT SignalLibraryNotify(CSearchFileEvent(notify));
}

void CAbstractSearchFileController::OnLibraryNotify(CorvelPlayWindow::CSearchFileEvent event)
{
    Q_EMIT SignalSearchFileEvent(event);
}

QWidget* CAbstractSearchFileController::ParentWindow()
{
    return CorvelGUIToolkit::GetParentWindow(static_cast<QObject*>(this));
}

void CAbstractSearchFileController::ShowRefusal(const QString& resourceName, const QString& operation)
{
    // Reads the thread's last error, so it must be called straight after the refused library call.
    CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfo(), resourceName, operation, ParentWindow());
}

void CAbstractSearchFileController::OnSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event)
{
    switch (event.GetEventType()) {
    // A start only announces itself; m_bSearching is not set here.
    case kSearchEvStarted:
        Q_EMIT SignalSearchFileStart();
        break;
    // Each ending kind clears m_bSearching before its signals, so receivers of
    // SignalSearchFileComplete can already call GetFiles.
    case kSearchEvInterrupted:
        m_bSearching = false;
        Q_EMIT SignalSearchFileInterrupt();
        Q_EMIT SignalSearchFileComplete();
        break;
    case kSearchEvFailed:
        m_bSearching = false;
        Q_EMIT SignalSearchFileFailed();
        Q_EMIT SignalSearchFileComplete();
        // The message comes after the signals and uses the event's own result and error code, not
        // the thread's last error as ShowRefusal does.
        CClientServices::ShowLastErrorInfo(
            CClientServices::GetErrorInfoByCode(event.GetResult(), event.GetErrorCode()),
            CorvelGUIToolkit::ConvertToUnicode(event.GetCameraStruct().cameraName), GetSearchFailedText(),
            ParentWindow());
        break;
    case kSearchEvSucceeded:
        m_bSearching = false;
        Q_EMIT SignalSearchFileSucc();
        Q_EMIT SignalSearchFileComplete();
        break;
    default:
        break;
    }
}

} // namespace CorvelPlayWindow
