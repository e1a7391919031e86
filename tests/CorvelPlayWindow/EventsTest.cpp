// The events the libraries' notifications become: kind mappings, defaults,
// and the hand-over from a library thread to the GUI thread.
#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>
#include <CorvelPlayWindow/controller/Event/PlaybackDownloadEvent.h>
#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>
#include <CorvelPlayWindow/controller/Event/SearchFileEvent.h>

#include <Livewell/PreviewObserver.h>
#include <Rewindle/DownloaderObserver.h>
#include <Rewindle/PlaybackObserver.h>
#include <Rewindle/SearchObserver.h>

#include <TestSupport/EventLoops.h>

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace CorvelPlayWindow;

// Kinds 0, 1, 7 and 14 keep their value. Kinds 15 to 29 are remapped: 22 and 23 both become 17,
// and nothing maps to 23. Anything outside the table, as 30, -1 and 1000 show, becomes 0.
TEST(PlayWindowEvents, PlaybackKindsMapAsTheTableSays)
{
    struct Row {
        int library;
        int event;
    };
    const Row rows[] = {{0, 0},   {1, 1},   {7, 7},   {14, 14}, {15, 28}, {16, 29}, {17, 26}, {18, 27},
                        {19, 25}, {20, 15}, {21, 16}, {22, 17}, {23, 17}, {24, 18}, {25, 19}, {26, 20},
                        {27, 21}, {28, 22}, {29, 24}, {30, 0},  {-1, 0},  {1000, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.library);
        Rewindle::PlaybackNotify notify;
        notify.kind = row.library;
        EXPECT_EQ(CPlaybackRemoteEvent(notify).GetEventType(), row.event);
    }
}

TEST(PlayWindowEvents, SearchAndDownloadKindsMapAsTheTablesSay)
{
    struct Row {
        int library;
        int search;
        int download;
    };
    // Search kinds move up by one (0 to 1, 21 to 22), and 22 and -1 fall outside and give 0.
    // Download kinds 0, 3 and 5 stay, while 6 and above give 0 in these rows.
    const Row rows[] = {{0, 1, 0}, {3, 4, 3}, {5, 6, 5}, {6, 7, 0}, {21, 22, 0}, {22, 0, 0}, {-1, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.library);
        Rewindle::SearchNotify search;
        search.kind = row.library;
        EXPECT_EQ(CSearchFileEvent(search).GetEventType(), row.search);
        Rewindle::DownloadNotify download;
        download.kind = row.library;
        EXPECT_EQ(CPlaybackDownloadEvent(download).GetEventType(), row.download);
    }
}

TEST(PlayWindowEvents, DefaultsAndCopiedFields)
{
    const CLiveViewEvent live;
    // Live events use QEvent::User as their Qt event type.
    EXPECT_EQ(live.type(), QEvent::User);
    EXPECT_EQ(live.GetEventType(), 1) << "a default live event reads stopped";
    EXPECT_EQ(live.GetCameraID(), -1);
    EXPECT_EQ(live.GetCmsID(), -1);

    Livewell::PreviewNotify preview;
    preview.kind = 8;
    preview.cmsId = 3;
    preview.cameraId = 17;
    preview.text = "/rec/cam17.mp4";
    preview.errorModule = 1;
    preview.errorCode = 9;
    const CLiveViewEvent finished(preview);
    EXPECT_EQ(finished.GetEventType(), 8);
    EXPECT_EQ(finished.GetCameraID(), 17) << "the notification's server id comes before its camera id";
    EXPECT_EQ(finished.GetCmsID(), 3);
    EXPECT_EQ(finished.GetFilePath(), "/rec/cam17.mp4");
    EXPECT_EQ(finished.GetErrorModule(), 1);
    EXPECT_EQ(finished.GetErrorCode(), 9);

    // A default playback event has kind 0, begin time and value A of -1, value C of 0, and sound
    // off.
    const CPlaybackRemoteEvent playback;
    EXPECT_EQ(playback.GetEventType(), 0);
    EXPECT_EQ(playback.GetValueA(), -1);
    EXPECT_EQ(playback.GetBeginTime(), -1);
    EXPECT_EQ(playback.GetValueC(), 0);
    EXPECT_FALSE(playback.IsSoundEnabled());
    // Built from the controller's own sound-control kind, the event reads kind 23, and the sound
    // flag can then be set.
    CPlaybackRemoteEvent sound(CPlaybackRemoteEvent::SoundControlKind);
    sound.SetSoundEnabled(true);
    EXPECT_EQ(sound.GetEventType(), 23);
    EXPECT_TRUE(sound.IsSoundEnabled());

    Rewindle::PlaybackNotify clip;
    clip.kind = Rewindle::kClipSaved;
    clip.camera.cameraId = 5;
    clip.filePath = "/clips/a.mp4";
    clip.picturePath = "/clips/a.jpg";
    clip.beginTime = 100;
    clip.endTime = 160;
    clip.reverse = true;
    const CPlaybackRemoteEvent saved(clip);
    EXPECT_EQ(saved.GetEventType(), 17);
    EXPECT_EQ(saved.GetCameraStruct().cameraId, 5);
    EXPECT_EQ(saved.GetFilePath(), "/clips/a.mp4");
    EXPECT_EQ(saved.GetPicturePath(), "/clips/a.jpg");
    // Begin and end are copied as given: 160 - 100 = 60.
    EXPECT_EQ(saved.GetEndTime() - saved.GetBeginTime(), 60);
    EXPECT_TRUE(saved.IsReversePlayback());
    EXPECT_FALSE(saved.IsSoundEnabled()) << "only the controller's own kind 23 carries the flag";

    const CSearchFileEvent search;
    EXPECT_EQ(search.GetEventType(), 0);
    Rewindle::SearchNotify label;
    label.kind = Rewindle::kLabelInserted;
    label.fileIndex = 4;
    label.labelName = "gate";
    label.result = 1;
    label.errorCode = 2;
    // A label insertion maps to 17 and carries its index, name, result and error code over
    // unchanged.
    const CSearchFileEvent inserted(label);
    EXPECT_EQ(inserted.GetEventType(), 17);
    EXPECT_EQ(inserted.GetFileIndex(), 4);
    EXPECT_EQ(inserted.GetLabelName(), "gate");
    EXPECT_EQ(inserted.GetResult(), 1);
    EXPECT_EQ(inserted.GetErrorCode(), 2);

    const CPlaybackDownloadEvent download;
    // A default download event has values A and B of -1, value C of 0, and an empty file path.
    EXPECT_EQ(download.GetValueA(), -1);
    EXPECT_EQ(download.GetValueB(), -1);
    EXPECT_EQ(download.GetValueC(), 0);
    EXPECT_TRUE(download.GetFileInfo().filePath.empty());
}

