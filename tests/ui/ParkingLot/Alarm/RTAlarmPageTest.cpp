// The real-time alarm page on the offscreen platform, fed as the alarm
// centre feeds it: real alarms posted to the client-wide controller. The
// sound and the voice are recording stand-ins; pictures go to a fresh
// program folder per test.
#include "RTAlarmPageFixture.h"

#include "controller/Public/InformationMgr.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "tests/logical/ParkEventServerComm/PesCommTestSupport.h"
#include "tests/logical/PhysicalResource/LogCapture.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>

#include <QDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>

#include <log4cxx/logger.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using lwtest::RTAlarmPageTest;

constexpr const char* kLot = "PL1";
constexpr const char* kGate = "G1";

// The newest alarm stands first; the 2001st distinct alarm drops the 100
// oldest and the displayed list is rebuilt from the 1901 left.
TEST_F(RTAlarmPageTest, NewestFirstAndAtMost2000)
{
    for (int n = 1; n <= 2001; ++n)
        m_controller->PostEvent(NewEvent(Spec("A-" + std::to_string(n))));
    lwtest::ProcessQtEvents();
    const CRTAlarmInfoList& full = m_page->GetFullList();
    ASSERT_EQ(1901, full.Size());
    EXPECT_EQ(1901, m_page->GetDisplayedList().Size());
    std::string id;
    ASSERT_TRUE(full.GetIdAt(id, 0));
    EXPECT_EQ("A-2001", id);
    ASSERT_TRUE(full.GetIdAt(id, 1900));
    EXPECT_EQ("A-101", id);
    EXPECT_EQ(-1, full.IndexOf("A-100"));
    EXPECT_EQ(QStringLiteral("A-2001"), RowId(0));
    EXPECT_EQ(RTAlarmOpenRowColor(), RowColor(0));
    EXPECT_EQ(1901, m_page->GetDisplayedTotal());
}

// An alarm the filter keeps out is taken in and counted, but neither heard nor shown.
TEST_F(RTAlarmPageTest, AFilteredOutAlarmCountsButIsNeitherHeardNorShown)
{
    m_page->ToggleAudio();
    SetNameFilter(QStringLiteral("Blocked"));
    QSignalSpy badge(m_page.get(), &CRTAlarmWidget::SignalSendAlarmNum);
    AlarmSpec other = Spec("X-1");
    other.name = "Motion";
    Post(NewEvent(other));
    EXPECT_EQ(1, m_page->GetFullList().Size());
    EXPECT_EQ(0, m_page->GetDisplayedList().Size());
    EXPECT_EQ(0, m_page->GetModel()->rowCount());
    EXPECT_TRUE(m_audio->played.isEmpty());
    ASSERT_EQ(1, badge.count());
    EXPECT_EQ(1, badge.at(0).at(0).toInt());

    Post(NewEvent(Spec("B-1")));
    EXPECT_EQ(1, m_page->GetDisplayedList().Size());
    EXPECT_EQ(1, m_audio->played.size());
    EXPECT_EQ(2, badge.last().at(0).toInt());
}

