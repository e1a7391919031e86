/*
 * Drives one live-view pane. Through an owned Livewell::CPreviewICamera it starts and stops a
 * camera's preview, records, takes and prints snapshots, and handles sound and the picture. Voice
 * talk and camera cycles are also run from here, and the pane's menu is kept in step. User actions
 * ask the client services for rights and report failures through them. Library notifications reach
 * OnPreviewNotify, which keeps the atomic reconnect mark and emits SignalUpdateLiveViewState. The
 * connection made in the constructor delivers that signal to OnUpdateLiveViewState, which updates
 * the menu, the record start time and the messages. The pane, the menu and the camera source are
 * borrowed, and the destructor nulls them before it tears down the owned preview and cycle
 * objects.
 */
#include <CorvelPlayWindow/controller/LiveView/LiveViewController.h>

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>
#include <CorvelPlayWindow/controller/LiveView/RecordFileFinisher.h>
#include <QPointer>
#include <CorvelPlayWindow/controller/PreviewCycle/PreviewCycleWrapper.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>

#include <CorvelGUIToolkit/PrintCaptureDialog.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/LogicModels.h>
#include <Datawick/VoiceTalkControllor.h>
#include <Linkmoor/VoiceInterComm.h>
#include <Livewell/PreviewICamera.h>
#include <tessel/ICamera.h>
#include <tessel/Types.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QWidget>

#include <ctime>

using CorvelPlayWindow::CLiveViewEvent;
namespace CameraRecord = CorvelPlayWindow::CameraRecord;
using Services = CorvelPlayWindow::CClientServices;

namespace {

// Rights asked of the client services.
constexpr int kPreviewRight = 10001;
constexpr int kRecordRight = 10002;
constexpr int kVoiceTalkRight = 10006;
constexpr int kSnapshotRight = 10010;
// The last argument of CheckCameraOperRight. StartPreview passes kSilent and shows its own
// no-privilege message; the record, snapshot and voice-talk checks pass kShowRefusal.
constexpr int kSilent = 0;
constexpr int kShowRefusal = 1;

// Operation-log types.
constexpr int kLogPreviewStart = 200;
constexpr int kLogPreviewStop = 201;
constexpr int kLogSnapshot = 206;
constexpr int kLogRecordBegin = 207;
constexpr int kLogRecordEnd = 208;
constexpr int kLogVoiceTalkStart = 400;
constexpr int kLogVoiceTalkStop = 401;

// The value GetRecordState returns while the preview object records; otherwise it returns -1.
constexpr int kManualRecording = 6;

std::int64_t Now()
{
    // Seconds since the epoch. This is the unit of m_nRecordStartTime, of the video-log times and
    // of the time handed to the print dialog.
    return static_cast<std::int64_t>(std::time(nullptr));
}

QString QObjectText(const char* text)
{
    // Translates in the "QObject" context, so these texts use translations stored under that
    // context rather than this class's.
    return QCoreApplication::translate("QObject", text);
}

} // namespace

CLiveViewController::CLiveViewController(QObject* pane, QWidget* displayWindow, CLiveViewMenuMgr* menu,
                                         CLiveViewControllerPlugin* cameraSource)
    : QObject(pane),
      m_pPane(qobject_cast<QWidget*>(pane)),
      m_pDisplayWindow(displayWindow),
      m_pWindowHandle(displayWindow),
      m_pMenu(menu),
      m_pCameraSource(cameraSource),
      m_nRecordStartTime(Now())
{
    // Makes the short type name known as well, so queued signals that name the event as
    // CLiveViewEvent can copy it.
    CLiveViewEvent::RegisterShortName();
    qRegisterMetaType<CLiveViewController::CycleState>("CLiveViewController::CycleState");

    m_pPreview = std::make_unique<Livewell::CPreviewICamera>();
    // From here on the library reports to OnPreviewNotify until the destructor unregisters this
    // controller.
    m_pPreview->RegisterObserver(this);
    m_pCycle = std::make_unique<CorvelPlayWindow::CPreviewCycleWrapper>();

    if (m_pMenu) {
        // These actions stay disabled until a preview-started notification enables them through
        // UpdateMenuForStartedPreview.
        for (int kind : {10, 2, 3, 4, 5, 11, 12, 13, 14, 15, 7, 8, 9})
            m_pMenu->SetActionEnabled(static_cast<CLiveViewMenuMgr::LiveViewActionType>(kind), false);
    }

    // With the default connection, an emit from a library thread is queued as a copy of the event
    // to the controller's thread; an emit on the same thread calls the slot directly.
    connect(this, &CLiveViewController::SignalUpdateLiveViewState, this, &CLiveViewController::OnUpdateLiveViewState);
    // Voice-talk state is only followed when the controller singleton exists.
    if (Datawick::CVoiceTalkControllor* voice = Datawick::CVoiceTalkControllor::Instance()) {
        connect(voice, &Datawick::CVoiceTalkControllor::SignalVoiceTalkStateChanged, this,
                &CLiveViewController::OnUpdateVoiceTalkState);
        connect(voice, &Datawick::CVoiceTalkControllor::SignalIPVoiceTalkStateChanged, this,
                &CLiveViewController::OnUpdateIPVoiceTalkState);
    }
    Services::ConnectRecordSpaceNotEnough(this, [this] { OnRecordSpaceNotEnough(); });
}

