/*
 * Drives a camera record-file search through an owned library search object, which reports results
 * and locking outcomes back as events. A new search first clears the old one, then stores the
 * camera, its record struct and the time span, so the getters reflect the running request. Lock
 * and unlock requests go straight to the library, and their outcomes arrive through
 * OnSearchFileEvent.
 */
#include <CorvelPlayWindow/controller/Playback/SearchCameraFileController.h>

#include <CorvelPlayWindow/Common/ClientServices.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <Rewindle/PlaybackFile.h>
#include <Rewindle/SearchFileCamera.h>
#include <tessel/ICamera.h>

namespace CorvelPlayWindow {

namespace {

// Locking events occupy the inclusive range 5 to 14; 7 and 12 are the ones also shown as errors.
enum { kLockFirst = 5, kLockFailedEv = 7, kUnlockFailedEv = 12, kLockLast = 14 };

const std::vector<Rewindle::RecordFileType::Type>& RecordTypes()
{
    namespace T = Rewindle::RecordFileType;
    // Built once on the first call; the same seven types are passed to every search.
    static const std::vector<T::Type> types = {T::Schedule, T::MotionDetection, T::AlarmOrMotion, T::Alarm,
                                               T::AlarmAndMotion, T::Command, T::Event};
    return types;
}

} // namespace

CSearchCameraFileController::CSearchCameraFileController(QObject* parent)
    : CAbstractSearchFileController(parent), m_pSearch(std::make_unique<Rewindle::CSearchFileCamera>())
{
    // The base class reaches the search object through this raw pointer, while ownership stays
    // with m_pSearch.
    m_pSearchFile = m_pSearch.get();
    m_pCamera = nullptr;
    m_pSearch->RegisterObserver(this);
    connect(this, &CAbstractSearchFileController::SignalSearchFileEvent, this,
            &CSearchCameraFileController::OnSearchFileEvent);
}

CSearchCameraFileController::~CSearchCameraFileController()
{
    // Cleared before unregistering, so the clear signals go out while the controller is intact;
    // the base pointer is nulled before the object it points to is destroyed.
    ClearSearch();
    // No notification runs once this returns.
    m_pSearch->SyncUnregisterObserver(this);
    m_pSearchFile = nullptr;
    m_pSearch.reset();
}

bool CSearchCameraFileController::SearchRecordFiles(tessel::ICamera* camera, std::int64_t begin, std::int64_t end)
{
    return Search(camera, begin, end, true);
}

bool CSearchCameraFileController::SearchRecordFilesNoSignal(tessel::ICamera* camera, std::int64_t begin,
                                                            std::int64_t end)
{
    return Search(camera, begin, end, false);
}

bool CSearchCameraFileController::Search(tessel::ICamera* camera, std::int64_t begin, std::int64_t end,
                                         bool signalRefusal)
{
    if (!camera || RecordTypes().empty())
        return false;
    // ClearSearch resets the camera and the span, so the new values must be stored after it.
    ClearSearch();
    m_pCamera = camera;
    m_cameraStruct = camera->GetCameraStruct();
    m_nSearchBegin = begin;
    m_nSearchEnd = end;
    // True only when the library accepted the request; the results arrive later as events.
    m_bSearching = m_pSearch->SearchRecordFiles(camera, begin, end, RecordTypes());
    if (!m_bSearching) {
        ShowRefusal(CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName()), GetSearchFailedText());
        if (signalRefusal) {
            Q_EMIT SignalSearchFileStart();
            Q_EMIT SignalSearchFileFailed();
            Q_EMIT SignalSearchFileComplete();
        }
    }
    return m_bSearching;
}

bool CSearchCameraFileController::HasFileInTimeSpan(std::int64_t t1, std::int64_t t2)
{
    std::vector<Rewindle::CPlaybackFile*> files;
    GetFiles(files);
    for (const Rewindle::CPlaybackFile* file : files) {
        if (!file)
            continue;
        const std::int64_t b = file->GetFileBegTime();
        const std::int64_t e = file->GetFileEndTime();
        // Overlap test: either end of the span falls inside the file, or the file lies wholly
        // inside the span. For a file from 100 to 200, the span 150 to 300 matches by the first
        // clause, 50 to 400 by the third, and 250 to 300 by none.
        if ((b <= t1 && t1 <= e) || (b <= t2 && t2 <= e) || (t1 <= b && e <= t2))
            return true;
    }
    return false;
}

bool CSearchCameraFileController::LockRecordFile(const std::vector<uint>& fileIndexes)
{
    if (m_pSearch->LockRecordFile(fileIndexes))
        return true;
    // No camera name is given, so the message shows only the operation.
    ShowRefusal(QString(), tr("Lock file failed."));
    return false;
}

bool CSearchCameraFileController::UnlockRecordFile(const std::vector<uint>& fileIndexes)
{
    if (m_pSearch->UnlockRecordFile(fileIndexes))
        return true;
    ShowRefusal(QString(), tr("Unlock file failed."));
    return false;
}

void CSearchCameraFileController::InterruptSearch()
{
    m_pSearch->InterruptSearch();
}

void CSearchCameraFileController::ClearFiles()
{
    m_pSearch->ClearFiles();
}

void CSearchCameraFileController::ClearSearch()
{
    InterruptSearch();
    // Listeners hear of the clear while the found files still exist, and again after the files,
    // params, camera and span have been reset.
    Q_EMIT SignalAboutToClearSearch();
    ClearFiles();
    m_pSearch->DisableParams();
    m_pCamera = nullptr;
    m_cameraStruct = tessel::CameraStruct();
    // -1 matches the fields' defaults and marks that no span is set.
    m_nSearchBegin = -1;
    m_nSearchEnd = -1;
    Q_EMIT SignalClearSearch();
}

std::uint64_t CSearchCameraFileController::CalculateTotalSizeByTime(std::int64_t begin, std::int64_t end)
{
    return m_pSearch->CalculateTotalSizeByTime(begin, end);
}

QString CSearchCameraFileController::GetSearchFailedText()
{
    return tr("Failed to search file.");
}

void CSearchCameraFileController::OnSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event)
{
    const int kind = event.GetEventType();
    if (kind < kLockFirst || kind > kLockLast)
        return;
    Q_EMIT SignalRecordLockingEvent(event);
    // Failures are both forwarded and shown; the error text is looked up from the event's result
    // and error code.
    if (kind == kLockFailedEv || kind == kUnlockFailedEv)
        CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfoByCode(event.GetResult(), event.GetErrorCode()),
                                           QString(),
                                           kind == kLockFailedEv ? tr("Lock file failed.") : tr("Unlock file failed."),
                                           ParentWindow());
}

} // namespace CorvelPlayWindow
