// The PTZ panel, its command layer, tabs and lock strip against the test
// site's PTZ heads, in the plug-in build with a recording host: steering the
// live picture, command codes and speeds, the repeat filter and the log,
// rights, panels kept in step, keys, 3D positioning, presets, patrols, the
// pattern and the lock.
#include "PTZFixture.h"

#include <CorvelPlayWindow/controller/PTZ/InputPresetInfoDlg.h>
#include <CorvelPlayWindow/controller/PTZ/SDKPTZControl.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlDialog.h>
#include <CorvelPlayWindow/ui/PTZ/PTZControlWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZLockWnd.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SpinBox.h>
#include <CorvelGUIToolkit/TableWidget.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Livewell/PTZCtrlCamera.h>
#include <Livewell/PreviewICamera.h>
#include <Mediafen/LibraryDrawing.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

namespace {

using CorvelPlayWindow::CPTZControlWnd;
using lwtest::WaitUntil;
using Type = CorvelPlayWindow::CBasePTZControlWnd::PtzControlType;

// Each test gets a fresh 202x410 panel with the skin loaded. TearDown destroys the second panel,
// then the first, and only then resets the process-wide modal script, 3D switch and locked-camera
// list, so none of them leaks into the next test.
class PTZPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lwtest::LoadSkin();
        panel = std::make_unique<CPTZControlWnd>(nullptr);
        panel->resize(202, 410);
    }
    void TearDown() override
    {
        second.reset();
        panel.reset();
        CorvelGUIToolkit::CModalScript::Reset();
        CorvelPlayWindow::C3DPositionSwitch::Instance()->SetOpen(false);
        CorvelPlayWindow::CLockedPTZCameraList::Instance()->Clear();
    }
    template <class T = QWidget>
    T* Child(const char* name, CPTZControlWnd* of = nullptr)
    {
        // Searches by object name in the given panel, or in the fixture's panel when none is
        // given.
        return (of ? of : panel.get())->findChild<T*>(QString::fromLatin1(name));
    }
    // Binds camera 1 and waits for its session and its preset names.
    void Bind(CPTZControlWnd* which = nullptr, int cameraId = 1)
    {
        CPTZControlWnd* target = which ? which : panel.get();
        target->SetCamera(ptz.site.Camera(cameraId));
        ASSERT_TRUE(WaitUntil([&] { return target->Control()->IsPTZConnected(); }));
        // The preset page stays force-disabled until the preset list has been read, so this wait
        // also means the names are loaded. Content is enabled only after both waits.
        ASSERT_TRUE(WaitUntil([&] { return !Child("m_pTabPreset", target)->testAttribute(Qt::WA_ForceDisabled); }));
        target->SetContentEnabled(true);
    }
    // This is the simulated head's current position and switches, read from the hub rather than
    // from the panel.
    sitesim::PtzView View(int cameraId = 1) { return ptz.site.Hub().PtzViewOf(cameraId); }
    // The panel's (or another's) commands answered and handled.
    void Settle(CPTZControlWnd* which = nullptr)
    {
        ASSERT_TRUE(lwtest::Settled((which ? which : panel.get())->Control()));
    }
    CorvelGUIToolkit::CTableWidget* Presets() { return Child<CorvelGUIToolkit::CTableWidget>("m_pTreeViewPreset"); }
    CorvelGUIToolkit::CTableWidget* Patrol() { return Child<CorvelGUIToolkit::CTableWidget>("m_pTreeViewPatrol"); }
    void ShowTab(const char* page)
    {
        auto* tabs = Child<QTabWidget>("m_pTabWidget");
        tabs->setCurrentWidget(Child(page));
    }
    bool WaitPatrolLoaded()
    {
        // An empty patrol still shows its add row, so at least one row means the table has loaded,
        // even with no points.
        return WaitUntil([&] { return Patrol()->isEnabled() && Patrol()->TopLevelItemCount() > 0; });
    }

    lwtest::CPTZSite ptz;
    std::unique_ptr<CPTZControlWnd> panel;
    std::unique_ptr<CPTZControlWnd> second;
};

