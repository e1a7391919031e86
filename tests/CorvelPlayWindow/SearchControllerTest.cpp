// The record and tag search controllers and instant playback of the plug-in
// build against the test site's recorders, with a recording host for the
// client services.
#include "PlaybackSite.h"

#include <CorvelPlayWindow/controller/Playback/InstantPlaybackController.h>
#include <CorvelPlayWindow/controller/Playback/SearchLabelFileController.h>

#include <Rewindle/PlaybackFile.h>
#include <TestSupport/RecordingClientServices.h>
#include <sitesim/media/MediaFault.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace CorvelPlayWindow;
using lwtest::CRecordingClientServices;
using Fault = sitesim::MediaFault;

// The plain seen of a search controller, in order.
class CSearchSignals {
public:
    // Each signal appends its name, so names lists the signals in the order they arrived.
    // m_context is the context object of the connections. It is declared after names, so it is
    // destroyed first, cutting the connections before names goes.
    explicit CSearchSignals(CAbstractSearchFileController& search)
    {
        QObject::connect(&search, &CAbstractSearchFileController::SignalSearchFileStart, &m_context,
                         [this] { names << QStringLiteral("start"); });
        QObject::connect(&search, &CAbstractSearchFileController::SignalSearchFileFailed, &m_context,
                         [this] { names << QStringLiteral("failed"); });
        QObject::connect(&search, &CAbstractSearchFileController::SignalSearchFileSucc, &m_context,
                         [this] { names << QStringLiteral("succ"); });
        QObject::connect(&search, &CAbstractSearchFileController::SignalSearchFileInterrupt, &m_context,
                         [this] { names << QStringLiteral("interrupt"); });
        QObject::connect(&search, &CAbstractSearchFileController::SignalSearchFileComplete, &m_context,
                         [this] { names << QStringLiteral("complete"); });
    }
    // Returns false if lwtest::WaitUntil gives up before "complete" arrives.
    bool WaitComplete() { return lwtest::WaitUntil([this] { return names.contains(QStringLiteral("complete")); }); }
    QStringList names;

private:
    QObject m_context;
};

class SearchFileControllerTest : public ::testing::Test {
protected:
    tessel::ICamera* Camera(int id = 1) { return play.site.Camera(id); }
    QString Name(int id = 1) { return QString::fromStdString(Camera(id)->GetCameraName()); }

    // host is constructed before play and destroyed after it. Its notices, logs and refused rights
    // are what the tests read and set.
    CRecordingClientServices host;
    lwtest::CPlaybackSite play;
    // The tests search from the first segment's begin to the second's end, a span that covers two
    // recorded files.
    std::vector<sitesim::RecordSegment> recorded = lwtest::CPlaybackSite::Recorded();
};

