// The exit charging panel against the simulated site: which entry record a
// leaving vehicle is charged with (matched by the park event server, taken
// from the last-passage answer, chosen from the candidate list, or none),
// the fee by the car park's rule reported as kind 5, Pass, the resets, the
// candidate pages and their pictures, and the wait dialog's Cancel.
#include "ChargingSite.h"
#include "FakeUserManager.h"
#include "LogCapture.h"

#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchImageShow.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchingCarPic.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/PictureBrowse.h"

#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UpdateAfterSwitchUserEvent.h"
#include "controller/Public/UserEvent.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ListImageView.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Plinth/Assert.h>
#include <Plinth/TimeUtil.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/pictures/PictureCatalog.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using lwtest::ChargingSite;
using lwtest::DetailSite;
using Console = sitesim::CConsoleRequests;
using CorvelGUIToolkit::CChaseDialog;
using CorvelGUIToolkit::CModalScript;

constexpr std::int64_t kEntry = 1700000000;  // 2023-11-14 22:13:20 UTC
// The 3725 s between entry and exit is what the tests expect the stop-time label to show as
// "01:02:05".
constexpr std::int64_t kExit = kEntry + 3725; // 1 h 2 min 5 s later

// Renders a fee the way the fee reports carry it, with two decimals: 20 gives "20.00" and 0 gives
// "0.00".
std::string FeeText(double fee)
{
    return QString::asprintf("%0.2f", fee).toStdString();
}

// The next download's wait dialog runs its real modal loop, for at most 20 s.
void ExpectDownloadWait()
{
    // Each pushed handler must be used up by one dialog, since TearDown fails the test while any
    // is still pending, so call this only where a list download is expected. The handler runs
    // QDialog's own exec and gives the dialog to the timer as its context, so the timer goes away
    // with the dialog.
    CModalScript::PushHandler([](QDialog* dialog) {
        QTimer::singleShot(20000, dialog, [dialog] { dialog->done(QDialog::Rejected); });
        return dialog->QDialog::exec();
    });
}

// The pixels a line edit leaves its text: inside its frame and margins,
// beside the buttons it shows.
int TextRoom(const QLineEdit& field)
{
    // The style option is built the way the line edit paints itself, so the style's contents rect
    // matches the painted one.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    QRect room =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).marginsRemoved(field.textMargins());
    // Each visible tool button takes the side it sits on. For example, a button centred at x 240
    // in a 262-pixel field lies right of 131, so the room ends one pixel before the button's left
    // edge.
    for (const QToolButton* button : field.findChildren<QToolButton*>()) {
        if (!button->isVisible())
            continue;
        if (button->geometry().center().x() > field.width() / 2)
            room.setRight(std::min(room.right(), button->x() - 1));
        else
            room.setLeft(std::max(room.left(), button->geometry().right() + 1));
    }
    return room.width() - 2 * 2; // the line edit's own margin on each side
}