TEST(PlayWindowEvents, MetaTypesAreRegisteredByTheirNames)
{
    // One of each is constructed before the lookups, so any registration tied to construction has
    // already run.
    CLiveViewEvent();
    CPlaybackRemoteEvent();
    CSearchFileEvent();
    CPlaybackDownloadEvent();
    for (const char* name : {"CorvelPlayWindow::CLiveViewEvent", "CorvelPlayWindow::CPlaybackRemoteEvent",
                             "CorvelPlayWindow::CSearchFileEvent", "CorvelPlayWindow::CPlaybackDownloadEvent"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType);
    }
    // After this call the unqualified name resolves to the same meta-type id as the namespaced
    // one.
    CLiveViewEvent::RegisterShortName();
    EXPECT_EQ(QMetaType::type("CLiveViewEvent"), QMetaType::type("CorvelPlayWindow::CLiveViewEvent"));
}

// A controller's pattern: a signal of its own, connected to its own slot.
class CRelay : public QObject {
    Q_OBJECT

public:
    CRelay()
    {
        // An auto connection to itself. Emitted from another thread it is queued, so the slot runs
        // in this object's thread on a copy of the event. Emitted from this thread it is a direct
        // call on the caller's event.
        connect(this, &CRelay::SignalUpdateLiveViewState, this, &CRelay::OnUpdateLiveViewState);
    }

    // Number of slot calls so far.
    int received = 0;
    CLiveViewEvent last;
    QThread* slotThread = nullptr;
    // Address the slot was given, compared with the sender's object to tell a copy from the
    // original.
    const CLiveViewEvent* slotAddress = nullptr;

signals:
    void SignalUpdateLiveViewState(const CorvelPlayWindow::CLiveViewEvent& event);

private slots:
    void OnUpdateLiveViewState(const CorvelPlayWindow::CLiveViewEvent& event)
    {
        ++received;
        last = event;
        slotThread = QThread::currentThread();
        slotAddress = &event;
    }
};

TEST(PlayWindowEvents, AnEventFromALibraryThreadReachesTheGuiThreadAsACopy)
{
    CRelay relay;
    // Points at an event on the library thread's stack. After the join it is used only as an
    // address to compare.
    const CLiveViewEvent* sent = nullptr;
    std::thread library([&] {
        Livewell::PreviewNotify notify;
        notify.kind = 11;
        notify.cameraId = 42;
        notify.errorModule = 1;
        notify.errorCode = 7;
        const CLiveViewEvent event(notify);
        sent = &event;
        emit relay.SignalUpdateLiveViewState(event);
    });
    library.join();
    // The queued call cannot run before this thread processes events, so nothing has arrived right
    // after the join.
    EXPECT_EQ(relay.received, 0) << "nothing runs on the library thread";
    ASSERT_TRUE(lwtest::WaitUntil([&] { return relay.received == 1; }));
    EXPECT_EQ(relay.slotThread, QThread::currentThread());
    // A different address shows that the slot got a copy, which is needed because the original
    // died with the library thread's stack.
    EXPECT_NE(relay.slotAddress, sent);
    EXPECT_EQ(relay.last.GetEventType(), 11);
    EXPECT_EQ(relay.last.GetCameraID(), 42);
    EXPECT_EQ(relay.last.GetErrorCode(), 7);
}

TEST(PlayWindowEvents, AnEventFromTheGuiThreadIsDeliveredDirectly)
{
    CRelay relay;
    // Kind 1 with camera and server ids of -1, the same values a default-built live event reads.
    const CLiveViewEvent stop(1, -1, -1, std::string(), 0, 0);
    emit relay.SignalUpdateLiveViewState(stop);
    EXPECT_EQ(relay.received, 1);
    EXPECT_EQ(relay.slotAddress, &stop) << "no copy on the same thread";
}

} // namespace

#include "EventsTest.moc"