CLiveViewController::~CLiveViewController()
{
    // A recording still running (the pane closes, the console quits) is
    // finished as a stop finishes it; the library's report of the file
    // would come after this controller is gone.
    FinishRunningRecording();
    // Nothing below touches the pane or the menu, or asks the camera source.
    m_pPane = nullptr;
    m_pMenu = nullptr;
    m_pCameraSource = nullptr;
    // The cycle is stopped first; the single preview is then stopped only if it still reports a
    // preview.
    StopCycle();
    if (m_pPreview->IsPreview())
        StopPreview();
    // The preview object drops its camera before this controller stops observing it.
    m_pPreview->SetParam(nullptr);
    // No notification runs once this returns; then the objects may go.
    m_pPreview->SyncUnregisterObserver(this);
    // The cycle goes first because StartCycle handed it the preview object that is reset next.
    m_pCycle.reset();
    m_pPreview.reset();
}

tessel::ICamera* CLiveViewController::FindCamera(const tessel::CameraStruct& record) const
{
    // Returns null without a camera source or when the record names no camera, so callers need no
    // checks of their own.
    if (!m_pCameraSource || !CameraRecord::HasCamera(record))
        return nullptr;
    return m_pCameraSource->GetCamera(CameraRecord::CameraId(record), CameraRecord::CmsId(record));
}

QString CLiveViewController::NameOf(tessel::ICamera* camera)
{
    // A null camera gives an empty name, so message texts can be built without a check.
    return camera ? CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName()) : QString();
}

// ---- Preview --------------------------------------------------------------

bool CLiveViewController::StartPreview(const tessel::CameraStruct& record, int streamType, unsigned cycleIndex)
{
    if (!m_pCameraSource)
        return false;
    tessel::ICamera* camera = m_pCameraSource->GetCamera(CameraRecord::CameraId(record), CameraRecord::CmsId(record));
    if (!camera)
        return false;
    // The running preview is stopped before the right check, so a refused start still leaves the
    // pane without its old preview.
    if (IsPreview())
        StopPreview();
    const QString name = NameOf(camera);
    if (!Services::CheckCameraOperRight(kPreviewRight, static_cast<unsigned>(camera->GetCameraId()),
                                        camera->GetCameraName(), m_pPane, kSilent)) {
        Services::ShowInfoAtRightBottomANDAddEvent(name + QLatin1Char(' ') + tr("No preview privilege."), m_pPane);
        return false;
    }
    // Sets the camera that the preview object's StartPreview works on.
    m_pPreview->SetParam(camera);
    if (!m_pPreview->StartPreview(m_pWindowHandle.data(), static_cast<Livewell::StreamType>(streamType), cycleIndex)) {
        // The library's error is read before the pane reacts to the signal.
        const QString error = Services::GetErrorInfo();
        Q_EMIT SignalCloseLiveView();
        Services::ShowLastErrorInfo(error, name, QObjectText("starts preview failed."), m_pPane);
        return false;
    }
    // The start is logged only after the library has accepted it.
    Services::WriteLiveViewLog(kLogPreviewStart, camera->GetCameraStruct());
    return true;
}

void CLiveViewController::StopPreview()
{
    const bool cycling = m_pCycle->IsCycle();
    // With neither a preview nor a cycle running, stop calls are still sent to both objects and
    // the camera is dropped. No sound, voice or log step runs in that case.
    if (!m_pPreview->IsPreview() && !cycling) {
        m_pCycle->StopCycle();
        m_pPreview->StopPreview();
        m_pPreview->SetParam(nullptr);
        return;
    }
    // During a cycle no single camera is taken, so no voice talk is stopped and no stop is logged.
    tessel::ICamera* camera = cycling ? nullptr : m_pPreview->GetPreviewCamera();
    if (m_pPreview->IsOpenSound())
        m_pPreview->CloseSound();
    if (camera)
        linkmoor::CVoiceInterComm::Instance()->StopVoice(camera->GetLoginHandle(), camera->GetCameraIndexCode(),
                                                         false);
    // A cycle ends through StopCycle, which also clears it and emits CycleStopped. The preview
    // object is not stopped directly here.
    if (cycling) {
        StopCycle();
        return;
    }
    m_pPreview->StopPreview();
    m_pPreview->SetParam(nullptr);
    // Logged with the camera read before the stop.
    if (camera)
        Services::WriteLiveViewLog(kLogPreviewStop, camera->GetCameraStruct());
}

