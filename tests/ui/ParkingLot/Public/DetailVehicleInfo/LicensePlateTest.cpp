// The plate strip against the simulated site: a corrected plate reaches the
// park event server of the record's car park, or the central server for a
// record without a gateway, with its operation log; failures, refusals,
// cancels with late results, a record replaced and the strip destroyed while
// the wait box runs; the alarm highlights and the manual-snapshot mode.
#include "DetailSite.h"

#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"

#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/TaskData.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/HighLightWidget.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Datawick/LogicModels.h>
#include <TestSupport/EventLoops.h>
#include <sitesim/CentralSite.h>
#include <sitesim/Fault.h>
#include <sitesim/pes/ConsoleRequests.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using namespace ParkingLot;
using lwtest::DetailSite;
using CorvelGUIToolkit::CChaseDialog;
using CorvelGUIToolkit::CModalScript;

// Bound after which a scripted wait box clicks its own cancel button, so a result that never comes
// cannot hang a test.
constexpr int kWaitBoxLimitMs = 10000;

// What a strip emitted.
struct Emitted {
    // All three connections use receiver as their context, so they end when this Emitted and its
    // receiver are destroyed, and the lambdas capturing this stop running.
    explicit Emitted(CLicensePlate& strip)
    {
        QObject::connect(&strip, &CLicensePlate::SignalLicensePlateChanged, &receiver,
                         [this](QString guid, QString plate) { changed << guid + QLatin1Char('|') + plate; });
        QObject::connect(&strip, &CLicensePlate::SignalOnlyLicensePlateChanged, &receiver,
                         [this](QString plate) { only << plate; });
        QObject::connect(&strip, &CLicensePlate::SignalSnapLicensePlateModify, &receiver,
                         [this](QString plate) { snap << plate; });
    }
    QObject receiver;
    QStringList changed;
    QStringList only;
    QStringList snap;
};

