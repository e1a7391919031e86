/*
 * Shows one camera's channel state in a dialog whose table gains a new row on each poll. A GUI
 * timer calls OnTimerUpdateStreamState, which queues a request to a worker object living on its
 * own thread. The worker asks the device SDK for the work-state record and copies out the camera's
 * channel. It decodes that channel and signals either the decoded values or an error code back to
 * the window. The window adds answers as rows at the top, or shows the error. Changing or clearing
 * the camera stops the timer and hands the worker to the cleanup loop, so a new one is made on the
 * next poll.
 */
#include <CorvelPlayWindow/ui/CameraState/CameraStateWindow.h>

#include "ui_CameraStateWindow.h"

#include <CorvelPlayWindow/Common/CameraRecord.h>
#include <CorvelPlayWindow/Common/ClientServices.h>
#include <CorvelPlayWindow/Common/DeviceBlocks.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Error.h>
#include <Plinth/HandOff.h>
#include <Plinth/Retire.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <tessel/ICamera.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kChannelStateBytes = 892;
constexpr std::size_t kChannelStatesAt = 400;
constexpr int kWorkStateChannels = 64;
constexpr unsigned kBadChannel = 17; // the device SDK's "bad parameter"

// tessel::ID is registered under both spellings, once per process, so the cross-thread queued
// signals that carry it can be delivered.
void RegisterCameraStateMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<tessel::ID>("tessel::ID");
        qRegisterMetaType<tessel::ID>("ID");
        return true;
    }();
    (void)registered;
}

} // namespace

// The buffer holds one channel's state and is reused by every request.
CUpdateStreamStateObj::CUpdateStreamStateObj() : m_channelState(new unsigned char[kChannelStateBytes]) {}

CUpdateStreamStateObj::~CUpdateStreamStateObj() = default;

bool CUpdateStreamStateObj::ReadChannelState(const unsigned char* record, std::size_t size, int index,
                                             CameraChannelState& out)
{
    return CorvelPlayWindow::DeviceBlocks::ReadChannelState(record, size, index, out);
}

void CUpdateStreamStateObj::OnStartUpdate(int login, tessel::ID camera, uint channel, uint start, QString name)
{
    constexpr tessel::ID kNone = static_cast<tessel::ID>(-1);
    // Any unset argument drops the request without a signal. So does a camera other than the one
    // last accepted, which is how requests queued for an earlier camera are dropped.
    if (!m_channelState || login == -1 || camera == kNone || channel == static_cast<uint>(-1) ||
        start == static_cast<uint>(-1) || camera != m_acceptedCamera)
        return;
    // Cleared first, so a failed request never leaves a previous channel in the buffer.
    std::memset(m_channelState.get(), 0, kChannelStateBytes);
    // The channel's offset from the device's first channel indexes the record's array. Example:
    // channel 35 with start 33 gives 2. Channel 100 with start 33 gives 67, at or past 64, and
    // fails.
    const int index = static_cast<int>(channel) - static_cast<int>(start);
    // A channel the record has no state for is a failed read, never a read past it.
    if (index < 0 || index >= kWorkStateChannels) {
        emit SignalUpdateStreamStateFailed(name, kBadChannel);
        return;
    }
    // The record is allocated on the heap and freed as soon as its one channel has been copied
    // out.
    auto record = std::make_unique<VNS_WORKSTATE>();
    if (!VNS_GetDeviceWorkState(login, record.get())) {
        const unsigned error = VNS_GetLastError();
        emit SignalUpdateStreamStateFailed(name, error);
        return;
    }
    std::memcpy(m_channelState.get(), &record->struChanStatic[index], kChannelStateBytes);
    record.reset();
    // The copy is channel 0 of a record that starts 400 bytes before it.
    std::vector<unsigned char> single(kChannelStatesAt + kChannelStateBytes, 0);
    std::memcpy(single.data() + kChannelStatesAt, m_channelState.get(), kChannelStateBytes);
    CameraChannelState state;
    ReadChannelState(single.data(), single.size(), 0, state);
    emit SignalUpdateStreamStateFinish(camera, state.record, state.signal, state.hardware, state.links, state.ipLinks);
}