void CLiveViewController::StopPreviewOfCamera(const tessel::CameraStruct& record)
{
    tessel::ICamera* camera = FindCamera(record);
    // A record with no known camera, or whose camera id is -1, changes nothing.
    if (!camera || camera->GetCameraId() == -1)
        return;
    tessel::ICamera* shown = m_pPreview->GetPreviewCamera();
    // The single preview stops only when it shows the same camera id and server id. This stop is
    // not logged.
    if (shown && shown->GetCameraId() == CameraRecord::CameraId(record) &&
        shown->GetCmsId() == CameraRecord::CmsId(record)) {
        m_pPreview->StopPreview();
        m_pPreview->SetParam(nullptr);
    }
    // The camera also leaves a running cycle. A cycle left with an empty queue is stopped, which
    // emits CycleStopped.
    if (m_pCycle->IsCycle()) {
        m_pCycle->RemoveCamera(camera);
        std::vector<tessel::ICamera*> queue;
        m_pCycle->GetICameraQue(queue);
        if (queue.empty())
            StopCycle();
    }
}

bool CLiveViewController::IsPreview()
{
    return m_pPreview->IsPreview();
}

bool CLiveViewController::IsReconnecting() const
{
    // Atomic, so it can be read on any thread while OnPreviewNotify writes it on the library's
    // thread.
    return m_bReconnecting.load();
}

Livewell::CPreviewICamera* CLiveViewController::GetPreviewObject() const
{
    return m_pPreview.get();
}

tessel::ICamera* CLiveViewController::GetPreviewCamera()
{
    // Null while no preview runs, even if the preview object still holds a camera. Recording,
    // snapshots, voice talk and draw callbacks all start from this.
    return m_pPreview->IsPreview() ? m_pPreview->GetPreviewCamera() : nullptr;
}

CorvelPlayWindow::CPreviewCycleWrapper* CLiveViewController::GetPreviewCycleWrapper() const
{
    return m_pCycle.get();
}

bool CLiveViewController::SetStreamType(int streamType)
{
    const auto type = static_cast<Livewell::StreamType>(streamType);
    // A running cycle takes the type as a one-element list for all its cameras; otherwise the
    // single preview takes it.
    if (!m_pCycle->IsCycle())
        return m_pPreview->SetStreamType(type);
    return m_pCycle->SetStreamTypes({type});
}

int CLiveViewController::GetStreamType()
{
    return m_pPreview->GetLastStreamTypeOfRealStream();
}

// ---- Recording ------------------------------------------------------------

bool CLiveViewController::StartRecord()
{
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera)
        return false;
    // The right is checked before the already-recording test, so a user without the right gets
    // false even while a recording runs.
    if (!Services::CheckCameraOperRight(kRecordRight, static_cast<unsigned>(camera->GetCameraId()),
                                        camera->GetCameraName(), m_pPane, kShowRefusal))
        return false;
    // An existing recording counts as success and no second file is started.
    if (m_pPreview->IsRecord())
        return true;
    if (!Services::IsRecordSpaceEnough()) {
        Services::ShowInfoAtRightBottomANDAddEvent(tr("Insufficient HDD space."), m_pPane);
        return false;
    }
    if (m_pPreview->StartRecord())
        return true;
    // The library's last error is read as a module and code pair and then turned into text.
    int module = 0;
    int code = 0;
    Services::GetErrorCode(module, code);
    Services::ShowLastErrorInfo(Services::GetErrorInfoByCode(module, code), NameOf(camera),
                                QObjectText("start recording failed."), m_pPane);
    return false;
}

bool CLiveViewController::StopRecord()
{
    // Returns false when nothing records. The file is finished later, when the
    // record-file-finished notification arrives in OnUpdateLiveViewState.
    if (!m_pPreview->IsRecord())
        return false;
    m_pPreview->StopRecord();
    return true;
}

bool CLiveViewController::IsRecording()
{
    return m_pPreview->IsRecord();
}

int CLiveViewController::GetRecordState()
{
    return m_pPreview->IsRecord() ? kManualRecording : -1;
}

void CLiveViewController::SetRecordFinishFileState(const CLiveViewEvent& event)
{
    if (!m_pCameraSource)
        return;
    // The camera is looked up again from the event's ids. m_nRecordStartTime still holds the start
    // of the file that has just finished.
    tessel::ICamera* camera = m_pCameraSource->GetCamera(event.GetCameraID(), event.GetCmsID());
    if (!camera)
        return;
    // Passing this lets the completion show a message and move the start time while the controller
    // still exists.
    FinishRecordFile(event.GetFilePath(), camera->GetCameraStruct(), m_nRecordStartTime, this);
}

