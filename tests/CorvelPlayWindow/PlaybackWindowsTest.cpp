// The playback panes of the plug-in build against the test site's recorders
// through the real playback library: one pane with its time slider, speed
// label and corner widgets; sixteen panes; the single window with its control
// bar; the display window's commands, tags and tag editor.
#include "ForwardOnlyCamera.h"
#include "PlaybackSite.h"

#include <CorvelPlayWindow/controller/Playback/CameraWithSearchController.h>
#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>
#include <CorvelPlayWindow/controller/Playback/TagFileModel.h>
#include <CorvelPlayWindow/ui/Playback/BasePlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/InstantPlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackControlToolBar.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackEditTag.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuManager.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackWidgets.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackWindow.h>

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/PrintCaptureDialog.h>
#include <CorvelGUIToolkit/TableView.h>
#include <CorvelGUIToolkit/TagEditDialog.h>
#include <CorvelGUIToolkit/TimeSlider.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>
#include <Rewindle/PlaybackFile.h>
#include <Rewindle/PlaybackObserver.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/RecordingClientServices.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>

namespace {

using namespace CorvelPlayWindow;
using CorvelGUIToolkit::CModalScript;

// The slider colour of each record type.
QColor RecordColour(int recordType)
{
    // Record types missing from the table map to a default, invalid QColor. A slider span of such
    // a type is therefore expected to carry an invalid brush colour.
    static const std::map<int, QColor> colours = {
        {1, QColor(99, 125, 236)},  {2, QColor(248, 71, 126)},  {3, QColor(248, 71, 126)}, {4, QColor(248, 71, 126)},
        {5, QColor(248, 71, 126)}, {8, QColor(21, 184, 155)}, {20, QColor(197, 113, 45)}};
    const auto it = colours.find(recordType);
    return it == colours.end() ? QColor() : it->second;
}

// A host whose display scale the test sets.
class CScaleHost : public lwtest::CRecordingClientServices {
public:
    // Zero until a test writes it. The display-scale test sets it before asking the pane to
    // re-read the setting.
    int scale = 0;
    int GetPlayWindowScaleType() override { return scale; }
};

// Samples two points, the centre and the quarter point, so a frame that is dark in one spot can
// still count. The display counts as painted when either point's grey level is above 40 of 255.
bool Painted(QWidget* display)
{
    const QImage image = display->grab().toImage();
    return qGray(image.pixel(image.width() / 2, image.height() / 2)) > 40 ||
           qGray(image.pixel(image.width() / 4, image.height() / 4)) > 40;
}

class PlaybackPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The modal script is reset on both sides of each test, so queued answers, handlers and
        // the transcript never leak from one test into the next.
        ASSERT_TRUE(lwtest::LoadSkin());
        CModalScript::Reset();
    }
    void TearDown() override { CModalScript::Reset(); }

    tessel::ICamera* Camera(int id = 1) { return play.site.Camera(id); }
    // Owned copies of a camera's files over the two recorded spans.
    std::vector<Rewindle::CPlaybackFile*> Files(int cameraId = 1)
    {
        // Each file the site returns over the span from the first recorded segment's begin to the
        // second's end is cloned. The clone is kept in owned, so the raw pointers handed out stay
        // valid for the fixture's lifetime.
        std::vector<Rewindle::CPlaybackFile*> files;
        for (Rewindle::CPlaybackFile* file : play.Files(recorded[0].begin, recorded[1].end, cameraId)) {
            owned.emplace_back(file->Clone());
            files.push_back(owned.back().get());
        }
        return files;
    }

    CScaleHost host;
    lwtest::CPlaybackSite play;
    std::vector<sitesim::RecordSegment> recorded = lwtest::CPlaybackSite::Recorded();
    // Declared last, so the clones are destroyed before the site and host members.
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> owned;
};