// The site is built once per suite; the panel, the plate record and the fake user manager are
// created anew for each test.
class ChargingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The operator's skin: its pictures (the default candidate picture
        // among them) and style sheets.
        ASSERT_TRUE(lwtest::LoadSkin());
        // The site stays up for the whole suite, and each test's SetUp only resets its state.
        ChargingSite::SetUp();
    }
    static void TearDownTestSuite() { ChargingSite::TearDown(); }

    void SetUp() override
    {
        DetailSite::Reset();
        // Each test starts with no picture faults, an empty new-picture count (drained on the next
        // line) and no last tooltip, so every count and check sees only that test's own actions.
        ChargingSite::Pictures().ClearFaults();
        (void)ChargingSite::NewPictureRequests();
        CorvelGUIToolkit::CToolTip::ClearLast();
        // The operator holds the charging right on the gateway.
        m_users.loggedIn = true;
        m_users.resourceRights.insert({20003, lwtest::kGateway});
        // The fake must stay registered for as long as the panel lives; TearDown removes it only
        // after the panel is gone.
        CPublicClientController::Instance()->GetRightController()->SetUserManager(&m_users);
        m_plate = std::make_shared<PlateInfo>();
        m_panel = std::make_unique<CChargingWidget>();
        // The panel keeps this shared record, and Arrive overwrites it in place instead of
        // replacing the pointer.
        m_panel->SetLicensePlateData(m_plate);
        m_panel->show();
        // Waiting until the window is exposed gives visibility and geometry checks real values,
        // such as the thumbnail window's position.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        // Every fee the panel announces is kept in order. Using the panel as context ends the
        // connection when the panel is destroyed.
        QObject::connect(m_panel.get(), &CChargingWidget::SignalUpdateChargeAmount, m_panel.get(),
                         [this](double fee) { m_reported.push_back(fee); });
    }
    void TearDown() override
    {
        // The panel goes first, then pending events are processed, so deferred deletions finish
        // before the user manager is detached and the script queue is checked.
        m_panel.reset();
        lwtest::ProcessQtEvents();
        CPublicClientController::Instance()->GetRightController()->SetUserManager(nullptr);
        EXPECT_EQ(CModalScript::PendingCount(), 0) << "a scripted wait dialog was not used";
        CModalScript::Reset();
    }

    template <class T>
    T* Child(const char* name) const
    {
        // Looks a child up by object name; findChild yields null when no such name exists, which
        // the rights test checks with EXPECT_NE.
        return m_panel->findChild<T*>(QString::fromLatin1(name));
    }
    QString Text(const char* label) const { return Child<QLabel>(label)->text(); }
    // The tests read 1 as the candidate list and 0 as the charge details.
    int Page() const { return Child<QStackedWidget>("stackedWidget")->currentIndex(); }
    CorvelGUIToolkit::CListImageView* List() const
    {
        return Child<CorvelGUIToolkit::CListImageView>("m_pListImageView");
    }
    int Rows() const { return m_panel->GetListModel()->rowCount(); }
    QStandardItem* Item(int row) const { return m_panel->GetListModel()->item(row); }

    // An exit passage of "lot-c" (kind: the parking type), with the entry
    // record the server matched to it when `matched` is set, charged.
    void Exit(const std::string& id, const std::string& plate, ParkingType kind = WhiteVehicle,
              const Console::Vehicle* matched = nullptr, const char* lot = lwtest::kChargingLot)
    {
        // Runs Arrive, then Settle, so the charge has started and any last-passage query has ended
        // before the test checks anything.
        Arrive(id, plate, kind, matched, lot);
        Settle();
    }
    // The same, its charge started only.
    void Arrive(const std::string& id, const std::string& plate, ParkingType kind = WhiteVehicle,
                const Console::Vehicle* matched = nullptr, const char* lot = lwtest::kChargingLot)
    {
        // The reset comes first so nothing of the previous vehicle carries over. The shared record
        // is then cleared in place, because the panel holds the same pointer.
        m_panel->ResetCharging();
        *m_plate = PlateInfo();
        PlateBaseInfo& passage = m_plate->struPlateBaseInfo;
        passage.strGuid = id;
        passage.strPlateNo = plate;
        passage.strParkingLotGUID = lot;
        passage.nParkingType = kind;
        passage.strEntranceGUID = lwtest::kGateway;
        // The passage is an exit at kExit through kGateway, in the given car park.
        passage.nDirection = 1;
        passage.tmPassTime = kExit;
        // A filled match stands for the server's own entry. AServerMatchedEntryNeedsNoQuery shows
        // that no vehicle query is sent when its id is set and its direction is 0.
        if (matched) {
            PlateBaseInfo& entry = m_plate->struMatchPlateBaseInfo;
            entry.strGuid = matched->recordId;
            entry.strPlateNo = matched->plateNo;
            entry.strParkingLotGUID = lot;
            entry.nDirection = matched->direction;
            entry.tmPassTime = matched->passTime;
            entry.strExtra1 = matched->extraText1;
            entry.strVehiclePictureUrl = matched->vehiclePictureUrl;
        }
        m_panel->StartCharging();
    }
    // The last-passage answers have come back and been taken (the wait
    // covers the executor's 5 s without answer).
    void Settle() const
    {
        // Fails after 15 s if a query is still pending.
        EXPECT_TRUE(lwtest::WaitUntil([this] { return !m_panel->IsQueryPending(); }, std::chrono::seconds(15)));
    }

    // Scripts how the simulated park event server answers a vehicle query for that plate: with the
    // records, after delayMs, or, in mode Never, not at all.
    static void Answer(const std::string& plate, std::vector<Console::Vehicle> vehicles,
                       Console::VehicleScript::Mode mode = Console::VehicleScript::Records, int delayMs = 0)
    {
        Console::VehicleScript script;
        script.mode = mode;
        script.delayMs = delayMs;
        script.vehicles = std::move(vehicles);
        DetailSite::Pes().Console().ScriptVehicleQuery(plate, script);
    }

    static std::vector<Console::Request> Reports(const std::string& exitId)
    {
        // Keeps arrival order, so back() is the latest report and [1] the second.
        std::vector<Console::Request> out;
        for (const Console::Request& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == exitId)
                out.push_back(r);
        return out;
    }
    // The last fee report of the exit once `count` of them arrived.
    static Console::Request Report(const std::string& exitId, std::size_t count = 1)
    {
        // Waits until at least count reports exist. When none came, an empty default Request is
        // returned, so the test's field checks fail instead of an indexing error.
        EXPECT_TRUE(lwtest::WaitUntil([&] { return Reports(exitId).size() >= count; })) << exitId;
        const std::vector<Console::Request> reports = Reports(exitId);
        return reports.empty() ? Console::Request() : reports.back();
    }
    // Counts every vehicle query since the site's last reset, whatever the plate.
    static std::size_t Queries() { return DetailSite::Pes().Console().Requests("vehicle_query").size(); }

    void Choose(int row)
    {
        // The row is made current before Return, since the panel acts on the current row.
        List()->setCurrentIndex(m_panel->GetListModel()->index(row, 0));
        QTest::keyClick(List(), Qt::Key_Return);
    }

    lwtest::FakeUserManager m_users;
    std::shared_ptr<PlateInfo> m_plate;
    std::unique_ptr<CChargingWidget> m_panel;
    std::vector<double> m_reported;
};

