// The live pane of the plug-in build against the test site: sixteen panes of
// the test host previewing sixteen cameras, the live-view events turned into
// backgrounds, tips and event lines, alarms while listening, instant
// playback and the plate picture in place, the stream-type retry, the
// on-screen control reaching the picture and a PTZ panel, layout, selection,
// drag and drop between panes, and the fish-eye linkage.
#include "LiveViewSite.h"
#include "PTZFixture.h"
#include "PaneGridHost.h"

#include <CorvelPlayWindow/controller/AlarmListener/StreamPlayWindowAlarmListener.h>
#include <CorvelPlayWindow/controller/PTZ/OnScreenPtzController.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewTitleWnd.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayStateBar.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>
#include <CorvelPlayWindow/ui/PlayPic/SingleLPRPicEx.h>
#include <CorvelPlayWindow/ui/PlayWnd/PIPDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/InstantPlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>
#include <CorvelPlayWindow/ui/Playback/StreamPlayStateBarSupportTimeSlider.h>

#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/PushButton.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <Datawick/ClientAlarmEventPool.h>
#include <Datawick/LogicModels.h>
#include <Mediafen/LibraryDrawing.h>
#include <TestSupport/RecordingClientServices.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/media/MediaFault.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <thread>

namespace {

using CorvelPlayWindow::CLiveViewEvent;
using CorvelPlayWindow::CStreamPlayStateBar;
using Menu = CLiveViewMenuMgr;
using PtzType = CorvelPlayWindow::CBasePTZControlWnd::PtzControlType;

const char kNoSignal[] = "img_video_nosignal.png";
const char kDefault[] = "img_video_default.png";

// What a pane told its host, and the tip it showed at each event.
struct PaneLog {
    QObject context; // the connection ends with the log
    // Every event in arrival order, duplicates included; Count scans the whole vector each time it
    // is called.
    std::vector<CLiveViewEvent> events;
    // Tip text keyed by event kind; a kind that arrives twice keeps only the tip read at its
    // latest event.
    std::map<int, QString> tipAt;
    // Number of logged events of the given kind, zero for an empty log.
    int Count(int kind) const
    {
        int count = 0;
        for (const CLiveViewEvent& event : events)
            count += event.GetEventType() == kind ? 1 : 0;
        return count;
    }
};

// Connects the pane's live-view signal to the log's context object, so the connection lasts only
// as long as the log. Each event is appended, and the pane's tip text is read when the signal
// arrives. The lambda holds the log by reference, so the log must not be destroyed while the pane
// can still emit.
void Follow(CStreamPlayWindow* pane, PaneLog& log)
{
    QObject::connect(pane, &CStreamPlayWindow::SignalUpdateLiveViewState, &log.context, [pane, &log](CLiveViewEvent event) {
        log.events.push_back(event);
        log.tipAt[event.GetEventType()] = pane->GetEventTip()->GetTipText();
    });
}

// What the pane showed right after it applied an event.
struct Shown {
    QString sheet;
    QString tip;
    bool tipShown = false;
    bool buttonShown = false;
};

// A notice as the library's thread delivers it, applied by the pane.
Shown Deliver(CStreamPlayWindow* pane, int kind, int cameraId, int cmsId, int module = 0, int code = 0)
{
    Shown shown;
    // Only the first signal is captured; later signals during the wait leave the snapshot alone.
    bool applied = false;
    // Local receiver: the connection ends when Deliver returns, so the lambda's references to
    // these locals never outlive them.
    QObject context;
    QObject::connect(pane, &CStreamPlayWindow::SignalUpdateLiveViewState, &context, [&](CLiveViewEvent) {
        if (applied)
            return;
        applied = true;
        shown.sheet = pane->GetLiveViewWindow()->styleSheet();
        shown.tip = pane->GetEventTip()->GetTipText();
        shown.tipShown = !pane->GetEventTip()->isHidden();
        shown.buttonShown = !pane->GetEventTip()->GetButton()->isHidden();
    });
    Livewell::PreviewNotify notify;
    notify.kind = kind;
    notify.cameraId = cameraId;
    notify.cmsId = cmsId;
    notify.errorModule = module;
    notify.errorCode = code;
    // The notice is fed from a fresh thread that is joined at once, as the media library's thread
    // would feed it. The snapshot is taken by the signal handler, and the wait covers a handler
    // that runs later than the join.
    std::thread([&] { pane->GetLiveViewController()->OnPreviewNotify(notify); }).join();
    // If no signal comes, this expectation fails and a default Shown is returned, so the caller's
    // checks fail as well.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return applied; }));
    return shown;
}

// Finds a state-bar label by its object name; findChild returns null when no child has that name.
QLabel* StateIcon(CStreamPlayWindow* pane, const char* name)
{
    return pane->GetStateBar()->findChild<QLabel*>(QLatin1String(name));
}

class StreamPlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test of this fixture stops here unless the skin loads.
        ASSERT_TRUE(lwtest::LoadSkin());
        // Fills the host's camera map from the site source, keyed by unsigned id, so the host
        // holds the same camera pointers the panes preview.
        for (const auto& camera : live.source.cameras)
            host.cameras[static_cast<unsigned>(camera.first)] = camera.second;
    }
    void TearDown() override
    {
        // Panes are destroyed first; then the scripted menu and modal handlers a test pushed are
        // cleared so they cannot answer the next test.
        grid.reset();
        CorvelGUIToolkit::CMenuScript::Reset();
        CorvelGUIToolkit::CModalScript::Reset();
    }
    // Replaces any earlier grid. The kind decides the panes' features: a Complete grid gives panes
    // an instant-playback window, an AsThePlugin grid does not.
    void MakeGrid(lwtest::CPaneGrid::Kind kind, QSize size = QSize(960, 540))
    {
        grid = std::make_unique<lwtest::CPaneGrid>(&live.source, kind);
        grid->resize(size);
        grid->show();
        // Waits until the window system exposes the grid, so geometry, grabs and focus are real
        // before the test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    // Pane by grid index, 0 to 15; at() throws on an index outside the grid.
    CStreamPlayWindow* Pane(int index) { return grid->panes.at(index); }
    tessel::ICamera* Camera(int id) { return live.source.cameras[id]; }
    // Previews the camera's third stream in the pane until its first picture.
    void PreviewToPicture(CStreamPlayWindow* pane, int cameraId, PaneLog& log)
    {
        // Following starts before the preview, so the preview-started event and its tip are logged
        // too.
        Follow(pane, log);
        ASSERT_TRUE(pane->StartPreview(live.Record(cameraId), Livewell::ThirdStream, false));
        // Returns once the log holds at least one first-picture event.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return log.Count(Livewell::kFirstPicture) > 0; }));
    }
    // The background image name shows up in the live window's style sheet.
    QString LiveSheet(CStreamPlayWindow* pane) { return pane->GetLiveViewWindow()->styleSheet(); }

    // Records what the panes tell the host (notices and logs) and holds the settings tests change,
    // such as refused rights and the tool-bar switch; tests clear it before the step they inspect.
    lwtest::CRecordingClientServices host;
    // Site with sixteen cameras, ids 1 to 16; Record(id) gives the struct a preview starts from.
    lwtest::CLiveViewSite live{16};
    // Created by MakeGrid, destroyed in TearDown or when a test builds another grid.
    std::unique_ptr<lwtest::CPaneGrid> grid;
};