void CLiveViewController::FinishRunningRecording()
{
    std::string path;
    tessel::ICamera* camera = m_pPreview->GetPreviewCamera();
    // Nothing is done without a camera, or when the preview object reports no record file path.
    if (!camera || !m_pPreview->GetRecordFilePath(path))
        return;
    const tessel::CameraStruct record = camera->GetCameraStruct();
    m_pPreview->StopRecord();
    // A null controller means the completion still writes both log entries but shows nothing and
    // moves no start time, since the controller is being destroyed.
    FinishRecordFile(path, record, m_nRecordStartTime, nullptr);
}

void CLiveViewController::FinishRecordFile(const std::string& path, const tessel::CameraStruct& record,
                                           std::int64_t recordStart, CLiveViewController* controller)
{
    // One time stamp serves both as this file's end in the log and as the start of the next file.
    const std::int64_t now = Now();
    // A QPointer built from null stays null. Built from a live controller, it clears when that
    // controller is destroyed, so the completion checks it before touching members.
    const QPointer<CLiveViewController> self(controller);
    // Everything the completion needs is captured by value, and the controller only through the
    // QPointer, so the completion does not depend on this call's locals.
    CorvelPlayWindow::CRecordFileFinisher::FinishLater(
        path, now, recordStart,
        [self, path, record, now, recordStart](bool finished,
                                               const CorvelPlayWindow::CRecordFileFinisher::Result& file) {
            if (!finished) {
                // Kept under its recording name (the reason is in the log).
                if (self)
                    Services::ShowInfoAtRightBottomANDAddEvent(
                        tr("The recording could not be finished; it is kept as %1.").arg(QString::fromStdString(path)),
                        self->m_pPane);
                return;
            }
            // The recording's records, whether or not its pane is still there.
            Services::WriteVideoLog(kLogRecordBegin, recordStart, record, file.videoPath, file.picturePath,
                                    file.begin, file.end);
            Services::WriteVideoLog(kLogRecordEnd, now, record, file.videoPath, file.picturePath, file.begin,
                                    file.end);
            if (!self)
                return;
            // The recording goes on in the next file.
            self->m_nRecordStartTime = now;
            Services::ShowInformationAtScreenRightBottom(QString::fromStdString(file.videoPath), self->m_pPane, true);
        });
}

// ---- Snapshots ------------------------------------------------------------

bool CLiveViewController::Snapshot()
{
    tessel::ICamera* camera = GetPreviewCamera();
    // Only the previewed camera is snapshotted; with no preview the result is false.
    return camera ? Snapshot(camera) : false;
}

bool CLiveViewController::Snapshot(tessel::ICamera* camera)
{
    // A null camera returns false here.
    if (!CORVELPLAYWND_ASSERT(camera))
        return false;
    if (!Services::CheckCameraOperRight(kSnapshotRight, static_cast<unsigned>(camera->GetCameraId()),
                                        camera->GetCameraName(), m_pPane, kShowRefusal))
        return false;
    if (!Services::IsSnapshotSpaceEnough()) {
        Services::ShowInfoAtRightBottomANDAddEvent(QObjectText("The disk free space is not enough."), m_pPane);
        return false;
    }
    // The picture comes from the preview object. The camera argument serves the right check, the
    // error name and the log.
    if (!m_pPreview->Snapshot()) {
        Services::ShowLastErrorInfo(Services::GetErrorInfo(), NameOf(camera), tr("Snapshot failed."), m_pPane);
        return false;
    }
    std::string path;
    // The path of the file just written, which is then shown and logged.
    m_pPreview->GetLastSnapshotPath(path);
    Services::ShowSnapshotAtScreenRightBottom(QString::fromStdString(path), m_pPane);
    Services::WriteSnapshotLog(kLogSnapshot, camera->GetCameraStruct(), path);
    return true;
}

