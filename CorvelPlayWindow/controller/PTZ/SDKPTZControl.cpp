/*
 * Carries PTZ actions for one bound camera from the GUI thread to the device and back. Each
 * command is checked (the camera is resolved and the right granted), wrapped as a call and queued
 * on CommandQueue's single thread. That thread's outcome is posted to the GUI thread, where
 * Submit's delivery lambda reports, logs and calls done. Preset names, patrol points and lock
 * status are read instead by a CUpdatePTZInfoObj moved onto its own QThread: it is asked through
 * signals and answers through the On... slots, which copy its cache into m_names and m_patrol. The
 * generation counter and the shared alive flag keep late results away from a rebound or destroyed
 * layer.
 */
#include <CorvelPlayWindow/controller/PTZ/SDKPTZControl.h>

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/Common/ClientServices.h>

#include <CorvelGUIToolkit/GuiHandOff.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/LogicModels.h>
#include <tessel/ICamera.h>
#include <tessel/IPTZState.h>

#include <Plinth/Error.h>
#include <Plinth/HandOff.h>
#include <Plinth/Retire.h>

#include <QMetaType>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace CorvelPlayWindow {

namespace {

constexpr int kPtzControlLog = 300; // tessel::OperationLogStruct::LogType
constexpr int kPtzRight = 10003;     // tessel::Permission::Type, PTZ control
// Camera id passed to the worker when nothing is bound; UpdatePTZInfoObj uses the same -1 as its
// "no camera" tag.
constexpr tessel::ID kNoCameraId = static_cast<tessel::ID>(-1);

// Command values 21 through 28 inclusive are the only ones IsRepeatedMove treats as direction
// starts; any other command clears its memory.
bool IsDirection(int command)
{
    return command >= 21 && command <= 28;
}

void RegisterPtzMetaTypes()
{
    // The local static's initializer runs once under the language's thread-safe static rule, so
    // every instance can call this. tessel::ID must be registered because the signals that carry
    // it cross to the worker thread through queued connections.
    static const bool registered = [] {
        qRegisterMetaType<tessel::ID>("tessel::ID");
        return true;
    }();
    (void)registered;
}

// Resolves the camera afresh on every call, so each caller sees whether the camera can still be
// found at that moment; -1 returns null without asking.
tessel::ICamera* LookUp(int cameraId, int cmsId)
{
    if (cameraId == -1)
        return nullptr;
    return Datawick::CPublicClientController::GetICameraByCmsIDAndCameraID(static_cast<unsigned>(cameraId),
                                                                           static_cast<unsigned>(cmsId));
}

} // namespace

// One thread that runs the layer's device exchanges in order and posts each
// result to the GUI thread. The thread keeps what it shares with the queue,
// so the queue can go while an exchange still waits for the device.
struct CSDKPTZControl::CommandQueue {
    // A job with an empty call is still delivered, and it counts as success; stop marks the jobs
    // that survive the queue's destruction.
    struct Job {
        Call call;
        bool stop = false;
        std::function<void(bool, Plinth::Error::ErrorCode)> deliver;
    };