TEST_F(StreamPlayWindowTest, SixteenPanesGoFromConnectingToTheirCamerasPicture)
{
    // Pane i previews camera i + 1, every one on the third stream.
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin);
    PaneLog logs[16];
    for (int i = 0; i < 16; ++i) {
        Follow(Pane(i), logs[i]);
        ASSERT_TRUE(Pane(i)->StartPreview(live.Record(i + 1), Livewell::ThirdStream, false));
        // Right after the start, before any event, the default background is already set.
        EXPECT_TRUE(LiveSheet(Pane(i)).contains(QLatin1String(kDefault)));
    }
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // Each pane is checked only after its own first picture has arrived.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return logs[i].Count(Livewell::kFirstPicture) > 0; }));
        CStreamPlayWindow* pane = Pane(i);
        // The connecting tip survives only in the log, captured at the preview-started event; by
        // the first picture the tip is cleared again.
        EXPECT_EQ(logs[i].tipAt[Livewell::kPreviewStarted], QStringLiteral("connecting, please wait..."));
        EXPECT_TRUE(pane->GetEventTip()->GetTipText().isEmpty());
        const QString name = QString::fromStdString(Camera(i + 1)->GetCameraName());
        QLabel* title = pane->GetTitleWnd()->GetTitleLabel();
        // The name may be in the label text or in its tooltip; either passes.
        EXPECT_TRUE(title->text() == name || title->toolTip() == name) << title->text().toStdString();
        EXPECT_FALSE(pane->GetTitleWnd()->geometry().intersects(pane->GetVideoRect())) << "over the camera's name";
        // Once a picture is there, the library draws into the live window.
        EXPECT_TRUE(Mediafen::IsLibraryDrawing(pane->GetLiveViewWindow()));
        EXPECT_EQ(pane->GetPreviewCamera(), Camera(i + 1));
        // False while the pane reconnects, as the log-in refusal test shows.
        EXPECT_TRUE(pane->IsPlainPreview());
        // An AsThePlugin grid builds no instant-playback window.
        EXPECT_EQ(pane->GetInstantPlaybackWnd(), nullptr);
        EXPECT_FALSE(pane->IsPlaybackMode());
    }
    // Recording shows the recording icon; stopping takes it away.
    CStreamPlayWindow* first = Pane(0);
    EXPECT_TRUE(StateIcon(first, "m_pLabRecordState")->isHidden());
    // The same menu action toggles recording: the first call starts it, the second stops it.
    first->OnLiveViewActionTriggered(Menu::LiveRecord, 0, tessel::Stream::StreamType(0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return logs[0].Count(Livewell::kRecordStarted) > 0; }));
    EXPECT_FALSE(StateIcon(first, "m_pLabRecordState")->isHidden());
    // Taken while recording, so the icon is in the saved picture.
    lwtest::SaveScreenshot(grid.get(), QStringLiteral("StreamPlayWindow_grid"));
    first->OnLiveViewActionTriggered(Menu::LiveRecord, 0, tessel::Stream::StreamType(0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return logs[0].Count(Livewell::kRecordStopped) > 0; }));
    EXPECT_TRUE(StateIcon(first, "m_pLabRecordState")->isHidden());

    // A stop request ends in idle.
    first->ResetPlayState();
    // The stop is confirmed by its event, which may arrive after ResetPlayState returns.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return logs[0].Count(Livewell::kPreviewStopped) > 0; }));
    EXPECT_FALSE(first->IsPreview());
    // Idle means the title is hidden, the library no longer draws and no background image is
    // shown.
    EXPECT_TRUE(first->GetTitleWnd()->isHidden());
    EXPECT_FALSE(Mediafen::IsLibraryDrawing(first->GetLiveViewWindow()));
    EXPECT_FALSE(first->IsBackgroundShown());
}

