/*
 * Handles tag search and editing for one camera through an owned library object that reports
 * outcomes as events. A search sets the camera that the insert, rename and delete calls require,
 * and ClearSearch removes it again. Each edit call only submits its request and shows a message if
 * the request is refused. OnSearchFileEvent later turns success events into a corner notice, an
 * operation-log entry and an index signal, and turns failure events into an error dialog.
 */
#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>

#include <CorvelPlayWindow/Common/ClientServices.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <Rewindle/SearchLabelFile.h>
#include <tessel/ICamera.h>

namespace CorvelPlayWindow {

namespace {

enum {
    kTagInserted = 17,
    kTagInsertFailed = 18,
    kTagDeleted = 19,
    kTagDeleteFailed = 20,
    kTagModified = 21,
    kTagModifyFailed = 22,
};

constexpr int kLogTagInsert = 809;
constexpr int kLogTagRename = 810;
constexpr int kLogTagDelete = 811;
// All bits set; this is the value that marks "no tag" for both the library's return and this
// controller's return.
constexpr uint kNoLabel = static_cast<uint>(-1);

} // namespace

CSearchLabelFileController::CSearchLabelFileController(QObject* parent)
    : CAbstractSearchFileController(parent), m_pSearch(std::make_unique<Rewindle::CSearchLabelFile>())
{
    // Lets the std::string carried by SignalModifyLabelName pass through queued connections.
    qRegisterMetaType<std::string>("std::string");
    m_pSearchFile = m_pSearch.get();
    m_pSearch->RegisterObserver(this);
    connect(this, &CAbstractSearchFileController::SignalSearchFileEvent, this,
            &CSearchLabelFileController::OnSearchFileEvent);
}

CSearchLabelFileController::~CSearchLabelFileController()
{
    ClearSearch();
    m_pSearch->SyncUnregisterObserver(this);
    m_pSearchFile = nullptr;
    m_pSearch.reset();
}

QString CSearchLabelFileController::CameraName() const
{
    return m_pCamera ? CorvelGUIToolkit::ConvertToUnicode(m_pCamera->GetCameraName()) : QString();
}

bool CSearchLabelFileController::SearchLabelFiles(tessel::ICamera* camera,
                                                  std::vector<Rewindle::CPlaybackFile*> files,
                                                  const std::string& name)
{
    // An empty list is refused before anything is cleared, with no message and no signals.
    if (files.empty())
        return false;
    ClearSearch();
    m_pCamera = camera;
    // The camera is kept even when the request is refused, so edits remain possible afterwards.
    m_bSearching = m_pSearch->SearchLabelFiles(camera, files, name);
    if (!m_bSearching) {
        ShowRefusal(CameraName(), GetSearchFailedText());
        // A refusal always emits start, failed and complete, so listeners see the search end.
        Q_EMIT SignalSearchFileStart();
        Q_EMIT SignalSearchFileFailed();
        Q_EMIT SignalSearchFileComplete();
    }
    return m_bSearching;
}

uint CSearchLabelFileController::InsertLabelFile(std::int64_t time, const std::string& name)
{
    // A time of -1 is rejected without a message and returns the no-tag value.
    if (!m_pCamera || time == -1)
        return kNoLabel;
    const uint index = m_pSearch->InsertLabelFile(time, name);
    // A valid index only means the request was accepted; the success notice and the index signal
    // follow with the event.
    if (index == kNoLabel)
        ShowRefusal(CameraName(), tr("insert label failed!"));
    return index;
}

bool CSearchLabelFileController::ModifyLabelFile(uint index, const std::string& name)
{
    if (!m_pCamera)
        return false;
    if (m_pSearch->ModifyLabelFile(index, name))
        return true;
    ShowRefusal(CameraName(), tr("modify label failed!"));
    return false;
}

bool CSearchLabelFileController::DeleteLabelFiles(uint index)
{
    if (!m_pCamera)
        return false;
    if (m_pSearch->DeleteLabelFiles(index))
        return true;
    ShowRefusal(CameraName(), tr("delete label failed!"));
    return false;
}

void CSearchLabelFileController::InterruptSearch()
{
    m_pSearch->InterruptSearch();
}

void CSearchLabelFileController::ClearFiles()
{
    m_pSearch->ClearFiles();
}

void CSearchLabelFileController::ClearSearch()
{
    InterruptSearch();
    Q_EMIT SignalAboutToClearSearch();
    ClearFiles();
    m_pSearch->DisableParams();
    m_pCamera = nullptr;
    Q_EMIT SignalClearSearch();
}

std::uint64_t CSearchLabelFileController::CalculateTotalSizeByTime(std::int64_t, std::int64_t)
{
    // Tags carry no size here, so this always returns 0.
    return 0;
}

QString CSearchLabelFileController::GetSearchFailedText()
{
    return tr("Failed to search label file.");
}

void CSearchLabelFileController::OnSearchFileEvent(CorvelPlayWindow::CSearchFileEvent event)
{
    const int kind = event.GetEventType();
    const QString camera = CorvelGUIToolkit::ConvertToUnicode(event.GetCameraStruct().cameraName);
    const uint index = static_cast<uint>(event.GetFileIndex());
    // The notice shows the camera name, a space and the text, then writes the log entry of the
    // given type.
    auto confirm = [&](const QString& text, int logType) {
        CClientServices::ShowInformationAtScreenRightBottom(camera + QLatin1Char(' ') + text, ParentWindow(), false);
        CClientServices::WritePlayBackTagOperateLog(logType, event.GetCameraStruct());
    };
    auto fail = [&](const QString& operation) {
        CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfoByCode(event.GetResult(), event.GetErrorCode()),
                                           camera, operation, ParentWindow());
    };
    // Kinds 17 to 22 are handled; every other event kind is ignored.
    switch (kind) {
    case kTagInserted:
        confirm(tr("insert label successful."), kLogTagInsert);
        // The index comes from the event, so listeners get the position that the library reports.
        Q_EMIT SignalInsertLabelFile(index);
        break;
    case kTagDeleted:
        confirm(tr("delete label successful."), kLogTagDelete);
        Q_EMIT SignalDeleteLabelFile(index);
        break;
    case kTagModified:
        confirm(tr("modify label successful."), kLogTagRename);
        Q_EMIT SignalModifyLabelName(index, event.GetLabelName());
        break;
    case kTagInsertFailed:
        fail(tr("insert label failed!"));
        break;
    case kTagDeleteFailed:
        fail(tr("delete label failed!"));
        break;
    case kTagModifyFailed:
        fail(tr("modify label failed!"));
        break;
    default:
        break;
    }
}

} // namespace CorvelPlayWindow