TEST_F(SearchFileControllerTest, ASearchReportsItsProgressAndItsRefusalsAndFailures)
{
    CSearchCameraFileController search(&play.window);
    CSearchSignals seen(search);
    const std::int64_t begin = recorded[0].begin;
    const std::int64_t end = recorded[1].end;

    // A null camera is refused at once: no signal is emitted and no notice is posted.
    EXPECT_FALSE(search.SearchRecordFiles(nullptr, begin, end));
    EXPECT_TRUE(seen.names.isEmpty());
    EXPECT_TRUE(host.Notices().empty());

    // Refused (an inverted span): the message, and the seen of a finished search.
    struct Row {
        bool withSignals;
        QStringList names;
    };
    // An end before the begin is refused by both calls, each posting one error notice that starts
    // with the camera name. Only SearchRecordFiles also emits start, failed and complete; the
    // NoSignal variant emits nothing.
    for (const Row& row : {Row{true, {"start", "failed", "complete"}}, Row{false, {}}}) {
        host.Clear();
        seen.names.clear();
        EXPECT_FALSE(row.withSignals ? search.SearchRecordFiles(Camera(), end, begin)
                                     : search.SearchRecordFilesNoSignal(Camera(), end, begin));
        EXPECT_EQ(seen.names, row.names);
        ASSERT_EQ(host.NoticeTexts("error").size(), 1u);
        EXPECT_TRUE(host.NoticeTexts("error")[0].startsWith(Name() + QStringLiteral(" Failed to search file. ")));
    }

    // Failed by the recorder: the message with the event's error pair.
    host.Clear();
    seen.names.clear();
    // A recorder fault on camera 1 still lets the search start, so the call returns true. The
    // failure arrives later as signals and as a notice ending with the event's error pair.
    play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::SearchFailure));
    ASSERT_TRUE(search.SearchRecordFiles(Camera(), begin, end));
    ASSERT_TRUE(seen.WaitComplete());
    EXPECT_EQ(seen.names, (QStringList{"start", "failed", "complete"}));
    EXPECT_EQ(host.NoticeTexts("error"), (std::vector<QString>{Name() + QStringLiteral(" Failed to search file. error 1,29")}));
    EXPECT_FALSE(search.IsSearching());

    // Found: the files while not searching; none while a search runs.
    play.site.Hub().ClearFaults();
    seen.names.clear();
    ASSERT_TRUE(search.SearchRecordFiles(Camera(), begin, end));
    ASSERT_TRUE(seen.WaitComplete());
    EXPECT_EQ(seen.names, (QStringList{"start", "succ", "complete"}));
    std::vector<Rewindle::CPlaybackFile*> files;
    // With the search finished, GetFiles succeeds, and the two-segment span yields at least two
    // files.
    ASSERT_TRUE(search.GetFiles(files));
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(search.GetCamera(), Camera());
    EXPECT_EQ(search.GetSearchBeginTime(), begin);
    EXPECT_GT(search.CalculateTotalSizeByTime(begin, end), 0u);

    // The slowed recorder keeps this search running while the next checks run. GetFiles fails and
    // leaves files empty, and HasFileInTimeSpan answers false even for the span the previous
    // search covered.
    play.site.Hub().SetFault(1, Fault::Slow(std::chrono::milliseconds(400)));
    ASSERT_TRUE(search.SearchRecordFiles(Camera(), begin, end));
    EXPECT_TRUE(search.IsSearching());
    EXPECT_FALSE(search.GetFiles(files));
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(search.HasFileInTimeSpan(begin, end));
    // ClearSearch works mid-search: the camera becomes nullptr and the end time -1.
    search.ClearSearch();
    EXPECT_EQ(search.GetCamera(), nullptr);
    EXPECT_EQ(search.GetSearchEndTime(), -1);
}

TEST_F(SearchFileControllerTest, HasFileInTimeSpanByOverlap)
{
    // Two files with a gap between: the first file of each hour's recordings.
    const sitesim::RecordSegment& a = recorded[0];
    const sitesim::RecordSegment& b = recorded[1];
    CSearchCameraFileController search;
    CSearchSignals seen(search);
    ASSERT_TRUE(search.SearchRecordFiles(Camera(), a.begin, b.end));
    ASSERT_TRUE(seen.WaitComplete());
    std::vector<Rewindle::CPlaybackFile*> files;
    ASSERT_TRUE(search.GetFiles(files));
    // firstEnd and secondBegin bound the gap between the first two files found.
    const std::int64_t firstEnd = files[0]->GetFileEndTime();
    const std::int64_t secondBegin = files[1]->GetFileBegTime();
    struct Row {
        const char* name;
        std::int64_t t1, t2;
        bool has;
    };
    // Any overlap with a file counts, whether the span lies inside a file, holds one or covers
    // only its start. A span wholly before the first file does not count.
    std::vector<Row> rows = {
        {"inside one file", files[0]->GetFileBegTime() + 1, firstEnd - 1, true},
        {"a file inside the span", files[0]->GetFileBegTime() - 10, firstEnd + 1, true},
        {"over the start of a file", files[0]->GetFileBegTime() - 10, files[0]->GetFileBegTime() + 1, true},
        {"before every file", files[0]->GetFileBegTime() - 100, files[0]->GetFileBegTime() - 10, false},
    };
    // The between row is added only for a gap wider than 2, so its span touches neither file; with
    // firstEnd 100 and secondBegin 103 it runs from 101 to 102.
    if (secondBegin - firstEnd > 2)
        rows.push_back({"between two files", firstEnd + 1, secondBegin - 1, false});
    for (const Row& row : rows)
        EXPECT_EQ(search.HasFileInTimeSpan(row.t1, row.t2), row.has) << row.name;
}