TEST_F(StreamPlayWindowTest, LiveViewEventsSetBackgroundTipAndEventList)
{
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin);
    // One notice on one pane and what it must leave behind: a background image or none, the tip
    // text (shown exactly when non-empty), an event line made of camera name, space and tip,
    // whether the preview still runs, and whether the library draws.
    struct Row {
        const char* name;
        int camera;
        int kind;
        int module, code;
        const char* sheet; // nullptr: no background
        QString tip;
        bool eventLine;
        bool previewing;
        bool libraryDrawing;
    };
    // Tip expected from the reconnecting row; the log-in refusal test expects the same text.
    const QString failed = QStringLiteral("Preview failed. error 1,1 Reconnecting.");
    // Kinds are given as raw numbers. row.camera is both the pane index and the camera id, so rows
    // 1, 2, 4 and 5 share pane 1 and its preview, in this order, and each row starts from the
    // state the previous one left.
    const Row rows[] = {
        {"reconnecting", 1, 11, 1, 1, kNoSignal, failed, true, true, false},
        {"reconnected", 1, 10, 0, 0, nullptr, QString(), false, true, true},
        {"the pair that ends the preview", 3, 11, 1, 47, kNoSignal, QString(), false, false, false},
        {"connection stopped", 1, 12, 1, 23, kNoSignal, QStringLiteral("connecting to device."), true, true, false},
        {"picture again", 1, 13, 0, 0, kDefault, QString(), false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStreamPlayWindow* pane = Pane(row.camera);
        PaneLog log;
        // A pane is previewed only once; the row that ends the preview is the only row on pane 3.
        if (!pane->IsPreview())
            PreviewToPicture(pane, row.camera, log);
        // Cleared after the preview, so the host's event lines below come only from this notice.
        host.Clear();
        const tessel::CameraStruct record = live.Record(row.camera);
        // The notice carries the record's own camera and cms ids.
        const Shown shown = Deliver(pane, row.kind, record.cameraId, record.area.cmsId, row.module, row.code);
        if (row.sheet)
            EXPECT_TRUE(shown.sheet.contains(QLatin1String(row.sheet))) << shown.sheet.toStdString();
        else
            EXPECT_TRUE(shown.sheet.isEmpty());
        EXPECT_EQ(shown.tip, row.tip);
        EXPECT_EQ(shown.tipShown, !row.tip.isEmpty());
        EXPECT_FALSE(shown.buttonShown) << "an encoding device retries by itself";
        const QString name = QString::fromStdString(Camera(row.camera)->GetCameraName());
        // Rows without an event line expect no event notice at all, not merely the absence of this
        // line.
        EXPECT_EQ(host.NoticeTexts("event"),
                  row.eventLine ? std::vector<QString>{name + QLatin1Char(' ') + row.tip} : std::vector<QString>{});
        EXPECT_EQ(pane->IsPreview(), row.previewing);
        // The drawing state may settle after the signal, so it is polled instead of read from the
        // snapshot.
        EXPECT_TRUE(lwtest::WaitUntil(
            [&] { return Mediafen::IsLibraryDrawing(pane->GetLiveViewWindow()) == row.libraryDrawing; }));
    }

    // A device of kind 3 offers "Retry", which previews the record again.
    live.Variant([](sitesim::SiteDescription& site) { site.encodeDevices[0].deviceFamily = 3; });
    // Refreshes the host's map from the source after the variant, as SetUp does.
    for (const auto& camera : live.source.cameras)
        host.cameras[static_cast<unsigned>(camera.first)] = camera.second;
    CStreamPlayWindow* retrying = Pane(1);
    const tessel::CameraStruct first = live.Record(1);
    // Per the "reconnected" row, this notice leaves the pane in its picture state before the
    // failing notice.
    Deliver(retrying, Livewell::kReconnected, first.cameraId, first.area.cmsId);
    // With device family 3, the same reconnecting notice now shows the tip's button, unlike the
    // rows above.
    ASSERT_TRUE(Deliver(retrying, Livewell::kReconnecting, first.cameraId, first.area.cmsId, 1, 1).buttonShown);
    EXPECT_EQ(retrying->GetEventTip()->GetButton()->text(), QStringLiteral("Retry"));
    // A new log from here on, so only the retry's preview start counts.
    PaneLog again;
    Follow(retrying, again);
    // Clicking Retry starts a new preview of the same record, reported by a fresh preview-started
    // event.
    retrying->GetEventTip()->GetButton()->click();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return again.Count(Livewell::kPreviewStarted) > 0; }));

    // Talk results stop the preview and leave their message for the next tip.
    CStreamPlayWindow* talking = Pane(6);
    PaneLog talkLog;
    PreviewToPicture(talking, 6, talkLog);
    const tessel::CameraStruct record = live.Record(6);
    const Shown talked = Deliver(talking, 4, record.cameraId, record.area.cmsId);
    // The message becomes the tip text, but the tip stays hidden.
    EXPECT_FALSE(talking->IsPreview());
    EXPECT_EQ(talked.tip, QStringLiteral("refused by mobile phone."));
    EXPECT_FALSE(talked.tipShown);

    // A camera the source does not know is reported as a stop.
    QSignalSpy told(Pane(4), &CStreamPlayWindow::SignalUpdateLiveViewState);
    const tessel::CameraStruct unknown = live.Record(5);
    // Camera 999 is not in the source; the cms id is a real one, taken from camera 5's record.
    Deliver(Pane(4), Livewell::kFirstPicture, 999, unknown.area.cmsId);
    ASSERT_EQ(told.count(), 1);
    const CLiveViewEvent stop = told.at(0).at(0).value<CLiveViewEvent>();
    EXPECT_EQ(stop.GetEventType(), Livewell::kPreviewStopped);
    // Both ids come back as -1, not the ids the notice carried.
    EXPECT_EQ(stop.GetCameraID(), -1);
    EXPECT_EQ(stop.GetCmsID(), -1);
}

TEST_F(StreamPlayWindowTest, ADeviceThatRefusesTheLogInShowsTheReconnectState)
{
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin);
    // Pane 5 previews camera 5, whose log-ins the site's hub refuses until ClearFaults.
    live.site.Hub().SetFault(5, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::RefuseLogin));
    PaneLog log;
    Follow(Pane(5), log);
    ASSERT_TRUE(Pane(5)->StartPreview(live.Record(5), Livewell::ThirdStream, false));
    // The refusal shows up as a reconnect, not as a stopped preview.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return log.Count(Livewell::kReconnecting) > 0; }));
    EXPECT_TRUE(LiveSheet(Pane(5)).contains(QLatin1String(kNoSignal)));
    EXPECT_EQ(Pane(5)->GetEventTip()->GetTipText(), QStringLiteral("Preview failed. error 1,1 Reconnecting."));
    EXPECT_FALSE(Pane(5)->IsPlainPreview());
    live.site.Hub().ClearFaults();
    // Once the faults are cleared, the pane's own reconnecting reaches a first picture with no
    // further call from the test.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return log.Count(Livewell::kFirstPicture) > 0; }));
    EXPECT_TRUE(Pane(5)->GetEventTip()->GetTipText().isEmpty());
    EXPECT_TRUE(Pane(5)->IsPlainPreview());
}

TEST_F(StreamPlayWindowTest, AlarmsReachThePreviewedPaneOnlyWhileListening)
{
    using Pool = Datawick::CClientAlarmEventPool;
    // The test creates the client controller here and deletes it at the end.
    Datawick::CPublicClientController* client = Datawick::CPublicClientController::CreateInstance(nullptr);
    // Process-wide listener; FollowClientController hooks it to the controller just created.
    auto& listener = CorvelPlayWindow::CStreamPlayWindowAlarmListener::Instance();
    listener.FollowClientController();
    // Emits one alarm event. linked is the camera an alarm input is tied to, or unsigned -1 for
    // none. The name ends with the linked camera, or with the alarm's own camera when there is
    // none, and the tooltip checks look for that ending.
    const auto push = [&](unsigned camera, int type, bool start, unsigned linked) {
        Pool::Param param;
        param.cameraId = camera;
        param.alarmType = static_cast<tessel::Alarm::AlarmType>(type);
        param.start = start;
        param.name = QStringLiteral("Gate alarm %1 of %2").arg(type).arg(linked != static_cast<unsigned>(-1) ? linked : camera);
        param.linkCameraId = linked;
        // The event lives on the stack and only its address is emitted, so handlers have to finish
        // with it before push returns.
        Pool event(param);
        Q_EMIT client->SignalClientAlarmEvent(&event);
    };
    // Listening is started before the panes exist.
    Q_EMIT client->SignalListenStarted();
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin);
    PaneLog log;
    PreviewToPicture(Pane(0), 1, log);
    QLabel* alarm = StateIcon(Pane(0), "m_pLabAlarmState");
    // Checks follow each push with no wait, so the state bar has already changed by the time the
    // emit returns.
    push(1, 10000, true, static_cast<unsigned>(-1));
    EXPECT_FALSE(alarm->isHidden());
    push(9, 20000, true, 1); // an alarm input linked to the camera
    EXPECT_TRUE(alarm->toolTip().contains(QStringLiteral("Gate alarm 20000 of 1")));
    push(2, 10001, true, static_cast<unsigned>(-1)); // another camera's
    // Pane 0 does not preview camera 2, so that alarm never reaches pane 0's tooltip.
    EXPECT_FALSE(alarm->toolTip().contains(QStringLiteral("of 2")));
    push(1, 10000, false, static_cast<unsigned>(-1));
    push(9, 20000, false, 1);
    // Once both the camera's own alarm and the linked input's alarm have ended, the icon is
    // hidden.
    EXPECT_TRUE(alarm->isHidden());

    // After listening stops, a new start alarm leaves the icon hidden.
    Q_EMIT client->SignalListenStopped();
    push(1, 10002, true, static_cast<unsigned>(-1));
    EXPECT_TRUE(alarm->isHidden());
    Datawick::CPublicClientController::DeleteInstance();
}