bool CLiveViewController::PrintSnapshot()
{
    tessel::ICamera* camera = GetPreviewCamera();
    // A new snapshot is taken first, with its own right and space checks, and nothing is printed
    // if that fails.
    if (!camera || !Snapshot(camera))
        return false;
    std::string path;
    m_pPreview->GetLastSnapshotPath(path);
    tessel::PictureFileStruct picture;
    // A picture without a stored time prints with the moment it was taken.
    std::int64_t time = Now();
    if (Datawick::CPublicClientController::FindPictureFileByPath(picture, path) && picture.time >= 0)
        time = picture.time;
    CorvelGUIToolkit::CPrintCaptureDialog dialog(m_pPane);
    dialog.SetName(NameOf(camera));
    dialog.SetPixmapPath(QString::fromStdString(path));
    // The time is shown in local time in the format yyyy-MM-dd hh:mm:ss.
    dialog.SetTime(QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    dialog.LoadPrint();
    // exec blocks in a modal loop until the dialog closes. The result is not read, so the method
    // returns true however the dialog ends.
    dialog.exec();
    return true;
}

// ---- Sound ----------------------------------------------------------------

bool CLiveViewController::OpenSound()
{
    if (!m_pPreview->IsPreview())
        return false;
    // Sound that is already open counts as success.
    if (m_pPreview->IsOpenSound() || m_pPreview->OpenSound())
        return true;
    tessel::ICamera* camera = GetPreviewCamera();
    // No message is shown when the running preview has no camera to name.
    if (!camera)
        return false;
    Services::ShowLastErrorInfo(Services::GetErrorInfo(), NameOf(camera), QObjectText("Open sound failed."), m_pPane);
    return false;
}

bool CLiveViewController::CloseSound()
{
    // Returns false when sound was not open.
    if (!m_pPreview->IsOpenSound())
        return false;
    m_pPreview->CloseSound();
    return true;
}

bool CLiveViewController::IsOpenSound()
{
    return m_pPreview->IsOpenSound();
}

bool CLiveViewController::SetVolume(unsigned short volume)
{
    return m_pPreview->SetVolume(volume);
}

unsigned short CLiveViewController::GetVolume()
{
    return m_pPreview->GetVolume();
}

// ---- Picture --------------------------------------------------------------

bool CLiveViewController::Display(bool show)
{
    return m_pPreview->Display(show);
}

bool CLiveViewController::GetPictureSize(unsigned& width, unsigned& height)
{
    return m_pPreview->GetPictureSize(width, height);
}

bool CLiveViewController::RefreshPlay()
{
    return m_pPreview->RefreshPlay();
}

bool CLiveViewController::SetDisplayRegion(float left, float top, float right, float bottom)
{
    return m_pPreview->SetDisplayRegion(left, top, right, bottom);
}

void CLiveViewController::ClearAllBuffer()
{
    // Checked because the destructor resets m_pPreview.
    if (m_pPreview)
        m_pPreview->ClearAllBuffer();
}

bool CLiveViewController::RegisterDrawFun(Mediafen::DrawFun callback, std::intptr_t user)
{
    // Draw callbacks are registered only on a running preview.
    if (!GetPreviewCamera())
        return false;
    m_pPreview->RegisterDrawFun(callback, user);
    return true;
}

void CLiveViewController::OnDrawDigitalZoom(QVector<Mediafen::Sharp> shapes)
{
    // The Qt vector is copied into the std::vector the preview object takes; an empty list is
    // passed on as well.
    if (m_pPreview)
        m_pPreview->SetRegion(std::vector<Mediafen::Sharp>(shapes.begin(), shapes.end()), 0);
}

// ---- Voice talk -----------------------------------------------------------

bool CLiveViewController::StartVoiceTalk(bool deviceTalk)
{
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera)
        return false;
    linkmoor::CVoiceInterComm* intercom = linkmoor::CVoiceInterComm::Instance();
    const int userId = camera->GetLoginHandle();
    const std::string indexCode = camera->GetCameraIndexCode();
    // Works as a toggle: a talk of the requested kind that already runs with this camera is
    // stopped and logged, and true is returned.
    if (intercom->IsCameraVoiceTalk(camera, deviceTalk)) {
        intercom->StopVoice(userId, indexCode, false);
        Services::WriteLiveViewLog(kLogVoiceTalkStop, camera->GetCameraStruct());
        return true;
    }
    // A talk of the other kind is stopped and logged first, so the requested kind replaces it.
    if (intercom->IsCameraVoiceTalk(camera, !deviceTalk)) {
        intercom->StopVoice(userId, indexCode, false);
        Services::WriteLiveViewLog(kLogVoiceTalkStop, camera->GetCameraStruct());
    }
    // The right is checked only for starting a talk; stopping needs no right.
    if (!Services::CheckCameraOperRight(kVoiceTalkRight, static_cast<unsigned>(camera->GetCameraId()),
                                        camera->GetCameraName(), m_pPane, kShowRefusal))
        return false;
    if (!intercom->StartVoice(userId, camera, deviceTalk)) {
        Services::ShowLastErrorInfo(Services::GetErrorInfo(), QString(), tr("Start voice talking failed."), m_pPane);
        return false;
    }
    Services::WriteLiveViewLog(kLogVoiceTalkStart, camera->GetCameraStruct());
    return true;
}