TEST_F(SearchFileControllerTest, LockingEventsArePassedOnBeforeTheirFailureMessages)
{
    CSearchCameraFileController search;
    CSearchSignals seen(search);
    std::vector<int> kinds;
    std::vector<size_t> noticesSeen;
    // Each event's type is recorded with the number of notices the host held when it arrived, so
    // the order of events and messages can be compared.
    QObject::connect(&search, &CSearchCameraFileController::SignalRecordLockingEvent, &search,
                     [&](const CSearchFileEvent& event) {
                         kinds.push_back(event.GetEventType());
                         noticesSeen.push_back(host.Notices().size());
                     });
    ASSERT_TRUE(search.SearchRecordFiles(Camera(), recorded[0].begin, recorded[0].end));
    ASSERT_TRUE(seen.WaitComplete());

    // Locking index 0 brings event types 5, 6 and 8 in that order. The wait ends on 8, and a
    // successful lock posts no notice.
    ASSERT_TRUE(search.LockRecordFile({0}));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !kinds.empty() && kinds.back() == 8; }));
    EXPECT_EQ(kinds, (std::vector<int>{5, 6, 8}));
    EXPECT_TRUE(host.Notices().empty());

    // Index 99 is beyond the files found, so the call fails at once and posts one "Lock file
    // failed." notice.
    EXPECT_FALSE(search.LockRecordFile({99}));
    EXPECT_EQ(host.NoticeTexts("error").size(), 1u);
    EXPECT_TRUE(host.NoticeTexts("error")[0].startsWith(QStringLiteral("Lock file failed. ")));

    // Refused by the recorder: the failure event first, then the message.
    host.Clear();
    kinds.clear();
    noticesSeen.clear();
    play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::RefuseLogin));
    ASSERT_TRUE(search.UnlockRecordFile({0}));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !host.Notices().empty(); }));
    // The refused unlock's type 12 event must have arrived while the host still held no notice,
    // that is, before the error message.
    const auto failed = std::find(kinds.begin(), kinds.end(), 12);
    ASSERT_NE(failed, kinds.end());
    EXPECT_EQ(noticesSeen[failed - kinds.begin()], 0u);
    EXPECT_EQ(host.NoticeTexts("error"), (std::vector<QString>{QStringLiteral("Unlock file failed. error 1,1")}));
}