TEST_F(StreamPlayWindowTest, InstantPlaybackInPlaceAndThePlatePicture)
{
    MakeGrid(lwtest::CPaneGrid::Kind::Complete);
    CStreamPlayWindow* pane = Pane(0);
    // A Complete grid builds the instant-playback window up front.
    ASSERT_NE(pane->GetInstantPlaybackWnd(), nullptr);
    PaneLog log;
    PreviewToPicture(pane, 1, log);
    // The bool argument is true on entering playback and false on leaving it.
    QSignalSpy playType(pane, &CStreamPlayWindow::SignalPlayTypeChanged);

    // Three and a half hours back lies in the site's recordings of camera 1.
    pane->OnLiveViewActionTriggered(Menu::LiveInstantPlayback, 12600, tessel::Stream::StreamType(0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return playType.count() > 0; }));
    ASSERT_TRUE(playType.last().at(0).toBool());
    EXPECT_TRUE(pane->IsPlaybackMode());
    // The playback window becomes the current display, and the live window is hidden behind it.
    EXPECT_EQ(pane->GetCurrentDisplay(), static_cast<QWidget*>(pane->GetInstantPlaybackWnd()));
    EXPECT_TRUE(pane->GetLiveViewWindow()->isHidden());
    // Bottom-bar play mode is 1 in playback and 0 in live.
    EXPECT_EQ(pane->GetBottomBar()->GetPlayMode(), 1);
    EXPECT_FALSE(StateIcon(pane, "m_pLabPlaybackState")->isHidden());
    EXPECT_FALSE(StateIcon(pane, "m_pLabPlaybackSpeed")->text().isEmpty());
    lwtest::SaveScreenshot(pane, QStringLiteral("StreamPlayWindow_instant_playback"));

    // Back to live through the playback menu.
    QAction* back = pane->GetPlaybackMenu()->FindAction(23);
    ASSERT_NE(back, nullptr);
    // The scripted handler picks that action when OnShowMenu pops the playback menu, so no real
    // menu waits for a user.
    CorvelGUIToolkit::CMenuScript::PushHandler([back](QMenu*) { return back; });
    pane->OnShowMenu(QPoint(20, 20));
    // Checked as soon as OnShowMenu returns, with no wait.
    ASSERT_FALSE(playType.last().at(0).toBool());
    EXPECT_FALSE(pane->IsPlaybackMode());
    EXPECT_EQ(pane->GetCurrentDisplay(), static_cast<QWidget*>(pane->GetLiveViewWindow()));
    EXPECT_EQ(pane->GetBottomBar()->GetPlayMode(), 0);
    EXPECT_TRUE(StateIcon(pane, "m_pLabPlaybackState")->isHidden());
    EXPECT_TRUE(pane->IsPreview());

    // A search the recorder refuses fails and leaves the pane live.
    playType.clear();
    live.site.Hub().SetFault(1, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::RefuseLogin));
    QSignalSpy failed(pane->GetInstantPlaybackWnd(), &CorvelPlayWindow::CInstantPlaybackDisplayWnd::SignalStartPlaybackFailed);
    // StartInstantPlayback may refuse at once; only an accepted start is followed by a failure
    // signal to wait for.
    if (pane->StartInstantPlayback(Camera(1), 12600))
        ASSERT_TRUE(lwtest::WaitUntil([&] { return failed.count() > 0; }));
    live.site.Hub().ClearFaults();
    EXPECT_FALSE(pane->IsPlaybackMode());
    EXPECT_TRUE(pane->GetInstantPlaybackWnd()->isHidden());

    // The plate picture in place of the video, and back.
    pane->OnSwitchBtnClicked();
    EXPECT_TRUE(pane->IsPicturePlayMode());
    EXPECT_TRUE(pane->IsPlaybackMode()) << "the live window is not in front";
    EXPECT_EQ(pane->GetCurrentDisplay(), static_cast<QWidget*>(pane->GetPlatePicture()));
    EXPECT_TRUE(pane->GetPlatePicture()->styleSheet().contains(QLatin1String(kDefault)));
    pane->OnSwitchBtnClicked();
    EXPECT_FALSE(pane->IsPicturePlayMode());
    EXPECT_EQ(pane->GetCurrentDisplay(), static_cast<QWidget*>(pane->GetLiveViewWindow()));

    // Playing back a bound camera that nothing previews, then a stop: the
    // stop does not first preview the bound camera again.
    CStreamPlayWindow* bound = Pane(1);
    // Pane 1 plays back camera 2 without any preview of its own.
    QSignalSpy boundType(bound, &CStreamPlayWindow::SignalPlayTypeChanged);
    ASSERT_TRUE(bound->StartInstantPlayback(Camera(2), 12600));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return boundType.count() > 0; }));
    ASSERT_TRUE(bound->IsPlaybackMode());
    // Cleared so the logs checked below come only from the stop.
    host.Clear();
    bound->ResetPlayState();
    EXPECT_FALSE(bound->IsPlaybackMode());
    EXPECT_FALSE(bound->IsPreview());
    for (const auto& logged : host.Logs())
        EXPECT_NE(logged.type, 200) << "no preview started";

    // A plug-in pane has neither instant playback nor a playback mode.
    grid.reset();
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin);
    // The switch still brings up the plate picture, but in this grid it does not count as
    // playback.
    Pane(0)->OnSwitchBtnClicked();
    EXPECT_TRUE(Pane(0)->IsPicturePlayMode());
    EXPECT_FALSE(Pane(0)->IsPlaybackMode());
    // Refused outright, and the bottom bar stays in live mode.
    EXPECT_FALSE(Pane(0)->StartInstantPlayback(Camera(1), 60));
    EXPECT_EQ(Pane(0)->GetBottomBar()->GetPlayMode(), 0);
}