// Each test gets a fresh strip sized for the detail panel; m_strip is a QPointer, so a test that
// deletes the strip leaves it null.
class LicensePlateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DetailSite::Reset();
        m_strip = new CLicensePlate;
        m_strip->AdjustForDetailPanel();
        m_strip->resize(516, 104);
    }
    void TearDown() override
    {
        // Deleting through a null QPointer does nothing, which covers a test that already
        // destroyed the strip; afterwards every handler a test pushed must have been used.
        delete m_strip.data();
        EXPECT_EQ(CModalScript::PendingCount(), 0) << "a scripted wait box was not used";
        CModalScript::Reset();
    }

    // Direction 1 and plate "OLD 1" by default; noGateway picks the central server route, and with
    // false the lot picks the park event server.
    static LicensePlateInfo Record(const char* guid, const char* lot, bool noGateway, const char* plate = "OLD 1")
    {
        LicensePlateInfo info;
        info.qstrPlate = QString::fromUtf8(plate);
        info.strParkingLotId = lot;
        info.nDirection = 1;
        info.strGuid = guid;
        info.bNoGateway = noGateway;
        return info;
    }

    // The wait box runs for real until the result closes it; `during` acts
    // meanwhile; a box nothing closes is cancelled after a bound.
    static void ScriptWaitBox(std::function<void(CChaseDialog*)> during = {})
    {
        // The dialog is treated as the CChaseDialog wait box; `during` fires 20 ms after exec
        // starts, so it acts while the box is modal, and QDialog::exec runs a real event loop
        // until the result or the cancel closes it.
        CModalScript::PushHandler([during](QDialog* d) {
            auto* box = static_cast<CChaseDialog*>(d);
            if (during)
                QTimer::singleShot(20, box, [box, during] { during(box); });
            QTimer::singleShot(kWaitBoxLimitMs, box, [box] { box->GetCancelBtn()->click(); });
            return d->QDialog::exec();
        });
    }
    // Used as a `during` action: it cancels the box at 20 ms, before a delayed result arrives.
    static void Cancel(CChaseDialog* box) { box->GetCancelBtn()->click(); }

    // Types `plate` and confirms it as the operator does.
    void Correct(const QString& plate)
    {
        // Confirm opens the wait box and runs it to its end, so on the central route the result
        // has already been applied when Correct returns; the park event server route needs
        // AwaitUpdates instead.
        m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
        Edit()->setText(plate);
        m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnConfirm"))->click();
    }

    CorvelGUIToolkit::CFilterLineEdit* Edit() const
    {
        return m_strip->findChild<CorvelGUIToolkit::CFilterLineEdit*>(QStringLiteral("m_pLineEditLicensePlate"));
    }
    // Shown reads the plate label of the show page; Page returns 0 for the show page and 1 for the
    // edit page.
    QString Shown() const { return m_strip->findChild<QLabel*>(QStringLiteral("m_pLabelLicensePlateEx"))->text(); }
    int Page() const { return m_strip->findChild<QStackedWidget*>(QStringLiteral("m_pStackedWidget"))->currentIndex(); }

    static std::vector<sitesim::CConsoleRequests::Request> Updates()
    {
        return DetailSite::Pes().Console().Requests("vehicle_update");
    }
    // The updates once the server has read `count` (a sent request reaches
    // it in its own time), or what it has after the bound.
    static std::vector<sitesim::CConsoleRequests::Request> AwaitUpdates(std::size_t count)
    {
        // WaitUntil's result is ignored: after the bound, whatever has arrived is returned, and
        // the caller's size assertion reports any shortfall.
        lwtest::WaitUntil([count] { return Updates().size() >= count; });
        return Updates();
    }
    static std::map<std::string, std::string> Corrections() { return DetailSite::Central().Site().PlateCorrections(); }

    // Every correction posted before has reported back (the executor's first
    // loop and the dispatcher keep their order).
    static void Settle()
    {
        // Posts a plate update for a car park no server serves as a barrier; once its callback
        // sets done, every earlier correction has already reported back.
        bool done = false;
        UpdatePlateNoToCMSData barrier;
        barrier.strParkingLotId = "no-such-lot";
        ASSERT_TRUE(CCarParkingTask::Instance().PostTask(
            barrier, [&](const CCarParkingTaskParam::Param&) { done = true; }, false));
        ASSERT_TRUE(lwtest::WaitUntil([&] { return done; }));
    }

    QPointer<CLicensePlate> m_strip;
};

TEST_F(LicensePlateTest, ARecordWithAGatewayGoesToTheParkEventServer)
{
    m_strip->SetPlateInfo(Record("rec-7", lwtest::kLotWithPES, false), true);
    Emitted emitted(*m_strip);
    ScriptWaitBox();
    Correct(QStringLiteral("NEW 7"));

    // The park event server reads the request in its own time, so the test waits for it instead of
    // checking straight away.
    const auto updates = AwaitUpdates(1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].recordId, "rec-7");
    EXPECT_EQ(updates[0].plateNo, "NEW 7");
    EXPECT_EQ(updates[0].direction, 1);
    EXPECT_EQ(updates[0].operatorId, DetailSite::UserId());
    EXPECT_EQ(updates[0].operatorName, DetailSite::UserName());
    // A pass type of -1 leaves the record's pass type unchanged on the server.
    EXPECT_EQ(updates[0].passType, -1) << "the pass type stays as it is";
    // This route never touches the central server's corrections.
    EXPECT_EQ(Corrections().count("rec-7"), 0u);

    EXPECT_EQ(Shown(), QStringLiteral("NEW 7"));
    EXPECT_EQ(m_strip->GetPlateInfo().qstrPlate, QStringLiteral("NEW 7"));
    // A successful correction returns the strip to the show page and changes both the label and
    // the stored plate info.
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(emitted.changed, QStringList{QStringLiteral("rec-7|NEW 7")});
    EXPECT_EQ(emitted.only, QStringList{QStringLiteral("NEW 7")});
    ASSERT_EQ(DetailSite::Log().entries.size(), 1u);
    const auto& log = DetailSite::Log().entries[0];
    EXPECT_EQ(log.type, 19);
    // The log is keyed by the car park id, and its element name joins the car park name with the
    // old and new plates.
    EXPECT_EQ(log.logId, lwtest::kLotWithPES);
    EXPECT_EQ(log.elementId, "rec-7");
    EXPECT_EQ(log.elementName, "Car park 1:OLD 1 -> NEW 7") << "the log search shows both plates";
    EXPECT_EQ(log.text, "New PlateLicense:NEW 7  Old PlateLicense:OLD 1");
    // Exactly one modal ran: the wait box, with the text "Processing...".
    const auto transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript[0].text, QStringLiteral("Processing..."));
}