// The badge is 0 while the operator is on the alarm page; afterwards it
// counts from the number held when the page was left, never below 0.
TEST_F(RTAlarmPageTest, BadgeCountsFromTheBaseline)
{
    QSignalSpy badge(m_page.get(), &CRTAlarmWidget::SignalSendAlarmNum);
    const struct {
        const char* step;
        std::function<void(RTAlarmPageTest&)> act;
        int lastSent;   // -1: nothing sent by the step
        int badgeCount;
    } steps[] = {
        {"shown", [](RTAlarmPageTest& t) { t.m_page->OnChangeToAlarmUI(true); }, 0, 0},
        {"three on the page", [](RTAlarmPageTest& t) { t.PostNew({"A", "B", "C"}); }, -1, 3},
        {"left", [](RTAlarmPageTest& t) { t.m_page->OnChangeToAlarmUI(false); }, -1, 0},
        {"two more", [](RTAlarmPageTest& t) { t.PostNew({"D", "E"}); }, 2, 2},
        {"one removed", [](RTAlarmPageTest& t) { t.ClickRole(0, CorvelGUIToolkit::ItemDeletePixmapRole); }, 1, 1},
        {"cleared", [](RTAlarmPageTest& t) { t.m_page->OnClearData(); }, 0, 0},
        {"one after clearing", [](RTAlarmPageTest& t) { t.PostNew({"F"}); }, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        badge.clear();
        s.act(*this);
        if (s.lastSent < 0)
            EXPECT_EQ(0, badge.count());
        else
            ASSERT_GE(badge.count(), 1) << "sent";
        if (s.lastSent >= 0)
            EXPECT_EQ(s.lastSent, badge.last().at(0).toInt());
        EXPECT_EQ(s.badgeCount, m_page->GetBadgeCount());
    }
    // Each sent count reaches the controller as the title bar's event.
    lwtest::ProcessQtEvents();
    ASSERT_FALSE(m_badges.empty());
    EXPECT_EQ(0, m_badges.back());
}

// An end notice, of either kind, greys the row at the next build; one for
// an alarm no longer held changes nothing; a confirmation reads "Confirmed".
TEST_F(RTAlarmPageTest, EndNoticesAndConfirmations)
{
    const std::shared_ptr<CParkingLotAlarm> first = MakeAlarm(Spec("E-1"));
    const std::shared_ptr<CParkingLotAlarm> second = MakeAlarm(Spec("E-2"));
    Post(Event(1, first));
    Post(Event(1, second));
    EXPECT_EQ(RTAlarmOpenRowColor(), RowColor(0));
    DeliverWithoutTimers({Event(0, first), Event(2, second)});
    EXPECT_TRUE(m_page->IsPageDirty());
    m_page->OnPageUpdateTimeOut();
    EXPECT_FALSE(m_page->IsPageDirty());
    for (int row : {0, 1}) {
        EXPECT_EQ(QColor(102, 102, 102), RowColor(row)) << row;
        EXPECT_EQ(1, Cell(row, RTAlarmTypeColumn, RTAlarmEndRole).toInt()) << row;
    }

    Post(Event(0, MakeAlarm(Spec("NEVER-SEEN"))));
    EXPECT_EQ(2, m_page->GetFullList().Size());

    AlarmSpec confirmed = Spec("E-2");
    confirmed.confirmed = true;
    confirmed.remark = "checked \xC3\xA9"; // UTF-8
    Post(NewEvent(confirmed));
    AlarmInfoStruct held;
    ASSERT_TRUE(m_page->GetFullList().Find(held, "E-2"));
    EXPECT_TRUE(held.confirmed);
    EXPECT_EQ(QStringLiteral("checked \u00e9"), held.remark);
    EXPECT_EQ(QStringLiteral("Confirmed"), Cell(RowOf("E-2"), RTAlarmConfirmColumn, Qt::EditRole).toString());
    EXPECT_EQ(2, m_page->GetFullList().Size()) << "a known id adds nothing";
}

// The gateway: without a current pair nothing is cleared or asked; Clear asks
// and only "yes" drops the gateway's alarms; the displayed list then stays
// empty, also for other gateways' alarms, until the next re-filter.
TEST_F(RTAlarmPageTest, GatewayChangeAndClear)
{
    AlarmSpec other = Spec("O-1");
    other.parkingLot = "PL2";
    PostNew({"G-1", "G-2"});
    Post(NewEvent(other));
    m_page->OnClearClicked();
    EXPECT_TRUE(CorvelGUIToolkit::CModalScript::Transcript().isEmpty()) << "nothing asked without a pair";

    ASSERT_TRUE(CParkingMgr::Instance().Add(kLot, lwtest::MakeParking(kLot, "pes-1", kGate)));
    m_page->OnGateWayChanged(QStringLiteral("ignored"));
    m_page->OnClearClicked();
    EXPECT_TRUE(CorvelGUIToolkit::CModalScript::Transcript().isEmpty()) << "a car park but no pair yet";

    CParkingMgr::Instance().SetCurPairEntrace(kGate);
    m_page->OnGateWayChanged(QString());
    m_page->OnClearClicked();
    EXPECT_TRUE(CorvelGUIToolkit::CModalScript::Transcript().isEmpty()) << "an empty gateway is ignored";
    m_page->OnGateWayChanged(QString::fromLatin1(kGate));

    CorvelGUIToolkit::CModalScript::PushAnswer(0);
    m_page->OnClearClicked();
    ASSERT_EQ(1, CorvelGUIToolkit::CModalScript::Transcript().size());
    EXPECT_EQ(QStringLiteral("This Operation will clear all the real-time alarms of current GateWay, would you "
                             "like to continue?"),
              CorvelGUIToolkit::CModalScript::Transcript().at(0).text);
    EXPECT_EQ(3, m_page->GetFullList().Size());

    QSignalSpy badge(m_page.get(), &CRTAlarmWidget::SignalSendAlarmNum);
    CorvelGUIToolkit::CModalScript::PushAnswer(1);
    m_page->OnClearClicked();
    EXPECT_EQ(1, m_page->GetFullList().Size());
    EXPECT_EQ(0, m_page->GetDisplayedList().Size()) << "other gateways' alarms too";
    EXPECT_EQ(0, m_page->GetModel()->rowCount());
    ASSERT_EQ(1, badge.count());
    EXPECT_EQ(0, badge.at(0).at(0).toInt());

    m_page->OnResetBtnClicked();
    EXPECT_EQ(1, m_page->GetDisplayedList().Size()) << "the re-filter brings them back";
}

// "There is no available results." follows the Filter button only; a gateway
// change or Reset with the same condition shows nothing.
TEST_F(RTAlarmPageTest, NoResultsNoticeForTheFilterButtonOnly)
{
    ASSERT_TRUE(CParkingMgr::Instance().Add(kLot, lwtest::MakeParking(kLot, "pes-1", kGate)));
    CParkingMgr::Instance().SetCurPairEntrace(kGate);
    PostNew({"N-1"});
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    SetNameFilter(QStringLiteral("no such name"));
    ASSERT_EQ(1, notices.count());
    EXPECT_EQ(QStringLiteral("There is no available results."), notices.at(0).at(0).toString());
    EXPECT_EQ(0, m_page->GetDisplayedList().Size());

    m_page->OnGateWayChanged(QString::fromLatin1(kGate));
    EXPECT_EQ(1, notices.count());
    EXPECT_EQ(0, m_page->GetDisplayedList().Size()) << "the gateway change re-filtered with the form";
    m_page->OnResetBtnClicked();
    EXPECT_EQ(1, notices.count());
    EXPECT_EQ(1, m_page->GetDisplayedList().Size()) << "Reset brings the form back to all";
}

// A user switch empties the lists and turns both switches off; clearing empties
// lists, pager and rows and tells the filter form.
TEST_F(RTAlarmPageTest, UserSwitchAndClearing)
{
    m_page->ToggleAudio();
    m_page->TogglePopup();
    PostNew({"U-1", "U-2"});
    QSignalSpy switches(m_page.get(), &CRTAlarmWidget::SignalAudioAndPopupChanged);
    QSignalSpy badge(m_page.get(), &CRTAlarmWidget::SignalSendAlarmNum);
    m_page->OnUpdateAfterSwitchUser();
    EXPECT_FALSE(m_page->IsAudioOn());
    EXPECT_FALSE(m_page->IsPopupOn());
    ASSERT_EQ(1, switches.count());
    EXPECT_EQ((QList<QVariant>{false, false}), switches.at(0));
    ASSERT_EQ(1, badge.count());
    EXPECT_EQ(0, badge.at(0).at(0).toInt());
    EXPECT_EQ(0, m_page->GetFullList().Size());
    EXPECT_EQ(0, m_page->GetDisplayedList().Size());
    EXPECT_FALSE(m_page->IsPageDirty());

    PostNew({"U-3"});
    QSignalSpy cleared(m_page.get(), &CRTAlarmWidget::SignalClearData);
    m_page->OnClearData();
    EXPECT_EQ(1, cleared.count());
    EXPECT_EQ(0, m_page->GetFullList().Size());
    EXPECT_EQ(0, m_page->GetModel()->rowCount());
    EXPECT_EQ(0, m_page->GetPager()->GetRecordCount());
}

// Changes between builds are built once, at the next tick of the page timer.
TEST_F(RTAlarmPageTest, OneBuildPerSecondOfChanges)
{
    std::vector<std::shared_ptr<CParkingLotAlarm>> alarms;
    for (int n = 0; n < 10; ++n) {
        alarms.push_back(MakeAlarm(Spec("T-" + std::to_string(n))));
        Post(Event(1, alarms.back()));
    }
    m_page->OnPageUpdateTimeOut(); // the arrivals' own mark
    QSignalSpy builds(m_page->GetModel(), &QAbstractItemModel::rowsInserted);
    std::vector<QEvent*> ends;
    for (const auto& alarm : alarms)
        ends.push_back(Event(0, alarm));
    DeliverWithoutTimers(ends);
    EXPECT_EQ(0, builds.count()) << "end notices only mark the page";
    EXPECT_TRUE(m_page->IsPageDirty());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return builds.count() > 0; }, std::chrono::milliseconds(3000)));
    EXPECT_EQ(1, builds.count());
    EXPECT_FALSE(m_page->IsPageDirty());
    lwtest::ProcessQtEvents(1100);
    EXPECT_EQ(1, builds.count()) << "nothing changed since";
}