bool CLiveViewController::IsReportOfPreviewCamera(const Datawick::CVoiceTalkEvent& event)
{
    // Reports whose server id is -1, compared as unsigned, never match.
    if (event.GetCmsID() == static_cast<unsigned>(-1))
        return false;
    tessel::ICamera* camera = GetPreviewCamera();
    if (!camera || static_cast<unsigned>(camera->GetCmsId()) != event.GetCmsID())
        return false;
    // A handle of -1 (a device not logged in) names no device.
    const bool sameDevice = event.GetUserID() >= 0 && camera->GetLoginHandle() == event.GetUserID();
    // The server must match, and then either the same logged-in device or the same index code.
    // Example: handle 5 against a camera logged in as 5 matches even if the index codes differ.
    return sameDevice || camera->GetCameraIndexCode() == event.GetIndexCode();
}

void CLiveViewController::OnUpdateVoiceTalkState(Datawick::CVoiceTalkEvent event, bool talking)
{
    if (!IsReportOfPreviewCamera(event) || !m_pMenu)
        return;
    // Device talk and IP talk exclude each other in the menu: one state is cleared before the
    // other is set.
    m_pMenu->SetIPTalkState(false);
    m_pMenu->SetTalkState(talking);
}

void CLiveViewController::OnUpdateIPVoiceTalkState(Datawick::CVoiceTalkEvent event, bool talking)
{
    if (!IsReportOfPreviewCamera(event) || !m_pMenu)
        return;
    m_pMenu->SetTalkState(false);
    m_pMenu->SetIPTalkState(talking);
}

void CLiveViewController::OnRecordSpaceNotEnough() {}

// ---- Cycle ----------------------------------------------------------------

bool CLiveViewController::StartCycle(const std::vector<tessel::CameraStruct>& records, int streamType,
                                     unsigned cycleSeconds, int value1, int value2)
{
    if (!m_pCameraSource)
        return false;
    // A running cycle is replaced too, also while its page shows nothing.
    if (IsPreview() || m_pCycle->IsCycle())
        StopPreview();
    std::vector<tessel::ICamera*> cameras;
    cameras.reserve(records.size());
    for (const tessel::CameraStruct& record : records)
        cameras.push_back(m_pCameraSource->GetCamera(CameraRecord::CameraId(record), CameraRecord::CmsId(record)));
    // One window, one stream type and this pane's preview object serve every camera of the cycle.
    if (!m_pCycle->SetParams({m_pWindowHandle.data()}, {static_cast<Livewell::StreamType>(streamType)},
                             {m_pPreview.get()}, cameras, cycleSeconds))
        return false;
    if (!m_pCycle->StartCycle())
        return false;
    // Stored only after a successful start; GetCycleInfo returns them.
    m_nCycleValue1 = value1;
    m_nCycleValue2 = value2;
    Q_EMIT SignalUpdateCycleState(Cycling);
    return true;
}

void CLiveViewController::StopCycle()
{
    if (!m_pCycle->IsCycle())
        return;
    m_pCycle->StopCycle();
    m_pCycle->Clear();
    // CycleStopped is emitted only when a cycle was actually running.
    Q_EMIT SignalUpdateCycleState(CycleStopped);
}

bool CLiveViewController::PauseCycle(bool pause)
{
    if (!m_pCycle->IsCycle())
        return false;
    // Pausing a running cycle, or resuming a paused one, emits the new state and returns the
    // wrapper's result.
    if (pause && !m_pCycle->IsPaused()) {
        const bool done = m_pCycle->Pause(true);
        Q_EMIT SignalUpdateCycleState(CyclePaused);
        return done;
    }
    if (!pause && m_pCycle->IsPaused()) {
        const bool done = m_pCycle->Pause(false);
        Q_EMIT SignalUpdateCycleState(Cycling);
        return done;
    }
    // A request that matches the current state emits CycleStopped and returns false.
    Q_EMIT SignalUpdateCycleState(CycleStopped);
    return false;
}

bool CLiveViewController::IsCycle() const
{
    return m_pCycle->IsCycle();
}

bool CLiveViewController::IsCyclePaused() const
{
    return m_pCycle->IsCycle() && m_pCycle->IsPaused();
}

bool CLiveViewController::InsertCycleCamera(const tessel::CameraStruct& record, unsigned position)
{
    if (!m_pCycle->IsCycle())
        return false;
    tessel::ICamera* camera = FindCamera(record);
    // Same guard as StopPreviewOfCamera: no camera, or camera id -1, is refused.
    if (!camera || camera->GetCameraId() == -1)
        return false;
    return m_pCycle->InsertCamera(camera, position);
}

bool CLiveViewController::TemporaryPreview(const tessel::CameraStruct& record, int streamType)
{
    if (!m_pCycle->IsCycle())
        return false;
    tessel::ICamera* camera = FindCamera(record);
    if (!camera || camera->GetCameraId() == -1)
        return false;
    // Shows this camera in the pane's window during a cycle, through the wrapper.
    return m_pCycle->TemporaryPreview(camera, m_pWindowHandle.data(), static_cast<Livewell::StreamType>(streamType));
}