TEST_F(StreamPlayWindowTest, AStreamTypeTheCameraLacksIsRetriedWithItsOwn)
{
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin);
    PaneLog log;
    PreviewToPicture(Pane(0), 1, log);
    host.Clear();
    // Type 3 is one the camera lacks: an info notice reports the failure and the running preview
    // is kept.
    Pane(0)->OnLiveViewActionTriggered(Menu::LiveStreamType, 0, tessel::Stream::StreamType(3));
    EXPECT_EQ(host.NoticeTexts("info"), std::vector<QString>{QStringLiteral("Convert stream type failed.")});
    EXPECT_TRUE(Pane(0)->IsPreview());
    host.Clear();
    // Type 1 switches without any notice, and the controller then reports the new type.
    Pane(0)->OnLiveViewActionTriggered(Menu::LiveStreamType, 0, tessel::Stream::StreamType(1));
    EXPECT_TRUE(host.NoticeTexts("info").empty());
    EXPECT_EQ(Pane(0)->GetLiveViewController()->GetStreamType(), 1);
}

TEST_F(StreamPlayWindowTest, TheElectronicZoomCropsThePaintedPicture)
{
    MakeGrid(lwtest::CPaneGrid::Kind::Complete, QSize(1280, 720));
    // Pane 5 previews camera 6.
    CStreamPlayWindow* pane = Pane(5);
    PaneLog log;
    PreviewToPicture(pane, 6, log);
    QWidget* video = pane->GetLiveViewWindow();
    // Grab taken before zooming, the reference for the pixel comparison below.
    const QImage before = video->grab().toImage();
    pane->OnLiveViewActionTriggered(Menu::LiveZoom, 0, tessel::Stream::StreamType(0));
    // On-screen control modes in these tests: 0 none, 1 mouse PTZ, 2 electronic zoom, 3 3D
    // positioning.
    ASSERT_EQ(pane->GetOnScreenController()->GetCtrlMode(), 2);
    QSignalSpy area(pane, &CStreamPlayWindow::SignalEZoomAreaChanged);
    // Mouse positions are in pane coordinates, so the live window's offset is added.
    const QPoint origin = video->geometry().topLeft();
    const QPoint from = origin + QPoint(4, 4);
    const QPoint to = origin + QPoint(video->width() / 2, video->height() / 2);
    QTest::mousePress(pane, Qt::LeftButton, {}, from);
    // Sent directly so that the move carries the held left button, which the drag needs.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &move);
    QTest::mouseRelease(pane, Qt::LeftButton, {}, to);
    // One release gives one area signal. A drag from the top left to the middle makes arguments 2
    // and 3 about 0.5; the 0.02 tolerance covers pixel rounding and the 4-pixel start.
    ASSERT_EQ(area.count(), 1);
    EXPECT_NEAR(area.at(0).at(2).toFloat(), 0.5, 0.02);
    EXPECT_NEAR(area.at(0).at(3).toFloat(), 0.5, 0.02);
    float l = 0, t = 0, r = 0, b = 0;
    // The third value GetZoomArea writes matches the signal's argument 2.
    pane->GetZoomArea(l, t, r, b);
    EXPECT_NEAR(r, 0.5, 0.02);
    // The painted picture now shows the top-left quarter blown up.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        const QImage after = video->grab().toImage();
        int differing = 0;
        for (int y = 0; y < after.height(); y += 8)
            for (int x = 0; x < after.width(); x += 8)
                differing += qAbs(qGray(after.pixel(x, y)) - qGray(before.pixel(x, y))) > 24 ? 1 : 0;
        return differing > (after.width() / 8) * (after.height() / 8) / 4;
    }));
    lwtest::SaveScreenshot(pane, QStringLiteral("StreamPlayWindow_electronic_zoom"));
    // Leaving zoom shows the whole picture again.
    pane->OnLiveViewActionTriggered(Menu::LiveZoom, 0, tessel::Stream::StreamType(0));
    EXPECT_EQ(pane->GetOnScreenController()->GetCtrlMode(), 0);
    // Leaving zoom emits a second area signal.
    ASSERT_EQ(area.count(), 2);
    EXPECT_EQ(area.at(1).at(0).toFloat(), 1.0f);
}

TEST_F(StreamPlayWindowTest, LayoutFollowsScaleBarAndOverlay)
{
    // The host's tool-bar setting is switched on for the bar checks below.
    host.showPlayWindowToolbar = true;
    // A standalone 400x300 pane, not part of a grid.
    CStreamPlayWindow pane({1}, {1}, &live.source, nullptr, nullptr, true);
    pane.resize(400, 300);
    pane.show();
    struct Case {
        const char* name;
        int scale;
        QRect video;
    };
    // Below the title strip (20 high): cameras draw their name at the
    // picture's top left.
    const Case cases[] = {
        {"fill", 0, QRect(1, 21, 398, 278)},
        {"4:3", 1, QRect(15, 21, 370, 278)},
        {"16:9", 2, QRect(1, 48, 398, 223)},
        {"own size before a picture", 3, QRect(1, 21, 398, 278)},
        {"unknown", 7, QRect(1, 21, 398, 278)},
    };
    // With a 1-pixel frame and the 20-high title, fill is 398 by 278 at (1, 21). 4:3 keeps the
    // height: 278*4/3 truncates to 370, and centring gives x = 1 + (398 - 370)/2 = 15. 16:9 keeps
    // the width: 398*9/16 truncates to 223, and y = 21 + (278 - 223)/2 = 48. Type 3 without a
    // picture, and the unknown 7, give the fill rect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.SetScaleType(c.scale);
        EXPECT_EQ(pane.GetVideoRect(), c.video);
        EXPECT_FALSE(pane.GetTitleWnd()->geometry().intersects(c.video));
        EXPECT_EQ(pane.GetLiveViewWindow()->geometry(), c.video);
        EXPECT_EQ(pane.GetPlatePicture()->geometry(), c.video);
        // The controller's display rect is the video rect moved to the origin, in the live
        // window's own coordinates.
        EXPECT_EQ(pane.GetOnScreenController()->GetDisplayRect(), QRect(QPoint(0, 0), c.video.size()));
    }
    pane.SetScaleType(0);
    // The bottom bar: cut to the pane less 20, else its own height.
    QWidget* bar = pane.GetBottomBar();
    // 1000 exceeds the pane, so the bar is cut to 300 - 20 = 280 high and sits at y = 300 - 280 -
    // 1 = 19.
    pane.OnChangedToolBarHeight(1000);
    EXPECT_EQ(bar->geometry(), QRect(1, 300 - 280 - 1, 398, 280));
    pane.OnChangedToolBarHeight(20);
    EXPECT_EQ(bar->geometry(), QRect(1, 300 - 20 - 1, 398, 20));
    // The control area stops above the bar when the bar reaches into the picture.
    pane.OnChangedToolBarHeight(200);
    pane.SetScaleType(0);
    // A 200-high bar reaches into the 278-high picture, so the accept rect ends at 300 - 200 - 21
    // = 79; the SetScaleType call before it lays the pane out again after the height change.
    EXPECT_EQ(pane.GetOnScreenController()->GetAcceptRect(), QRect(0, 0, 398, 300 - 200 - 21));

    // The overlay: a column at the right edge, or a strip along the top.
    QWidget overlay;
    overlay.resize(100, 50);
    // Adopting the overlay keeps it hidden until ShowOverlay.
    pane.SetOverlayWidget(&overlay);
    EXPECT_EQ(pane.GetOverlayWidget(), &overlay);
    EXPECT_TRUE(overlay.isHidden());
    pane.OnChangedToolBarHeight(20);
    pane.ShowOverlay(true);
    // Right column: x = 400 - 100 - 1 = 299, full inner height 298; the video then narrows from
    // 398 to 298.
    EXPECT_EQ(overlay.geometry(), QRect(400 - 100 - 1, 1, 100, 298));
    pane.SetScaleType(0);
    EXPECT_EQ(pane.GetVideoRect(), QRect(1, 21, 298, 278));
    EXPECT_EQ(bar->width(), 300);
    // Mode 2 moves the overlay to a 100 by 48 strip at the top left.
    pane.SetOverlayMode(2);
    pane.LayoutOverlay();
    EXPECT_EQ(overlay.geometry(), QRect(1, 1, 100, 48));
    pane.ShowOverlay(false);
    EXPECT_TRUE(overlay.isHidden());
    // Unparented so the pane no longer holds it as a child when the locals are destroyed.
    overlay.setParent(nullptr);
    // Not adopted while the plate picture is in front.
    QWidget other;
    // With the plate picture in front, SetOverlayWidget neither reparents the new widget nor
    // replaces the current one.
    pane.OnSwitchBtnClicked();
    pane.SetOverlayWidget(&other);
    EXPECT_EQ(pane.GetOverlayWidget(), &overlay);
    EXPECT_EQ(other.parentWidget(), nullptr);
}