TEST_F(PlaybackPaneTest, PlaysFilesWithTheSliderColouredFollowingAndSeekingOnAClick)
{
    auto pane = std::make_unique<CPlaybackWindow>();
    pane->resize(480, 300);
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    QSignalSpy started(pane.get(), &CPlaybackWindow::SignalPlaybackStarted);
    const std::vector<Rewindle::CPlaybackFile*> files = Files();
    ASSERT_GE(files.size(), 2u);

    // An empty file list is refused outright.
    EXPECT_FALSE(pane->StartPlayback(Camera(), {}, recorded[0].begin));
    // Two seconds into the first recorded span. The slider's current time must later equal this
    // value exactly.
    const std::time_t start = recorded[0].begin + 2;
    ASSERT_TRUE(pane->StartPlayback(Camera(), files, start));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !started.isEmpty(); }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Painted(pane->GetDisplayWidget()); }));

    // One span per file in its record type's colour, over the files' days.
    CorvelGUIToolkit::CMultiTimeSlider* slider = pane->GetTimeSlider();
    // Track 0 is expected to hold one span per file, in the files' order, with each span's times
    // and type taken from its file.
    const auto segments = slider->GetSegments(0);
    ASSERT_EQ(segments.size(), static_cast<int>(files.size()));
    for (int i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].begin.toSecsSinceEpoch(), files[i]->GetFileBegTime());
        EXPECT_EQ(segments[i].end.toSecsSinceEpoch(), files[i]->GetFileEndTime());
        EXPECT_EQ(segments[i].type, files[i]->GetRecordFileType());
        EXPECT_EQ(segments[i].brush.color(), RecordColour(files[i]->GetRecordFileType()));
    }
    // The range runs from midnight of the first file's day to midnight after the last file's day.
    // A last file ending at 14:00 thus gives 00:00 of the following day.
    EXPECT_EQ(slider->GetRangeBegin(),
              QDateTime::fromSecsSinceEpoch(files.front()->GetFileBegTime()).date().startOfDay());
    EXPECT_EQ(slider->GetRangeEnd(),
              QDateTime::fromSecsSinceEpoch(files.back()->GetFileEndTime()).date().addDays(1).startOfDay());
    EXPECT_EQ(slider->GetCurrentTime().toSecsSinceEpoch(), start);
    // The on-screen time moves the marker.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return slider->GetPlayTime(0) >= start; }));

    // A click on the slider seeks there.
    slider->show();
    slider->resize(pane->width(), slider->height());
    // Aimed at the middle of the longest file: a pixel of the day-long slider
    // spans minutes, and a click into the gap between files rightly plays
    // from the next file's start instead.
    const Rewindle::CPlaybackFile* longest = *std::max_element(
        files.begin(), files.end(), [](const Rewindle::CPlaybackFile* a, const Rewindle::CPlaybackFile* b) {
            return a->GetFileEndTime() - a->GetFileBegTime() < b->GetFileEndTime() - b->GetFileBegTime();
        });
    const std::time_t target = (longest->GetFileBegTime() + longest->GetFileEndTime()) / 2;
    // The time-to-pixel-to-time round trip can drift by a pixel's worth of minutes. The assert
    // requires the click to land inside the file with at least 60 seconds of it left.
    const int x = slider->PositionOf(target);
    const std::time_t clicked = slider->TimeAt(x);
    ASSERT_TRUE(clicked >= longest->GetFileBegTime() && clicked + 60 <= longest->GetFileEndTime());
    // The seek reopens the stream; speed steps are taken once the controller
    // has heard it plays on again. The on-screen time of the new stream can be
    // read before that notice arrives.
    int playingAgain = 0;
    // Counts Playing events from the controller after the click. The connection is removed once
    // the seek is confirmed, so later events stop writing to playingAgain.
    const QMetaObject::Connection playing = QObject::connect(
        pane->GetPlaybackController(), &CorvelPlayWindow::CBaseCameraPlaybackController::SignalPlaybackEvent,
        pane.get(), [&](const CorvelPlayWindow::CPlaybackRemoteEvent& event) {
            if (event.GetEventType() == Rewindle::kPlaybackPlaying)
                ++playingAgain;
        });
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
    // Success needs both a Playing event and an on-screen time from two seconds before the clicked
    // time up to 60 seconds after it. The Playing event is required because the speed steps that
    // follow are refused until it arrives.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        const std::time_t now = pane->GetOSDTime();
        return playingAgain > 0 && now >= clicked - 2 && now <= clicked + 60;
    }));
    QObject::disconnect(playing);
    lwtest::SaveScreenshot(pane.get(), QStringLiteral("PlaybackWindow_slider"));

    // The speed label follows the speed.
    pane->SetSpeedLabelVisible(true);
    // Fast moves the label to "2x" and Slow back to "1x". A speed value of 4 passed straight to
    // the handler leaves the label empty.
    ASSERT_TRUE(pane->GetPlaybackController()->Fast());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return pane->GetSpeedLabel()->text() == QStringLiteral("2x"); }));
    ASSERT_TRUE(pane->GetPlaybackController()->Slow());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return pane->GetSpeedLabel()->text() == QStringLiteral("1x"); }));
    pane->OnPlaySpeedChanged(4);
    EXPECT_TRUE(pane->GetSpeedLabel()->text().isEmpty());

    // Reset: stopped, slider empty; then destroyed while playing.
    pane->ResetPlayback();
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_TRUE(slider->GetSegments(0).isEmpty());
    ASSERT_TRUE(pane->StartPlayback(Camera(), files, start));
    // The second started signal confirms the restart before the pane is destroyed mid-playback.
    // The event pump after the reset drains anything queued for the deleted pane.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return started.size() >= 2; }));
    pane.reset();
    lwtest::ProcessQtEvents();
}

// A recording of a kind that cannot be played in reverse.
class CKindThreeFile : public Rewindle::CPlaybackFile {
public:
    // Copies every field of the given file, with the leading 0 and trailing false arguments
    // exactly as shown; only the file type and Clone differ.
    explicit CKindThreeFile(const Rewindle::CPlaybackFile& file)
        : Rewindle::CPlaybackFile(0, file.GetFileName(), file.GetStreamType(), file.GetFileBegTime(),
                                  file.GetFileEndTime(), file.GetRecordFileType(), file.GetUrl(), false)
    {
    }
    int GetFileType() const override { return 3; }
    // Overridden so a clone keeps kind 3 instead of becoming a plain CPlaybackFile.
    CPlaybackFile* Clone() const override { return new CKindThreeFile(*this); }
};

TEST_F(PlaybackPaneTest, ReversePlayIsOfferedUnlessTheFirstFileOrTheDeviceForbidsIt)
{
    lwtest::CForwardOnlyCamera forwardOnly(Camera());
    std::vector<Rewindle::CPlaybackFile*> files = Files();
    CKindThreeFile kindThree(*files.front());
    std::vector<Rewindle::CPlaybackFile*> kindThreeFirst = files;
    // Only the first entry is swapped, so this row differs from the plain files in the first
    // file's kind alone.
    kindThreeFirst.front() = &kindThree;
    struct Row {
        const char* name;
        tessel::ICamera* camera;
        std::vector<Rewindle::CPlaybackFile*> files;
        bool reverse;
    };
    const Row rows[] = {
        {"site camera", Camera(), files, true},
        {"device kind 999 variant 2", &forwardOnly, files, false},
        {"first file of kind 3", Camera(), kindThreeFirst, false},
    };
    // One pane serves every row, and ResetPlayback clears it between rows. StartPlayback's result
    // is not checked; only the reverse ability the controller reports is.
    CPlaybackWindow pane;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pane.StartPlayback(row.camera, row.files, recorded[0].begin);
        EXPECT_EQ(pane.GetPlaybackController()->GetPlaybackAbility().IsSupportReversePlay(), row.reverse);
        pane.ResetPlayback();
    }
}