TEST_F(PTZPanelTest, PressingAndReleasingAPadButtonMovesTheLivePictureAndStopsIt)
{
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* steering = new CPTZControlWnd(&host);
    auto* video = new QWidget;
    video->setFixedSize(320, 180);
    // The video widget is drawn by the media library, so its grabbed pixels show real frames.
    Mediafen::SetLibraryDrawing(video, true);
    layout->addWidget(steering);
    layout->addWidget(video);
    host.show();
    Livewell::CPreviewICamera preview;
    ASSERT_TRUE(preview.SetParam(ptz.site.Camera(1)));
    ASSERT_TRUE(preview.StartPreview(video, Livewell::ThirdStream, static_cast<unsigned>(-1)));
    Bind(steering);
    // Waits until the centre pixel's grey value passes 20, meaning frames are being drawn before
    // the first screenshot is taken.
    ASSERT_TRUE(WaitUntil([&] { return qGray(video->grab().toImage().pixel(160, 90)) > 20; }));
    lwtest::SaveScreenshot(&host, "ptz_panel_and_live_before");

    const double before = View().x;
    auto* right = Child<QPushButton>("m_pBtnRight", steering);
    QTest::mousePress(right, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] {
        // Only the part of the displacement past its nearest whole number counts. A move from 0.20
        // to 1.25 gives 1.05 - 1 = 0.05 and passes, while a difference of 1.98 gives -0.02 and
        // keeps waiting.
        const double moved = View().x - before - std::round(View().x - before);
        return moved > 0.03;
    }));
    QTest::mouseRelease(right, Qt::LeftButton);
    Settle(steering);
    // The first control record is the press, and the last one must be the release's stop.
    const sitesim::PtzRecord start = ptz.Records("control").front();
    EXPECT_EQ(start.command, 24);
    EXPECT_FALSE(start.stop);
    EXPECT_EQ(start.speed, 4); // the slider's
    EXPECT_TRUE(ptz.Records("control").back().stop);
    const double stopped = View().x;
    // After 200 ms the position must not have changed, which shows the stop really halted the
    // head.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    lwtest::ProcessQtEvents(50);
    EXPECT_DOUBLE_EQ(View().x, stopped);
    lwtest::SaveScreenshot(&host, "ptz_panel_and_live_after");

    // The right button and a disabled button send nothing.
    ptz.site.Hub().ClearPtzRecords();
    // A right-button press and a press on a disabled button must both leave the control log empty.
    QTest::mousePress(Child<QPushButton>("m_pBtnDown", steering), Qt::RightButton);
    Child("m_pBtnUp", steering)->setEnabled(false);
    QTest::mousePress(Child<QPushButton>("m_pBtnUp", steering), Qt::LeftButton);
    Settle(steering);
    EXPECT_TRUE(ptz.Records("control").empty());
    preview.StopPreview();
}

TEST_F(PTZPanelTest, CommandTypesGoOutAsTheirDeviceCodesWithTheirSpeeds)
{
    Bind();
    struct Row {
        Type type;
        int code; // -1: nothing sent, result false
        int speed; // asked; the slider's (4) when <= 0
        int sent;
    };
    // Speeds of -1 and 0 both fall back to the slider's 4. PtzNone and the out-of-table value 23
    // return false and send nothing.
    const Row rows[] = {
        {Type::PtzFocusNear, 13, -1, 4}, {Type::PtzFocusFar, 14, 0, 4},   {Type::PtzZoomIn, 11, 6, 6},
        {Type::PtzZoomOut, 12, 2, 2},    {Type::PtzIrisOpen, 15, -1, 4},  {Type::PtzIrisClose, 16, -1, 4},
        {Type::PtzUp, 21, -1, 4},        {Type::PtzUpRight, 26, 6, 6},    {Type::PtzRight, 24, -1, 4},
        {Type::PtzDownRight, 28, -1, 4}, {Type::PtzDown, 22, -1, 4},      {Type::PtzDownLeft, 27, -1, 4},
        {Type::PtzLeft, 23, -1, 4},      {Type::PtzUpLeft, 25, -1, 4},    {Type::PtzNone, -1, -1, 0},
        {static_cast<Type>(23), -1, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        ptz.site.Hub().ClearPtzRecords();
        const bool started = panel->PTZControl(row.type, false, -1, row.speed);
        Settle();
        const std::vector<sitesim::PtzRecord> sent = ptz.Records("control");
        if (row.code < 0) {
            EXPECT_FALSE(started);
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_TRUE(started);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, row.code);
        EXPECT_EQ(sent[0].speed, row.sent);
        // Each started move is stopped again, so the head is not left moving into the next row.
        EXPECT_TRUE(panel->PTZControl(row.type, true, -1, row.speed));
        Settle();
    }
    // One-touch focus and lens initialization run but answer false.
    ptz.site.Hub().ClearPtzRecords();
    // Both commands reach the device, as the records below show, even though the calls answer
    // false.
    EXPECT_FALSE(panel->PTZControl(Type::PtzOneTouchFocus, false, -1, -1));
    EXPECT_FALSE(panel->PTZControl(Type::PtzLensInit, false, -1, -1));
    Settle();
    EXPECT_EQ(ptz.Records("focus-one-push").size(), 1u);
    EXPECT_EQ(ptz.Records("reset-lens").size(), 1u);
    // Presets and patrols by number.
    ASSERT_TRUE(ptz.site.Hub().PtzViewOf(1).zoom >= 1);
    Livewell::CPTZCtrlCamera direct;
    direct.SetStream(ptz.site.Camera(1));
    // Stores preset 12 on the device through a separate library object, so the panel's recall
    // targets an existing preset.
    ASSERT_TRUE(direct.Preset(8, 12));
    EXPECT_TRUE(panel->PTZControl(Type::PtzCallPreset, false, 12, -1));
    Settle();
    EXPECT_EQ(ptz.Records("preset").back().a, 12);
    EXPECT_TRUE(panel->PTZControl(Type::PtzCallPatrol, false, 3, -1));
    Settle();
    EXPECT_EQ(ptz.Records("cruise").back().command, 37);
    EXPECT_EQ(ptz.Records("cruise").back().a, 3);
    // The fake state object now reports a running patrol, so the layer also updated it when
    // starting the patrol.
    EXPECT_TRUE(ptz.state.patrolRunning);
}

TEST_F(PTZPanelTest, RepeatedDirectionStartsAreFilteredAndOnlyMovingCommandsAreLogged)
{
    Bind();
    CorvelPlayWindow::CSDKPTZControl& layer = *panel->Control();
    struct Step {
        int command, stop, speed;
        bool sent;
    };
    // Trace: the second identical start of 21 at speed 4 is filtered. A new speed, a stop, and a
    // start after a stop are all sent. Both starts of 11 are sent, so only the repeated direction
    // start is dropped.
    const Step steps[] = {
        {21, 0, 4, true}, {21, 0, 4, false}, {21, 0, 5, true}, {21, 1, 5, true},
        {21, 0, 5, true}, {21, 1, 5, true},  {11, 0, 4, true}, {11, 0, 4, true}, {11, 1, 4, true},
    };
    int logs = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command * 100 + step.speed * 10 + step.stop);
        const std::size_t before = ptz.Records("control").size();
        EXPECT_TRUE(layer.Control(step.command, step.stop, step.speed));
        Settle();
        EXPECT_EQ(ptz.Records("control").size(), before + (step.sent ? 1u : 0u));
        // A log entry is expected for each sent step that is not a stop, which gives 5 for the
        // table above.
        logs += step.sent && step.stop != 1 ? 1 : 0;
    }
    EXPECT_EQ(ptz.LogCount(300), logs); // a filtered start answers true without a call or a log entry

    struct LogRow {
        const char* name;
        std::function<bool()> call;
        int logged;
    };
    VNS_POINT_FRAME frame{10, 10, 100, 100, 0};
    // Each row expects one log entry in total for the pair of calls it makes. Manual tracking logs
    // nothing.
    const LogRow rows[] = {
        {"preset", [&] { return layer.Preset(8, 4); }, 1},
        {"pattern stop recording", [&] { return layer.Track(34) && layer.Track(35); }, 1},
        {"patrol point and speed", [&] { return layer.Cruise(30, 1, 1, 4) && layer.Cruise(32, 1, 1, 20); }, 1},
        {"manual track", [&] { return layer.ManualTrack(0.4f, 0.6f); }, 0},
        {"3D positioning", [&] { return layer.SelZoomIn(&frame); }, 1},
    };
    for (const LogRow& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = ptz.LogCount(300);
        EXPECT_TRUE(row.call());
        Settle();
        EXPECT_EQ(ptz.LogCount(300) - before, row.logged);
    }
    EXPECT_EQ(ptz.Records("manual-track").back().x, 0.4f);
    // The third value of the sel-zoom frame is stored as c, here the frame's 100.
    EXPECT_EQ(ptz.Records("sel-zoom").back().c, 100);
}