    // Owned jointly by the queue and its thread through shared_ptr, so the thread can keep using
    // it after the queue object is gone; closing is set only by the destructor.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> jobs;
        bool closing = false;
    };

    // shared is declared before thread, so it is built first and the lambda captures a live copy;
    // reversing the two members would start the thread with a null pointer.
    CommandQueue() : thread([shared = shared] { Run(*shared); }) {}

    // Jobs not yet started are dropped, stops excepted; the thread ends
    // after the one running and the stops, without holding up the caller.
    ~CommandQueue()
    {
        {
            std::lock_guard<std::mutex> guard(shared->mutex);
            // Example: the pending jobs [move, stop, preset] become [stop]. The job already
            // running is no longer in the deque and finishes on its own.
            std::deque<Job> kept;
            for (Job& job : shared->jobs)
                if (job.stop)
                    kept.push_back(std::move(job));
            shared->jobs.swap(kept);
            shared->closing = true;
        }
        // Wakes a thread waiting on an empty deque, so it sees closing and returns.
        shared->wake.notify_all();
        // The thread may still wait for a device.
        Plinth::RetireOnCleanupLoop([retired = std::make_shared<std::thread>(std::move(thread))] {
            if (retired->joinable())
                retired->join();
        });
    }

    void Push(Job job)
    {
        {
            std::lock_guard<std::mutex> guard(shared->mutex);
            shared->jobs.push_back(std::move(job));
        }
        shared->wake.notify_all();
    }

    static void Run(Shared& shared)
    {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> guard(shared.mutex);
                // The predicate guards against spurious wakeups. Jobs still present are taken even
                // when closing is set, which is how queued stops still go out.
                shared.wake.wait(guard, [&shared] { return shared.closing || !shared.jobs.empty(); });
                // Reached only when closing is set and nothing is left, which is the thread's one
                // exit.
                if (shared.jobs.empty())
                    return;
                job = std::move(shared.jobs.front());
                shared.jobs.pop_front();
            }
            // Clearing the error first and reading it right after the call ties the error to this
            // call on this thread, not to an earlier job.
            Plinth::Error::ClearLastError();
            const bool ok = job.call ? job.call() : true;
            // The result is posted rather than delivered here, because deliver touches state that
            // belongs to the GUI thread.
            const Plinth::Error::ErrorCode error = Plinth::Error::GetLastError();
            (void)CorvelGUIToolkit::PostToGuiThread(
                [deliver = std::move(job.deliver), ok, error] { deliver(ok, error); });
        }
    }

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::thread thread;
};

// The worker and the command queue start lazily. m_commands stays null until a camera is bound, so
// PTZLock and PTZUnLock refuse until then.
CSDKPTZControl::CSDKPTZControl(QWidget* noticeParent)
    : m_noticeParent(noticeParent), m_names(new NameTable)
{
    RegisterPtzMetaTypes();
    m_ptz = std::make_shared<Livewell::CPTZCtrlCamera>();
}

// The order matters. alive goes false first, so results already posted are dropped.
// SetCamera(nullptr) then releases m_commands, while queued jobs keep their own copies. Resetting
// the queue discards unstarted non-stop jobs. StopInfoThread's retirement holds its own reference
// to m_ptz, so the last reset here does not free the object the worker may still use.
CSDKPTZControl::~CSDKPTZControl()
{
    *m_alive = false;
    SetCamera(nullptr);
    m_queue.reset();
    StopInfoThread();
    m_ptz.reset();
}

// The delivery captures by value everything it needs at submit time. The camera record means a
// notice names the camera the command went to, even after a rebinding. The generation means done
// is skipped if SetCamera ran in between; Report still runs in that case.
void CSDKPTZControl::Submit(Call call, bool stop, const QString& message, bool report, bool log, Done done)
{
    if (!m_queue)
        m_queue = std::make_unique<CommandQueue>();
    // Each Submit is matched by exactly one decrement in deliver, unless the layer is destroyed
    // first; IsIdle reads this count.
    ++m_pending;
    CommandQueue::Job job;
    job.call = std::move(call);
    job.stop = stop;
    job.deliver = [this, alive = m_alive, generation = m_generation, camera = m_camera, message, report, log,
                   done = std::move(done)](bool ok, Plinth::Error::ErrorCode error) {
        // alive is checked through the shared flag rather than this, so a result arriving after
        // destruction returns without touching the freed object.
        if (!*alive)
            return;
        --m_pending;
        // The device error captured on the command thread is replayed as this thread's last error
        // before Report. It is set again before done, because Report's calls may have changed it.
        if (!ok)
            Plinth::Error::SetLastError(error);
        if (report)
            Report(ok, camera, message, log);
        if (done && generation == m_generation) {
            if (!ok)
                Plinth::Error::SetLastError(error);
            done(ok);
        }
    };
    m_queue->Push(std::move(job));
}