// Paging by hand at five rows a page: the page of an alarm, an alarm not
// displayed, rows past the total and a page past the end.
TEST_F(RTAlarmPageTest, PagingTables)
{
    for (int n = 0; n < 12; ++n)
        PostNew({"P-" + std::to_string(n)});
    // Positions: P-11 at 0 ... P-0 at 11.
    m_page->GetPager()->GetTreeView()->SetItemsPerPage(5);
    m_page->OnPageChanged();
    ASSERT_EQ(5, m_page->GetModel()->rowCount());
    EXPECT_EQ(12, m_page->GetPager()->GetRecordCount());

    const struct {
        const char* id;
        int page;
        bool dirty;
    } goTo[] = {{"P-11", 1, false}, {"P-7", 1, false}, {"P-6", 2, true}, {"P-0", 3, true}, {"NONE", 3, false}};
    for (const auto& g : goTo) {
        SCOPED_TRACE(g.id);
        m_page->OnPageUpdateTimeOut(); // no mark left over
        m_page->GoToPageOf(g.id);
        EXPECT_EQ(g.page, m_page->GetPager()->GetCurrentPage());
        EXPECT_EQ(g.dirty, m_page->IsPageDirty());
    }

    // Page 1 built; the pager then claims page 3 (two rows there): only the
    // first two rows of the page on display count.
    m_page->GetPager()->SetCurrentPage(1);
    m_page->RefreshPage();
    m_page->GetPager()->SetCurrentPage(3);
    m_page->OnTreeViewSelected(ViewIndex(1));
    EXPECT_EQ(1, m_page->FindSelectedRow(false));
    m_page->OnTreeViewSelected(ViewIndex(3));
    const std::string third = m_page->GetSelectedAlarmId();
    EXPECT_EQ(-1, m_page->FindSelectedRow(false));
    EXPECT_EQ(3, m_page->FindSelectedRow(true)) << "found on its own page";
    EXPECT_EQ(1, m_page->GetPager()->GetCurrentPage());
    EXPECT_EQ(third, m_page->GetSelectedAlarmId());

    m_page->GetPager()->SetCurrentPage(7);
    m_page->RefreshPage();
    EXPECT_EQ(0, m_page->GetModel()->rowCount()) << "a page past the end has no rows";
    EXPECT_EQ(12, m_page->GetPager()->GetRecordCount());
    EXPECT_EQ(12, m_page->GetDisplayedTotal());
}

