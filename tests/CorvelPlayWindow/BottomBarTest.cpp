// A live pane's bottom bar in the plug-in build: its heights by mode and
// the client's tool-bar setting, and, over an instant playback against the
// test site's recorder, the slider's spans, its play time, a click that
// seeks and the re-centring after a stop.
#include "PlaybackSite.h"

#include <CorvelPlayWindow/controller/Playback/InstantPlaybackController.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayToolBar.h>
#include <CorvelPlayWindow/ui/Playback/InstantPlaybackDisplayWnd.h>
#include <CorvelPlayWindow/ui/Playback/ParsePlaybackFile.h>
#include <CorvelPlayWindow/ui/Playback/StreamPlayStateBarSupportTimeSlider.h>

#include <CorvelGUIToolkit/TimeSlider.h>
#include <Rewindle/PlaybackFile.h>
#include <TestSupport/RecordingClientServices.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CorvelPlayWindow::CStreamPlayStateBarSupportTimeSlider;

TEST(PaneBottomBarTest, HeightsFollowModeAndSettingAndEveryModeSetIsTold)
{
    lwtest::CRecordingClientServices host;
    QWidget pane;
    auto* live = new CLiveViewMenuMgr(&pane);
    live->BuildMenu({CLiveViewMenuMgr::LiveSnapshot});
    CStreamPlayStateBarSupportTimeSlider bar(live, nullptr, nullptr, &pane);
    QSignalSpy heights(&bar, &CStreamPlayStateBarSupportTimeSlider::SignalChangedToolBarHeight);
    struct Case {
        bool setting;
        int mode;
        int height;
    };
    for (const Case& c : {Case{true, 0, 20}, Case{true, 1, 44}, Case{false, 0, 0}, Case{false, 1, 24}}) {
        SCOPED_TRACE(c.mode * 10 + int(c.setting));
        host.showPlayWindowToolbar = c.setting;
        heights.clear();
        bar.SetPlayMode(c.mode, false);
        bar.SetPlayMode(c.mode, false);
        ASSERT_EQ(heights.count(), 2);
        EXPECT_EQ(heights.at(1).at(0).toInt(), c.height);
        EXPECT_EQ(bar.GetTimeSlider()->isVisibleTo(&bar), c.mode == 1);
        EXPECT_EQ(bar.HideToolBarIfDisabled(), c.setting);
        EXPECT_EQ(bar.GetToolBar()->isHidden(), !c.setting);
        bar.UpdateToolBarVisible();
        EXPECT_EQ(bar.GetToolBar()->isHidden(), !c.setting);
    }
    // No controller: a click on the slider asks nothing (and does not crash).
    bar.OnTimeSliderClicked(std::time(nullptr));
    bar.OnPhasePlaybackFile();
    EXPECT_TRUE(bar.GetTimeSlider()->GetSegments(0).isEmpty());
}

class PaneBottomBarPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        pane.resize(480, 270);
        display = new CorvelPlayWindow::CInstantPlaybackDisplayWnd(nullptr, &pane);
        display->setGeometry(0, 0, 480, 226);
        bar = new CStreamPlayStateBarSupportTimeSlider(nullptr, nullptr, display, &pane);
        bar->setGeometry(0, 226, 480, 44);
        pane.show();
    }
    void TearDown() override
    {
        if (Controller())
            display->StopInstantPlayback();
    }
    CorvelPlayWindow::CInstantPlaybackController* Controller()
    {
        return qobject_cast<CorvelPlayWindow::CInstantPlaybackController*>(display->GetController());
    }

    lwtest::CRecordingClientServices host;
    lwtest::CPlaybackSite play;
    std::vector<sitesim::RecordSegment> recorded = lwtest::CPlaybackSite::Recorded();
    QWidget pane;
    CorvelPlayWindow::CInstantPlaybackDisplayWnd* display = nullptr;
    CStreamPlayStateBarSupportTimeSlider* bar = nullptr;
};