TEST_F(LicensePlateTest, ARecordWithoutAGatewayGoesToTheCentralServer)
{
    m_strip->SetPlateInfo(Record("RC00000001", lwtest::kLotWithoutPES, true), true);
    Emitted emitted(*m_strip);
    ScriptWaitBox();
    Correct(QStringLiteral("ÖÄ-ÜẞÉ 9")); // leaves as UTF-8

    // No wait is needed: the wait box ran until the central server's answer was applied.
    EXPECT_EQ(Corrections().at("RC00000001"), "ÖÄ-ÜẞÉ 9");
    EXPECT_TRUE(Updates().empty());
    EXPECT_EQ(emitted.changed, QStringList{QStringLiteral("RC00000001|ÖÄ-ÜẞÉ 9")});
    ASSERT_EQ(DetailSite::Log().entries.size(), 1u);
    const auto& log = DetailSite::Log().entries[0];
    EXPECT_EQ(log.type, 2300);
    EXPECT_EQ(log.logId, lwtest::kLotWithoutPES);
    EXPECT_EQ(log.elementId, "RC00000001");
    // The central route logs with an empty element name, unlike the park event server route.
    EXPECT_EQ(log.elementName, "");
    EXPECT_EQ(log.text, "New PlateLicense:ÖÄ-ÜẞÉ 9  Old PlateLicense:OLD 1");
}