TEST_F(SearchFileControllerTest, TagsAreInsertedRenamedAndDeletedWithNoticesAndLogs)
{
    std::vector<Rewindle::CPlaybackFile*> files = play.Files(recorded[0].begin, recorded[1].end);
    ASSERT_FALSE(files.empty());
    CSearchLabelFileController tags(&play.window);
    // other shares the window with tags. Its zero event count at the end shows that one
    // controller's events reach only its own slots.
    CSearchLabelFileController other(&play.window); // never sees the first one's events
    CSearchSignals seen(tags);
    CSearchSignals otherSeen(other);
    std::vector<uint> inserted;
    std::vector<std::pair<uint, std::string>> renamed;
    std::vector<uint> deleted;
    QObject::connect(&tags, &CSearchLabelFileController::SignalInsertLabelFile, &tags,
                     [&](uint index) { inserted.push_back(index); });
    QObject::connect(&tags, &CSearchLabelFileController::SignalModifyLabelName, &tags,
                     [&](uint index, const std::string& name) { renamed.emplace_back(index, name); });
    QObject::connect(&tags, &CSearchLabelFileController::SignalDeleteLabelFile, &tags,
                     [&](uint index) { deleted.push_back(index); });
    int otherEvents = 0;
    QObject::connect(&other, &CSearchLabelFileController::SignalSearchFileEvent, &other,
                     [&](const CSearchFileEvent&) { ++otherEvents; });

    // Before a search the controller has no camera, so an insert returns static_cast<uint>(-1); an
    // empty file list is refused too.
    EXPECT_EQ(tags.InsertLabelFile(recorded[0].begin + 30, "early"), static_cast<uint>(-1)); // no camera yet
    EXPECT_FALSE(tags.SearchLabelFiles(Camera(), {}, ""));
    ASSERT_TRUE(tags.SearchLabelFiles(Camera(), files, ""));
    ASSERT_TRUE(seen.WaitComplete());
    // A time of -1 is refused in the same way, and none of these refusals posts a notice.
    EXPECT_EQ(tags.InsertLabelFile(-1, "no time"), static_cast<uint>(-1));
    EXPECT_TRUE(host.Notices().empty());

    // The first tag takes index 0. Insert, rename and delete each report later through a signal,
    // so each step waits for its signal before the next begins.
    ASSERT_EQ(tags.InsertLabelFile(recorded[0].begin + 30, "gate opened"), 0u);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !inserted.empty(); }));
    ASSERT_TRUE(tags.ModifyLabelFile(0, "barrier opened"));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !renamed.empty(); }));
    EXPECT_EQ(renamed.front(), (std::pair<uint, std::string>{0u, "barrier opened"}));
    ASSERT_TRUE(tags.DeleteLabelFiles(0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !deleted.empty(); }));
    EXPECT_EQ(inserted, std::vector<uint>{0u});
    EXPECT_EQ(deleted, std::vector<uint>{0u});
    // Each success posts one info notice with the camera name and writes one log, in the order of
    // the steps.
    EXPECT_EQ(host.NoticeTexts("info"),
              (std::vector<QString>{Name() + QStringLiteral(" insert label successful."),
                                    Name() + QStringLiteral(" modify label successful."),
                                    Name() + QStringLiteral(" delete label successful.")}));
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{809, 810, 811}));

    // Refused by the recorder: the event's error with the camera's name.
    host.Clear();
    // With login refused, the insert posts its failure as an error notice but writes no log. The
    // other controller sees neither events nor search signals.
    play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::RefuseLogin));
    tags.InsertLabelFile(recorded[0].begin + 40, "refused");
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !host.NoticeTexts("error").empty(); }));
    EXPECT_EQ(host.NoticeTexts("error").front(), Name() + QStringLiteral(" insert label failed! error 1,1"));
    EXPECT_TRUE(host.Logs().empty());
    EXPECT_EQ(otherEvents, 0);
    EXPECT_TRUE(otherSeen.names.isEmpty());
}

// ---- Instant playback -------------------------------------------------------

class InstantPlaybackTest : public SearchFileControllerTest {
protected:
    void SetUp() override
    {
        // The controller is built on the test site's window and the event log watches it. The
        // three signals append their names so the order of search and start results can be
        // checked.
        instant = std::make_unique<CInstantPlaybackController>(nullptr, &play.window);
        log = std::make_unique<lwtest::CPlaybackEventLog>(*instant);
        QObject::connect(instant.get(), &CInstantPlaybackController::SignalSearchCameraFileFailed, instant.get(),
                         [this] { names << QStringLiteral("search failed"); });
        QObject::connect(instant.get(), &CInstantPlaybackController::SignalSignalStartPlaybackFailed, instant.get(),
                         [this] { names << QStringLiteral("start failed"); });
        QObject::connect(instant.get(), &CInstantPlaybackController::SignalSearchFileSucc, instant.get(),
                         [this] { names << QStringLiteral("found"); });
    }
    void TearDown() override
    {
        // The event log is released before the controller it watches.
        log.reset();
        instant.reset();
    }
    CSearchCameraFileController* Search()
    {
        // qobject_cast yields nullptr if the search controller is not a
        // CSearchCameraFileController.
        return qobject_cast<CSearchCameraFileController*>(instant->GetSearchController());
    }

    std::unique_ptr<CInstantPlaybackController> instant;
    std::unique_ptr<lwtest::CPlaybackEventLog> log;
    QStringList names;
};