// The details picture opens the alarm in the information window; the
// removal picture removes the alarm from both lists and sends the badge.
TEST_F(RTAlarmPageTest, ClickedPartsOfARow)
{
    PostNew({"C-1", "C-2"});
    CorvelGUIToolkit::CModalScript::PushAnswer(QDialog::Rejected);
    ClickRole(1, CorvelGUIToolkit::ItemPixmapRole);
    EXPECT_EQ(0, CorvelGUIToolkit::CModalScript::PendingCount()) << "the window was shown";
    EXPECT_EQ("C-1", m_page->GetSelectedAlarmId());
    EXPECT_EQ(2, m_page->GetFullList().Size());

    QSignalSpy badge(m_page.get(), &CRTAlarmWidget::SignalSendAlarmNum);
    ClickRole(0, CorvelGUIToolkit::ItemDeletePixmapRole);
    EXPECT_EQ(-1, m_page->GetFullList().IndexOf("C-2"));
    EXPECT_EQ(-1, m_page->GetDisplayedList().IndexOf("C-2"));
    EXPECT_EQ(1, m_page->GetModel()->rowCount());
    ASSERT_EQ(1, badge.count());
    EXPECT_EQ(1, badge.at(0).at(0).toInt());

    // A real click on the details picture reaches the page with its role.
    m_page->OnPageChanged();
    CFilterTreeViewEx* view = m_page->GetPager()->GetTreeView();
    const QRect cell = view->visualRect(ViewIndex(0).siblingAtColumn(RTAlarmOperationColumn));
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(CorvelGUIToolkit::ItemPixmapRole, view->PartAt(ViewIndex(0).siblingAtColumn(RTAlarmOperationColumn),
                                                             QPoint(cell.left() + 7 + 8, cell.center().y())));
}