TEST_F(StreamPlayWindowTest, SelectionStylesFollowTheFocus)
{
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin, QSize(400, 300));
    // The grid must be the active window for focus changes to reach the panes.
    QApplication::setActiveWindow(grid.get());
    QSignalSpy selected(Pane(0), &CStreamPlayWindow::SignalPlayWindowSelected);
    Pane(0)->SetSelectedState(true);
    EXPECT_EQ(selected.count(), 1);
    // The selection state shows in the object name, which style sheets can match.
    EXPECT_EQ(Pane(0)->objectName(), QStringLiteral("m_pStreamPlayWindow_Selected"));
    // When focus moves to pane 1, pane 0 stays selected but is marked unfocused, and pane 1 gains
    // focus without becoming selected.
    Pane(1)->setFocus();
    EXPECT_EQ(Pane(0)->objectName(), QStringLiteral("m_pStreamPlayWindow_SelectedAndNoFocused"));
    EXPECT_EQ(Pane(1)->objectName(), QStringLiteral("m_pStreamPlayWindow_NotSelected"));
    Pane(0)->setFocus();
    EXPECT_EQ(Pane(0)->objectName(), QStringLiteral("m_pStreamPlayWindow_Selected"));
    Pane(0)->SetSelectedState(false);
    EXPECT_EQ(Pane(0)->objectName(), QStringLiteral("m_pStreamPlayWindow_NotSelected"));
    // With the selection border off, a selected pane keeps the NotSelected name.
    Pane(2)->SetSelectionBorder(false);
    Pane(2)->SetSelectedState(true);
    EXPECT_EQ(Pane(2)->objectName(), QStringLiteral("m_pStreamPlayWindow_NotSelected"));
}

TEST_F(StreamPlayWindowTest, PanesOfOneOwnerSwapByDragOthersOnlyDrop)
{
    MakeGrid(lwtest::CPaneGrid::Kind::AsThePlugin, QSize(640, 360));
    PaneLog log;
    PreviewToPicture(Pane(0), 1, log);
    std::unique_ptr<QMimeData> dragged;
    // Copies the drag data's dynamic properties into a QMimeData the test owns; that copy is what
    // the drops below hand to HandleDrop.
    QObject::connect(Pane(0), &CStreamPlayWindow::SignalDragStarted, Pane(0), [&](QMimeData* data) {
        dragged = std::make_unique<QMimeData>();
        for (const QByteArray& name : data->dynamicPropertyNames())
            dragged->setProperty(name.constData(), data->property(name.constData()));
    });
    // A press and a move past the drag distance starts a drag.
    QTest::mousePress(Pane(0), Qt::LeftButton, {}, QPoint(20, 20));
    // Two pixels past the drag distance, sent directly so that the move carries the held button.
    QMouseEvent move(QEvent::MouseMove, QPoint(20 + QApplication::startDragDistance() + 2, 20), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Pane(0), &move);
    // The drag has already started by the time the move's sendEvent returns.
    ASSERT_NE(dragged, nullptr);
    QTest::mouseRelease(Pane(0), Qt::LeftButton, {}, QPoint(30, 20));

    QSignalSpy exchanged(Pane(5), &CStreamPlayWindow::SignalExchangePlayWindow);
    QSignalSpy dropped(Pane(5), &CStreamPlayWindow::SignalDropEvent);
    // Drops at (10, 10) of pane 5 with the given source object; the result says whether the pane
    // took the drop.
    const auto drop = [&](QObject* source, const QMimeData* data) {
        QDropEvent event(QPointF(10, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        return Pane(5)->HandleDrop(source, &event);
    };
    EXPECT_TRUE(drop(Pane(0), dragged.get()));
    ASSERT_EQ(exchanged.count(), 1);
    // Pane 0 onto pane 5: an exchange signal with indices 0 and 5.
    EXPECT_EQ(exchanged.at(0).at(0).toInt(), 0);
    EXPECT_EQ(exchanged.at(0).at(1).toInt(), 5);
    EXPECT_FALSE(drop(Pane(5), dragged.get())) << "itself";

    // A pane of another owner is refused.
    CStreamPlayWindow stranger({1}, {1}, &live.source, nullptr, nullptr, false);
    // Its owner view is itself, so it shares no owner with pane 5.
    stranger.SetOwnerView(&stranger);
    EXPECT_FALSE(Pane(5)->AcceptsDragFrom(&stranger));
    EXPECT_FALSE(drop(&stranger, dragged.get()));

    // An accepted foreign source drops; its data never becomes an index.
    QWidget tree;
    // A plain widget is refused until it is listed as a drag source.
    EXPECT_FALSE(Pane(5)->AcceptsDragFrom(&tree));
    Pane(5)->SetDragSourceList({&tree});
    // From a listed foreign source, the same pane data gives a drop signal instead of an exchange,
    // and the target pane becomes selected.
    EXPECT_TRUE(drop(&tree, dragged.get()));
    EXPECT_EQ(exchanged.count(), 1);
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_TRUE(Pane(5)->IsSelected());
    // A pane's index forged for another process is no index either.
    QMimeData forged;
    // Index 3 with a process id one above this process's own: the mismatch turns it into a plain
    // drop.
    forged.setProperty("CStreamPlayWindowDragFrom", 3);
    forged.setProperty("CStreamPlayWindowDragProcess", QCoreApplication::applicationPid() + 1);
    // Even with a pane as the source, the forged data yields no exchange, only one more drop.
    EXPECT_TRUE(drop(Pane(1), &forged));
    EXPECT_EQ(exchanged.count(), 1);
    EXPECT_EQ(dropped.count(), 2);
}

// The pane with a PTZ panel attached, over the PTZ site.
class StreamPlayWindowPTZTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lwtest::LoadSkin();
        // Cameras 1 to 4 of the PTZ site go into the source the pane reads.
        for (int id = 1; id <= 4; ++id)
            source.cameras[id] = ptz.site.Camera(id);
        // Built directly, not as part of a grid.
        pane = std::make_unique<CStreamPlayWindow>(QList<int>{1, 5, 6}, QList<int>{1}, &source, nullptr, nullptr,
                                                   false);
        pane->resize(400, 300);
        pane->show();
        Follow(pane.get(), log);
        // Camera 1 is previewed to its first picture before the panel exists.
        ASSERT_TRUE(pane->StartPreview(ptz.site.Camera(1)->GetCameraStruct(), Livewell::ThirdStream, false));
        ASSERT_TRUE(lwtest::WaitUntil([&] { return log.Count(Livewell::kFirstPicture) > 0; }));
        panel = std::make_unique<CorvelPlayWindow::CPTZControlWnd>(nullptr);
        panel->SetCamera(ptz.site.Camera(1));
        // The panel is attached only once its PTZ connection is up and its content is enabled.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return panel->Control()->IsPTZConnected(); }));
        panel->SetContentEnabled(true);
        pane->SetPTZControlWnd(panel.get());
    }
    void TearDown() override
    {
        // The pane goes first while the panel still exists, since the pane was handed the panel's
        // pointer.
        pane.reset();
        panel.reset();
        CorvelGUIToolkit::CModalScript::Reset();
    }
    // A point of the live window, in the pane.
    QPoint At(int x, int y) { return pane->GetLiveViewWindow()->geometry().topLeft() + QPoint(x, y); }

    // Declared first, so it is destroyed last, after the source that holds its cameras.
    lwtest::CPTZSite ptz;
    // Camera map for the pane, filled from the PTZ site in SetUp.
    lwtest::CSiteCameraSource source;
    std::unique_ptr<CStreamPlayWindow> pane;
    std::unique_ptr<CorvelPlayWindow::CPTZControlWnd> panel;
    // Follows the pane from SetUp on.
    PaneLog log;
};