// Returns true for any argument, including null, which unbinds. The fresh NameTable and the
// cleared patrol keep the old camera's data out of reads until new answers arrive.
bool CSDKPTZControl::SetCamera(tessel::ICamera* camera)
{
    m_camera = camera ? camera->GetCameraStruct() : tessel::CameraStruct();
    m_names = new NameTable;
    m_bPresetNamesLoaded = false;
    m_patrol = PatrolInfo();
    // Runs before m_info is used below, since StopInfoThread may have left it null. Because the
    // record is already updated, StartWorker may pass the new camera first; the worker then
    // ignores the repeated id in the call below.
    StartWorker();
    m_ptz->SetStream(camera);
    tessel::IPTZState* state = nullptr;
    if (camera)
        if (tessel::IPTZStateHolder* holder = camera->GetPTZStateHolder())
            state = holder->GetPTZState();
    m_info->SetCamera(camera ? static_cast<tessel::ID>(camera->GetCameraId()) : kNoCameraId, state,
                     camera ? m_ptz.get() : nullptr);
    m_lastMoveCommand = 0;
    m_lastMoveSpeed = -1;
    // Bumping the generation drops done for every command still queued under the previous binding.
    ++m_generation;
    m_commands.reset();
    if (camera) {
        // A new object for each binding, instead of rebinding the old one, so jobs already queued
        // still hold the previous object and reach the camera they were aimed at.
        m_commands = std::make_shared<Livewell::CPTZCtrlCamera>();
        m_commands->SetStream(camera);
    }
    return true;
}

tessel::ICamera* CSDKPTZControl::GetCamera() const
{
    return LookUp(CameraRecord::CameraId(m_camera), CameraRecord::CmsId(m_camera));
}

bool CSDKPTZControl::HasCamera() const
{
    tessel::ICamera* camera = GetCamera();
    // A record that resolves to a camera reporting id -1 also counts as no camera.
    return camera && camera->GetCameraId() != -1;
}

bool CSDKPTZControl::IsPTZConnected()
{
    // Unbinds when the camera can no longer be found, before the handle is checked.
    if (!HasCamera())
        SetCamera(nullptr);
    return m_ptz && m_ptz->GetVAGServerHandle() != -1;
}

void CSDKPTZControl::StopInfoThread()
{
    if (!m_info)
        return;
    // Nothing more is asked of it, and nothing it answers still arrives.
    disconnect(this, nullptr, m_info, nullptr);
    disconnect(m_info, nullptr, this, nullptr);
    QThread* thread = m_worker;
    CUpdatePTZInfoObj* info = m_info;
    // Both members are cleared before the hand-off, so a later StartWorker builds a fresh pair
    // instead of reusing the retiring one.
    m_worker = nullptr;
    m_info = nullptr;
    // Its thread ends after the read in hand, then the worker and what it
    // may still use go.
    thread->quit();
    // ptz is captured to keep the object alive until the worker, which holds only a raw pointer to
    // it, is deleted, even after the destructor resets m_ptz. The wait runs on the cleanup loop,
    // so the GUI thread never blocks on a read in progress.
    Plinth::RetireOnCleanupLoop([thread, info, ptz = m_ptz] {
        thread->wait();
        // What the thread did is done; QThread's own lock orders it, unseen
        // by the thread sanitizer (see StartWorker).
        Plinth::HandOffAcquire(thread);
        delete info;
        delete thread;
    });
}