// With the audio switch on: one play per matching alarm of the configured
// file, again for the next; speech when the settings ask for the engine,
// silence without a voice text; turning audio off purges the speech.
TEST_F(RTAlarmPageTest, SoundAndSpeech)
{
    Post(NewEvent(Spec("S-0")));
    EXPECT_TRUE(m_audio->played.isEmpty()) << "audio is off at first";
    m_page->ToggleAudio();
    PostNew({"S-1", "S-2"});
    ASSERT_EQ(2, m_audio->played.size());
    EXPECT_EQ(QString::fromStdString(m_folder->path() + "parking_alarm.wav"), m_audio->played.at(0));
    EXPECT_TRUE(m_audio->spoken.isEmpty());

    SystemConfig().SetUsingAudioEngine(true);
    PostNew({"S-3"});
    AlarmSpec silent = Spec("S-4");
    silent.soundText.clear();
    Post(NewEvent(silent));
    EXPECT_EQ(QStringList{"Blocked vehicle"}, m_audio->spoken);
    EXPECT_EQ(2, m_audio->played.size());

    lwtest::CRootLogCapture log;
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getDebug());
    m_audio->speakResult = 3;
    PostNew({"S-5"});
    EXPECT_TRUE(log.Contains("Speak failed, errCode = 3"));

    const int purges = m_audio->purges;
    m_page->ToggleAudio();
    EXPECT_EQ(purges + 1, m_audio->purges);
    PostNew({"S-6"});
    EXPECT_EQ(2, m_audio->spoken.size());
}

// Without a speech engine the voice is null: speech is never tried, files still play.
TEST_F(RTAlarmPageTest, NoVoiceStillPlaysFiles)
{
    RebuildPage(false);
    m_page->ToggleAudio();
    SystemConfig().SetUsingAudioEngine(true);
    PostNew({"V-1"});
    EXPECT_TRUE(m_audio->spoken.isEmpty());
    m_page->ToggleAudio();
    SystemConfig().SetUsingAudioEngine(false);
    m_page->ToggleAudio();
    PostNew({"V-2"});
    EXPECT_EQ(1, m_audio->played.size());
}

// An alarm's picture bytes become a file of the picture folder named in its record.
TEST_F(RTAlarmPageTest, PicturesGoToTheProgramFolder)
{
    AlarmSpec pictured = Spec("PIC-1");
    pictured.picture = std::string("\xff\xd8\xff\xe0 jpeg", 9);
    Post(NewEvent(pictured));
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle());
    AlarmInfoStruct held;
    ASSERT_TRUE(m_page->GetFullList().Find(held, "PIC-1"));
    const QFileInfo file(QString::fromStdString(held.picturePath));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(QString::fromStdString(m_folder->path() + "TempPicData"), file.absolutePath());
    EXPECT_EQ(9, file.size());

    Post(NewEvent(Spec("PIC-2")));
    ASSERT_TRUE(m_page->GetFullList().Find(held, "PIC-2"));
    EXPECT_TRUE(held.picturePath.empty()) << "no bytes, no picture";

    m_page.reset();
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle());
    EXPECT_FALSE(std::filesystem::exists(m_folder->path() + "TempPicData")) << "gone with the page";
    EXPECT_FALSE(m_controller->IsRealTimeAlarmReady()) << "the alarm centre stops handing alarms on";
}