TEST_F(InstantPlaybackTest, SearchesThenPlaysAtTheMomentAndARestartClearsTheFormer)
{
    // Playback is asked to start at from, 20 past the first segment's begin; the OSD time must
    // then reach from and stay within 3 of it.
    const std::int64_t from = recorded[0].begin + 20;
    ASSERT_TRUE(instant->StartInstantPlayback(play.display, Camera(), recorded[0].begin, recorded[1].end, from));
    ASSERT_TRUE(log->WaitKind(2));
    EXPECT_EQ(names, QStringList{"found"});
    EXPECT_TRUE(instant->IsSequencePlaybacking());
    EXPECT_TRUE(instant->GetPlaybackAbility().IsSupportReversePlay());
    std::vector<Rewindle::CPlaybackFile*> files;
    ASSERT_TRUE(instant->GetSearchFiles(files));
    EXPECT_FALSE(files.empty());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return instant->GetOSDTime() >= from; }));
    EXPECT_LE(instant->GetOSDTime(), from + 3);
    // The started playback writes exactly one log, of type 802.
    EXPECT_EQ(host.LogTypes(), std::vector<int>{802});

    // Again on camera 2: the first stops (803) and its search goes first.
    int cleared = 0;
    // The counter is connected only now, so it counts just the clears caused by the restart, which
    // must happen before StartInstantPlayback returns.
    QObject::connect(Search(), &CSearchCameraFileController::SignalClearSearch, instant.get(), [&] { ++cleared; });
    ASSERT_TRUE(instant->StartInstantPlayback(play.display, Camera(2), recorded[0].begin, recorded[1].end, from));
    EXPECT_GE(cleared, 1);
    // Right after the restart IsSequencePlaybacking is false; the wait that follows lets the
    // playback on camera 2 begin.
    EXPECT_FALSE(instant->IsSequencePlaybacking());
    EXPECT_EQ(host.LogTypes(), (std::vector<int>{802, 803}));
    ASSERT_TRUE(log->WaitKind(2, 2));
    EXPECT_EQ(instant->GetCameraStruct().cameraId, 2);

    // Stopping leaves nothing playing and no non-empty file list.
    instant->StopInstantPlayback();
    EXPECT_FALSE(instant->IsPlaybacking());
    EXPECT_FALSE(instant->GetSearchFiles(files) && !files.empty());
}

TEST_F(InstantPlaybackTest, AFailedSearchOrStartIsSignalledAndALostCameraEndsQuietly)
{
    // A failed search is reported only as "search failed", with neither a found nor a start
    // signal.
    play.site.Hub().SetFault(1, Fault::Make(Fault::Kind::SearchFailure));
    ASSERT_TRUE(instant->StartInstantPlayback(play.display, Camera(), recorded[0].begin, recorded[1].end,
                                              recorded[0].begin));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !names.isEmpty(); }));
    EXPECT_EQ(names, QStringList{"search failed"});
    play.site.Hub().ClearFaults();

    // Found, but the playback right is refused: forward play does not start.
    names.clear();
    // Refusing right 10004 lets the search succeed but makes the playback start fail, giving found
    // and then start failed.
    host.refusedRights = {10004};
    ASSERT_TRUE(instant->StartInstantPlayback(play.display, Camera(), recorded[0].begin, recorded[1].end,
                                              recorded[0].begin));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return names.size() >= 2; }));
    EXPECT_EQ(names, (QStringList{"found", "start failed"}));
    host.refusedRights.clear();

    // Found, but no window to hand the files to: the failure comes twice
    // (hand-over, then the refused start), as the controller is specified.
    names.clear();
    // With a null display, the start failure is signalled before found and again after it.
    ASSERT_TRUE(instant->StartInstantPlayback(nullptr, Camera(), recorded[0].begin, recorded[1].end,
                                              recorded[0].begin));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return names.size() >= 3; }));
    EXPECT_EQ(names, (QStringList{"start failed", "found", "start failed"}));

    // The search loses its camera before its success arrives: nothing more.
    names.clear();
    // The count of search requests made so far lets the loop below notice when the recorder
    // receives the new one, polling every 20 ms for at most 5 seconds.
    const std::size_t searches = play.site.Requests("search").size();
    ASSERT_TRUE(instant->StartInstantPlayback(play.display, Camera(), recorded[0].begin, recorded[1].end,
                                              recorded[0].begin));
    // The library finishes meanwhile; its notices wait in the event queue.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (play.site.Requests("search").size() <= searches && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The extra 300 ms lets the library finish, so its results wait in the Qt event queue while
    // ClearSearch runs before they are processed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Search()->ClearSearch();
    lwtest::ProcessQtEvents(300);
    // The queued success finds no camera, so no signal is emitted and playback neither starts nor
    // is marked aborted.
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(instant->IsAbortToPlayback() || instant->IsPlaybacking());
}

} // namespace