void CSDKPTZControl::StartWorker()
{
    // Does nothing while a worker exists; the request methods call it first because StopInfoThread
    // can leave none.
    if (m_info)
        return;
    m_worker = new QThread;
    m_info = new CUpdatePTZInfoObj;
    // The worker object now lives on m_worker, so the connections below cross threads and Qt
    // queues them.
    m_info->moveToThread(m_worker);
    connect(this, &CSDKPTZControl::SignalGetAllPresetNames, m_info, &CUpdatePTZInfoObj::OnGetPresetNames);
    connect(this, &CSDKPTZControl::SignalGetPatrolInfo, m_info, &CUpdatePTZInfoObj::OnGetPatrolInfo);
    connect(this, &CSDKPTZControl::SignalRequestPTZStatus, m_info, &CUpdatePTZInfoObj::OnGetPTZStatus);
    connect(m_info, &CUpdatePTZInfoObj::SignalGetPresetNameSuccess, this, &CSDKPTZControl::OnGetPresetNameSuccess);
    connect(m_info, &CUpdatePTZInfoObj::SignalGetPresetNameFailed, this, &CSDKPTZControl::OnGetPresetNameFailed);
    connect(m_info, &CUpdatePTZInfoObj::SignalGetCruiseInfoSuccess, this, &CSDKPTZControl::OnGetCruiseInfoSuccess);
    connect(m_info, &CUpdatePTZInfoObj::SignalGetCruiseInfoFailed, this, &CSDKPTZControl::OnGetCruiseInfoFailed);
    connect(m_info, &CUpdatePTZInfoObj::SignalGetPTZStatusSuccess, this, &CSDKPTZControl::OnGetPTZStatusSuccess);
    // The thread's last act, for whoever deletes its worker after wait().
    QThread* worker = m_worker;
    // With no context object, this lambda runs directly in the thread that emits finished, which
    // is the worker's own thread as it ends; it is the release that StopInfoThread's
    // HandOffAcquire pairs with.
    connect(worker, &QThread::finished, [worker] { Plinth::HandOffRelease(worker); });
    m_worker->start(QThread::InheritPriority);
    // A fresh worker knows no camera, so it is told the current one here.
    if (GetCamera())
        m_info->SetCamera(static_cast<tessel::ID>(CameraRecord::CameraId(m_camera)), State(), m_ptz.get());
}

tessel::IPTZState* CSDKPTZControl::State() const
{
    // Null when the camera cannot be found or has no PTZ state holder.
    tessel::ICamera* camera = GetCamera();
    if (!camera)
        return nullptr;
    tessel::IPTZStateHolder* holder = camera->GetPTZStateHolder();
    return holder ? holder->GetPTZState() : nullptr;
}

bool CSDKPTZControl::Report(bool ok, const QString& message, bool log)
{
    return Report(ok, m_camera, message, log);
}

// Returns ok, so callers can return Report(...) directly. The notice names the given record, which
// need not be the one bound now.
bool CSDKPTZControl::Report(bool ok, const tessel::CameraStruct& camera, const QString& message, bool log)
{
    if (!ok) {
        CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfo(),
                                           CorvelGUIToolkit::ConvertToUnicode(camera.cameraName), message,
                                           m_noticeParent);
        return false;
    }
    if (log)
        CClientServices::WriteLiveViewLog(kPtzControlLog, camera);
    return true;
}

bool CSDKPTZControl::Allowed()
{
    return CClientServices::CheckCameraOperRight(kPtzRight, static_cast<unsigned>(CameraRecord::CameraId(m_camera)),
                                                 m_camera.cameraName, m_noticeParent, 1);
}

// Example: Control(21, 0, 5) followed by Control(21, 0, 5) makes the second a repeat, so nothing
// is sent. Control(21, 0, 6) is sent and remembered. A stop (stop 1) clears the memory, so the
// next start goes out again.
bool CSDKPTZControl::IsRepeatedMove(int command, int stop, int speed)
{
    if (IsDirection(command) && stop != 1) {
        const bool repeated = command == m_lastMoveCommand && speed == m_lastMoveSpeed;
        m_lastMoveCommand = command;
        m_lastMoveSpeed = speed;
        return repeated;
    }
    m_lastMoveCommand = 0;
    m_lastMoveSpeed = -1;
    return false;
}

bool CSDKPTZControl::Control(int command, int stop, int speed, Done done)
{
    if (!GetCamera())
        return false;
    // Stops skip the right check, so a move already started can always be halted.
    if (stop != 1 && !Allowed())
        return false;
    const QString failed = QObject::tr("controls PTZ failed.");
    if (IsRepeatedMove(command, stop, speed)) {
        // Nothing goes out; the answer still comes after the earlier ones.
        Submit(Call(), false, failed, false, false, std::move(done));
        return true;
    }
    // Stops are queued as stop jobs, so they survive the queue's teardown; only starts are logged.
    Submit([ptz = m_commands, command, stop, speed] { return ptz->Control(static_cast<unsigned>(command), stop == 1, speed); },
           stop == 1, failed, true, stop != 1, std::move(done));
    return true;
}