TEST_F(ChargingTest, TheLastPassageAnswerDecidesTheEntryRecord)
{
    using V = std::vector<Console::Vehicle>;
    // Records default to entry time kEntry; only AQ200-out is given a time 50 s earlier.
    const auto vehicle = [](const char* id, const char* plate, int direction, std::int64_t time = kEntry) {
        return ChargingSite::Vehicle(id, plate, direction, time);
    };
    struct Row {
        const char* name;
        std::string plate;
        V answer;
        Console::VehicleScript::Mode mode;
        std::vector<std::string> candidates; // kept, in order
        int rows;                            // of the list; 0: no list
        int choose;                          // the row chosen with Enter; -1 none
        std::string entry;                   // charged with; "" none
        std::string ruleId;
    };
    // Each row gives the scripted answer, the candidates the panel keeps, whether a list shows and
    // which row is chosen, then the entry record and the rule it is charged with.
    const Row rows[] = {
        {"an entry of exactly the plate first: charged at once", "AQ100",
         V{vehicle("AQ100-in", "AQ100", 0), vehicle("AQ100-other", "AQ1000", 0)}, Console::VehicleScript::Records,
         {"AQ100-in"}, 0, -1, "AQ100-in", "r-white"},
        {"an exit of exactly the plate first: the next entry alone, listed", "AQ200",
         V{vehicle("AQ200-out", "AQ200", 1, kEntry - 50), vehicle("AQ201-in", "AQ201", 0),
           vehicle("AQ200-in", "AQ200", 0)},
         Console::VehicleScript::Records, {"AQ201-in"}, 1, 0, "AQ201-in", "r-white"},
        {"another plate first: every entry, the exact one further down too", "AQ300",
         V{vehicle("AQ301-in", "AQ301", 0), vehicle("AQ302-out", "AQ302", 1), vehicle("AQ300-in", "AQ300", 0),
           vehicle("AQ303-in", "AQ303", 0)},
         Console::VehicleScript::Records, {"AQ301-in", "AQ300-in", "AQ303-in"}, 3, 1, "AQ300-in", "r-white"},
        {"only exits: charged as an exception vehicle", "AQ400",
         V{vehicle("AQ400-out", "AQ400", 1), vehicle("AQ401-out", "AQ401", 1)}, Console::VehicleScript::Records, {}, 0,
         -1, "", "r-exc"},
        {"no answer within 5 s: the same", "AQ500", V{}, Console::VehicleScript::Never, {}, 0, -1, "", "r-exc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lwtest::CNotices notices;
        Answer(row.plate, row.answer, row.mode);
        // Only a list starts the picture download whose wait dialog has to be scripted.
        if (row.rows > 0)
            ExpectDownloadWait();
        const std::string exitId = row.plate + "-exit";
        Exit(exitId, row.plate);
        std::vector<std::string> kept;
        for (const ChargeInfoData& c : m_panel->GetCandidates())
            kept.push_back(c.strRecordId);
        EXPECT_EQ(kept, row.candidates);
        EXPECT_EQ(Rows(), row.rows);
        EXPECT_EQ(Page(), row.rows > 0 ? 1 : 0);
        // With a single row, that row is the answer's second record, AQ201-in, so the URL checked
        // is its plate picture URL from extraText4.
        if (row.rows == 1) {
            // One candidate of another plate: its row came in with the default
            // picture, its own thumbnail has replaced it since.
            EXPECT_FALSE(Item(0)->data(CChargingWidget::kRoleKey).toString().isEmpty());
            EXPECT_EQ(Item(0)->data(CChargingWidget::kRoleUrl).toString().toStdString(), row.answer[1].extraText4);
        }
        if (row.choose >= 0) {
            // Nothing may be charged until the operator chooses a row.
            EXPECT_TRUE(Reports(exitId).empty()) << "nothing charged before the choice";
            Choose(row.choose);
            EXPECT_EQ(Page(), 0);
        }
        EXPECT_EQ(m_panel->GetChosenEntrance().strRecordId, row.entry);
        const Console::Request report = Report(exitId);
        EXPECT_EQ(report.chargeRuleId, row.ruleId);
        EXPECT_EQ(report.entryRecordId, row.entry);
        EXPECT_EQ(report.direction, 1);
        // Without an entry record the charge uses exception rule type 3 and the 20.00 of "r-exc",
        // and entry time 0 is both reported and shown.
        if (row.entry.empty()) {
            EXPECT_TRUE(notices.corner.contains(QStringLiteral("No match picture!")));
            EXPECT_EQ(m_panel->GetChargeRuleType(), 3);
            EXPECT_EQ(report.entryTime, 0);
            EXPECT_EQ(report.charge, "20.00");
            EXPECT_EQ(m_panel->GetEntranceTime(), 0);
        } else {
            EXPECT_EQ(report.entryTime, kEntry);
            // The expected charge comes from the car park's own computation for the same stay.
            EXPECT_EQ(report.charge, FeeText(ChargingSite::Fee(WhiteVehicle, kEntry, kExit)));
            EXPECT_EQ(m_panel->GetChargeRuleType(), 0);
            EXPECT_EQ(m_panel->GetEntranceTime(), kEntry);
            EXPECT_EQ(m_panel->GetOwnerName(), "Owner " + row.entry);
            EXPECT_EQ(Text("m_pLabelStopTime"), QStringLiteral("01:02:05"));
        }
        // 20 is the exception amount; otherwise the value comes from the same rule computation the
        // panel uses, so exact equality is expected.
        const double fee = row.entry.empty() ? 20.0 : ChargingSite::Fee(WhiteVehicle, kEntry, kExit);
        ASSERT_FALSE(m_reported.empty());
        EXPECT_EQ(m_reported.back(), fee) << "SignalUpdateChargeAmount";
        EXPECT_EQ(m_panel->GetChargeAmount(), fee);
        EXPECT_EQ(Text("m_pLabelExitTime").toStdString(), Plinth::TimeUtil::TimeT2StrDatetime(kExit));
        EXPECT_EQ(Text("m_pLabelStopType"), QStringLiteral("Vehicle List"));
    }
}

TEST_F(ChargingTest, AnAnswerAfterAResetIsDroppedAndTheLaterSearchSettlesThePassage)
{
    int settled = 0;
    // Counts SignalChargingSettled emissions across the three parts of the test.
    QObject::connect(m_panel.get(), &CChargingWidget::SignalChargingSettled, m_panel.get(), [&settled] { ++settled; });
    // Answers with a single entry of the plate after 400 ms, which leaves the test time to act
    // first.
    const auto slowAnswer = [](const char* plate, const char* entryId) {
        Answer(plate, {ChargingSite::Vehicle(entryId, plate, 0, kEntry)}, Console::VehicleScript::Delayed, 400);
    };

    // Settled at once without a query, and only once.
    const Console::Vehicle matched = ChargingSite::Vehicle("AW0-in", "AW0", 0, kEntry);
    Arrive("AW0-exit", "AW0", WhiteVehicle, &matched);
    // A server-matched entry settles during Arrive itself, with no query pending.
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(m_panel->IsQueryPending());

    // The vehicle's panel is reset while the answer is on its way.
    slowAnswer("AW1", "AW1-in");
    Arrive("AW1-exit", "AW1");
    EXPECT_TRUE(m_panel->IsQueryPending());
    EXPECT_EQ(settled, 1) << "the lane waits for the answer";
    m_panel->ResetCharging();
    Settle();
    lwtest::ProcessQtEvents(50);
    // The late answer must not settle the passage, choose an entry or send a report.
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(m_panel->GetChosenEntrance().strRecordId.empty());
    EXPECT_TRUE(Reports("AW1-exit").empty());

    // A search by hand while the answer is on its way: that answer is
    // dropped, the search's own settles the passage.
    slowAnswer("AW2", "AW2-in");
    Arrive("AW2-exit", "AW2");
    // The search is typed and started while AW2's automatic query is still waiting.
    Child<QLineEdit>("m_pSearchLineEdit")->setText(QStringLiteral("AW2"));
    QTest::mouseClick(Child<QPushButton>("m_pBtnFuzzyMatching"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(settled, 2);
    // There are three queries: AW1's automatic one, AW2's automatic one and AW2's manual search.
    // AW0 needed none.
    EXPECT_EQ(Queries(), 3u);
    EXPECT_EQ(m_panel->GetChosenEntrance().strRecordId, "AW2-in");
    EXPECT_EQ(Report("AW2-exit").entryRecordId, "AW2-in");
    lwtest::ProcessQtEvents(100);
    // The dropped automatic answer must not add a second report.
    EXPECT_EQ(Reports("AW2-exit").size(), 1u) << "charged once";
}

TEST_F(ChargingTest, AServerMatchedEntryNeedsNoQuery)
{
    const Console::Vehicle entry = ChargingSite::Vehicle("AM100-in", "AM100", 0, kEntry);
    Exit("AM100-exit", "AM100", WhiteVehicle, &entry);
    EXPECT_EQ(Queries(), 0u);
    EXPECT_FALSE(Child<QPushButton>("m_pBtnFuzzyMatching")->isEnabled()) << "search stays disabled";
    EXPECT_FALSE(Child<QLineEdit>("m_pSearchLineEdit")->isEnabled());
    Console::Request report = Report("AM100-exit");
    EXPECT_EQ(report.entryRecordId, "AM100-in");
    EXPECT_EQ(report.entryTime, kEntry);
    EXPECT_EQ(report.charge, FeeText(ChargingSite::Fee(WhiteVehicle, kEntry, kExit)));
    EXPECT_EQ(Text("m_pLabelEntranceTime").toStdString(), Plinth::TimeUtil::TimeT2StrDatetime(kEntry));
    // The entry picture comes from the storage server.
    auto* picture = Child<CPictureBrowse>("m_pWidgetEntrancePic");
    // The entry picture download has to finish before the screenshot is compared.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !picture->GetPixmap().isNull(); }));
    lwtest::ProcessQtEvents();
    // The disabled search button's caption still reads.
    lwtest::LookOptions disabledToo;
    // Disabled widgets are checked too, so the greyed search button's caption is included.
    disabledToo.disabledToo = true;
    lwtest::ExpectLooksRight(m_panel.get(), QStringLiteral("ChargingWidget_EntryInformation"), disabledToo);

    // A matched record of an exit, or one without id, is no entry record.
    struct Row {
        const char* name;
        int direction;
        const char* id;
    };
    // Both cases have to fall back to a vehicle query and leave no chosen entry.
    for (const Row& row : {Row{"direction 1", 1, "AM200-x"}, Row{"empty id", 0, ""}}) {
        SCOPED_TRACE(row.name);
        const std::size_t before = Queries();
        Console::Vehicle matched = ChargingSite::Vehicle(row.id, "AM200", row.direction, kEntry);
        // The exit id carries the case name, so the two cases' reports stay apart.
        Exit(std::string("AM200-exit-") + row.name, "AM200", WhiteVehicle, &matched);
        EXPECT_EQ(Queries(), before + 1);
        EXPECT_TRUE(m_panel->GetChosenEntrance().strRecordId.empty());
    }
}

TEST_F(ChargingTest, TheCarParksRuleDecidesFeeAndRule)
{
    // "Free" and no entry record (the answer's record has no id): fee 0,
    // the rule stays "Free", nothing charged as an exception.
    Console::Vehicle noId = ChargingSite::Vehicle("", "AR100", 0, kEntry);
    // An answered record without an id yields no entry record.
    Answer("AR100", {noId});
    Exit("AR100-exit", "AR100", TemporaryVehicle);
    Console::Request report = Report("AR100-exit");
    // Rule type 2 is the feeType of "r-temp", and that rule's fee is 0.00.
    EXPECT_EQ(m_panel->GetChargeRuleType(), 2);
    EXPECT_EQ(report.charge, "0.00");
    EXPECT_EQ(report.chargeRuleId, "r-temp");
    EXPECT_EQ(report.entryTime, 0);

    // The car park's own rule for the kind is of type 3: the fee as for an
    // exception vehicle, while entry time and duration still show.
    const Console::Vehicle entry = ChargingSite::Vehicle("AR200-in", "AR200", 0, kEntry);
    // "r-black" has feeType 3, so the charge follows the exception rule computed with entry time 0
    // and the report names "r-exc". The shown times still use the matched entry.
    Exit("AR200-exit", "AR200", BlackVehicle, &entry);
    report = Report("AR200-exit");
    EXPECT_EQ(m_panel->GetChargeRuleType(), 3);
    EXPECT_EQ(report.charge, FeeText(ChargingSite::Fee(BlackVehicle, 0, kExit)));
    EXPECT_EQ(report.entryRecordId, "AR200-in");
    EXPECT_EQ(report.chargeRuleId, "r-exc");
    EXPECT_EQ(Text("m_pLabelEntranceTime").toStdString(), Plinth::TimeUtil::TimeT2StrDatetime(kEntry));
    EXPECT_EQ(Text("m_pLabelStopTime"), QStringLiteral("01:02:05"));

    // No rule for the kind (car park "lot-1" has none): nothing shown or sent.
    const Console::Vehicle other = ChargingSite::Vehicle("AR300-in", "AR300", 0, kEntry);
    // kLotWithPES comes from the passage site and has none of this site's charging rules.
    Exit("AR300-exit", "AR300", WhiteVehicle, &other, lwtest::kLotWithPES);
    lwtest::ProcessQtEvents(100);
    EXPECT_TRUE(Reports("AR300-exit").empty());
    EXPECT_TRUE(Text("m_pLabelChargeRule").isEmpty());
    EXPECT_TRUE(Text("m_pLabelStopTime").isEmpty());
    EXPECT_EQ(m_panel->GetEntranceTime(), 0);
}

TEST_F(ChargingTest, AnExceptionChargeWithoutARuleIsReportedAndSentAllTheSame)
{
    std::vector<std::string> asserted;
    // Records each assert expression in place of the default handling, and keeps the previous hook
    // so it can be restored.
    const auto before = Plinth::AssertEx::SetReportHook(
        [&asserted](const char* expression, const char*, int) { asserted.emplace_back(expression); });
    Answer("AE100", {ChargingSite::Vehicle("AE100-out", "AE100", 1)});
    // "lot-e" has only a list-vehicle rule, so an answer with only exits leads to an exception
    // charge with no rule to apply.
    Exit("AE100-exit", "AE100", WhiteVehicle, nullptr, lwtest::kLotWithoutExceptionRule);
    const Console::Request report = Report("AE100-exit");
    // The hook is restored before the checks, so asserts from other tests are not recorded here.
    Plinth::AssertEx::SetReportHook(before);
    EXPECT_EQ(m_panel->GetChargeRuleType(), 3);
    EXPECT_TRUE(report.chargeRuleId.empty());
    EXPECT_EQ(report.charge, "0.00");
    // Exactly one assertion fires, with the expression text "0".
    EXPECT_EQ(asserted, std::vector<std::string>{"0"});
}

TEST_F(ChargingTest, PassReportsAgainAndNeverThePreviousVehiclesFee)
{
    const Console::Vehicle entry = ChargingSite::Vehicle("AP100-in", "AP100", 0, kEntry);
    Exit("AP100-exit", "AP100", WhiteVehicle, &entry);
    const std::string fee = FeeText(ChargingSite::Fee(WhiteVehicle, kEntry, kExit));
    ASSERT_EQ(Report("AP100-exit").charge, fee);
    // Pass returns false when the fee has not changed, yet it still sends a second report with the
    // same charge and logs nothing.
    EXPECT_FALSE(m_panel->OnPass()) << "the fee did not change";
    EXPECT_EQ(Report("AP100-exit", 2).charge, fee);
    EXPECT_TRUE(DetailSite::Log().entries.empty());

    // The next vehicle arrives while the panel is hidden: no fee computed.
    // Pass must neither send the first vehicle's fee nor log a change.
    m_panel->hide();
    // While the panel is hidden, no query is sent even though no entry was matched.
    Exit("AP200-exit", "AP200", WhiteVehicle);
    EXPECT_EQ(Queries(), 0u);
    // Rule type 3 and "r-exc" with 0.00 are the reset state, not AP100's fee.
    EXPECT_EQ(m_panel->GetChargeRuleType(), 3);
    EXPECT_FALSE(m_panel->OnPass());
    const Console::Request second = Report("AP200-exit");
    EXPECT_EQ(second.charge, "0.00");
    EXPECT_EQ(second.chargeRuleId, "r-exc");
    EXPECT_TRUE(second.entryRecordId.empty());
    EXPECT_EQ(Reports("AP200-exit").size(), 1u);
    EXPECT_TRUE(DetailSite::Log().entries.empty());

    // A "Free" vehicle's rule does not outlive the reset either.
    m_panel->show();
    Answer("AP300", {ChargingSite::Vehicle("", "AP300", 0, kEntry)});
    Exit("AP300-exit", "AP300", TemporaryVehicle);
    ASSERT_EQ(m_panel->GetChargeRuleType(), 2);
    // The reset brings the rule type back from "Free"'s 2 to 3.
    m_panel->ResetCharging();
    EXPECT_EQ(m_panel->GetChargeRuleType(), 3);
}

TEST_F(ChargingTest, PassAfterAManualSearchReportsTheFieldsAmountAsAChange)
{
    // Kept as it is: the search by hand resets the fee but not the hidden
    // field, so Pass reports the field's amount as the operator's change.
    const Console::Vehicle entry = ChargingSite::Vehicle("AS100-in", "AS100", 0, kEntry);
    Exit("AS100-exit", "AS100", WhiteVehicle, &entry);
    const double fee = ChargingSite::Fee(WhiteVehicle, kEntry, kExit);
    (void)Report("AS100-exit");
    // Two entries answer the search "AS1", so the candidate page opens.
    Answer("AS1", {ChargingSite::Vehicle("AS101-in", "AS101", 0), ChargingSite::Vehicle("AS102-in", "AS102", 0)});
    m_panel->EnableSearch();
    Child<QLineEdit>("m_pSearchLineEdit")->setText(QStringLiteral("AS1"));
    ExpectDownloadWait();
    QTest::mouseClick(Child<QPushButton>("m_pBtnFuzzyMatching"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(Page(), 1);
    // Pass returns true this time: the hidden field still holds AS100's fee, while the panel's own
    // fee was reset by the search.
    EXPECT_TRUE(m_panel->OnPass());
    (void)Report("AS100-exit", 3);
    const std::vector<Console::Request> reports = Reports("AS100-exit");
    ASSERT_EQ(reports.size(), 3u);
    // Three reports arrive: the first charge, the search's update without a rule id, and the one
    // from Pass.
    EXPECT_EQ(reports[1].charge, FeeText(fee)) << "the short update";
    EXPECT_TRUE(reports[1].chargeRuleId.empty());
    EXPECT_EQ(reports[2].charge, FeeText(fee));
    ASSERT_EQ(DetailSite::Log().entries.size(), 1u);
    const lwtest::CRecordingLogController::Entry& log = DetailSite::Log().entries[0];
    // The log entry Pass writes for the change has type 20, and its element name joins the car
    // park's name and the plate.
    EXPECT_EQ(log.type, 20);
    EXPECT_EQ(log.logId, lwtest::kChargingLot);
    EXPECT_EQ(log.elementId, "AS100-exit");
    EXPECT_EQ(log.elementName, "Charging park:AS100");
    // The text is the amount rounded to two decimals and then printed with up to six significant
    // digits, so 7.5 becomes "7.50" and then "7.5".
    EXPECT_EQ(log.text, QString::number(QString::number(fee, 'f', 2).toDouble(), 'g', 6).toStdString())
        << "the field's amount";
    // The search is disabled again after Pass.
    EXPECT_FALSE(Child<QPushButton>("m_pBtnFuzzyMatching")->isEnabled());
}

TEST_F(ChargingTest, AnEntryAfterTheExitHasNoDuration)
{
    lwtest::CRootLogCapture log;
    // The entry is 60 s after the exit, which gives a stop time of -60.
    const Console::Vehicle late = ChargingSite::Vehicle("AD100-in", "AD100", 0, kExit + 60);
    Exit("AD100-exit", "AD100", WhiteVehicle, &late);
    (void)Report("AD100-exit");
    EXPECT_TRUE(Text("m_pLabelStopTime").isEmpty());
    // A negative duration is shown as nothing and stored as 0.
    EXPECT_EQ(m_panel->GetStopTime(), 0);
    int lines = 0;
    for (const std::string& message : log.Messages())
        lines += message.find("m_tmStopTime = -60") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(ChargingTest, CandidatesComeFifteenARowPageThirtyPicturesABatch)
{
    struct Row {
        const char* name;
        int candidates;
        int firstRows, firstUrls, nextRows, nextUrls;
    };
    // Each record brings a vehicle picture and a plate picture, so 15 rows request 30 paths. With
    // 16 candidates, page two adds one row with 2 paths; with 15, it adds none.
    for (const Row& row : {Row{"16 candidates", 16, 15, 30, 16, 2}, Row{"15 candidates", 15, 15, 30, 15, 0}}) {
        SCOPED_TRACE(row.name);
        const std::string plate = "AC" + std::to_string(row.candidates);
        std::vector<Console::Vehicle> answer;
        for (int i = 0; i < row.candidates; ++i)
            answer.push_back(ChargingSite::Vehicle(plate + "-" + std::to_string(i), plate + "X" + std::to_string(i), 0));
        Answer(plate, answer);
        ExpectDownloadWait();
        Exit(plate + "-exit", plate);
        EXPECT_EQ(Rows(), row.firstRows);
        EXPECT_EQ(ChargingSite::NewPictureRequests(), row.firstUrls);
        // The last row of the first page has its picture key once the batch has finished.
        EXPECT_FALSE(Item(14)->data(CChargingWidget::kRoleKey).toString().isEmpty());

        // The wheel at the end of the list (here over the thumbnail window,
        // which hands it on) loads the next page, once.
        for (int turn = 0; turn < 2; ++turn) {
            QScrollBar* bar = List()->verticalScrollBar();
            bar->setValue(bar->maximum());
            if (row.nextUrls > 0 && turn == 0)
                ExpectDownloadWait();
            // A delta of -120 is one notch downwards.
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_panel->GetMatchingCarPic(), &wheel);
            EXPECT_EQ(Rows(), row.nextRows);
            // The second turn must not request any new paths.
            EXPECT_EQ(ChargingSite::NewPictureRequests(), turn == 0 ? row.nextUrls : 0);
        }
        if (row.nextRows > 15) {
            // The second page has index 1.
            EXPECT_EQ(m_panel->GetCandidatePage(), 1);
            EXPECT_FALSE(Item(15)->data(CChargingWidget::kRoleKey).toString().isEmpty());
        }
    }
    lwtest::ProcessQtEvents();
    lwtest::ExpectLooksRight(m_panel.get(), QStringLiteral("ChargingWidget_Candidates"));
    lwtest::ExpectLooksRight(m_panel->GetMatchingCarPic(), QStringLiteral("ChargingWidget_ThumbnailWindow"));
}

TEST_F(ChargingTest, CancelDropsTheBatchAndTheNextSearchWorks)
{
    const std::vector<Console::Vehicle> answer{ChargingSite::Vehicle("AX1-in", "AXA", 0),
                                               ChargingSite::Vehicle("AX2-in", "AXB", 0)};
    Answer("AX", answer);
    // The first picture is slow, so the batch still runs when Cancel comes.
    ChargingSite::Pictures().SetPathFault(sitesim::CPictureCatalog::VehiclePath("AX1-in"),
                                          sitesim::CPictureCatalog::EFault::Slow, std::chrono::milliseconds(700));
    // value(0) yields null when the panel has no downloader, and the next line catches that.
    auto* matchDownloader = m_panel->findChildren<CPLImageDownLoadControllor*>().value(0);
    ASSERT_NE(matchDownloader, nullptr);
    int ends = 0;
    QObject::connect(matchDownloader, &CPLImageDownLoadControllor::SignalDownLoadFinished, m_panel.get(),
                     [&ends] { ++ends; });
    bool offered = false;
    // Checks that the wait dialog offers a visible Cancel with the download text, clicks it, and
    // returns the dialog's result without running its loop.
    CModalScript::PushHandler([&offered](QDialog* dialog) {
        auto* wait = qobject_cast<CChaseDialog*>(dialog);
        offered = wait && !wait->GetCancelBtn()->isHidden() && wait->GetCancelBtn()->text() == QStringLiteral("Cancel") &&
                  wait->GetText() == QStringLiteral("Downloading...");
        if (wait)
            wait->GetCancelBtn()->click();
        return dialog->result();
    });
    Exit("AX-exit", "AX");
    EXPECT_TRUE(offered);
    EXPECT_FALSE(m_panel->IsDownloading()) << "the dialog closed at once";
    ASSERT_EQ(Rows(), 2);
    // The cancelled batch still ends, exactly once.
    ASSERT_TRUE(lwtest::WaitUntil([&ends] { return ends == 1; }));
    lwtest::ProcessQtEvents();
    // The batch's pictures arrive but are not put into the rows.
    EXPECT_TRUE(Item(0)->data(CChargingWidget::kRoleKey).toString().isEmpty()) << "the batch is not shown";

    // The next search runs normally.
    ChargingSite::Pictures().ClearFaults();
    m_panel->EnableSearch();
    Child<QLineEdit>("m_pSearchLineEdit")->setText(QStringLiteral("AX"));
    ExpectDownloadWait();
    // Return in the field starts the search just as the button does.
    QTest::keyClick(Child<QLineEdit>("m_pSearchLineEdit"), Qt::Key_Return);
    Settle();
    ASSERT_EQ(Rows(), 2);
    // This time the rows get both their key and their thumbnail.
    EXPECT_FALSE(Item(0)->data(CChargingWidget::kRoleKey).toString().isEmpty());
    EXPECT_FALSE(Item(1)->data(CChargingWidget::kRoleThumbnail).value<QPixmap>().isNull());
}

TEST_F(ChargingTest, TheFirstCandidateWithThePlateIsChosenByTickOrEnter)
{
    // Both records carry plate AT9; AT1-in comes first in the answer and is 10 s older.
    const std::vector<Console::Vehicle> answer{ChargingSite::Vehicle("AT1-in", "AT9", 0, kEntry),
                                               ChargingSite::Vehicle("AT2-in", "AT9", 0, kEntry + 10)};
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "tick" : "Enter");
        Answer("AT", answer);
        ExpectDownloadWait();
        const std::string exitId = tick ? "AT-exit-tick" : "AT-exit-enter";
        Exit(exitId, "AT");
        ASSERT_EQ(Rows(), 2);
        // Row 1 is made current, yet the choice goes to the first row with the plate.
        List()->setCurrentIndex(m_panel->GetListModel()->index(1, 0));
        CMatchingCarPic* thumbnail = m_panel->GetMatchingCarPic();
        EXPECT_TRUE(thumbnail->isVisible());
        EXPECT_EQ(thumbnail->GetText(), QStringLiteral("AT9"));
        // It follows the current row (the 50 ms timer), the magnifier to its left.
        const QPoint origin = List()->mapToGlobal(QPoint(0, 0));
        const int rowY = List()->visualRect(List()->currentIndex()).y();
        // The thumbnail window sits 5 px above the current row at the list's left edge, and the
        // magnifier ends 5 px to the left of the list.
        EXPECT_TRUE(lwtest::WaitUntil([&] { return thumbnail->pos() == QPoint(origin.x(), origin.y() + rowY - 5); }));
        EXPECT_EQ(m_panel->GetMatchImageShow()->pos(),
                  QPoint(origin.x() - m_panel->GetMatchImageShow()->width() - 5, origin.y() + rowY - 5));
        // A click in the tick area chooses, just as Enter does.
        if (tick)
            QTest::mouseClick(thumbnail, Qt::LeftButton, Qt::NoModifier, thumbnail->GetTickRect().center());
        else
            QTest::keyClick(List(), Qt::Key_Enter);
        EXPECT_EQ(m_panel->GetChosenEntrance().strRecordId, "AT1-in");
        EXPECT_EQ(Report(exitId).entryRecordId, "AT1-in");
        EXPECT_EQ(Page(), 0);
        // The thumbnail window closes once a choice is made.
        EXPECT_FALSE(thumbnail->isVisible());
    }
    // Hiding the panel closes the thumbnail window.
    Answer("AT", answer);
    ExpectDownloadWait();
    Exit("AT-exit-hidden", "AT");
    ASSERT_TRUE(m_panel->GetMatchingCarPic()->isVisible());
    m_panel->hide();
    EXPECT_FALSE(m_panel->GetMatchingCarPic()->isVisible());
}

TEST_F(ChargingTest, NoEntryVehiclePictureChargesAnExceptionVehicle)
{
    Answer("AN", {ChargingSite::Vehicle("AN1-in", "AN1", 0), ChargingSite::Vehicle("AN2-in", "AN2", 0)});
    ExpectDownloadWait();
    Exit("AN-exit", "AN");
    ASSERT_EQ(Page(), 1);
    // The no-entry-picture button stands for having no entry record at all.
    QTest::mouseClick(Child<QPushButton>("m_pNoEntryPicture"), Qt::LeftButton);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(m_panel->GetChargeRuleType(), 3);
    const Console::Request report = Report("AN-exit");
    // The exception rule's 20.00 is charged.
    EXPECT_EQ(report.charge, "20.00");
    EXPECT_TRUE(report.entryRecordId.empty());
    EXPECT_EQ(report.chargeRuleId, "r-exc");
    EXPECT_TRUE(Text("m_pLabelEntranceTime").isEmpty()) << "no entry record, no entry time";
    EXPECT_EQ(Text("m_pLabelExitTime").toStdString(), Plinth::TimeUtil::TimeT2StrDatetime(kExit));
    EXPECT_EQ(Text("m_pLabelChargeRule"), QStringLiteral("Exception"));
    EXPECT_FALSE(m_panel->GetMatchingCarPic()->isVisible());
}

// The leaving vehicle's plate, put in the entry search field, reads whole
// in the column the exit lane gives the panel, beside the field's clear
// button.
TEST_F(ChargingTest, TheSearchFieldShowsTheWholePlateInTheLanesColumn)
{
    m_panel->setFixedWidth(262); // the exit lane's information column
    // A short plate and a long one, both containing spaces.
    for (const char* plate : {"B-DO 7242", "WOB-MW 2955E"}) {
        SCOPED_TRACE(plate);
        // The park event server's answer names its entry.
        Answer(plate, {ChargingSite::Vehicle(std::string(plate) + "-in", plate, 0, kEntry)});
        Exit(std::string(plate) + "-exit", plate);
        lwtest::ProcessQtEvents();
        auto* field = Child<QLineEdit>("m_pSearchLineEdit");
        ASSERT_TRUE(field->isEnabled());
        EXPECT_EQ(field->text(), QString::fromLatin1(plate));
        // The field's room for text must fit the whole plate's width.
        EXPECT_GE(TextRoom(*field), field->fontMetrics().horizontalAdvance(field->text()));
        const QStringList problems = lwtest::LookProblems(m_panel.get());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ChargingTest, ABlankSearchShowsTheToolTipAndSendsNothing)
{
    m_panel->EnableSearch();
    auto* search = Child<CorvelGUIToolkit::CFilterLineEdit>("m_pSearchLineEdit");
    // A text of only spaces counts as empty.
    search->setText(QStringLiteral("   "));
    QTest::mouseClick(Child<QPushButton>("m_pBtnFuzzyMatching"), Qt::LeftButton);
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastText(), QStringLiteral("The Content can not be empty."));
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastWidget(), search);
    CorvelGUIToolkit::CToolTip::ClearLast();
    // Return shows the same tooltip, and neither the button nor Return sends a query.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastText(), QStringLiteral("The Content can not be empty."));
    lwtest::ProcessQtEvents(100);
    EXPECT_EQ(Queries(), 0u);
}

TEST_F(ChargingTest, BrokenAndMissingCandidatePicturesShowTheirPlaceholders)
{
    const std::vector<Console::Vehicle> answer{ChargingSite::Vehicle("AB1-in", "AB91", 0),
                                               ChargingSite::Vehicle("AB2-in", "AB92", 0)};
    using sitesim::CPictureCatalog;
    // AB1's vehicle picture cannot be decoded, and both of AB2's pictures are missing.
    ChargingSite::Pictures().SetPathFault(CPictureCatalog::VehiclePath("AB1-in"), CPictureCatalog::EFault::Undecodable);
    ChargingSite::Pictures().SetPathFault(CPictureCatalog::VehiclePath("AB2-in"), CPictureCatalog::EFault::NotFound);
    ChargingSite::Pictures().SetPathFault(CPictureCatalog::PlatePath("AB2-in"), CPictureCatalog::EFault::NotFound);
    Answer("AB9", answer);
    lwtest::CNotices notices;
    ExpectDownloadWait();
    Exit("AB9-exit", "AB9");
    ASSERT_EQ(Rows(), 2);
    // The failed picture shows up as a corner notice.
    EXPECT_TRUE(notices.corner.contains(QStringLiteral("VehiclePicture mount failed!")));
    const QImage placeholder = CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(CChargingWidget::kDefaultPicture)).toImage();
    ASSERT_FALSE(placeholder.isNull());
    // AB2 has no plate picture, so its thumbnail is the skin's default picture.
    EXPECT_EQ(Item(1)->data(CChargingWidget::kRoleThumbnail).value<QPixmap>().toImage(), placeholder);
    EXPECT_FALSE(Item(0)->data(CChargingWidget::kRoleThumbnail).value<QPixmap>().isNull()) << "its plate came";
    List()->setCurrentIndex(m_panel->GetListModel()->index(0, 0));
    EXPECT_TRUE(m_panel->GetMatchingCarPic()->GetPicture().isNull()) << "undecodable: an empty picture";
    List()->setCurrentIndex(m_panel->GetListModel()->index(1, 0));
    EXPECT_EQ(m_panel->GetMatchingCarPic()->GetPicture().toImage(), placeholder) << "missing: the default picture";
}

TEST_F(ChargingTest, TheChargingRightRenamesTheParkingTypeLabels)
{
    struct Row {
        bool granted;
        const char* caption;
        const char* value;
    };
    // With the right, the labels are named with Ex and StopType; without it, with Ex2 and
    // StopType2.
    for (const Row& row : {Row{true, "m_pLabelStopTypeEx", "m_pLabelStopType"},
                           Row{false, "m_pLabelStopTypeEx2", "m_pLabelStopType2"}}) {
        SCOPED_TRACE(row.caption);
        // Rights are cleared each round, so only the granted case holds the gateway right.
        m_users.resourceRights.clear();
        if (row.granted)
            m_users.resourceRights.insert({20003, lwtest::kGateway});
        // ShowCharging reads the right again and renames the labels to match.
        m_panel->ShowCharging();
        EXPECT_NE(Child<QLabel>(row.caption), nullptr);
        EXPECT_NE(Child<QLabel>(row.value), nullptr);
        EXPECT_EQ(Page(), 0);
        EXPECT_FALSE(Child<QLabel>("m_pLabelChargeRule")->isVisible()) << "the fee details stay hidden";
    }
    // After an operator switch the panel asks again.
    m_users.resourceRights.insert({20003, lwtest::kGateway});
    // The switch-user event makes the panel ask for the right again, so the granted names come
    // back.
    CUserEvent<CUpdateAfterSwitchUserEvent> switched(nullptr);
    CPublicClientController::SendEvent(&switched);
    EXPECT_NE(Child<QLabel>("m_pLabelStopType"), nullptr);
}

} // namespace