TEST_F(PlaybackPaneTest, CornerWidgetsShowOnlyWhenWantedPlayingAndHovered)
{
    CPlaybackWindow pane;
    pane.resize(400, 240);
    pane.show();
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The margins are read once; the expected corner positions are computed from right and top.
    pane.GetMargins(left, top, right, bottom);
    QLabel* speed = pane.GetSpeedLabel();
    QPushButton* close = pane.GetCloseButton();
    // These sizes drive the positions below. At width 400 the close button sits at x = 400 - right
    // - 16 and the label at x = 400 - right - 52.
    EXPECT_EQ(speed->size(), QSize(36, 27));
    EXPECT_EQ(close->size(), QSize(16, 16));

    // Not wanted: nothing shows, playing or not.
    pane.SetToolBarEnabled(true);
    // Hover bars are on and a show is requested, but neither widget has been made wanted yet, so
    // both stay hidden.
    pane.OnShowTopRightWidget(true);
    EXPECT_FALSE(speed->isVisible());
    EXPECT_FALSE(close->isVisible());
    // Wanted: the speed label sits left of the close button in the corner.
    pane.SetCloseButtonVisible(true);
    pane.SetSpeedLabelVisible(true);
    EXPECT_EQ(close->pos(), QPoint(400 - right - 16, top));
    EXPECT_EQ(speed->pos(), QPoint(400 - right - 16 - 36, top));
    // Hovered while nothing plays: hidden.
    pane.OnShowTopRightWidget(true);
    EXPECT_FALSE(speed->isVisible());
    EXPECT_FALSE(close->isVisible());

    ASSERT_TRUE(pane.StartPlayback(Camera(), Files(), recorded[0].begin));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return pane.IsPlaying(); }));
    struct Row {
        bool hoverBars;
        bool show;
        bool visible;
    };
    // Hover bars off leave them as they were (hidden by the last leave).
    for (const Row& row : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << row.hoverBars << row.show);
        pane.SetToolBarEnabled(row.hoverBars);
        pane.OnShowTopRightWidget(row.show);
        EXPECT_EQ(speed->isVisible(), row.visible);
        EXPECT_EQ(close->isVisible(), row.visible);
    }
    // Without the close button the label takes the corner.
    pane.SetCloseButtonVisible(false);
    // The resize queues a relayout; pumping events lets it run, and then the label alone is
    // expected at x = 420 - right - 36.
    pane.resize(420, 240);
    lwtest::ProcessQtEvents();
    EXPECT_EQ(speed->pos(), QPoint(420 - right - 36, top));
    QSignalSpy closed(&pane, &CPlaybackWindow::SignalCloseBtnClicked);
    // QAbstractButton::click() works on a hidden but enabled button, and exactly one
    // SignalCloseBtnClicked is expected from it.
    close->click();
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(PlaybackPaneTest, DisplayScaleFollowsTheSettingAndTheSliderCanBeLeftAlone)
{
    CPlaybackWindow pane;
    pane.resize(480, 300);
    pane.show();
    // Turned off before playback starts, so starting must leave the slider with no spans and an
    // invalid range begin.
    pane.SetUpdateTimeSlider(false);
    ASSERT_TRUE(pane.StartPlayback(Camera(), Files(), recorded[0].begin));
    EXPECT_TRUE(pane.GetTimeSlider()->GetSegments(0).isEmpty());
    EXPECT_FALSE(pane.GetTimeSlider()->GetRangeBegin().isValid());
    unsigned width = 0;
    unsigned height = 0;
    // Waits until the controller knows the picture size, which is the expected ratio for scale
    // type 3.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return pane.GetPlaybackController()->GetPictureSize(width, height); }));

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    pane.GetMargins(left, top, right, bottom);
    const QMargins margins(left, top, right, bottom);
    struct Row {
        int scale;
        int ratioWidth;
        int ratioHeight;
    };
    // Each row pairs a scale type with the ratio expected in FitDisplayWnd. Type 0 and the
    // unlisted 7 both expect -1, -1, so an unknown value fits like 0.
    const Row rows[] = {{0, -1, -1}, {1, 4, 3}, {2, 16, 9}, {3, int(width), int(height)}, {7, -1, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        host.scale = row.scale;
        // The host value is written first, then the pane is told to re-read it. Pumping events
        // lets queued geometry changes land before the comparison.
        pane.OnDisplayScaleChanged();
        lwtest::ProcessQtEvents();
        EXPECT_EQ(pane.GetDisplayWidget()->geometry(),
                  CBasePlayWnd::FitDisplayWnd(pane.size(), margins, row.ratioWidth, row.ratioHeight));
    }
}

TEST_F(PlaybackPaneTest, SixteenPanesTakeTheirGridAndSkipNullCameras)
{
    // The shipped grids, in the program folder.
    const QString folder = QString::fromStdString(play.site.Folder()) + QStringLiteral("/WidgetLayout");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The old copy is removed first because QFile::copy does not overwrite an existing
    // destination.
    QFile::remove(folder + QStringLiteral("/WidgetLayout.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LW_WIDGET_LAYOUT_FILE), folder + QStringLiteral("/WidgetLayout.xml")));
    CMultiWndPlaybackWidget panes;
    panes.resize(640, 400);
    panes.show();
    QVector<CBasePlayWnd*> list;
    panes.GetPlayWndList(list);
    ASSERT_EQ(list.size(), 16);
    CorvelGUIToolkit::CWidgetLayoutMgr* layout = panes.GetLayoutMgr();
    // For each camera count the expected grid holds the fewest windows among these types that
    // still fit the count. If the allowed types held 4 and 6 windows, 5 cameras would expect 6.
    const QList<int> allowed = {1, 2, 3, 4, 5, 7, 8, 100, 101, 102, 103, 104, 105, 201, 202, 203, 204, 205};

    // Grids for 1 to 16 cameras: the smallest allowed one that holds them.
    for (int count = 1; count <= 16; ++count) {
        QMap<tessel::ICamera*, std::vector<Rewindle::CPlaybackFile*>> none;
        for (int i = 0; i < count; ++i)
            none.insert(reinterpret_cast<tessel::ICamera*>(std::uintptr_t(0x1000 + i * 16)), {});
        ASSERT_TRUE(panes.StartPlayback(none, recorded[0].begin));
        const int type = layout->GetSplitType();
        int smallest = 1000;
        for (int candidate : allowed) {
            const int room = layout->GetWndCountByType(candidate);
            if (room >= count)
                smallest = std::min(smallest, room);
        }
        EXPECT_EQ(layout->GetWndCountByType(type), smallest) << count;
    }
    // Seventeen: refused before the grid changes.
    const int before = layout->GetSplitType();
    // Setting split type 1 first lets the check show that refusing 17 cameras leaves the grid
    // untouched.
    panes.ReDisplay(1);
    QMap<tessel::ICamera*, std::vector<Rewindle::CPlaybackFile*>> tooMany;
    for (int i = 0; i < 17; ++i)
        tooMany.insert(reinterpret_cast<tessel::ICamera*>(std::uintptr_t(0x1000 + i * 16)), {});
    EXPECT_FALSE(panes.StartPlayback(tooMany, recorded[0].begin));
    EXPECT_EQ(layout->GetSplitType(), 1);
    (void)before;

    // Four cameras and a null one: the first four panes play.
    QMap<tessel::ICamera*, std::vector<Rewindle::CPlaybackFile*>> cameras;
    // The null camera gets files too, yet only the first four panes are expected to play and the
    // other twelve stay idle.
    cameras.insert(nullptr, Files(1));
    for (int id = 1; id <= 4; ++id)
        cameras.insert(Camera(id), Files(id));
    ASSERT_TRUE(panes.StartPlayback(cameras, recorded[0].begin + 2));
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        for (int i = 0; i < 4; ++i) {
            if (!static_cast<CPlaybackWindow*>(list[i])->IsPlaying() || !Painted(list[i]->GetDisplayWidget()))
                return false;
        }
        return true;
    }));
    for (int i = 4; i < 16; ++i)
        EXPECT_FALSE(static_cast<CPlaybackWindow*>(list[i])->IsPlaying()) << i;
    lwtest::SaveScreenshot(&panes, QStringLiteral("MultiWndPlayback_four_cameras"));
    // StopAllPlayback must report success and leave every pane stopped before the panes are reset.
    EXPECT_TRUE(panes.StopAllPlayback());
    for (CBasePlayWnd* pane : list)
        EXPECT_FALSE(static_cast<CPlaybackWindow*>(pane)->IsPlaying());
    panes.ResetAllPlayback();
}