TEST_F(LicensePlateTest, AFailedCorrectionChangesNothing)
{
    struct Case {
        const char* name;
        LicensePlateInfo record;
        std::function<void()> fault;
        bool reachedTheServer = false;
    };
    // A fault sequence holding one error with code 30002 makes the central server's
    // SaveModifyPlateLicense answer with that error.
    sitesim::Fault serverError = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    serverError.errorCode = 30002;
    // Four ways to fail: an error code, an unknown record, a car park with a gateway but no park
    // event server, and a dropped connection; the last may have reached the server, so its
    // correction is not checked as absent.
    const Case cases[] = {
        {"a server error code", Record("RC00000002", lwtest::kLotWithoutPES, true),
         [&] { DetailSite::Central().SetFaultSequence("SaveModifyPlateLicense", {serverError}); }},
        {"a record the central server refuses", Record("no-such-record", lwtest::kLotWithoutPES, true), [] {}},
        {"a car park without park event server", Record("rec-8", lwtest::kLotWithoutPES, false), [] {}},
        {"an unreachable central server", Record("RC00000003", lwtest::kLotWithoutPES, true),
         [] { DetailSite::Central().SetFault("SaveModifyPlateLicense",
                                             sitesim::Fault::Make(sitesim::Fault::Kind::DropConnection)); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset forgets faults, so each case installs its own fault after the reset.
        DetailSite::Reset();
        c.fault();
        m_strip->SetPlateInfo(c.record, true);
        Emitted emitted(*m_strip);
        lwtest::CNotices notices;
        ScriptWaitBox();
        Correct(QStringLiteral("NEW 8"));
        // Each failure gives one corner notice, leaves the plate as it was and keeps the edit page
        // open so the operator can retry.
        EXPECT_EQ(notices.corner, QStringList{QStringLiteral("UpdatePlateNo failed!")});
        EXPECT_EQ(Shown(), QStringLiteral("OLD 1"));
        EXPECT_EQ(m_strip->GetPlateInfo().qstrPlate, QStringLiteral("OLD 1"));
        EXPECT_EQ(Page(), 1) << "the edit page stays open";
        EXPECT_TRUE(emitted.changed.isEmpty());
        EXPECT_TRUE(emitted.only.isEmpty());
        EXPECT_TRUE(DetailSite::Log().entries.empty());
        if (!c.reachedTheServer)
            EXPECT_EQ(Corrections().count(c.record.strGuid), 0u);
    }
}

TEST_F(LicensePlateTest, AnEmptyOrUnchangedPlateSendsNothing)
{
    m_strip->SetPlateInfo(Record("rec-9", lwtest::kLotWithPES, false), true);
    Emitted emitted(*m_strip);
    lwtest::CNotices notices;
    // The last tooltip is cleared first, so the check below only sees a tooltip raised by this
    // test.
    CorvelGUIToolkit::CToolTip::ClearLast();

    // Whitespace only counts as empty: a tooltip is shown on the edit and the edit page stays
    // open.
    Correct(QStringLiteral("   "));
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastText(), QStringLiteral("cannot be empty."));
    EXPECT_EQ(CorvelGUIToolkit::CToolTip::LastWidget(), Edit());
    EXPECT_EQ(Page(), 1);

    // Surrounding spaces are trimmed, so this equals the current plate: a notice is shown and the
    // strip goes back to the show page without sending anything.
    Correct(QStringLiteral("  OLD 1 "));
    EXPECT_EQ(notices.corner, QStringList{QStringLiteral("Plate License is equal.")});
    EXPECT_EQ(Page(), 0);

    // Enter reaching the strip on the show page confirms the edit's text.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(m_strip, &enter);
    // A second notice shows that the edit still held the same text, so the same rule applied
    // again.
    EXPECT_EQ(notices.corner.size(), 2);

    // Settle makes sure any request that might have been posted would have shown up by now.
    Settle();
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(emitted.changed.isEmpty());
    EXPECT_TRUE(DetailSite::Log().entries.empty());
    // No wait box opened, so neither case reached the sending step.
    EXPECT_TRUE(CModalScript::Transcript().isEmpty()) << "no wait box";
}

TEST_F(LicensePlateTest, EnterInTheEditConfirmsAndLetterCaseCounts)
{
    m_strip->SetPlateInfo(Record("rec-10", lwtest::kLotWithPES, false, "ab 1"), true);
    ScriptWaitBox();
    m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
    // Opening the edit fills it with the current plate.
    EXPECT_EQ(Edit()->text(), QStringLiteral("ab 1"));
    // Only letter case differs, yet this counts as a change and is sent.
    Edit()->setText(QStringLiteral("AB 1"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    // The keypad Enter key sent to the edit confirms it just as the Confirm button does.
    QCoreApplication::sendEvent(Edit(), &enter);
    ASSERT_EQ(AwaitUpdates(1).size(), 1u);
    EXPECT_EQ(Updates()[0].plateNo, "AB 1");

    // Cancel on the edit page keeps the typed text until the next "Edit".
    m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
    // Cancel only switches pages and leaves the text as typed; the next Edit refills it with the
    // stored plate, which is "AB 1" after the correction above.
    Edit()->setText(QStringLiteral("typed"));
    m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnCancel"))->click();
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Edit()->text(), QStringLiteral("typed"));
    m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
    EXPECT_EQ(Edit()->text(), QStringLiteral("AB 1"));
}

TEST_F(LicensePlateTest, ALateResultAfterCancelStillCounts)
{
    // Both faults answer after 300 ms; with kind None the correction succeeds after the delay
    // despite the error code set on the fault.
    const auto slow = [](sitesim::Fault::Kind kind) {
        sitesim::Fault fault = sitesim::Fault::Make(kind);
        fault.errorCode = 30002;
        fault.delay = std::chrono::milliseconds(300);
        DetailSite::Central().SetFault("SaveModifyPlateLicense", fault);
    };

    // A late success: shown, signalled and logged after the cancel.
    slow(sitesim::Fault::Kind::None);
    m_strip->SetPlateInfo(Record("RC00000004", lwtest::kLotWithoutPES, true), true);
    Emitted emitted(*m_strip);
    lwtest::CNotices notices;
    // The box is cancelled at 20 ms, long before the 300 ms answer, so Correct returns with
    // nothing applied.
    ScriptWaitBox(&LicensePlateTest::Cancel);
    Correct(QStringLiteral("LATE 4"));
    EXPECT_EQ(Shown(), QStringLiteral("OLD 1")) << "nothing yet";
    EXPECT_EQ(Page(), 1);
    // The late success still updates the label, goes back to the show page, emits both signals and
    // writes the log, all without a failure notice.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !emitted.changed.isEmpty(); }));
    EXPECT_EQ(Shown(), QStringLiteral("LATE 4"));
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(emitted.changed, QStringList{QStringLiteral("RC00000004|LATE 4")});
    EXPECT_EQ(emitted.only, QStringList{QStringLiteral("LATE 4")});
    ASSERT_EQ(DetailSite::Log().entries.size(), 1u);
    EXPECT_EQ(DetailSite::Log().entries[0].type, 2300);
    EXPECT_TRUE(notices.corner.isEmpty());

    // A late failure: told, nothing changes; the next correction is not held back by it.
    slow(sitesim::Fault::Kind::ErrorCode);
    // A late failure only adds the failure notice; the plate, signals and log stay as they were
    // after the late success.
    ScriptWaitBox(&LicensePlateTest::Cancel);
    Correct(QStringLiteral("LATE 5"));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !notices.corner.isEmpty(); }));
    EXPECT_EQ(notices.corner, QStringList{QStringLiteral("UpdatePlateNo failed!")});
    EXPECT_EQ(Shown(), QStringLiteral("LATE 4"));
    EXPECT_EQ(emitted.changed.size(), 1);
    EXPECT_EQ(DetailSite::Log().entries.size(), 1u);

    // With faults cleared, the next correction completes inside its own wait box, so the cancelled
    // one does not hold it back.
    DetailSite::Central().ClearFaults();
    ScriptWaitBox();
    Correct(QStringLiteral("NOW 6"));
    EXPECT_EQ(Shown(), QStringLiteral("NOW 6"));
    EXPECT_EQ(Corrections().at("RC00000004"), "NOW 6");
}