bool CLiveViewController::IsCameraInCycle(const tessel::CameraStruct& record)
{
    if (!m_pCycle->IsCycle() || !m_pCameraSource)
        return false;
    // An unknown record asks the wrapper about a null camera.
    return m_pCycle->IsInICameraQue(m_pCameraSource->GetCamera(CameraRecord::CameraId(record),
                                                               CameraRecord::CmsId(record)));
}

void CLiveViewController::GetCycleInfo(QList<tessel::ICamera*>& cameras, int& value1, int& value2)
{
    // The list is cleared first, so it is empty when there is no cycle. value1 and value2 are
    // those of the last successful StartCycle.
    cameras.clear();
    std::vector<tessel::ICamera*> queue;
    m_pCycle->GetICameraQue(queue);
    for (tessel::ICamera* camera : queue)
        cameras.append(camera);
    value1 = m_nCycleValue1;
    value2 = m_nCycleValue2;
}

// ---- Menu -----------------------------------------------------------------

void CLiveViewController::SetPOSList(QList<QString> names, int checkedIndex)
{
    // The POS calls are forwarded only while a menu is set; the destructor clears it.
    if (m_pMenu)
        m_pMenu->SetPOSList(names, checkedIndex);
}

void CLiveViewController::SetCheckedPOS(int index)
{
    if (m_pMenu)
        m_pMenu->SetCheckedPOS(index);
}

void CLiveViewController::SetPOSTransactionState(bool shown)
{
    if (m_pMenu)
        m_pMenu->SetPOSTransactionState(shown);
}

void CLiveViewController::SetPOSTransactionVisible(bool visible)
{
    if (m_pMenu)
        m_pMenu->SetPOSTransactionVisible(visible);
}

void CLiveViewController::UpdateMenuForStartedPreview(tessel::ICamera* camera)
{
    if (!m_pMenu)
        return;
    using Menu = CLiveViewMenuMgr;
    linkmoor::CVoiceInterComm* intercom = linkmoor::CVoiceInterComm::Instance();
    // The state query is offered only for a camera whose device kind is not 3; a null camera gets
    // none.
    const bool stateQuery = camera && camera->GetDeviceKind() != 3;
    if (camera) {
        // Talk actions appear only for a camera with a voice channel. IP talk is shown first and
        // hidden again below unless the channel type is neither 0 nor 2 and the IP talk ability is
        // non-zero.
        if (camera->GetVoiceChannelNum() > 0) {
            m_pMenu->SetActionVisible(Menu::LiveTalk, true);
            m_pMenu->SetActionEnabled(Menu::LiveTalk, true);
            m_pMenu->SetActionVisible(Menu::LiveIPTalk, true);
            m_pMenu->SetActionEnabled(Menu::LiveIPTalk, true);
            // The menu takes the intercom's current state, so a talk started before this preview
            // shows as running.
            m_pMenu->SetTalkState(intercom->IsCameraVoiceTalk(camera, true));
            const int channelKind = camera->GetChannelType();
            if (channelKind != 0 && channelKind != 2 && camera->GetIPTalkAbility() != 0) {
                m_pMenu->SetActionVisible(Menu::LiveIPTalk, true);
                m_pMenu->SetActionEnabled(Menu::LiveIPTalk, true);
                m_pMenu->SetIPTalkState(intercom->IsCameraVoiceTalk(camera, false));
            } else {
                m_pMenu->SetActionVisible(Menu::LiveIPTalk, false);
            }
        } else {
            m_pMenu->SetActionVisible(Menu::LiveTalk, false);
            m_pMenu->SetActionVisible(Menu::LiveIPTalk, false);
        }
        m_pMenu->SetActionEnabled(Menu::LiveCameraState, stateQuery);
        m_pMenu->SetActionVisible(Menu::LiveCameraState, stateQuery);
        // Fish-eye linkage is offered only for a camera whose linked camera id is not -1.
        m_pMenu->SetActionVisible(Menu::LiveFishEyeLinkage, camera->GetLinkedCameraId() != -1);
    }
    // These actions are enabled whether or not a camera was found.
    for (int kind : {4, 2, 3, 5, 6, 7, 8, 9, 15, 13, 1, 10})
        m_pMenu->SetActionEnabled(static_cast<Menu::LiveViewActionType>(kind), true);
    // Sound state is only set to true here. It is cleared by UpdateMenuForStoppedPreview or by the
    // sound-closed notification.
    if (m_pPreview->IsOpenSound())
        m_pMenu->SetSoundState(true);
    if (camera) {
        for (int kind : {10, 2, 3, 5, 7, 8, 9, 13})
            m_pMenu->SetActionEnabled(static_cast<Menu::LiveViewActionType>(kind), true);
        m_pMenu->SetActionEnabled(Menu::LiveCameraState, stateQuery);
        m_pMenu->SetActionVisible(Menu::LiveCameraState, stateQuery);
    }
}