// The pictures are written and the oldest deleted off the GUI thread, in
// order: the alarm shows at once with its picture's name while the disk
// waits, and the files follow.
TEST_F(RTAlarmPageTest, PicturesAreWrittenOffTheGuiThreadInOrder)
{
    constexpr int kPictures = CAlarmPictureFolder::kMaxFiles + 1;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().PostTask(Plinth::NewTask([released] { released.wait(); })));
    std::vector<std::string> paths;
    for (int i = 0; i < kPictures; ++i) {
        AlarmSpec pictured = Spec("ORD-" + std::to_string(i));
        pictured.picture = std::string("\xff\xd8\xff\xe0 jpeg", 9);
        Post(NewEvent(pictured));
        AlarmInfoStruct held;
        ASSERT_TRUE(m_page->GetFullList().Find(held, "ORD-" + std::to_string(i)));
        ASSERT_FALSE(held.picturePath.empty());
        paths.push_back(held.picturePath);
    }
    for (const std::string& path : paths)
        EXPECT_FALSE(std::filesystem::exists(path)) << "the loop is held: nothing is on disk yet";
    release.set_value();
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle());
    EXPECT_FALSE(std::filesystem::exists(paths.front())) << "the oldest went for the newest";
    for (int i = 1; i < kPictures; ++i)
        EXPECT_EQ(9, std::filesystem::file_size(paths[static_cast<std::size_t>(i)]));
}

// A page built again while the old one's pictures are still being written
// keeps its own folder: the old page's removal is dropped.
TEST_F(RTAlarmPageTest, APageBuiltAgainKeepsItsPictureFolder)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().PostTask(Plinth::NewTask([released] { released.wait(); })));
    RebuildPage(true);
    release.set_value();
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle());
    EXPECT_TRUE(std::filesystem::is_directory(m_folder->path() + "TempPicData"));
    AlarmSpec pictured = Spec("AGAIN-1");
    pictured.picture = std::string("\xff\xd8\xff\xe0 jpeg", 9);
    Post(NewEvent(pictured));
    ASSERT_TRUE(ParkingLot::AlarmWindowLoop().WaitForIdle());
    AlarmInfoStruct held;
    ASSERT_TRUE(m_page->GetFullList().Find(held, "AGAIN-1"));
    EXPECT_TRUE(std::filesystem::exists(held.picturePath));
}

// The page as the operator sees it, empty and with alarms: the cells too, the
// Operation column's "Detail" beside its picture whole.
TEST_F(RTAlarmPageTest, LooksRight)
{
    lwtest::LookOptions options;
    options.itemViews = true;
    lwtest::ExpectLooksRight(m_page.get(), QStringLiteral("RTAlarmWidget_Empty"), options);
    PostNew({"L-1", "L-2", "L-3"});
    Post(Event(0, MakeAlarm(Spec("L-2"))));
    m_page->OnPageUpdateTimeOut();
    lwtest::ExpectLooksRight(m_page.get(), QStringLiteral("RTAlarmWidget_Rows"), options);
    EXPECT_EQ("", lwtest::TableProblems(m_page.get()).join(QLatin1Char('\n')).toStdString()) << "the Operation column shows its Details";
}