TEST_F(LicensePlateTest, TheResultBelongsToTheRecordItWasSentFor)
{
    // A default fault carrying only a delay lets the answer succeed after 200 ms.
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(200);
    DetailSite::Central().SetFault("SaveModifyPlateLicense", slow);
    m_strip->SetPlateInfo(Record("RC00000005", lwtest::kLotWithoutPES, true), true);
    Emitted emitted(*m_strip);
    // A new passage comes while the box waits.
    ScriptWaitBox([this](CChaseDialog*) {
        m_strip->SetPlateInfo(Record("rec-other", lwtest::kLotWithPES, false, "OTHER 2"), true);
    });
    Correct(QStringLiteral("FIX 5"));
    // The answer is applied to the record it was sent for: the guid, the new plate and the log's
    // old plate all come from that record, while the shown record is left alone.
    EXPECT_EQ(Corrections().at("RC00000005"), "FIX 5");
    EXPECT_EQ(Shown(), QStringLiteral("OTHER 2")) << "the shown record keeps its plate";
    EXPECT_EQ(m_strip->GetPlateInfo().qstrPlate, QStringLiteral("OTHER 2"));
    EXPECT_EQ(emitted.changed, QStringList{QStringLiteral("RC00000005|FIX 5")});
    // SignalOnlyLicensePlateChanged is not emitted because the shown plate now belongs to the
    // other record.
    EXPECT_TRUE(emitted.only.isEmpty()) << "what follows the shown plate belongs to the other record";
    ASSERT_EQ(DetailSite::Log().entries.size(), 1u);
    EXPECT_EQ(DetailSite::Log().entries[0].elementId, "RC00000005");
    EXPECT_EQ(DetailSite::Log().entries[0].text, "New PlateLicense:FIX 5  Old PlateLicense:OLD 1");
}