TEST_F(StreamPlayWindowPTZTest, MousePtzMovesThePictureThroughThePanelWithTheRightChecked)
{
    // Enters on-screen PTZ, control mode 1.
    pane->OnLiveViewActionTriggered(Menu::LiveWindowPTZ, 0, tessel::Stream::StreamType(0));
    ASSERT_EQ(pane->GetOnScreenController()->GetCtrlMode(), 1);
    // Site view position before the press; holding the right cell must raise x by more than 0.03.
    const double before = ptz.site.Hub().PtzViewOf(1).x;
    // The right-hand cell of the middle row.
    const QPoint right = At(pane->GetLiveViewWindow()->width() - 10, pane->GetLiveViewWindow()->height() / 2);
    QTest::mousePress(pane.get(), Qt::LeftButton, {}, right);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ptz.site.Hub().PtzViewOf(1).x - before > 0.03; }));
    QTest::mouseRelease(pane.get(), Qt::LeftButton, {}, right);
    // Settled waits for the panel's control to finish, so the next part starts with no command in
    // flight.
    ASSERT_TRUE(lwtest::Settled(panel->Control()));

    // Without the PTZ right nothing is sent; only the start is told.
    ptz.site.Hub().ClearPtzRecords();
    // Right 10003 is refused for this part, and the host's earlier asks are cleared, so only this
    // press's checks remain.
    ptz.host.refusedRights = {10003};
    ptz.host.Clear();
    QTest::mousePress(pane.get(), Qt::LeftButton, {}, right);
    QTest::mouseRelease(pane.get(), Qt::LeftButton, {}, right);
    ASSERT_TRUE(lwtest::Settled(panel->Control()));
    // No control record reaches the site.
    EXPECT_TRUE(ptz.Records("control").empty());
    // Collects, in order, the way value of each ask for that right.
    std::vector<int> ways;
    for (const auto& ask : ptz.host.RightAsks())
        if (ask.right == 10003)
            ways.push_back(ask.way);
    EXPECT_EQ(ways, (std::vector<int>{1, 0}));
}