// The information window: Previous and Next by the neighbours' places in the
// displayed list, from a page's last row onto the next page and back, never
// past the last alarm.
TEST_F(RTAlarmPageTest, TheInformationWindowWalksTheDisplayedList)
{
    const struct {
        int previous, next, total;
        bool previousOn, nextOn;
    } buttons[] = {
        {-1, 1, 6, false, true},  // the first
        {4, -1, 6, true, false},  // the last
        {0, 2, 6, true, true},    // the previous one standing first
        {-1, 0, 6, false, false}, // the next one standing first
        {4, 6, 6, true, false},   // a neighbour past the total
    };
    for (const auto& b : buttons)
        EXPECT_EQ(std::make_pair(b.previousOn, b.nextOn), RTAlarmWindowButtons(b.previous, b.next, b.total))
            << b.previous << ", " << b.next;

    for (int n = 0; n < 6; ++n)
        PostNew({"W-" + std::to_string(n)});
    // Positions: W-5 at 0 ... W-0 at 5; four rows a page.
    m_page->GetPager()->GetTreeView()->SetItemsPerPage(4);
    m_page->OnPageChanged();
    const auto windowButtons = [this] {
        CALarmInfoWidget* window = m_page->GetAlarmInfoWidget();
        return std::make_pair(window->findChild<QPushButton*>(QStringLiteral("m_pBtnPreview"))->isEnabled(),
                              window->findChild<QPushButton*>(QStringLiteral("m_pBtnNext"))->isEnabled());
    };

    int shown = 0;
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog* dialog) {
        ++shown;
        EXPECT_EQ(m_page->GetAlarmInfoWidget(), dialog);
        EXPECT_EQ("W-3", m_page->GetPreviousId());
        EXPECT_EQ("W-1", m_page->GetNextId());
        EXPECT_EQ(std::make_pair(true, true), windowButtons());
        m_page->OnNextAlarm(); // from the last row of page 1 onto page 2
        EXPECT_EQ(2, m_page->GetPager()->GetCurrentPage());
        EXPECT_EQ("W-1", m_page->GetSelectedAlarmId());
        EXPECT_EQ(0, m_page->GetSelectedRow());
        m_page->OnNextAlarm();
        EXPECT_EQ("W-0", m_page->GetSelectedAlarmId());
        EXPECT_EQ(std::make_pair(true, false), windowButtons());
        m_page->OnNextAlarm(); // nothing after the last
        EXPECT_EQ("W-0", m_page->GetSelectedAlarmId());
        m_page->OnPreviewAlarm();
        m_page->OnPreviewAlarm(); // back onto page 1, its last row
        EXPECT_EQ(1, m_page->GetPager()->GetCurrentPage());
        EXPECT_EQ("W-2", m_page->GetSelectedAlarmId());
        EXPECT_EQ(3, m_page->GetSelectedRow());
        EXPECT_EQ(std::make_pair(true, true), windowButtons());
        lwtest::SaveScreenshot(dialog, QStringLiteral("RTAlarm_InformationWindow"));
        return int(QDialog::Rejected);
    });
    m_page->OnShowAlarmInfo(ViewIndex(RowOf("W-2")));
    EXPECT_EQ(1, shown);

    m_page->GetPager()->SetCurrentPage(1);
    m_page->RefreshPage();
    CorvelGUIToolkit::CModalScript::PushHandler([&](QDialog*) {
        ++shown;
        EXPECT_EQ(std::make_pair(false, true), windowButtons()) << "the first alarm";
        return int(QDialog::Rejected);
    });
    m_page->OnShowAlarmInfo(ViewIndex(RowOf("W-5")));
    EXPECT_EQ(2, shown);
}

// A car park's after-closing-time alarm leads to the Search tab with its
// values and opens no window; nobody logged in acknowledges nothing and is
// only logged.
TEST_F(RTAlarmPageTest, AfterClosingTimeAndNobodyLoggedIn)
{
    AlarmSpec late = Spec("L-1");
    late.type = 60104;
    Post(NewEvent(late));
    QSignalSpy toSearch(m_page.get(), &CRTAlarmWidget::SignalChangeToAlarmSearchUI);
    QSignalSpy preset(m_page.get(), &CRTAlarmWidget::SignalShowStopingOverResult);
    m_page->OnShowAlarmInfo(ViewIndex(RowOf("L-1")));
    ASSERT_EQ(1, toSearch.count());
    EXPECT_EQ(1, toSearch.at(0).at(0).toInt());
    ASSERT_EQ(1, preset.count());
    EXPECT_EQ(QStringLiteral("PL1"), preset.at(0).at(0).toString());
    EXPECT_EQ(60104, preset.at(0).at(2).toInt());
    EXPECT_EQ(QStringLiteral("EV-L-1"), preset.at(0).at(3).toString());
    EXPECT_EQ(nullptr, m_page->GetAlarmInfoWidget());
    EXPECT_TRUE(CorvelGUIToolkit::CModalScript::Transcript().isEmpty());

    lwtest::CRootLogCapture log;
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    m_page->OnConfirmAlarm(QStringLiteral("L-1"));
    EXPECT_EQ(0, notices.count());
    bool logged = false;
    for (const std::string& line : log.Messages())
        logged = logged || line.find("get current user info fail") != std::string::npos;
    EXPECT_TRUE(logged);
    AlarmInfoStruct held;
    ASSERT_TRUE(m_page->GetFullList().Find(held, "L-1"));
    EXPECT_FALSE(held.confirmed);
}

} // namespace