bool CSDKPTZControl::Preset(int command, int presetNo, Done done)
{
    if (!GetCamera())
        return false;
    if (!Allowed())
        return false;
    // Every preset command is logged and none is treated as a stop.
    Submit([ptz = m_commands, command, presetNo] {
        return ptz->Preset(static_cast<unsigned>(command), static_cast<unsigned>(presetNo));
    }, false, QObject::tr("controls PTZ failed."), true, true, std::move(done));
    return true;
}

bool CSDKPTZControl::Track(int command, Done done)
{
    if (!GetCamera())
        return false;
    // Commands 35 and 44 are handled as stops: they get no right check and are kept at teardown.
    // Only 34 and 36 are logged.
    const bool stop = command == 35 || command == 44;
    if (!stop && !Allowed())
        return false;
    Submit([ptz = m_commands, command] { return ptz->Track(static_cast<unsigned>(command)); }, stop,
           QObject::tr("controls PTZ failed."), true, command == 34 || command == 36, std::move(done));
    return true;
}

bool CSDKPTZControl::Cruise(int command, unsigned char patrol, unsigned char point, unsigned short value, Done done)
{
    if (!GetCamera())
        return false;
    // Command 38 is handled as a stop; only 30 and 37 are logged.
    const bool stop = command == 38;
    if (!stop && !Allowed())
        return false;
    Submit([ptz = m_commands, command, patrol, point, value] {
        return ptz->Cruise(static_cast<unsigned>(command), patrol, point, value);
    }, stop, QObject::tr("controls PTZ failed."), true, command == 30 || command == 37, std::move(done));
    return true;
}

bool CSDKPTZControl::SelZoomIn(VNS_POINT_FRAME* frame, Done done)
{
    if (!GetCamera())
        return false;
    if (!Allowed())
        return false;
    // The frame is copied: the caller's may be gone when the command runs.
    const bool hasFrame = frame != nullptr;
    // Value-initialised, so a null frame sends a null pointer rather than stale bytes. mutable is
    // needed because SelZoomIn takes a non-const pointer to the captured copy.
    VNS_POINT_FRAME copy{};
    if (hasFrame)
        copy = *frame;
    Submit([ptz = m_commands, hasFrame, copy]() mutable { return ptz->SelZoomIn(hasFrame ? &copy : nullptr); }, false,
           QObject::tr("controls PTZ failed."), true, true, std::move(done));
    return true;
}

bool CSDKPTZControl::ManualTrack(float x, float y, Done done)
{
    if (!GetCamera())
        return false;
    if (!Allowed())
        return false;
    // Failure shows a notice, but success is never logged.
    Submit([ptz = m_commands, x, y] { return ptz->ManualTrack(x, y); }, false, tr("Linkage failed."), true, false,
           std::move(done));
    return true;
}

bool CSDKPTZControl::FocusOnePush(Done done)
{
    if (!GetCamera())
        return false;
    if (!Allowed())
        return false;
    Submit([ptz = m_commands] { return ptz->FocusOnePush(); }, false, QObject::tr("Onekey focus failed."), true, true,
           std::move(done));
    return true;
}

bool CSDKPTZControl::ResetLens(Done done)
{
    if (!GetCamera())
        return false;
    if (!Allowed())
        return false;
    Submit([ptz = m_commands] { return ptz->ResetLens(); }, false, QObject::tr("Reset length failed."), true, true,
           std::move(done));
    return true;
}

bool CSDKPTZControl::RequestPresetNames()
{
    if (!GetCamera())
        return false;
    StartWorker();
    // The answer returns on this thread through OnGetPresetNameSuccess or OnGetPresetNameFailed.
    emit SignalGetAllPresetNames(static_cast<tessel::ID>(CameraRecord::CameraId(m_camera)));
    return true;
}

QString CSDKPTZControl::GetPresetName(int presetNo) const
{
    if (!GetCamera() || !State() || presetNo < 1 || presetNo > kPresetCount)
        return QString();
    // Reads only the local table: presetNo 1 maps to index 0 and 256 to index 255. The result is
    // empty until names are loaded or set.
    return CorvelGUIToolkit::ConvertToUnicode(m_names->names[static_cast<std::size_t>(presetNo - 1)]);
}