TEST_F(PlaybackPaneTest, SingleWindowCommandsTakeThePanesOnePathAndButtonsFollowTheKeys)
{
    CSingleWndPlaybackWidget single;
    single.resize(480, 340);
    single.show();
    EXPECT_FALSE(single.IsPlaying());
    ASSERT_TRUE(single.StartPlayback(Camera(), Files(), recorded[0].begin + 2));
    CBaseCameraPlaybackController* controller = single.GetPlaybackWindow()->GetPlaybackController();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsSequencePlaybacking(); }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Painted(single.GetPlaybackWindow()->GetDisplayWidget()); }));

    // Every bound button follows its key.
    QSignalMapper* mapper = single.GetControlToolBar()->GetSignalMapper();
    // Only keys the controller currently holds are compared. For each one, the button mapped to
    // the command id must have an "enabled" property equal to the key's value.
    const auto expectButtonsFollowKeys = [&] {
        struct Bound {
            int command;
            int key;
            const char* property;
        };
        // Command ids 7 and 8 are paired with their keys as written: 8 with FrameEnabled and 7
        // with ReverseFrameEnabled.
        for (const Bound& bound : {Bound{1, ReversePlayEnabled, "enabled"}, Bound{2, PlayEnabled, "enabled"},
                                   Bound{3, PauseEnabled, "enabled"}, Bound{4, StopEnabled, "enabled"},
                                   Bound{5, FastEnabled, "enabled"}, Bound{6, SlowEnabled, "enabled"},
                                   Bound{8, FrameEnabled, "enabled"}, Bound{7, ReverseFrameEnabled, "enabled"}}) {
            if (controller->HasValue(bound.key))
                EXPECT_EQ(mapper->mapping(bound.command)->property(bound.property).toBool(),
                          controller->GetValue(bound.key).toBool())
                    << "command " << bound.command;
        }
    };
    expectButtonsFollowKeys();
    lwtest::SaveScreenshot(&single, QStringLiteral("SingleWndPlayback_control_bar"));

    struct Step {
        int command;
        std::function<bool()> reached;
        const char* speedText;
    };
    // Speed 1 must show "2x" and speed 0 "1x". The two pauses toggle pause on and then off again.
    const Step steps[] = {
        {MenuFast, [&] { return controller->GetPlaybackSpeed() == 1; }, "2x"},
        {MenuSlow, [&] { return controller->GetPlaybackSpeed() == 0; }, "1x"},
        {MenuPause, [&] { return controller->IsPause(); }, nullptr},
        {MenuPause, [&] { return !controller->IsPause(); }, nullptr},
        {MenuSingleFrame, [&] { return controller->IsFrame(); }, nullptr},
        {MenuStop, [&] { return !controller->IsPlaybacking(); }, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        // The signal is emitted directly, the same path a button click takes, so the buttons' own
        // enabled state cannot block a step.
        single.GetControlToolBar()->SignalPlayControlCommand(step.command);
        ASSERT_TRUE(lwtest::WaitUntil(step.reached));
        if (step.speedText)
            ASSERT_TRUE(lwtest::WaitUntil(
                [&] { return single.GetControlToolBar()->GetSpeedText() == QString::fromLatin1(step.speedText); }));
        // Pumping events lets the controller's key changes reach the buttons before they are
        // compared again.
        lwtest::ProcessQtEvents();
        expectButtonsFollowKeys();
    }
    EXPECT_EQ(single.GetOSDTime(), controller->GetOSDTime());
}