TEST_F(StreamPlayWindowPTZTest, TheWheelPulsesAZoomAndIsIgnoredWhileItRuns)
{
    ptz.site.Hub().ClearPtzRecords();
    // A plain wheel turn with no modifier.
    QWheelEvent plain(QPointF(50, 50), pane->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane.get(), &plain);
    ASSERT_TRUE(lwtest::Settled(panel->Control()));
    EXPECT_TRUE(ptz.Records("control").empty()) << "no PTZ mode and no Ctrl";

    // Ctrl + wheel: start and stop of a zoom in; a turn during it is ignored.
    QWheelEvent ctrl(QPointF(50, 50), pane->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    // The reversed turn fires 30 ms after the Ctrl turn starts; the test counts on it landing
    // inside the pulse.
    QTimer::singleShot(30, pane.get(), [&] {
        QWheelEvent inner(QPointF(50, 50), pane->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane.get(), &inner);
    });
    QApplication::sendEvent(pane.get(), &ctrl);
    ASSERT_TRUE(lwtest::Settled(panel->Control()));
    const std::vector<sitesim::PtzRecord> sent = ptz.Records("control");
    // Two records of one command, its start and its stop; the reversed turn added none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].a, sent[1].a) << "one command, started and stopped";

    // The preview stopping during the pulse: no stop half to the camera.
    ptz.site.Hub().ClearPtzRecords();
    // Stopping the preview 30 ms into the pulse leaves only the start record at the camera.
    QTimer::singleShot(30, pane.get(), [&] { pane->ResetPlayState(); });
    QApplication::sendEvent(pane.get(), &ctrl);
    ASSERT_TRUE(lwtest::Settled(panel->Control()));
    EXPECT_EQ(ptz.Records("control").size(), 1u);
}

TEST_F(StreamPlayWindowTest, FishEyeLinkageShowsTheLinkedCameraAndTheFishEyeInThePicture)
{
    // Camera 1 is linked to camera 2 in this site.
    live.Variant([](sitesim::SiteDescription& site) {
        for (sitesim::SiteCamera& camera : site.cameras)
            if (camera.id == 1)
                camera.linkedCameraId = 2;
    });
    // Refreshes the host's map from the source after the variant, as SetUp does.
    for (const auto& camera : live.source.cameras)
        host.cameras[static_cast<unsigned>(camera.first)] = camera.second;
    MakeGrid(lwtest::CPaneGrid::Kind::Complete, QSize(1280, 720));
    CStreamPlayWindow* pane = Pane(0);
    PaneLog log;
    PreviewToPicture(pane, 1, log);
    // The action exists and carries the linkage property while camera 1 is previewed.
    QAction* linkage = pane->GetLiveMenu()->GetAction(Menu::LiveFishEyeLinkage);
    ASSERT_NE(linkage, nullptr);
    EXPECT_TRUE(linkage->property("__fisheyelinkage__").toBool());

    // Count of first pictures so far, so that the linked camera's picture can be told from camera
    // 1's.
    const int pictures = log.Count(Livewell::kFirstPicture);
    // Turning linkage on: the pane previews camera 2 and shows camera 1 in the picture-in-picture
    // window, and the action's data becomes true.
    pane->OnLiveViewActionTriggered(Menu::LiveFishEyeLinkage, 0, tessel::Stream::StreamType(0));
    ASSERT_NE(pane->GetPreviewCamera(), nullptr);
    EXPECT_EQ(pane->GetPreviewCamera()->GetCameraId(), 2);
    ASSERT_NE(pane->GetPictureInPictureCamera(), nullptr);
    EXPECT_EQ(pane->GetPictureInPictureCamera()->GetCameraId(), 1);
    EXPECT_FALSE(pane->GetPIPWnd()->isHidden());
    EXPECT_TRUE(linkage->data().toBool());
    // The linked camera's own first picture, not the tip's state before its
    // preview has even told of connecting.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return log.Count(Livewell::kFirstPicture) > pictures; }));
    EXPECT_TRUE(pane->GetEventTip()->GetTipText().isEmpty());
    lwtest::SaveScreenshot(pane, QStringLiteral("StreamPlayWindow_fisheye_linkage"));

    // Off again: the picture-in-picture's camera is previewed once more.
    pane->OnLiveViewActionTriggered(Menu::LiveFishEyeLinkage, 0, tessel::Stream::StreamType(0));
    ASSERT_NE(pane->GetPreviewCamera(), nullptr);
    EXPECT_EQ(pane->GetPreviewCamera()->GetCameraId(), 1);
    EXPECT_TRUE(pane->GetPIPWnd()->isHidden());
    EXPECT_FALSE(linkage->data().toBool());

    // Without the preview right for the linked camera nothing changes.
    host.refusedRights = {10001};
    // With right 10001 refused, a trigger leaves camera 1 in the pane and no picture-in-picture
    // camera.
    pane->OnLiveViewActionTriggered(Menu::LiveFishEyeLinkage, 0, tessel::Stream::StreamType(0));
    EXPECT_EQ(pane->GetPreviewCamera()->GetCameraId(), 1);
    EXPECT_EQ(pane->GetPictureInPictureCamera(), nullptr);
}

} // namespace

namespace {

TEST_F(StreamPlayWindowPTZTest, AFishEyePickAndA3DFrameReachThePanel)
{
    // The pick reaches the site as a manual-track record whose x is exactly 0.75.
    pane->OnCallFishEyeLinkage(0.75f, 0.25f);
    ASSERT_TRUE(lwtest::Settled(panel->Control()));
    ASSERT_FALSE(ptz.Records("manual-track").empty());
    EXPECT_EQ(ptz.Records("manual-track").back().x, 0.75f);

    // The panel's 3D switch puts the pane into 3D positioning; a dragged
    // frame goes to the device.
    Q_EMIT panel->SignalOpen3DPos(true);
    ASSERT_EQ(pane->GetOnScreenController()->GetCtrlMode(), 3);
    // Frame from (100, 75) to (300, 225) in live-window coordinates.
    QTest::mousePress(pane.get(), Qt::LeftButton, {}, At(100, 75));
    QMouseEvent move(QEvent::MouseMove, At(300, 225), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.get(), &move);
    QTest::mouseRelease(pane.get(), Qt::LeftButton, {}, At(300, 225));
    ASSERT_TRUE(lwtest::Settled(panel->Control()));
    ASSERT_FALSE(ptz.Records("sel-zoom").empty());
    const sitesim::PtzRecord frame = ptz.Records("sel-zoom").back();
    const QSize video = pane->GetLiveViewWindow()->size();
    // Corners are scaled to 0..255 of the live window by integer division; a 398-wide window, for
    // example, gives 100*255/398 = 64 and 300*255/398 = 192.
    EXPECT_EQ(std::vector<int>({frame.a, frame.b, frame.c, frame.d}),
              std::vector<int>({100 * 255 / video.width(), 75 * 255 / video.height(), 300 * 255 / video.width(),
                                225 * 255 / video.height()}));
    Q_EMIT panel->SignalOpen3DPos(false);
    // Closing 3D positioning returns the pane to control mode 0.
    EXPECT_EQ(pane->GetOnScreenController()->GetCtrlMode(), 0);
}

TEST_F(StreamPlayWindowPTZTest, HoveringTheBottomBandShowsTheBarsAsTheSettingAllows)
{
    QPoint cursor;
    // Replaces where the pane reads the cursor from, so hover checks see the test's point; the
    // previous source is restored at the end.
    const CorvelGUIToolkit::CursorSource previous =
        CorvelGUIToolkit::SetCursorSource([&] { return pane->mapToGlobal(cursor); });
    // Sets the cursor point and sends a move with no button held.
    const auto hover = [&](QPoint at) {
        cursor = at;
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane.get(), &move);
    };
    QWidget* bar = pane->GetBottomBar();
    QWidget* title = pane->GetTitleWnd();
    struct Case {
        const char* name;
        bool setting;
        QPoint at;
        bool barShown, titleShown;
    };
    // In the 300-high pane, y 290 and 295 are in the bottom band and 150 is not; with the tool-bar
    // setting off, neither bar appears.
    const Case cases[] = {
        {"bottom band", true, QPoint(200, 290), true, true},
        {"middle", true, QPoint(200, 150), false, true},
        {"bottom band, tool bar off", false, QPoint(200, 295), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ptz.host.showPlayWindowToolbar = c.setting;
        // Both bars start hidden, so each case shows only what its own hover brings up.
        bar->hide();
        title->hide();
        hover(c.at);
        EXPECT_EQ(bar->isVisible(), c.barShown);
        EXPECT_EQ(title->isVisible(), c.titleShown);
    }
    ptz.host.showPlayWindowToolbar = true;
    hover(QPoint(200, 290));
    QEvent leave(QEvent::Leave);
    // Leaving the pane hides both bars again.
    QApplication::sendEvent(pane.get(), &leave);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(title->isVisible());
    CorvelGUIToolkit::SetCursorSource(previous);
}

} // namespace