bool CSDKPTZControl::SetPresetName(const PresetInfo& info)
{
    tessel::IPTZState* state = State();
    if (!state)
        return false;
    // The device state is changed first. The cache is updated only on success, and a failure shows
    // a notice with no log entry.
    if (!state->SetPresetName(info))
        return Report(false, QObject::tr("Set Presets Name failed."), false);
    if (info.presetNo >= 1 && info.presetNo <= kPresetCount)
        m_names->names[static_cast<std::size_t>(info.presetNo - 1)] = info.name;
    return true;
}

bool CSDKPTZControl::DeletePreset(int presetNo)
{
    tessel::IPTZState* state = State();
    if (!state)
        return false;
    if (!state->DeletePreset(presetNo))
        return Report(false, tr("Delete preset failed."), false);
    if (presetNo >= 1 && presetNo <= kPresetCount)
        m_names->names[static_cast<std::size_t>(presetNo - 1)].clear();
    return true;
}

bool CSDKPTZControl::GetPresetInfo(PresetInfo& info, int presetNo)
{
    tessel::IPTZState* state = State();
    return state && state->GetPresetInfo(presetNo, info);
}

bool CSDKPTZControl::RequestPatrolInfo(int patrolNo)
{
    if (!GetCamera())
        return false;
    StartWorker();
    // Recorded before asking, so GetPatrolInfo answers only for the patrol most recently
    // requested.
    m_patrol.number = patrolNo;
    emit SignalGetPatrolInfo(static_cast<tessel::ID>(CameraRecord::CameraId(m_camera)), patrolNo);
    return true;
}

bool CSDKPTZControl::GetPatrolInfo(int patrolNo, VNS_CRUISEPOINT& points) const
{
    if (!GetCamera() || patrolNo != m_patrol.number)
        return false;
    points = m_patrol.points;
    return true;
}

bool CSDKPTZControl::RequestPTZStatus()
{
    // No camera check is made here; the worker returns without a signal when it has no PTZ object.
    StartWorker();
    emit SignalRequestPTZStatus();
    return true;
}

bool CSDKPTZControl::GetPTZLockStatus(Livewell::PTZLockStatus& status)
{
    // Gives the default status when no worker exists; always returns true.
    if (m_info)
        m_info->GetPTZLockStatus(status);
    else
        status = Livewell::PTZLockStatus();
    return true;
}

bool CSDKPTZControl::PTZLock(int seconds, Done done)
{
    // Needs a bound camera, but there is no right check and no report; a failure reaches only
    // done.
    if (!m_commands)
        return false;
    Submit([ptz = m_commands, seconds] { return ptz->PTZLock(seconds); }, false, QString(), false, false,
           std::move(done));
    return true;
}

bool CSDKPTZControl::PTZUnLock(Done done)
{
    if (!m_commands)
        return false;
    // Queued as a stop, so the unlock still goes out if the layer is destroyed first.
    Submit([ptz = m_commands] { return ptz->PTZUnLock(); }, true, QString(), false, false, std::move(done));
    return true;
}

bool CSDKPTZControl::UnLockAllPTZ(const std::vector<CameraPair>& cameras, Done done)
{
    if (!m_ptz)
        return false;
    // Each camera is asked through its own session: one that cannot be
    // reached fails on its own without keeping the others locked. The
    // layer's own objects stay bound to its camera.
    std::vector<std::shared_ptr<Livewell::CPTZCtrlCamera>> sessions;
    for (const CameraPair& pair : cameras) {
        // Pairs that no longer resolve are skipped without notice.
        tessel::ICamera* camera = LookUp(pair.first, pair.second);
        if (!camera)
            continue;
        auto session = std::make_shared<Livewell::CPTZCtrlCamera>();
        session->SetStream(camera);
        sessions.push_back(std::move(session));
    }
    // Each unlock's result is ignored and the job reports true, so done only says the sweep ran.
    Submit([sessions] {
        for (const auto& session : sessions)
            session->PTZUnLock();
        return true;
    }, true, QString(), false, false, std::move(done));
    return true;
}