// ---- The display window ------------------------------------------------------

// A coordinator of synchronous playback that records what it was asked.
class CFakeCoordinator : public CSyncPlaybackCoordinator {
public:
    // Starts true so the display sees synchronous playback running. StopSyncPlayback records
    // "stop" and turns it off; later checks then see it stopped.
    bool on = true;
    QStringList calls;
    bool IsSyncPlayback() override { return on; }
    void StopSyncPlayback() override
    {
        calls << QStringLiteral("stop");
        on = false;
    }
    void SetSyncPlaybackTime(std::time_t time) override { calls << QStringLiteral("time %1").arg(time); }
};

class PlaybackDisplayTest : public PlaybackPaneTest {
protected:
    void SetUp() override
    {
        PlaybackPaneTest::SetUp();
        window.resize(480, 300);
        menu = new CPlaybackMenuManager(&window);
        QList<int> every;
        // Every type from 1 to 23 gets an action, so any command the tests send finds one in the
        // menu.
        for (int type = 1; type <= 23; ++type)
            every << type;
        menu->CreateActions(every);
        display = new CBasePlaybackDisplayWnd(menu, &window);
        display->resize(480, 270);
        controller = new CBaseCameraWithSearchController(&window);
        controller->SetLabelSearchController(&tags);
        display->SetController(controller);
        window.show();
    }
    // Reverse support is set on the ability, so the reverse commands in the steps are not refused
    // for lack of it. The cloned files are kept for SearchTags.
    void Start(tessel::ICamera* camera)
    {
        files = Files();
        PlaybackAbility ability;
        ability.SetSupportReversePlay(true);
        controller->SetPlaybackAbility(ability);
        ASSERT_TRUE(controller->SetParams(camera, files));
    }
    // Calls the display's menu handler directly with the type; a default QDateTime is invalid and
    // stands for "no time given".
    void Command(int type, const QDateTime& time = QDateTime())
    {
        PlaybackMenuParam param;
        param.type = type;
        param.time = time;
        display->OnBasePlaybackDisplayMenu(param);
    }
    // Loads the tags over the files; true when the search completed.
    bool SearchTags()
    {
        // The context object owns the connection and dies when the method returns, so the lambda
        // holding a reference to the local done is disconnected with it.
        bool done = false;
        QObject context;
        QObject::connect(&tags, &CAbstractSearchFileController::SignalSearchFileComplete, &context,
                         [&] { done = true; });
        // Short-circuits: if the search cannot start, nothing is waited for.
        return tags.SearchLabelFiles(Camera(), files, "") && lwtest::WaitUntil([&] { return done; });
    }
    std::vector<const Rewindle::CLabelFile*> Tags()
    {
        // Only entries that dynamic_cast to CLabelFile are kept; any other file kind in the
        // controller's list is skipped.
        std::vector<Rewindle::CPlaybackFile*> all;
        tags.GetFiles(all);
        std::vector<const Rewindle::CLabelFile*> labels;
        for (Rewindle::CPlaybackFile* file : all)
            if (auto* label = dynamic_cast<const Rewindle::CLabelFile*>(file))
                labels.push_back(label);
        return labels;
    }

    // Parent of the menu, display and controller, which are deleted along with it.
    QWidget window;
    CSearchLabelFileController tags;
    CPlaybackMenuManager* menu = nullptr;
    CBasePlaybackDisplayWnd* display = nullptr;
    CBaseCameraWithSearchController* controller = nullptr;
    std::vector<Rewindle::CPlaybackFile*> files;
};