CCameraStateWindow::CCameraStateWindow(QWidget* parent)
    : CBaseDialog(parent), m_ui(std::make_unique<Ui::CCameraStateWindow>())
{
    RegisterCameraStateMetaTypes();
    m_ui->setupUi(GetSetUpUiWidget());
    m_pTimer = new QTimer(this);
    setFixedSize(600, 420);
    CorvelGUIToolkit::CTableWidget* table = m_ui->m_pTableStreamState;
    table->SetColumnCount(6);
    table->SetHeaderLabels({tr("Time"), tr("Record Status"), tr("Signal Status"), tr("Hardware Status"),
                            tr("Connect Number"), tr("Connected IP Camera")});
    const int widths[] = {70, 90, 90, 90, 60, 60};
    // At least as wide as the header's text, so no caption is cut.
    for (int c = 0; c < 6; ++c)
        table->setColumnWidth(c, std::max(widths[c], table->horizontalHeader()->sectionSizeHint(c)));
    setWindowFlags(Qt::Popup | Qt::Dialog | Qt::FramelessWindowHint);
    SetTitle(tr("Camera State"));
    SetCloseBtnVisible(true);
    // The base dialog's close handling is removed, so the close button hides the window and stops
    // polling instead.
    disconnect(GetCloseBtn(), &QPushButton::clicked, this, nullptr);
    connect(GetCloseBtn(), &QPushButton::clicked, this, &CCameraStateWindow::OnClickedCloseBtn);
    connect(m_pTimer, &QTimer::timeout, this, &CCameraStateWindow::OnTimerUpdateStreamState);
}

CCameraStateWindow::~CCameraStateWindow()
{
    m_pTimer->stop();
    StopWorker();
}

void CCameraStateWindow::EnsureWorker()
{
    if (m_pWorker)
        return;
    // Neither object has a parent, since moveToThread needs a parentless object. Their signals
    // cross threads, so the window's slots run on the GUI thread.
    m_pThread = new QThread;
    m_pWorker = new CUpdateStreamStateObj;
    m_pWorker->moveToThread(m_pThread);
    connect(m_pWorker, &CUpdateStreamStateObj::SignalUpdateStreamStateFinish, this,
            &CCameraStateWindow::OnUpdateFinish);
    connect(m_pWorker, &CUpdateStreamStateObj::SignalUpdateStreamStateFailed, this,
            &CCameraStateWindow::OnUpdateFailed);
    // The thread's last act, for whoever deletes its worker after wait().
    QThread* thread = m_pThread;
    connect(thread, &QThread::finished, [thread] { Plinth::HandOffRelease(thread); });
}

void CCameraStateWindow::StopWorker()
{
    if (!m_pWorker)
        return;
    // Nothing more is asked of it, and nothing it answers still arrives.
    disconnect(this, nullptr, m_pWorker, nullptr);
    disconnect(m_pWorker, nullptr, this, nullptr);
    QThread* thread = m_pThread;
    CUpdateStreamStateObj* worker = m_pWorker;
    // The fields are cleared before the hand-off, so EnsureWorker makes a fresh pair and nothing
    // here touches the retired pair again.
    m_pThread = nullptr;
    m_pWorker = nullptr;
    // Its thread may still wait for a device: it ends after the exchange in
    // hand, then both go.
    thread->quit();
    Plinth::RetireOnCleanupLoop([thread, worker] {
        thread->wait();
        // What the thread did is done; QThread's own lock orders it, unseen
        // by the thread sanitizer (see EnsureWorker).
        Plinth::HandOffAcquire(thread);
        delete worker;
        delete thread;
    });
}

void CCameraStateWindow::StopPolling()
{
    m_pTimer->stop();
    StopWorker();
    m_ui->m_pTableStreamState->Clear();
}

void CCameraStateWindow::SetCamera(tessel::ICamera* camera)
{
    // Setting the same camera again keeps the timer, worker and rows. A different camera, or none,
    // stops all of them and empties the table first.
    if (!camera || camera != m_pCamera)
        StopPolling();
    m_pCamera = camera;
    const QString name = camera ? CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraName()) : QString();
    m_ui->m_pCameraNameLabel->setText(name);
    m_ui->m_pCameraNameLabel->setToolTip(name);
}

