// The camera cycle of the live view: pages of the queue into the windows,
// null cameras skipped, steps both ways, queue changes between steps, a
// temporary camera, stream types and the stop, against the simulated site.
#include "MediaTestSite.h"

#include <Livewell/PreviewStreamCycle.h>
#include <Plinth/Error.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using lwtest::MediaTestSite;

class PreviewStreamCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (QWidget& window : windows)
            window.resize(160, 90);
    }
    // The cameras the windows show, in window order (null: none).
    std::vector<tessel::ICamera*> Shown()
    {
        return {previews[0].GetPreviewCamera(), previews[1].GetPreviewCamera()};
    }
    bool SetUpCycle(const std::vector<tessel::ICamera*>& queue)
    {
        return cycle.SetParams({&windows[0], &windows[1]}, {Livewell::ThirdStream}, {&previews[0], &previews[1]},
                               queue, 5);
    }
    tessel::ICamera* Camera(int id) { return site.Camera(id); }

    MediaTestSite site{4};
    std::array<QWidget, 2> windows;
    std::array<Livewell::CPreviewICamera, 2> previews;
    Livewell::CPreviewStreamCycle cycle;
};

TEST_F(PreviewStreamCycleTest, StepsShowTheQueueAPageAtATimeSkippingNullCameras)
{
    ASSERT_TRUE(SetUpCycle({Camera(1), nullptr, Camera(2), Camera(3)}));
    EXPECT_EQ(cycle.GetCycleTime(), 5u);
    EXPECT_FALSE(cycle.NextCycle()); // not cycling yet
    ASSERT_TRUE(cycle.StartCycle());
    EXPECT_TRUE(cycle.IsCycle());
    // Nothing shows before the first step.
    EXPECT_EQ(Shown(), (std::vector<tessel::ICamera*>{nullptr, nullptr}));

    struct Step {
        const char* name;
        bool forward;
        std::vector<int> shown;
    };
    const Step steps[] = {
        {"first page", true, {1, 2}},
        {"next page wraps round", true, {3, 1}},
        {"next again", true, {2, 3}},
        {"back one page", false, {3, 1}},
        {"back again", false, {1, 2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.forward ? cycle.NextCycle() : cycle.PrevCycle());
        EXPECT_EQ(Shown(), (std::vector<tessel::ICamera*>{Camera(step.shown[0]), Camera(step.shown[1])}));
        EXPECT_EQ(previews[0].GetLastStreamTypeOfRealStream(), Livewell::ThirdStream);
    }

    std::vector<tessel::ICamera*> queue;
    ASSERT_TRUE(cycle.GetICameraQue(queue));
    EXPECT_EQ(queue, (std::vector<tessel::ICamera*>{Camera(1), Camera(2), Camera(3)}));

    cycle.StopCycle();
    EXPECT_FALSE(cycle.IsCycle());
    EXPECT_FALSE(previews[0].IsPreview());
    EXPECT_FALSE(previews[1].IsPreview());
}

TEST_F(PreviewStreamCycleTest, TheQueueChangesBetweenStepsAndATemporaryCameraLastsOneStep)
{
    ASSERT_TRUE(SetUpCycle({Camera(1), Camera(2), Camera(3)}));
    ASSERT_TRUE(cycle.StartCycle());
    ASSERT_TRUE(cycle.NextCycle()); // 1, 2

    // Camera 4 goes right after the page shown; camera 3 leaves.
    ASSERT_TRUE(cycle.InsertCamera(Camera(4), 2));
    EXPECT_TRUE(cycle.IsInICameraQue(Camera(4)));
    ASSERT_TRUE(cycle.RemoveCamera(Camera(3)));
    EXPECT_FALSE(cycle.IsInICameraQue(Camera(3)));
    EXPECT_FALSE(cycle.RemoveCamera(Camera(3)));
    EXPECT_FALSE(cycle.InsertCamera(nullptr, 0));
    ASSERT_TRUE(cycle.NextCycle());
    EXPECT_EQ(Shown(), (std::vector<tessel::ICamera*>{Camera(4), Camera(1)}));

    // A camera shown for now in the second window, then the next page.
    ASSERT_TRUE(cycle.TemporaryPreview(Camera(3), &windows[1], Livewell::SubStream));
    EXPECT_EQ(previews[1].GetPreviewCamera(), Camera(3));
    EXPECT_EQ(previews[1].GetLastStreamTypeOfRealStream(), Livewell::SubStream);
    QWidget stranger;
    EXPECT_FALSE(cycle.TemporaryPreview(Camera(3), &stranger, Livewell::SubStream));
    ASSERT_TRUE(cycle.NextCycle());
    EXPECT_EQ(Shown(), (std::vector<tessel::ICamera*>{Camera(2), Camera(4)}));

    // Stream types switch the pages shown at once.
    ASSERT_TRUE(cycle.SetStreamTypes({Livewell::SubStream}));
    EXPECT_EQ(previews[0].GetLastStreamTypeOfRealStream(), Livewell::SubStream);
    EXPECT_EQ(previews[1].GetLastStreamTypeOfRealStream(), Livewell::SubStream);
}

TEST_F(PreviewStreamCycleTest, RefusesWhatCannotCycle)
{
    // Windows and previews one each; one stream type or one per window; a period.
    EXPECT_FALSE(cycle.SetParams({&windows[0]}, {Livewell::MainStream}, {}, {Camera(1)}, 5));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, 17}));
    EXPECT_FALSE(cycle.SetParams({&windows[0], &windows[1]}, {Livewell::MainStream, Livewell::MainStream,
                                                               Livewell::MainStream},
                                 {&previews[0], &previews[1]}, {Camera(1)}, 5));
    EXPECT_FALSE(cycle.SetParams({&windows[0]}, {Livewell::MainStream}, {&previews[0]}, {Camera(1)}, 0));
    // No camera to show.
    ASSERT_TRUE(SetUpCycle({}));
    EXPECT_FALSE(cycle.StartCycle());
    ASSERT_TRUE(SetUpCycle({nullptr}));
    EXPECT_FALSE(cycle.StartCycle());
    ASSERT_TRUE(SetUpCycle({Camera(1)}));
    ASSERT_TRUE(cycle.StartCycle());
    // Not while cycling.
    EXPECT_FALSE(SetUpCycle({Camera(2)}));
    cycle.SetCycleTime(0); // ignored
    EXPECT_EQ(cycle.GetCycleTime(), 5u);
    // One camera for two windows: the second stays empty.
    ASSERT_TRUE(cycle.NextCycle());
    EXPECT_EQ(Shown(), (std::vector<tessel::ICamera*>{Camera(1), nullptr}));
    cycle.Clear();
    EXPECT_FALSE(cycle.IsCycle());
    EXPECT_FALSE(previews[0].IsPreview());
}

} // namespace