void CLiveViewController::UpdateMenuForStoppedPreview()
{
    if (!m_pMenu)
        return;
    // Disables the preview actions and resets the record, talk, PTZ, zoom, sound and fish-eye
    // linkage states to off.
    for (int kind : {11, 12, 4, 10, 2, 3, 5, 6, 7, 8, 9, 14, 15, 13, 1})
        m_pMenu->SetActionEnabled(static_cast<CLiveViewMenuMgr::LiveViewActionType>(kind), false);
    m_pMenu->SetRecordState(false);
    m_pMenu->SetTalkState(false);
    m_pMenu->SetPTZControlActionText(false);
    m_pMenu->SetZoomActionText(false);
    m_pMenu->SetSoundState(false);
    m_pMenu->SetFishEyeLinkageState(false);
}

void CLiveViewController::UpdateRecordAction()
{
    // Only while previewing; after a stop, UpdateMenuForStoppedPreview has already cleared the
    // record state.
    if (m_pMenu && m_pPreview->IsPreview())
        m_pMenu->SetRecordState(m_pPreview->IsRecord());
}

// ---- Notifications --------------------------------------------------------

void CLiveViewController::OnPreviewNotify(const Livewell::PreviewNotify& notify)
{
    // Runs on whatever thread the library calls from. It only touches the atomic mark and emits,
    // leaving menu and message work to OnUpdateLiveViewState.
    bool wasReconnecting = m_bReconnecting.load();
    switch (notify.kind) {
    case Livewell::kReconnecting:
        // One event per outage: the library retries every few seconds.
        if (m_bReconnecting.exchange(true))
            return;
        break;
    case Livewell::kPreviewStopped:
        // A stop ends the outage, so the next reconnecting report is emitted again.
        m_bReconnecting.store(false);
        break;
    case Livewell::kConnectionStopped:
        // Connection stopped still emits its own event but sets the mark. Later reconnecting
        // reports of the same outage are then dropped, and the next reconnected event carries
        // true.
        m_bReconnecting.store(true);
        break;
    case Livewell::kReconnected:
        // Cleared here and carried along: an outage that starts before the
        // GUI thread has handled this event keeps its own mark.
        wasReconnecting = m_bReconnecting.exchange(false);
        break;
    default:
        break;
    }
    CLiveViewEvent event(notify);
    // Other kinds carry the mark as it was read on entry.
    event.SetWasReconnecting(wasReconnecting);
    Q_EMIT SignalUpdateLiveViewState(event);
}

void CLiveViewController::OnUpdateLiveViewState(CLiveViewEvent event)
{
    if (!m_pCameraSource)
        return;
    // camera may be null; only the started and reconnected cases use it, and both accept null.
    tessel::ICamera* camera = m_pCameraSource->GetCamera(event.GetCameraID(), event.GetCmsID());
    switch (event.GetEventType()) {
    case Livewell::kPreviewStarted:
        UpdateMenuForStartedPreview(camera);
        UpdateRecordAction();
        break;
    case Livewell::kPreviewStopped:
        UpdateMenuForStoppedPreview();
        break;
    case Livewell::kRecordStarted:
        // The start of the file now being written, used when that file is finished.
        m_nRecordStartTime = Now();
        UpdateRecordAction();
        break;
    case Livewell::kRecordStopped:
        UpdateRecordAction();
        break;
    case Livewell::kRecordFileFinished:
        SetRecordFinishFileState(event);
        break;
    case Livewell::kRecordSpaceLow:
        Services::ShowInformationAtScreenRightBottom(QObjectText("The disk free space is not enough for recording."),
                                                     m_pPane, false);
        break;
    case Livewell::kReconnected:
        // The success message appears only when an outage was marked, so a reconnect with no
        // reported outage stays silent.
        if (event.WasReconnecting()) {
            const QString text = tr("Reconnect successful.");
            Services::ShowInfoAtRightBottomANDAddEvent(camera ? NameOf(camera) + QLatin1Char(' ') + text : text,
                                                       m_pPane);
        }
        break;
    case Livewell::kSoundOpened:
        if (m_pMenu)
            m_pMenu->SetSoundState(true);
        break;
    case Livewell::kSoundClosed:
        if (m_pMenu)
            m_pMenu->SetSoundState(false);
        break;
    case Livewell::kPictureSize:
        // A picture-size report clears the mark on the controller's thread, so the next
        // reconnecting report is emitted again.
        m_bReconnecting.store(false);
        break;
    default:
        break;
    }
}