TEST_F(PlaybackDisplayTest, CommandsFromEveryPlayStateTakeTheirBranch)
{
    Start(Camera());
    // Without a playback controller nothing happens.
    CBasePlaybackDisplayWnd bare(&window);
    PlaybackMenuParam play;
    play.type = MenuPlay;
    bare.OnBasePlaybackDisplayMenu(play);

    struct Step {
        int type;
        const char* state;  // what the controller is in afterwards
    };
    // The checks run in a fixed order: not playing wins, then frame, then pause. A paused stream
    // at speed 1 therefore reads "paused", not "forward fast".
    const auto state = [&]() -> std::string {
        if (!controller->IsPlaybacking())
            return "idle";
        if (controller->IsFrame())
            return "frame";
        if (controller->IsPause())
            return "paused";
        const std::string speed = controller->GetPlaybackSpeed() == 0 ? "" : " fast";
        // Builds the direction word plus " fast" for any nonzero speed, so reverse at speed 1
        // gives "reverse fast".
        return (controller->IsReversePlaybacking() ? "reverse" : "forward") + speed;
    };
    const Step steps[] = {
        {MenuPlay, "forward"},       // from idle: from time 0 (the first file)
        {MenuFast, "forward fast"},  {MenuPlay, "forward"},   // play while playing: normal speed
        {MenuPause, "paused"},       {MenuPlay, "forward"},   // play from pause resumes
        {MenuReversePlay, "reverse"},                          // from forward: reverse from the on-screen time
        {MenuFast, "reverse fast"},  {MenuReversePlay, "reverse"},
        {MenuPause, "paused"},       {MenuReversePlay, "reverse"},
        {MenuPlay, "forward"},                                 // from reverse: forward from the on-screen time
        {MenuSingleFrame, "frame"},  {MenuReverseFrame, "frame"},
        {MenuStop, "idle"},
        {MenuReversePlay, "reverse"},                          // from idle: from the end
        {MenuStop, "idle"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "type " << step.type << " to " << step.state);
        Command(step.type);
        ASSERT_TRUE(lwtest::WaitUntil([&] { return state() == step.state; })) << "is " << state();
        // Runs only after the first step, so the reverse steps that follow start from a point with
        // recorded time on both sides.
        if (&step == &steps[0]) {
            // Room to play back in reverse: precisely positioned into the
            // middle of the longest file. (Not a fixed time after the first
            // file's start: the first file may be a few seconds of an hour's
            // end, and a time past the files is rightly refused.)
            const Rewindle::CPlaybackFile* longest = *std::max_element(
                files.begin(), files.end(), [](const Rewindle::CPlaybackFile* a, const Rewindle::CPlaybackFile* b) {
                    return a->GetFileEndTime() - a->GetFileBegTime() < b->GetFileEndTime() - b->GetFileBegTime();
                });
            // The midpoint of the longest file, so both directions have room before a file edge is
            // reached.
            const std::time_t at = (longest->GetFileBegTime() + longest->GetFileEndTime()) / 2;
            Command(MenuPrecisePosition, QDateTime::fromSecsSinceEpoch(at));
            // Playing again, not still reconnecting: a speed change in between is refused.
            ASSERT_TRUE(lwtest::WaitUntil(
                [&] { return controller->IsPlaybacking() && controller->GetOSDTime() >= at - 2; }));
        }
    }
    // Types without an effect, and tag types without a label search's camera.
    for (int type : {10, 17, 19, 21, 22, 23})
        Command(type);
    EXPECT_EQ(state(), "idle");

    // Zoom starts and stops the digital-zoom drawing.
    Command(MenuPlay);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsSequencePlaybacking(); }));
    // The first zoom starts drawing 1 and the second stops it.
    Command(MenuZoom);
    EXPECT_TRUE(display->IsDrawing(1));
    Command(MenuZoom);
    EXPECT_FALSE(display->IsDrawing(1));
}

TEST_F(PlaybackDisplayTest, SynchronousPlaybackIsAskedAboutForACameraThatCannotTakePart)
{
    lwtest::CForwardOnlyCamera forwardOnly(Camera());
    Start(&forwardOnly);
    CFakeCoordinator coordinator;
    display->SetSyncPlaybackController(&coordinator);

    // Declined: nothing plays, synchronous playback goes on.
    CModalScript::PushAnswer(0);
    Command(MenuPlay);
    lwtest::ProcessQtEvents();
    EXPECT_FALSE(controller->IsPlaybacking());
    ASSERT_EQ(CModalScript::Transcript().size(), 1);
    EXPECT_EQ(CModalScript::Transcript()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(CModalScript::Transcript()[0].text,
              QStringLiteral("The camera is not support synchronous playback.Do you want to stop synchronous playback?"));
    EXPECT_TRUE(coordinator.calls.isEmpty());

    // Precise positioning while synchronised goes to the coordinator.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(recorded[0].begin + 30);
    // While the coordinator reports synchronous playback, positioning is handed to it as "time
    // <seconds>" rather than acted on by the pane.
    Command(MenuPrecisePosition, at);
    EXPECT_EQ(coordinator.calls, QStringList{QStringLiteral("time %1").arg(recorded[0].begin + 30)});

    // Confirmed: synchronous playback stops, then the pane plays.
    CModalScript::PushAnswer(1);
    Command(MenuPlay);
    EXPECT_EQ(coordinator.calls.last(), QStringLiteral("stop"));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsSequencePlaybacking(); }));

    // Synchronous playback off: positioning goes to the pane's own controller.
    Command(MenuPrecisePosition, at);
    // The window runs from two seconds before the requested time up to 30 seconds after it, which
    // leaves room for the stream reopening.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        return controller->GetOSDTime() >= at.toSecsSinceEpoch() - 2 && controller->GetOSDTime() <= at.toSecsSinceEpoch() + 30;
    }));
    // Exactly two calls, the time and the stop, so the last positioning went only to the pane's
    // controller.
    EXPECT_EQ(coordinator.calls.size(), 2);
}