TEST_F(PTZPanelTest, WithoutThePtzRightNothingMovesButStopsStillGoOut)
{
    Bind();
    // With right 10003 refused, each of the five moving calls below is refused up front with one
    // refusal notice, which makes five in total.
    ptz.host.refusedRights = {10003};
    ptz.host.Clear();
    CorvelPlayWindow::CSDKPTZControl& layer = *panel->Control();
    EXPECT_FALSE(layer.Control(24, 0, 4));
    EXPECT_FALSE(layer.Preset(39, 1));
    EXPECT_FALSE(layer.Cruise(37, 1, 0, 0));
    EXPECT_FALSE(layer.Track(36));
    EXPECT_FALSE(layer.ManualTrack(0.5f, 0.5f));
    EXPECT_TRUE(ptz.Records("control").empty());
    EXPECT_TRUE(ptz.Records("preset").empty());
    EXPECT_EQ(ptz.host.NoticeTexts("refusal").size(), 5u);
    // Stop-type calls pass without the right. Only one of them writes a control record.
    EXPECT_TRUE(layer.Control(24, 1, 4));
    EXPECT_TRUE(layer.Cruise(38, 1, 0, 0));
    EXPECT_TRUE(layer.Track(44));
    Settle();
    EXPECT_EQ(ptz.Records("control").size(), 1u);
}