TEST_F(PaneBottomBarPlaybackTest, ShowsTheFoundRecordingsFollowsThePlayTimeAndSeeksOnAClick)
{
    ASSERT_NE(Controller(), nullptr);
    CorvelGUIToolkit::CMultiTimeSlider* slider = bar->GetTimeSlider();
    const std::time_t begin = recorded.front().begin;
    const std::time_t end = recorded.back().end;
    bar->SetTimeRange(QDateTime::fromSecsSinceEpoch(begin).date(), QDateTime::fromSecsSinceEpoch(end).date());
    bar->SetPlayMode(1, false);
    const std::time_t from = begin + 30;
    ASSERT_TRUE(display->StartInstantPlayback(play.site.Camera(1), begin, end, from));

    // The spans of the files the search found, in their record-type colours.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !slider->GetSegments(0).isEmpty(); }));
    std::vector<Rewindle::CPlaybackFile*> files;
    ASSERT_TRUE(Controller()->GetSearchFiles(files));
    const QList<CorvelGUIToolkit::CTimeSlider::TimeSegmentParam> segments = slider->GetSegments(0);
    ASSERT_EQ(segments.size(), int(files.size()));
    for (int i = 0; i < segments.size(); ++i) {
        CorvelGUIToolkit::CTimeSlider::TimeSegmentParam expected;
        CorvelPlayWindow::CParsePlaybackFile::GetFileSegment(files[std::size_t(i)], expected);
        EXPECT_EQ(segments[i].begin.toSecsSinceEpoch(), files[std::size_t(i)]->GetFileBegTime());
        EXPECT_EQ(segments[i].end.toSecsSinceEpoch(), files[std::size_t(i)]->GetFileEndTime());
        EXPECT_EQ(segments[i].brush.color(), expected.brush.color());
        EXPECT_EQ(segments[i].type, expected.type);
    }

    // The play time follows; the first update centres the slider on it.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return slider->GetPlayTime(0) >= from; }));
    const std::time_t centred = slider->GetCurrentTime().toSecsSinceEpoch();
    EXPECT_GE(centred, from);
    EXPECT_LE(centred, from + 3);
    lwtest::SaveScreenshot(&pane, QStringLiteral("PaneBottomBar_InstantPlayback"));

    // A click plays from the moment under the cursor.
    // The middle of the longest recording: a pixel of the slider spans
    // minutes, and a click into the gap before a short recording rightly
    // plays from that recording's start instead.
    const sitesim::RecordSegment longest =
        *std::max_element(recorded.begin(), recorded.end(), [](const auto& a, const auto& b) {
            return a.end - a.begin < b.end - b.begin;
        });
    const std::time_t target = longest.begin + (longest.end - longest.begin) / 2;
    QSignalSpy clicks(slider, &CorvelGUIToolkit::CTimeSlider::SignalMouseClick);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->PositionOf(target), slider->height() / 2));
    ASSERT_EQ(clicks.count(), 1);
    const std::time_t clicked = clicks.at(0).at(0).value<time_t>();
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        const std::time_t osd = Controller()->GetOSDTime();
        // The recorder positions at the next key picture: up to a minute on.
        return osd >= clicked - 2 && osd <= clicked + 60;
    })) << "clicked " << clicked << " target " << target << " osd " << Controller()->GetOSDTime() << " x "
        << slider->PositionOf(target) << " width " << slider->width() << " visible " << slider->isVisible();
    // Not centred again while it plays on.
    EXPECT_EQ(slider->GetCurrentTime().toSecsSinceEpoch(), centred);

    // After a stop the next play time centres again.
    display->StopInstantPlayback();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !Controller()->IsPlaybacking(); }));
    QMetaObject::invokeMethod(bar, "OnStopPlayBack");
    bar->OnUpdateTimeSlider(target);
    EXPECT_EQ(slider->GetCurrentTime().toSecsSinceEpoch(), target);
}

} // namespace