TEST_F(PlaybackDisplayTest, SnapshotIsShownAndPrintedToAPdf)
{
    Start(Camera());
    Command(MenuPlay);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsSequencePlaybacking() && Painted(display); }));

    // Shown once (by the controller), not a second time by the window.
    Command(MenuSnapshot);
    // Exactly one snapshot notice, and its text is a path to an existing file.
    ASSERT_EQ(host.NoticeTexts("snapshot").size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(host.NoticeTexts("snapshot").front()));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("capture.pdf"));
    QString shownName;
    // Any other dialog is answered with 0. The print dialog checks for a picture, prints it into
    // the temporary PDF and is answered with 1.
    CModalScript::PushHandler([&](QDialog* shown) {
        auto* dialog = qobject_cast<CorvelGUIToolkit::CPrintCaptureDialog*>(shown);
        if (!dialog)
            return 0;
        shownName = dialog->GetName();
        EXPECT_TRUE(dialog->HasPicture());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(dialog->PrintTo(printer));
        return 1;
    });
    Command(MenuPrintSnapshot);
    EXPECT_EQ(shownName, QString::fromStdString(Camera()->GetCameraStruct().cameraName));
    // A file over 1000 bytes is taken as evidence that the picture was written into the PDF.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(PlaybackDisplayTest, QuickAndCustomTagsAreInsertedAndThePauseStateRestored)
{
    Start(Camera());
    ASSERT_TRUE(SearchTags());
    // Counted after the search, so each later check compares against tags the controller already
    // holds.
    const size_t before = Tags().size();
    Command(MenuPlay);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsSequencePlaybacking(); }));

    Command(MenuQuickAddTag);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Tags().size() == before + 1; }));
    bool quick = false;
    for (const Rewindle::CLabelFile* tag : Tags())
        quick = quick || tag->GetLabelName() == "Important Fragment";
    EXPECT_TRUE(quick);

    // Custom tags while playing and while paused: the state comes back.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        // Pause is toggled only when the state differs, and the wait below confirms it before the
        // dialog is opened.
        if (controller->IsPause() != paused)
            controller->Pause(paused);
        ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsPause() == paused; }));
        const size_t count = Tags().size();
        bool pausedDuring = false;
        CModalScript::PushHandler([&](QDialog* shown) {
            auto* dialog = qobject_cast<CorvelGUIToolkit::CTagEditDialog*>(shown);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            // Both passes expect playback to be paused while the dialog is open. The wait after
            // the command expects the earlier state to be back once it closes.
            pausedDuring = controller->IsPause();
            EXPECT_EQ(dialog->GetTitle(), QStringLiteral("Add Custom Tag"));
            EXPECT_EQ(dialog->GetInputText(), QStringLiteral("Important Fragment"));
            EXPECT_TRUE(QDateTime::fromString(dialog->GetTagTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
            dialog->SetInputText(paused ? QStringLiteral("while paused") : QStringLiteral("while playing"));
            dialog->GetConfirmBtn()->click();
            return dialog->result();
        });
        Command(MenuCustomAddTag);
        EXPECT_TRUE(pausedDuring);
        ASSERT_TRUE(lwtest::WaitUntil([&] { return Tags().size() == count + 1; }));
        ASSERT_TRUE(lwtest::WaitUntil([&] { return controller->IsPause() == paused; }));
    }
    // A time text that does not read as one inserts nothing.
    const size_t count = Tags().size();
    // A time text that does not parse inserts nothing and raises no error notice.
    display->OnAddCustomTag(QStringLiteral("yesterday noon"), QStringLiteral("lost"));
    lwtest::ProcessQtEvents();
    EXPECT_EQ(Tags().size(), count);
    EXPECT_TRUE(host.NoticeTexts("error").empty());
}