// An edit open when a record is shown belongs to the record it was opened
// for: another record closes it with a notice and none of its text is sent
// for the new one; the same record shown again (its pictures came) leaves
// it open.
TEST_F(LicensePlateTest, AnOpenEditStaysWithItsRecord)
{
    struct Case {
        const char* name;
        QString typed;
        LicensePlateInfo next;
        QString notice; // empty: the edit stays open
    };
    const LicensePlateInfo other = Record("rec-other", lwtest::kLotWithPES, false, "OTHER 2");
    // A snapshot record (mode 1) counts as another vehicle, the same as a record with another
    // guid.
    LicensePlateInfo snapshot = Record("snap-2", lwtest::kLotWithPES, false, "NoPlate");
    snapshot.nMode = 1;
    // The notice text depends on whether the typed text differs from the plate; for the same guid
    // no notice is given and the edit stays open.
    const Case cases[] = {
        {"another record, a correction typed", QStringLiteral("NEW 1"), other,
         QStringLiteral("Another vehicle is shown: the plate correction NEW 1 for OLD 1 was not saved.")},
        {"another record, nothing typed", QStringLiteral("OLD 1"), other,
         QStringLiteral("Another vehicle is shown: the plate edit of OLD 1 was closed.")},
        {"a snapshot", QStringLiteral("NEW 1"), snapshot,
         QStringLiteral("Another vehicle is shown: the plate correction NEW 1 for OLD 1 was not saved.")},
        {"the same record again", QStringLiteral("NEW 1"), Record("rec-e", lwtest::kLotWithPES, false), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetailSite::Reset();
        // The edit is opened for rec-e and text is typed before the next record arrives without a
        // confirm.
        m_strip->SetPlateInfo(Record("rec-e", lwtest::kLotWithPES, false), true);
        Emitted emitted(*m_strip);
        lwtest::CNotices notices;
        m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
        Edit()->setText(c.typed);
        m_strip->SetPlateInfo(c.next, true);
        EXPECT_EQ(Shown(), c.next.qstrPlate);
        // The same record again keeps the typed text, and confirming sends it for rec-e.
        if (c.notice.isEmpty()) {
            EXPECT_EQ(Page(), 1);
            EXPECT_EQ(Edit()->text(), c.typed);
            EXPECT_TRUE(notices.corner.isEmpty());
            ScriptWaitBox();
            m_strip->findChild<QPushButton*>(QStringLiteral("m_pBtnConfirm"))->click();
            const auto updates = AwaitUpdates(1);
            ASSERT_EQ(updates.size(), 1u);
            EXPECT_EQ(updates[0].recordId, "rec-e");
            EXPECT_EQ(updates[0].plateNo, "NEW 1");
            continue;
        }
        // Another record closes the edit and raises the same notice both in the corner and in the
        // event list.
        EXPECT_EQ(Page(), 0);
        EXPECT_EQ(notices.corner, QStringList{c.notice});
        EXPECT_EQ(notices.events, QStringList{c.notice});
        // Enter reaching the strip now has nothing of the old edit to confirm.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The old edit's text is gone: Enter sends nothing, hands nothing on as a snapshot
        // correction, and the strip keeps the new record.
        QCoreApplication::sendEvent(m_strip, &enter);
        Settle();
        EXPECT_TRUE(Updates().empty());
        EXPECT_TRUE(emitted.changed.isEmpty());
        EXPECT_TRUE(emitted.snap.isEmpty());
        EXPECT_EQ(m_strip->GetPlateInfo().strGuid, c.next.strGuid);
    }
}

TEST_F(LicensePlateTest, AStripDestroyedWhileItsBoxWaitsIsLeftAlone)
{
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(200);
    DetailSite::Central().SetFault("SaveModifyPlateLicense", slow);
    m_strip->SetPlateInfo(Record("RC00000006", lwtest::kLotWithoutPES, true), true);
    // The strip is deleted while its wait box is modal; the QPointer turns null, and the pending
    // answer must not touch the destroyed strip.
    ScriptWaitBox([this](CChaseDialog*) { delete m_strip.data(); });
    Correct(QStringLiteral("GONE 6"));
    EXPECT_TRUE(m_strip.isNull());
    Settle(); // its result came and was dropped
    // The central server still stores the correction, but no log is written because the strip is
    // gone.
    EXPECT_EQ(Corrections().at("RC00000006"), "GONE 6");
    EXPECT_TRUE(DetailSite::Log().entries.empty());
}

TEST_F(LicensePlateTest, HighlightsForTheShownRecordOnly)
{
    m_strip->SetPlateInfo(Record("rec-h", lwtest::kLotWithPES, false), true);
    // The strip is shown so that the bar's isVisible reflects its own state.
    m_strip->show();
    auto* bar = m_strip->findChild<CorvelGUIToolkit::CHighLightWidget*>(QStringLiteral("m_pHighLightWidget"));
    ASSERT_NE(bar, nullptr);
    Datawick::CPublicClientController* relay = Datawick::CPublicClientController::Instance();
    ASSERT_NE(relay, nullptr);
    struct Row {
        const char* name;
        QStringList notice;
        int marks;
    };
    // Only an alarm with exactly three texts, a non-empty first and third, and the shown record's
    // guid as its first text adds a mark; each further valid alarm adds another.
    const Row rows[] = {
        {"two texts", {"rec-h", "Blocked"}, 0},
        {"four texts", {"rec-h", "Blocked", "#FF0000", "x"}, 0},
        {"empty first", {"", "Blocked", "#FF0000"}, 0},
        {"empty third", {"rec-h", "Blocked", ""}, 0},
        {"another record", {"rec-x", "Blocked", "#FF0000"}, 0},
        {"three texts", {"rec-h", "Blocked", "#FF0000"}, 1},
        {"a second list", {"rec-h", "Staff", "#0000FF"}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList notice = row.notice;
        // The alarm is emitted directly on the client controller's singleton, as the live relay
        // would do.
        emit relay->SignalNotifyParkingLotAlarm(notice);
        EXPECT_EQ(bar->Count(), row.marks);
        EXPECT_EQ(bar->isVisible(), row.marks > 0);
    }
    EXPECT_EQ(bar->Names(), (QStringList{QStringLiteral("Blocked"), QStringLiteral("Staff")}));
    // Clear removes the marks but leaves the bar visible; setting a record again hides it.
    m_strip->Clear();
    EXPECT_EQ(bar->Count(), 0);
    EXPECT_TRUE(bar->isVisible()) << "Clear keeps the bar's visibility";
    m_strip->SetPlateInfo(Record("rec-h", lwtest::kLotWithPES, false), true);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(LicensePlateTest, ASnapshotCorrectionIsOnlyHandedOn)
{
    LicensePlateInfo snap = Record("snap-1", lwtest::kLotWithPES, false, "NoPlate");
    snap.nMode = 1;
    m_strip->SetPlateInfo(snap, true);
    Emitted emitted(*m_strip);
    // No wait box is scripted: in snapshot mode the correction is only handed on through
    // SignalSnapLicensePlateModify, and nothing is sent.
    Correct(QStringLiteral("SNAP 1"));
    EXPECT_EQ(emitted.snap, QStringList{QStringLiteral("SNAP 1")});
    EXPECT_EQ(Shown(), QStringLiteral("SNAP 1"));
    // The label shows the new text, but the stored plate keeps "NoPlate" in this mode.
    EXPECT_EQ(m_strip->GetPlateInfo().qstrPlate, QStringLiteral("NoPlate")) << "kept in this mode";
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(emitted.changed.isEmpty());
    Settle();
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(CModalScript::Transcript().isEmpty());

    // No plate, nothing to correct.
    LicensePlateInfo none;
    // A default record with no plate disables the show page and hides the plate picture, so
    // nothing can be corrected.
    m_strip->SetPlateInfo(none, false);
    EXPECT_FALSE(m_strip->findChild<QWidget*>(QStringLiteral("m_pPageShow"))->isEnabled());
    EXPECT_FALSE(m_strip->findChild<QLabel*>(QStringLiteral("m_pLabelLicensePlate"))->isVisibleTo(m_strip));
}

} // namespace