bool CCameraStateWindow::StartUpdate()
{
    if (!m_pCamera)
        return false;
    EnsureWorker();
    if (!m_pThread->isRunning())
        m_pThread->start(QThread::InheritPriority);
    // The timer is started only once. A poll runs at once only on an empty table, so calling again
    // for the same camera adds no extra row.
    if (!m_pTimer->isActive())
        m_pTimer->start(m_nPollingMs);
    if (m_ui->m_pTableStreamState->TopLevelItemCount() == 0)
        OnTimerUpdateStreamState();
    return true;
}

void CCameraStateWindow::HideWindow()
{
    // Clearing the camera also stops the timer and the worker.
    SetCamera(nullptr);
    hide();
}

void CCameraStateWindow::OnClickedCloseBtn()
{
    HideWindow();
}

void CCameraStateWindow::OnTimerUpdateStreamState()
{
    if (!m_pCamera) {
        StopWorker();
        m_ui->m_pCameraNameLabel->clear();
        m_ui->m_pCameraNameLabel->setToolTip(QString());
        return;
    }
    if (!m_pCamera->GetChannelStateFlag())
        return; // offline: not asked
    EnsureWorker();
    const tessel::ID id = static_cast<tessel::ID>(m_pCamera->GetCameraId());
    // The accepted id is set before posting, so the worker answers only requests for the camera
    // now shown.
    m_pWorker->SetAcceptedCamera(id);
    // The request (the camera's name among it) is made here, before the
    // posting: handed off whole to the worker's thread.
    CUpdateStreamStateObj* worker = m_pWorker;
    QMetaObject::invokeMethod(
        worker,
        Plinth::HandedOff([worker, login = m_pCamera->GetLoginHandle(), id,
                           channel = static_cast<uint>(m_pCamera->GetChannelNo()),
                           start = static_cast<uint>(CorvelPlayWindow::CameraRecord::StartChannel(*m_pCamera)),
                           name = CorvelGUIToolkit::ConvertToUnicode(m_pCamera->GetCameraName())] {
            worker->OnStartUpdate(login, id, channel, start, name);
        }),
        Qt::QueuedConnection);
}

void CCameraStateWindow::OnUpdateFinish(tessel::ID camera, int record, int signal, int hardware, int links,
                                        int ipLinks)
{
    if (!m_pCamera) {
        StopWorker();
        m_ui->m_pCameraNameLabel->clear();
        return;
    }
    // An answer that arrives after the camera changed is dropped.
    if (static_cast<tessel::ID>(m_pCamera->GetCameraId()) != camera)
        return;
    CorvelGUIToolkit::CTableWidget* table = m_ui->m_pTableStreamState;
    // Once the table is full, the oldest row at the bottom goes before the newest is inserted at
    // the top. Example: with 10 rows, row 9 is removed, leaving 10 after the insert.
    if (table->TopLevelItemCount() >= m_nRowLimit)
        table->RemoveItem(table->TopLevelItemCount() - 1);
    table->insertRow(0);
    table->SetText(0, 0, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    table->SetText(0, 1, record != 0 ? tr("Record") : tr("No Record"));
    table->SetText(0, 2, signal != 0 ? tr("Loss") : tr("Normal"));
    table->SetText(0, 3, hardware != 0 ? tr("Exception") : tr("Normal"));
    table->SetText(0, 4, QString::number(links));
    table->SetText(0, 5, QString::number(ipLinks));
}

void CCameraStateWindow::OnUpdateFailed(QString name, uint error)
{
    // The device error is stored as the last error, so ShowLastErrorInfo can report it.
    Plinth::Error::SetLastError(1, static_cast<int>(error));
    CorvelPlayWindow::CClientServices::ShowLastErrorInfo(CorvelPlayWindow::CClientServices::GetErrorInfo(), name,
                                                         tr("Get stream state failed."), this);
}

void CCameraStateWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Escape goes through HideWindow, so it also stops polling, unlike the base dialog's own
    // handling.
    case Qt::Key_Escape:
        HideWindow();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        accept();
        return;
    default:
        CBaseDialog::keyPressEvent(event);
    }
}