TEST_F(PlaybackDisplayTest, TheTagEditorFollowsTheRecordersTags)
{
    Start(Camera());
    ASSERT_TRUE(SearchTags());
    // The recorder's list grows before its notice reaches the GUI thread: an
    // editor opened in between would get that tag twice, so each notice is
    // waited for.
    QSignalSpy inserted(&tags, &CSearchLabelFileController::SignalInsertLabelFile);
    for (int i = 0; i < 3; ++i) {
        // static_cast<uint>(-1) is the failure value. Each insert waits for its own notice, so the
        // editor opened next sees every tag exactly once.
        ASSERT_NE(tags.InsertLabelFile(recorded[0].begin + 20 + i * 10, "tag " + std::to_string(i)),
                  static_cast<uint>(-1));
        ASSERT_TRUE(lwtest::WaitUntil([&] { return inserted.count() == i + 1; }));
    }
    Command(MenuEditTag);
    auto* editor = qobject_cast<CPlaybackEditTag*>(display->GetEditTagDialog());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->GetTitle(),
              QStringLiteral("Edit Tag(%1)").arg(QString::fromStdString(Camera()->GetCameraName())));
    // The columns as the test uses them: 0 is the row number, 1 the name, 2 the time, 3 rename, 4
    // delete and 5 locating.
    auto* model = qobject_cast<CEditTagFileModel*>(editor->GetTableView()->model());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return model->rowCount() == static_cast<int>(Tags().size()); }));
    const auto cell = [&](int row, int column) { return model->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 1), QStringLiteral("tag 0"));
    EXPECT_EQ(cell(0, 2), QDateTime::fromSecsSinceEpoch(Tags()[0]->GetFileBegTime()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Locating"));
    editor->resize(650, 600);
    lwtest::SaveScreenshot(editor, QStringLiteral("PlaybackEditTag"));

    // Rename through the tag-edit dialog: the row changes once the recorder agreed.
    CModalScript::PushHandler([&](QDialog* shown) {
        auto* dialog = qobject_cast<CorvelGUIToolkit::CTagEditDialog*>(shown);
        EXPECT_EQ(dialog->GetInputText(), QStringLiteral("tag 1"));
        EXPECT_EQ(dialog->GetTagTime(), cell(1, 2));
        dialog->SetInputText(QStringLiteral("barrier opened"));
        dialog->GetConfirmBtn()->click();
        return dialog->result();
    });
    // A click in column 3 of row 1 opens the tag-edit dialog that the handler above answers.
    editor->OnClickAction(model->index(1, 3));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return cell(1, 1) == QStringLiteral("barrier opened"); }));

    // Delete, no question asked: removed and renumbered.
    const int rows = model->rowCount();
    // A click in column 4 deletes with no dialog: the transcript still holds only the rename, and
    // the rows renumber from 1.
    editor->OnClickAction(model->index(0, 4));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return model->rowCount() == rows - 1; }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return cell(0, 0) == QStringLiteral("1"); }));
    for (int row = 0; row < model->rowCount(); ++row) {
        EXPECT_EQ(cell(row, 0), QString::number(row + 1));
        EXPECT_EQ(model->index(row, 0).data(FileModelRowNumberRole).toInt(), row + 1);
    }
    EXPECT_EQ(cell(0, 1), QStringLiteral("barrier opened"));
    EXPECT_TRUE(CModalScript::Transcript().size() == 1);

    // Busy tag operations disable the table.
    Rewindle::SearchNotify busy;
    busy.kind = 14;
    // Kind 14 disables the table and kind 15 enables it again.
    editor->OnSearchFileEvent(CSearchFileEvent(busy));
    EXPECT_FALSE(editor->GetTableView()->isEnabled());
    Rewindle::SearchNotify done;
    done.kind = 15;
    editor->OnSearchFileEvent(CSearchFileEvent(done));
    EXPECT_TRUE(editor->GetTableView()->isEnabled());

    // An insertion beyond the model's rows rebuilds them all.
    model->OnInsertLabelFile(99);
    EXPECT_EQ(model->rowCount(), static_cast<int>(Tags().size()));

    // Locating plays from the tag's stream begin, a signed 64-bit time.
    QSignalSpy located(editor, &CPlaybackEditTag::SignalSetPlaybackTime);
    // The values include a negative time and one above 2^32, to show the stream begin passes
    // through as a signed 64-bit time unchanged.
    for (const qint64 time : {qint64(-86400), qint64(4354819200LL), qint64(recorded[0].begin + 30)}) {
        model->setData(model->index(0, 5), QVariant::fromValue(time), FileModelStreamBeginRole);
        editor->OnClickAction(model->index(0, 5));
        ASSERT_FALSE(located.isEmpty());
        // takeLast removes the signal just checked, so each pass checks only its own emission.
        EXPECT_EQ(static_cast<qint64>(located.takeLast()[0].value<time_t>()), time);
    }

    // The editor is hidden, not deleted, when its menu entry is withdrawn.
    menu->FindAction(MenuEditTag)->setEnabled(false);
    EXPECT_FALSE(editor->isVisible());
    Command(MenuEditTag);
    EXPECT_EQ(display->GetEditTagDialog(), editor);
    EXPECT_TRUE(editor->isVisible());

    // Without a camera the title is the plain one.
    CSearchLabelFileController unset;
    // A controller never given a camera gives the title without the camera name.
    CPlaybackEditTag plain(&unset, &window);
    EXPECT_EQ(plain.GetTitle(), QStringLiteral("Edit Tag"));
}

TEST_F(PlaybackPaneTest, InstantPlaybackWindowForwardsToItsControllerAndRelaysItsEvents)
{
    QWidget window;
    window.resize(480, 300);
    auto* menu = new CPlaybackMenuManager(&window);
    // Only four actions are created, so FindAction can return null for other types; the loop at
    // the end guards for that.
    menu->CreateActions({MenuPlay, MenuPause, MenuStop, MenuSnapshot});
    auto* display = new CInstantPlaybackDisplayWnd(menu, &window);
    display->resize(480, 270);
    window.show();
    QSignalSpy failed(display, &CInstantPlaybackDisplayWnd::SignalStartPlaybackFailed);
    QSignalSpy started(display, &CInstantPlaybackDisplayWnd::SignalPlaybackStarted);
    QSignalSpy sound(display, &CInstantPlaybackDisplayWnd::SignalSoundChanged);
    QSignalSpy soundEnable(display, &CInstantPlaybackDisplayWnd::SignalSoundEnable);

    // Refused without a camera: failure signalled.
    EXPECT_FALSE(display->StartInstantPlayback(nullptr, recorded[0].begin, recorded[1].end, recorded[0].begin));
    EXPECT_EQ(failed.size(), 1);

    ASSERT_TRUE(display->StartInstantPlayback(Camera(), recorded[0].begin, recorded[1].end, recorded[0].begin + 5));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !started.isEmpty(); }));
    EXPECT_TRUE(display->IsSequencePlaybacking());
    EXPECT_TRUE(display->Snapshot());
    EXPECT_FALSE(display->IsClips());
    EXPECT_EQ(display->GetPlaybackSpeed(), 0);

    // Sound events become the pane's signals; other kinds are ignored.
    display->OnPlaybackEvent(CPlaybackRemoteEvent(20));
    display->OnPlaybackEvent(CPlaybackRemoteEvent(21));
    display->OnPlaybackEvent(CPlaybackRemoteEvent(2));
    ASSERT_EQ(sound.size(), 2);
    EXPECT_TRUE(sound[0][0].toBool());
    EXPECT_FALSE(sound[1][0].toBool());
    // Counted first, since starting playback may already have offered sound. Only the one added by
    // the sound-control event is checked.
    const int offered = soundEnable.size();
    display->OnPlaybackEvent(CPlaybackRemoteEvent(CPlaybackRemoteEvent::SoundControlKind));
    EXPECT_EQ(soundEnable.size(), offered + 1);

    display->OnHideAllAction();
    for (int type : {MenuPlay, MenuPause, MenuStop, MenuSnapshot}) {
        if (QAction* action = menu->FindAction(type))
            EXPECT_FALSE(action->isVisible()) << type;
    }
    // Stopping finishes asynchronously, so the test waits for sequence playback to end.
    display->StopInstantPlayback();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !display->IsSequencePlaybacking(); }));
}

} // namespace