TEST_F(PTZPanelTest, PanelsOfOneCameraStayInStepAndArrowKeysSteer)
{
    second = std::make_unique<CPTZControlWnd>(nullptr);
    Bind();
    Bind(second.get());
    // Binding registers a panel. Unbinding it later removes it again.
    EXPECT_TRUE(CorvelPlayWindow::CPTZControlWndRegistry::Instance()->IsRegistered(second.get()));
    QTest::mouseClick(Child<QPushButton>("m_pBtnLight"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(ptz.state.light);
    EXPECT_TRUE(View().light);
    for (CPTZControlWnd* which : {panel.get(), second.get()})
        EXPECT_TRUE(which->findChild<QTimer*>() != nullptr);
    const auto blinking = [&](CPTZControlWnd* which) {
        for (QTimer* timer : which->findChildren<QTimer*>())
            if (timer->isActive() && timer->interval() == 500)
                return true;
        return false;
    };
    EXPECT_TRUE(blinking(panel.get()));
    EXPECT_TRUE(blinking(second.get()));

    // Auto pan on in the second, then a move in the first turns it off everywhere.
    QTest::mouseClick(Child<QPushButton>("m_pBtnMiddle", second.get()), Qt::LeftButton);
    Settle(second.get());
    EXPECT_TRUE(ptz.state.autoPan);
    // Auto pan was switched on through the second panel, yet the first panel's middle button shows
    // the selected image.
    EXPECT_TRUE(Child("m_pBtnMiddle")->styleSheet().contains("MiddleSel.png"));
    // The panel needs focus for the arrow-key events to reach it.
    panel->setFocus();
    QTest::keyPress(panel.get(), Qt::Key_Left);
    QTest::keyRelease(panel.get(), Qt::Key_Left);
    Settle();
    const std::vector<sitesim::PtzRecord> keys = ptz.Records("control");
    ASSERT_GE(keys.size(), 2u);
    // The key press sent code 23, which is the left code in the command table, followed by a stop.
    // That move turned auto pan off in the state object and in the second panel's button.
    EXPECT_EQ(keys[keys.size() - 2].command, 23);
    EXPECT_FALSE(keys[keys.size() - 2].stop);
    EXPECT_TRUE(keys.back().stop);
    EXPECT_FALSE(ptz.state.autoPan);
    EXPECT_FALSE(Child("m_pBtnMiddle", second.get())->styleSheet().contains("MiddleSel.png"));

    // Losing cameras one after the other: only the first resets its look.
    second->SetCamera(nullptr);
    EXPECT_FALSE(second->IsContentEnabled());
    EXPECT_FALSE(CorvelPlayWindow::CPTZControlWndRegistry::Instance()->IsRegistered(second.get()));
    panel->SetCamera(nullptr);
    EXPECT_TRUE(panel->IsContentEnabled());
}

TEST_F(PTZPanelTest, ThreeDPositioningAndFishEyeTrackingReachTheDevice)
{
    Bind();
    QSignalSpy opened(panel.get(), &CorvelPlayWindow::CBasePTZControlWnd::SignalOpen3DPos);
    QTest::mouseClick(Child<QPushButton>("m_pBtn3D"), Qt::LeftButton);
    EXPECT_TRUE(CorvelPlayWindow::C3DPositionSwitch::Instance()->IsOpen());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_TRUE(opened.last().at(0).toBool());
    // The frame is sent on unchanged as a, b, c and d.
    EXPECT_TRUE(panel->Position3D(64, 64, 128, 128));
    Settle();
    const sitesim::PtzRecord frame = ptz.Records("sel-zoom").back();
    EXPECT_EQ(std::vector<int>({frame.a, frame.b, frame.c, frame.d}), std::vector<int>({64, 64, 128, 128}));
    // The simulator is expected to end near a zoom of 255 / 64, about 3.984, within 0.01.
    EXPECT_NEAR(View().zoom, 255.0 / 64, 0.01);
    EXPECT_TRUE(panel->ManualTrack(0.75f, 0.25f));
    Settle();
    EXPECT_EQ(ptz.Records("manual-track").back().x, 0.75f);
    // Refused by the library: told when the answer is handled.
    EXPECT_TRUE(panel->ManualTrack(2.0f, 0.5f));
    Settle();
    EXPECT_TRUE(ptz.host.NoticeTexts("error").back().contains("Linkage failed."));
}

TEST_F(PTZPanelTest, PresetNamesComeFromTheStateObjectAndRenamingChecksDuplicates)
{
    // Preset 1 is named. The extra entries add 0, 256 and 257, of which only 256 lands in the
    // table.
    ptz.state.Name(1, "Gate");
    ptz.state.extraEntries = {{"zero", 0}, {"last", 256}, {"past", 257}};
    Bind();
    // Row r shows preset r + 1. So row 255 is preset 256 with its reported name, and unnamed
    // presets such as row 6 get the default "Preset 7".
    EXPECT_EQ(Presets()->GetText(0, 1), "Gate");
    EXPECT_EQ(Presets()->GetText(255, 0), "256");
    EXPECT_EQ(Presets()->GetText(255, 1), "last");
    EXPECT_EQ(Presets()->GetText(6, 1), "Preset 7");
    EXPECT_TRUE(panel->Control()->GetPresetName(0).isEmpty());
    EXPECT_TRUE(panel->Control()->GetPresetName(257).isEmpty());

    // Renaming preset 5 to "Preset 3" (a default name shown) is refused at the field.
    Presets()->setCurrentCell(4, 0);
    CorvelGUIToolkit::CToolTip::ClearLast();
    panel->OnSavePresetData(QStringLiteral("Preset 3"), 0, QPoint(5, 5));
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastText(), "This preset name already exist.");
    EXPECT_TRUE(ptz.Records("preset").empty());
    // Through the dialog: its own name is accepted and stored.
    CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("m_pEditName");
        edit->setText(QStringLiteral("Dock"));
        static_cast<CInputPresetInfoDlg*>(dialog)->ClickedOKBtn();
        return dialog->result();
    });
    QTest::mouseClick(Child<QToolButton>("m_pBtnPresetEdit"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Presets()->GetText(4, 1), "Dock");
    EXPECT_EQ(ptz.state.presets[5].name, "Dock");
    // The stored info carries camera 1, and the hub now holds preset 5 for that camera.
    EXPECT_EQ(ptz.state.presets[5].cameraId, 1);
    EXPECT_TRUE(ptz.site.Hub().HasPtzPreset(1, 5));

    // Remove: asked; "no" sends nothing, "yes" clears it.
    CorvelGUIToolkit::CModalScript::PushAnswer(0);
    QTest::mouseClick(Child<QToolButton>("m_pBtnPresetRemove"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(ptz.site.Hub().HasPtzPreset(1, 5));
    CorvelGUIToolkit::CModalScript::PushAnswer(1);
    QTest::mouseClick(Child<QToolButton>("m_pBtnPresetRemove"), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(ptz.site.Hub().HasPtzPreset(1, 5));
    // After the delete, the row falls back to the default name for preset 5.
    EXPECT_EQ(Presets()->GetText(4, 1), "Preset 5");
    EXPECT_EQ(ptz.host.NoticeTexts("info").back(), "Delete preset success.");

    // The device refuses: the layer's notice, then the toast with the old name.
    ptz.state.Name(2, "Ramp");
    Presets()->SetText(1, 1, QStringLiteral("Ramp"));
    Presets()->setCurrentCell(1, 0);
    // The hub refuses camera 1's PTZ commands, so the confirmed delete fails and the row keeps
    // "Ramp".
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault::Refusal(1, 23));
    CorvelGUIToolkit::CModalScript::PushAnswer(1);
    QTest::mouseClick(Child<QToolButton>("m_pBtnPresetRemove"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(ptz.host.NoticeTexts("infoAndEvent").back(), "Delete preset failed: Ramp");
    EXPECT_TRUE(ptz.host.NoticeTexts("error").back().contains("controls PTZ failed."));
    EXPECT_EQ(Presets()->GetText(1, 1), "Ramp");
    // Clears the fault so later steps and tests run against a healthy head.
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault());

    // A refused list keeps the page disabled with a notice.
    ptz.state.refuseList = true;
    // Switching away and back forces the preset list to be read again, this time through the
    // refusing state object.
    panel->SetCamera(ptz.site.Camera(2));
    panel->SetCamera(ptz.site.Camera(1));
    ASSERT_TRUE(WaitUntil([&] { return !ptz.host.NoticeTexts("error").empty() &&
                                       ptz.host.NoticeTexts("error").back().contains("Get Presets Name failed."); }));
    EXPECT_TRUE(Child("m_pTabPreset")->testAttribute(Qt::WA_ForceDisabled)); // the page itself
}

TEST_F(PTZPanelTest, PatrolRowsComeFromTheDeviceAndPointsAreAddedModifiedAndRemoved)
{
    Livewell::CPTZCtrlCamera direct;
    direct.SetStream(ptz.site.Camera(1));
    // Three direct calls give patrol 2 two points, which the rows show as preset 3 with 12s and
    // preset 7.
    for (unsigned preset : {3u, 7u})
        ASSERT_TRUE(direct.Preset(8, preset));
    ASSERT_TRUE(direct.Cruise(30, 2, 1, 3));
    ASSERT_TRUE(direct.Cruise(31, 2, 1, 12));
    ASSERT_TRUE(direct.Cruise(30, 2, 2, 7));
    Bind();
    ShowTab("m_pTabCruise");
    ASSERT_TRUE(WaitPatrolLoaded());
    EXPECT_EQ(Patrol()->TopLevelItemCount(), 1); // patrol 1: the add row only
    EXPECT_EQ(Patrol()->GetButtonState(0, 0), ":/Tessel/Icon/Images/Public/Icon/Add.png");

    auto* selector = Child<QComboBox>("m_pComboPatrol");
    // The selector lists 16 patrols. Index 1 is patrol 2, whose two points plus the add row make 3
    // rows.
    EXPECT_EQ(selector->count(), 16);
    EXPECT_EQ(selector->itemText(15), "Track 16");
    selector->setCurrentIndex(1);
    ASSERT_TRUE(WaitUntil([&] { return Patrol()->isEnabled() && Patrol()->TopLevelItemCount() == 3; }));
    EXPECT_EQ(ptz.Records("get-cruise").back().a, 2);
    EXPECT_EQ(Patrol()->GetText(0, 2), "Preset 3");
    EXPECT_EQ(Patrol()->GetText(0, 3), "12s");
    EXPECT_EQ(Patrol()->GetText(1, 2), "Preset 7");

    // Add through the dialog: an emptied time is told and the dialog comes back.
    int runs = 0;
    const auto fill = [&](const QString& time) {
        // Each handler counts its run. The first run checks that the default time is "2", then the
        // handler sets the given time, picks preset index 6 (preset 7) and accepts.
        return [&runs, time](QDialog* dialog) {
            ++runs;
            auto* edit = dialog->findChild<CorvelGUIToolkit::CSpinBox*>("m_pEditTime");
            if (runs == 1)
                EXPECT_EQ(edit->Text(), "2");
            edit->SetText(time);
            dialog->findChild<QComboBox*>("m_pComboPreset")->setCurrentIndex(6);
            return static_cast<int>(QDialog::Accepted);
        };
    };
    CorvelGUIToolkit::CModalScript::PushHandler(fill(QString()));
    CorvelGUIToolkit::CModalScript::PushHandler(fill(QStringLiteral("5")));
    // Row 2 is the add row. The first handler's empty time is refused, the dialog opens again, and
    // the second handler's "5" is stored.
    panel->OnPatrolTableClicked(Patrol()->model()->index(2, 0));
    EXPECT_EQ(runs, 2);
    Settle();
    EXPECT_EQ(ptz.host.NoticeTexts("info").back(), "Time can't be empty.");
    ASSERT_EQ(ptz.site.Hub().PtzPatrol(1, 2).size(), 3u);
    EXPECT_EQ(ptz.site.Hub().PtzPatrol(1, 2)[2].preset, 7);
    EXPECT_EQ(ptz.site.Hub().PtzPatrol(1, 2)[2].dwell, 5);
    EXPECT_EQ(Patrol()->TopLevelItemCount(), 4);

    // Modify the first: the dialog opens with its values.
    CorvelGUIToolkit::CModalScript::PushHandler([](QDialog* dialog) {
        EXPECT_EQ(dialog->findChild<CorvelGUIToolkit::CSpinBox*>("m_pEditTime")->Text(), "12");
        dialog->findChild<CorvelGUIToolkit::CSpinBox*>("m_pEditSpeed")->SetText(QStringLiteral("9"));
        return static_cast<int>(QDialog::Accepted);
    });
    // Double-clicking point row 0 opens the dialog with that point's dwell of 12. Only the speed
    // is changed, to 9.
    panel->OnDoubleClickedPatrol(Patrol()->model()->index(0, 1));
    Settle();
    EXPECT_EQ(ptz.site.Hub().PtzPatrol(1, 2)[0].speed, 9);

    // A click on a point row removes it at once.
    panel->OnPatrolTableClicked(Patrol()->model()->index(1, 1));
    Settle();
    EXPECT_EQ(ptz.Records("cruise").back().command, 33);
    ASSERT_TRUE(WaitUntil([&] { return Patrol()->isEnabled() && Patrol()->TopLevelItemCount() == 3; }));

    // Run, switch the selector, stop: the stop goes to the newly selected patrol.
    QTest::mouseClick(Child<QToolButton>("m_pBtnPatrolRun"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(View().patrolRunning);
    EXPECT_FALSE(Child("m_pBtnPatrolRun")->isEnabled());
    // Index 4 is patrol 5. The stop below goes out with a = 5 even though patrol 2 was the one
    // started.
    selector->setCurrentIndex(4);
    ASSERT_TRUE(WaitPatrolLoaded());
    QTest::mouseClick(Child<QToolButton>("m_pBtnPatrolStop"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(ptz.Records("cruise").back().command, 38);
    EXPECT_EQ(ptz.Records("cruise").back().a, 5);
    EXPECT_FALSE(ptz.state.patrolRunning);

    // The 33rd point is refused before any dialog.
    for (int point = 1; point <= 32; ++point)
        ASSERT_TRUE(direct.Cruise(30, 5, static_cast<unsigned char>(point), 3));
    panel->OnChangePatrolRoute(4);
    ASSERT_TRUE(WaitUntil([&] { return Patrol()->isEnabled() && Patrol()->TopLevelItemCount() == 33; }));
    const int pending = CorvelGUIToolkit::CModalScript::PendingCount();
    panel->OnPatrolTableClicked(Patrol()->model()->index(32, 0));
    EXPECT_EQ(ptz.host.NoticeTexts("info").back(), "The total patrol path number has already achieved maximum.");
    // The unchanged pending count shows that no scripted dialog answer was used up.
    EXPECT_EQ(CorvelGUIToolkit::CModalScript::PendingCount(), pending);
}

TEST_F(PTZPanelTest, PatternButtonsFollowTheStateAndRunningWhileRecordingIsRefused)
{
    Bind();
    ShowTab("tab_2");
    // The order is run, stop, start, end. The expected values trace idle, then recording, then
    // running, then back to idle.
    const auto enabled = [&] {
        return std::vector<bool>({Child("m_pBtnPatternRun")->isEnabled(), Child("m_pBtnPatternStop")->isEnabled(),
                                  Child("m_pBtnPatternStart")->isEnabled(), Child("m_pBtnPatternEnd")->isEnabled()});
    };
    EXPECT_EQ(enabled(), std::vector<bool>({true, false, true, true}));
    QTest::mouseClick(Child<QToolButton>("m_pBtnPatternStart"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, false, true}));
    // Calling the pattern while recording is refused at once with the message notice.
    EXPECT_FALSE(panel->PTZControl(Type::PtzCallPattern, false, -1, -1));
    EXPECT_EQ(ptz.host.NoticeTexts("message").back(), "Information: Please stop recording pattern!");
    QTest::mouseClick(Child<QToolButton>("m_pBtnPatternEnd"), Qt::LeftButton);
    Settle();
    QTest::mouseClick(Child<QToolButton>("m_pBtnPatternRun"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(View().patternRunning);
    EXPECT_EQ(enabled(), std::vector<bool>({false, true, false, false}));
    QTest::mouseClick(Child<QToolButton>("m_pBtnPatternStop"), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(View().patternRunning);
    EXPECT_EQ(enabled(), std::vector<bool>({true, false, true, true}));
}

// A slow device holds no GUI thread: the calls return while the device
// holds its first answer and the layer still waits for it; once the device
// answers, the answers come in the order of the calls.
TEST_F(PTZPanelTest, ASlowDeviceLeavesTheGuiThreadRunningAndAnswersComeInOrder)
{
    Bind();
    CorvelPlayWindow::CSDKPTZControl& layer = *panel->Control();
    ptz.site.Hub().ClearPtzRecords();
    const int logsBefore = ptz.LogCount(300);
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    hold->Close();
    // The hub holds camera 1's answers until the hold opens.
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault::Held(hold));

    std::vector<std::string> answered;
    // Each callback records its name in the order it runs and expects success.
    const auto note = [&](const char* what) {
        return [&answered, what](bool ok) {
            EXPECT_TRUE(ok) << what;
            answered.push_back(what);
        };
    };
    // All three calls must return while the first answer is still held, or the test would block
    // here.
    ASSERT_TRUE(layer.Control(24, 0, 4, note("start")));
    ASSERT_TRUE(layer.Preset(8, 3, note("preset")));
    ASSERT_TRUE(layer.Control(24, 1, 4, note("stop")));
    // Every call came back; the device holds the first command's answer.
    ASSERT_TRUE(WaitUntil([&] { return hold->Held() == 1; }));
    // A non-zero count would mean the layer gave up on the held exchange.
    EXPECT_EQ(0, hold->Abandoned()) << "the layer gave up on the device";
    EXPECT_TRUE(answered.empty());
    EXPECT_TRUE(ptz.Records("control").empty());
    // Pushed before opening the hold, so the expected order proves that no callback ran before the
    // release.
    answered.push_back("released");
    hold->Open();
    Settle();
    EXPECT_FALSE(hold->Overran()) << "a call waited for the device";
    EXPECT_EQ(answered, std::vector<std::string>({"released", "start", "preset", "stop"}));
    std::vector<std::string> sent;
    for (const sitesim::PtzRecord& record : ptz.site.Hub().PtzRecords())
        if (record.cameraId == 1 && (record.op == "control" || record.op == "preset"))
            sent.push_back(record.op + (record.op == "control" && record.stop ? "-stop" : ""));
    EXPECT_EQ(sent, std::vector<std::string>({"control", "preset", "control-stop"}));
    // Only the start and the preset add log entries. The stop does not.
    EXPECT_EQ(ptz.LogCount(300) - logsBefore, 2); // the start and the preset
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault());
}

TEST_F(PTZPanelTest, APanelClosedWithCommandsPendingGetsNoAnswerButItsStopsGoOut)
{
    Bind();
    ptz.site.Hub().ClearPtzRecords();
    // Each answer on camera 1 now takes 300 ms, so commands are still queued when the panel goes.
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault::Slow(std::chrono::milliseconds(300)));
    int answers = 0;
    const auto count = [&answers](bool) { ++answers; };
    CorvelPlayWindow::CSDKPTZControl& layer = *panel->Control();
    ASSERT_TRUE(layer.Control(24, 0, 4, count));
    ASSERT_TRUE(layer.Preset(39, 5, count));
    ASSERT_TRUE(layer.Control(24, 1, 4, count));
    // Destroying the panel must not run any callback. The queued stop still reaches the device,
    // and the preset that had not started is dropped.
    panel.reset();
    // The stop goes out after the panel is gone.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<sitesim::PtzRecord> sent = ptz.Records("control");
        return !sent.empty() && sent.back().stop;
    }));
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(ptz.Records("preset").empty()); // not yet started: dropped
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault());
}

// A late device holds no window: closing a panel whose stop and patrol read
// still wait for the device returns at once; both end on the cleanup loop.
TEST_F(PTZPanelTest, ALateDeviceHoldsNoWindowWhenItsPanelCloses)
{
    Plinth::CMessageLoopForCleanup& cleanup = Plinth::CMessageLoopForCleanup::Instance();
    cleanup.Start();
    Bind();
    ptz.site.Hub().ClearPtzRecords();
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    hold->Close();
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault::Held(hold));
    CorvelPlayWindow::CSDKPTZControl& layer = *panel->Control();
    // Both requests are pending. The first of them is held at the device when the panel is
    // destroyed.
    ASSERT_TRUE(layer.RequestPatrolInfo(1));
    ASSERT_TRUE(layer.Control(24, 1, 4)); // a stop goes out even when the panel is gone
    ASSERT_TRUE(WaitUntil([&] { return hold->Held() == 1; }));

    panel.reset();
    EXPECT_EQ(1, hold->Held());
    // Destruction returned while the device still held the answer, with nothing abandoned.
    EXPECT_EQ(0, hold->Abandoned()) << "closing the panel waited for the device";
    hold->Open();
    EXPECT_FALSE(hold->Overran());

    ASSERT_TRUE(WaitUntil([&] { return !ptz.Records("control").empty(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(ptz.Records("control").back().stop);
    // The pending work finishes on the cleanup loop, which must become idle within 20 seconds.
    EXPECT_TRUE(cleanup.WaitForIdle(std::chrono::seconds(20)));
    cleanup.Stop();
    ptz.site.Hub().SetPtzFault(1, sitesim::PtzFault());
}

TEST_F(PTZPanelTest, TheDialogShowsEachTab)
{
    CorvelPlayWindow::CPTZControlDialog dialog;
    dialog.Panel()->SetCamera(ptz.site.Camera(1));
    ASSERT_TRUE(WaitUntil(
        [&] { return !dialog.Panel()->findChild<QWidget*>("m_pTabPreset")->testAttribute(Qt::WA_ForceDisabled); }));
    dialog.Panel()->SetContentEnabled(true);
    dialog.show();
    auto* tabs = dialog.Panel()->findChild<QTabWidget*>("m_pTabWidget");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        lwtest::ProcessQtEvents(50);
        // Takes one look comparison per tab page.
        lwtest::ExpectLooksRight(&dialog, QStringLiteral("ptz_dialog_tab_%1").arg(page));
    }
    QSignalSpy closed(dialog.Panel(), &CorvelPlayWindow::CBasePTZControlWnd::SignalPTZWndClosed);
    dialog.GetCloseBtn()->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
    // Closing emits the panel's closed signal once, hides the dialog, and unbinds the camera.
    EXPECT_EQ(dialog.Panel()->GetCamera(), nullptr);
}

TEST(PTZPlacementTest, APopUpGoesLeftOfAnAnchorNearTheRightEdge)
{
    QWidget anchor;
    QWidget popup;
    popup.resize(300, 100);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The anchor's left edge is 150 px from the screen's right, so its right edge is 100 px away.
    // The 300 px popup cannot fit there.
    anchor.setGeometry(screen.right() + 1 - 100 - 50, 40, 50, 50); // right edge 100 px from the screen's
    anchor.show();
    lwtest::ProcessQtEvents(20);
    CPTZControlWnd::PlaceBeside(&anchor, &popup);
    const QPoint corner = anchor.mapToGlobal(QPoint(0, 0));
    // The popup is placed on the left: 300 px of width plus 2 px, level with the anchor's top.
    EXPECT_EQ(popup.pos(), QPoint(corner.x() - 302, corner.y()));
}

TEST(PTZPatrolBlockTest, PointsEndAtPresetZeroOrAfterThirtyTwo)
{
    std::vector<unsigned char> block(1604, 0);
    const auto put = [&](int i, int preset, int dwell, int speed) {
        // Each point is 12 bytes from offset 4, with a little-endian 16-bit preset at 0, the dwell
        // at 2 and the speed at 4. Preset 300 is stored as bytes 0x2C and 0x01.
        const std::size_t at = 4 + 12 * static_cast<std::size_t>(i);
        block[at] = static_cast<unsigned char>(preset & 0xff);
        block[at + 1] = static_cast<unsigned char>(preset >> 8);
        block[at + 2] = static_cast<unsigned char>(dwell);
        block[at + 4] = static_cast<unsigned char>(speed);
    };
    put(0, 3, 2, 30);
    put(1, 300, 5, 40);
    // The third point's preset is still 0, so reading stops after two.
    auto points = CPTZControlWnd::ReadPatrolPoints(block.data(), block.size());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].preset, 300);
    for (int i = 0; i < 33 && 4 + 12 * i + 5 <= 1604; ++i)
        put(i, 1, 1, 1);
    // All 33 slots hold preset 1, yet only 32 points are read.
    EXPECT_EQ(CPTZControlWnd::ReadPatrolPoints(block.data(), block.size()).size(), 32u);
    // A 20-byte block holds point 0 (bytes 4 to 15), but point 1 at offset 16 would run past the
    // end, so one point is read.
    EXPECT_EQ(CPTZControlWnd::ReadPatrolPoints(block.data(), 20).size(), 1u); // a short block
}

} // namespace