#define LW_PTZ_FLAG(Getter, Setter)                     \
    bool CSDKPTZControl::Getter() const                 \
    {                                                   \
        tessel::IPTZState* state = State();             \
        return state && state->Getter();                \
    }                                                   \
    void CSDKPTZControl::Setter(bool on)                \
    {                                                   \
        if (tessel::IPTZState* state = State())         \
            state->Setter(on);                          \
    }
// Each getter reads false, and each setter does nothing, when the camera has no PTZ state.
LW_PTZ_FLAG(IsLightOn, SetLightOn)
LW_PTZ_FLAG(IsWiperOn, SetWiperOn)
LW_PTZ_FLAG(IsRecordingPattern, SetRecordingPattern)
LW_PTZ_FLAG(IsRunningPattern, SetRunningPattern)
LW_PTZ_FLAG(IsRunningPatrol, SetRunningPatrol)
#undef LW_PTZ_FLAG

bool CSDKPTZControl::IsAutoPanOn() const
{
    tessel::IPTZState* state = State();
    return state && state->IsAutoPanOn();
}

// The speed argument is ignored; returns false only when there is no PTZ state.
bool CSDKPTZControl::SetAutoPanOn(bool on, int)
{
    tessel::IPTZState* state = State();
    if (!state)
        return false;
    state->SetAutoPanOn(on);
    return true;
}

void CSDKPTZControl::OnGetPresetNameSuccess(tessel::ID idCamera)
{
    // Answers for any camera other than the bound one are dropped, since the worker may reply
    // after a rebinding.
    if (!m_info || !GetCamera() || idCamera != static_cast<tessel::ID>(CameraRecord::CameraId(m_camera)))
        return;
    std::vector<PresetEntry> presets;
    m_info->GetPresetNames(idCamera, presets);
    // A fresh table replaces the whole cache, so names set locally since the request are replaced
    // by the device's list; entries outside 1 to 256 are skipped.
    QSharedDataPointer<NameTable> table(new NameTable);
    for (const PresetEntry& entry : presets)
        if (entry.presetNo >= 1 && entry.presetNo <= kPresetCount)
            table->names[static_cast<std::size_t>(entry.presetNo - 1)] = entry.name;
    m_names = table;
    m_bPresetNamesLoaded = true;
    emit SignalGetPresetNamesSuc();
}

void CSDKPTZControl::OnGetPresetNameFailed(tessel::ID idCamera, int iFirstCode, int iSecondCode)
{
    // The loaded flag is left as it was.
    if (!GetCamera() || idCamera != static_cast<tessel::ID>(CameraRecord::CameraId(m_camera)))
        return;
    CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfoByCode(iFirstCode, iSecondCode),
                                       CorvelGUIToolkit::ConvertToUnicode(m_camera.cameraName),
                                       QObject::tr("Get Presets Name failed."), m_noticeParent);
}

void CSDKPTZControl::OnGetCruiseInfoSuccess(tessel::ID idCamera, long lIndex)
{
    if (!m_info || !GetCamera())
        return;
    // number is set before asking, because the worker copies only a patrol whose number matches.
    // If it does not match, or the cache holds another camera, the points stay zeroed.
    PatrolInfo patrol;
    patrol.number = static_cast<int>(lIndex);
    m_info->GetPatrolInfo(idCamera, patrol);
    m_patrol = patrol;
    emit SignalGetPatrolInfoSuc();
}

void CSDKPTZControl::OnGetCruiseInfoFailed(tessel::ID, long, int iFirstCode, int iSecondCode)
{
    if (!GetCamera())
        return;
    CClientServices::ShowLastErrorInfo(CClientServices::GetErrorInfoByCode(iFirstCode, iSecondCode),
                                       CorvelGUIToolkit::ConvertToUnicode(m_camera.cameraName),
                                       QObject::tr("Failed to get patrol information."), m_noticeParent);
    // Emitted after the notice, so listeners react once the operator has been told.
    emit SignalGetPatrolInfoFailed();
}

void CSDKPTZControl::OnGetPTZStatusSuccess()
{
    // Only success is relayed; a failed poll just leaves the worker's status reset.
    emit SignalRequestPTZStatusSuccess();
}

} // namespace CorvelPlayWindow
