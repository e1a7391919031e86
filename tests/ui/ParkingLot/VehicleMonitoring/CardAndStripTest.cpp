// The entrance information panel, the vehicle card (its three states by
// object name, the tag, selection, highlights and the detail dialog with a
// plate correction) and the strip of cards (records, paging, keys, partial
// updates, highlights kept, cards fitted to the width and reused).
#include "DetailSite.h"

#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/EntranceInfoWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/Vehicle.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"

#include <CorvelGUIToolkit/BaseDialog.h>
#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/HighLightWidget.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <Datawick/LogicModels.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/CentralSite.h>
#include <sitesim/Fault.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pictures/PictureMaker.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::CModalScript;
using lwtest::DetailSite;

// The width one card takes in the strip; the fixtures add it once for each card they want to fit
// beside the two page-button columns.
constexpr int kCardWidth = 154;
constexpr int kStripSides = 72; // the two page-button columns

// Decodes raw JPEG bytes into a pixmap; if decoding fails the pixmap stays null, which the picture
// test checks before relying on it.
QPixmap Jpeg(const std::string& bytes)
{
    QPixmap pixmap;
    pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()), "JPEG");
    return pixmap;
}

// Builds a small passage record whose plate is "P-" plus the id, so tests can predict plate texts
// such as "P-DT-B"; in the card states test direction 0 shows as an entry and 1 as an exit, and a
// vehicle picture is made only when asked, so most cards have none.
DetailVehicleInfoStruct Record(const std::string& id, int direction = 0, bool picture = false)
{
    DetailVehicleInfoStruct record;
    record.strGuid = id;
    record.strLicensePlate = "P-" + id;
    record.strParkingLotId = lwtest::kLotWithPES;
    record.strGatewayId = "gate-1";
    record.tmPassTime = 1767614400;
    record.nDirection = direction;
    record.qstrReleaseType = QStringLiteral("Release");
    if (picture)
        record.pixVehicle = Jpeg(sitesim::MakePassagePictures(id, record.strLicensePlate).vehicle);
    return record;
}

// Searches all descendants, not only direct children, and yields null when no widget of type T has
// that object name.
template <class T>
T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Names ending in "Icon" or "Icon111" never match an "...IconEx" label, so Tag and TagEdge cannot
// return the same label even though both search only the card's direct children.
QLabel* Tag(CVehicle* card)
{
    // The tag is the card's own label at the frame's top left, whatever its name now.
    for (QLabel* label : card->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->objectName().endsWith(QLatin1String("Icon")) || label->objectName().endsWith(QLatin1String("Icon111")))
            return label;
    return nullptr;
}

// The edge label is found by "IconEx" anywhere in its name, which covers the ordinary names as
// well as the blank card's "m_pLabelIconEx111".
QLabel* TagEdge(CVehicle* card)
{
    for (QLabel* label : card->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->objectName().contains(QLatin1String("IconEx")))
            return label;
    return nullptr;
}

// Takes the first toolkit label under the card as its picture; tests read its object name to tell
// a blank card ("ui.m_pLabelPic") from the others.
QLabel* Picture(CVehicle* card)
{
    return card->findChild<CorvelGUIToolkit::CLabel*>();
}

// Fixture shared by the card and strip tests: the skin loads once for the whole suite, while the
// simulated site is reset before each test, so request logs and faults set by one test do not
// reach the next.
class LaneUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(lwtest::LoadSkin()); }
    void SetUp() override { DetailSite::Reset(); }
    void TearDown() override
    {
        // Queued events, such as deferred deletions and pending timers, run first so that the
        // check below sees the state after they finish.
        lwtest::ProcessQtEvents();
        // Every handler pushed through CModalScript must have been taken by a dialog; a leftover
        // means a dialog the test scripted never opened.
        EXPECT_EQ(CModalScript::PendingCount(), 0) << "a scripted dialog was not used";
        // Resetting after the check keeps a leftover handler from scripting the next test's
        // dialogs.
        CModalScript::Reset();
    }
};

// ---- Entrance information panel ---------------------------------------------

TEST_F(LaneUiTest, TheEntrancePanelShowsWhatItIsGivenAndClearsToEmpty)
{
    CEntranceInfoWidget panel;
    // The value labels of the panel, in the same order as the set array below, so index i pairs a
    // label name with the value it must show.
    const char* values[] = {"m_pLabelName",       "m_pLabelPhone",        "m_pLabelGender",
                            "m_pLabelDepartment", "m_pLabelParkingLot",   "m_pLabelGateWayName",
                            "m_pLabelEntranceTime", "m_pLabelCountry",    "m_pLabelParkingType"};
    EntranceInfoStruct info;
    info.qstrOwnerName = QStringLiteral("Jana Nováková");
    info.qstrPhone = QStringLiteral("555-0100");
    info.qstrGender = QStringLiteral("Female");
    info.qstrDepartment = QStringLiteral("Logistics");
    info.qstrParkingLotName = QStringLiteral("Lane park");
    info.qstrGatewayName = QStringLiteral("Gate L");
    info.qstrEntranceTime = QStringLiteral("2026-01-05 12:00:00");
    info.qstrCountry = QStringLiteral("Germany");
    info.qstrParkingType = QStringLiteral("Temporary Vehicle");
    panel.SetEntranceInfo(info);
    const QString set[] = {info.qstrOwnerName,      info.qstrPhone,       info.qstrGender,
                           info.qstrDepartment,     info.qstrParkingLotName, info.qstrGatewayName,
                           info.qstrEntranceTime,   info.qstrCountry,     info.qstrParkingType};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Child<QLabel>(&panel, values[i])->text(), set[i]) << values[i];
    // A fixed size keeps the stored look comparable from run to run.
    panel.resize(262, 330);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    lwtest::ExpectLooksRight(&panel, QStringLiteral("EntranceInfoWidget"));

    // Only some fields: the others empty.
    EntranceInfoStruct some;
    some.qstrOwnerName = QStringLiteral("Only");
    // SetEntranceInfo replaces every field, not only the given ones: fields left default in the
    // new struct empty their labels.
    panel.SetEntranceInfo(some);
    EXPECT_EQ(Child<QLabel>(&panel, "m_pLabelName")->text(), QStringLiteral("Only"));
    EXPECT_EQ(Child<QLabel>(&panel, "m_pLabelCountry")->text(), QString());

    // Clearing empties the value labels only; the caption labels checked below keep their fixed
    // texts.
    panel.ClearEntranceInfo();
    for (const char* name : values)
        EXPECT_EQ(Child<QLabel>(&panel, name)->text(), QString()) << name;
    EXPECT_EQ(Child<QLabel>(&panel, "m_pLabelNameEx")->text(), QStringLiteral("NameOwner"));
    EXPECT_EQ(Child<QLabel>(&panel, "m_pLabelOwnerInfo")->text(), QStringLiteral("Car Owner Infromation"));
    EXPECT_EQ(Child<QLabel>(&panel, "m_pLabelParkingTypeEx")->text(), QStringLiteral("StopType"));
}

// Owner, plate, car park and gateway names come from the servers: markup in
// them is shown as text by every label (and tool tip) of the lane widgets.
TEST_F(LaneUiTest, PeerTextsAreShownAsTheyAreNeverAsMarkup)
{
    // The string holds both a bold tag and an image tag, so a label that read it as rich text
    // would not show it as typed.
    const QString markup = QStringLiteral("<b>Lee</b><img src=\"/etc/lotwarden-probe.png\">");
    const std::string markup8 = markup.toStdString();

    CEntranceInfoWidget panel;
    EntranceInfoStruct info;
    // All nine text fields of the panel's struct get the markup, matching the nine labels counted
    // for the panel below.
    for (QString* field : {&info.qstrOwnerName, &info.qstrPhone, &info.qstrGender, &info.qstrDepartment,
                           &info.qstrParkingLotName, &info.qstrGatewayName, &info.qstrEntranceTime,
                           &info.qstrCountry, &info.qstrParkingType})
        *field = markup;
    panel.SetEntranceInfo(info);

    // The std::string fields of the record take the UTF-8 form of the same markup, the QString
    // fields the markup itself.
    DetailVehicleInfoStruct record = Record("markup", 1);
    for (std::string* field : {&record.strLicensePlate, &record.strOwnerName, &record.strPhone,
                               &record.strDepartment, &record.strParkingLotName, &record.strGatewayName,
                               &record.strChargeAmount})
        *field = markup8;
    for (QString* field : {&record.qstrGender, &record.qstrReleaseType, &record.qstrCountry,
                           &record.qstrVehicleListType})
        *field = markup;
    CVehicle card;
    card.SetVehicleInfo(record);
    CDetailVehicleInfoWidget passage;
    passage.SetDetailVehicleInfo(record, true);
    // A copy with nRecordKind set to 1 and its recognition texts filled feeds a second detail
    // widget, which must show at least five labels with the markup.
    DetailVehicleInfoStruct recognised = record;
    recognised.nRecordKind = 1;
    for (QString* field : {&recognised.struRecognition.qstrPlateColor, &recognised.struRecognition.qstrVehicleColor,
                           &recognised.struRecognition.qstrVehicleType, &recognised.struRecognition.qstrVehicleLogo})
        *field = markup;
    CDetailVehicleInfoWidget recognition;
    recognition.SetDetailVehicleInfo(recognised, true);

    // Each root lists the least number of labels that must carry the markup, so a widget that
    // dropped the texts altogether fails the count even though none of its labels is rich text.
    const struct {
        QWidget* widget;
        int fedLabels; // at least
    } roots[] = {{&panel, 9}, {&card, 1}, {&passage, 9}, {&recognition, 5}};
    for (const auto& root : roots) {
        SCOPED_TRACE(root.widget->metaObject()->className());
        int fed = 0;
        // A label whose text still contains the bold tag received a peer text; each such label
        // must use plain text format, since automatic format would render the tag.
        for (QLabel* label : root.widget->findChildren<QLabel*>()) {
            if (!label->text().contains(QStringLiteral("<b>")))
                continue;
            ++fed;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
        EXPECT_GE(fed, root.fedLabels);
    }
    // Tool tips are judged by what they would show: a tip Qt takes for rich text is rendered as
    // HTML, a plain one is read as is, and either way the visible text must equal the markup as
    // typed, so a rich tip passes only if it escapes the tags.
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        const QString tip = label->toolTip();
        if (tip.isEmpty())
            continue;
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), markup) << label->objectName().toStdString();
    }
}

// ---- Vehicle card ------------------------------------------------------------

TEST_F(LaneUiTest, ACardsStatesAreItsObjectNames)
{
    // Each row puts a fresh card into one state and lists what it must then show: tag text, object
    // names of tag, tag edge and picture, whether the card is enabled and whether the plate label
    // is visible.
    struct Row {
        const char* name;
        std::function<void(CVehicle&)> show;
        const char* tag;
        const char* tagName;
        const char* edgeName;
        const char* pictureName;
        bool enabled;
        bool plateShown;
    };
    // Direction -2 is neither entry nor exit: the tag still reads "Enter" but its labels take the
    // generic names; clearing gives an empty disabled card, and SetBlank gives the "111" names and
    // the "ui." picture name.
    const Row rows[] = {
        {"Entry", [](CVehicle& c) { c.SetVehicleInfo(Record("E-1", 0, true)); }, "Enter", "m_pLabelEntranceIcon",
         "m_pLabelEntranceIconEx", "m_pLabelPic", true, true},
        {"Exit", [](CVehicle& c) { c.SetVehicleInfo(Record("X-1", 1, true)); }, "Exit", "m_pLabelExitIcon",
         "m_pLabelExitIconEx", "m_pLabelPic", true, true},
        {"OtherDirection", [](CVehicle& c) { c.SetVehicleInfo(Record("O-1", -2, true)); }, "Enter", "m_pLabelIcon",
         "m_pLabelIconEx", "m_pLabelPic", true, true},
        {"Empty", [](CVehicle& c) { c.ClearVehicleInfo(); }, "", "m_pLabelIcon", "m_pLabelIconEx", "m_pLabelPic",
         false, false},
        {"Blank", [](CVehicle& c) { c.SetBlank(); }, "", "m_pLabelIcon111", "m_pLabelIconEx111", "ui.m_pLabelPic",
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVehicle card;
        // The card is shown and exposed before it is filled, because isVisible on the plate label
        // is only true inside a shown window.
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        row.show(card);
        EXPECT_EQ(Tag(&card)->text(), QString::fromLatin1(row.tag));
        EXPECT_EQ(Tag(&card)->objectName(), QString::fromLatin1(row.tagName));
        EXPECT_EQ(TagEdge(&card)->objectName(), QString::fromLatin1(row.edgeName));
        EXPECT_EQ(Picture(&card)->objectName(), QString::fromLatin1(row.pictureName));
        EXPECT_EQ(card.isEnabled(), row.enabled);
        EXPECT_EQ(Child<QLabel>(&card, "m_pLabelPlate")->isVisible(), row.plateShown);
        // The picture shows the pointing hand exactly when the card is enabled, that is when it
        // holds a record.
        EXPECT_EQ(Picture(&card)->cursor().shape() == Qt::PointingHandCursor, row.enabled);
        if (row.plateShown) {
            EXPECT_EQ(Child<QLabel>(&card, "m_pLabelPlate")->text(),
                      QString::fromStdString(card.GetVehicleInfo().strLicensePlate));
            // Every row with a plate uses the same tmPassTime from Record, so one formatted text
            // serves them all.
            EXPECT_EQ(Child<QLabel>(&card, "m_pLabelPassTime")->text(), QStringLiteral("2026-01-05 12:00:00"));
            // The edge stands at the tag's right, as high as the tag.
            EXPECT_EQ(TagEdge(&card)->x(), Tag(&card)->x() + Tag(&card)->width());
        }
        // Each state is compared with its own stored look, named after the row.
        lwtest::ExpectLooksRight(&card, QStringLiteral("VehicleCard_") + QString::fromLatin1(row.name));
    }

    // A blank card keeps its picture name when filled next, until it is emptied.
    CVehicle card;
    card.SetBlank();
    card.SetVehicleInfo(Record("B-1"));
    EXPECT_EQ(Picture(&card)->objectName(), QStringLiteral("ui.m_pLabelPic"));
    // Only clearing gives back the ordinary picture name; this is why Shown below also requires a
    // card to be disabled before calling it blank.
    card.ClearVehicleInfo();
    EXPECT_EQ(Picture(&card)->objectName(), QStringLiteral("m_pLabelPic"));
}

// TagWidth is static and works from the text alone: empty text gives 0, "Enter" gives its advance
// plus 16, and a text at least as wide as the card gets exactly its own advance with no padding.
TEST_F(LaneUiTest, TheTagIsSixteenWiderThanItsTextUnlessTheTextFillsTheCard)
{
    CVehicle card;
    const QFontMetrics metrics = card.fontMetrics();
    EXPECT_EQ(CVehicle::TagWidth(QString(), metrics, kCardWidth), 0);
    const QString enter = QStringLiteral("Enter");
    EXPECT_EQ(CVehicle::TagWidth(enter, metrics, kCardWidth), metrics.horizontalAdvance(enter) + 16);
    // W's are appended until the advance reaches kCardWidth, so the text is just wide enough that
    // the padding no longer applies.
    QString wide = QStringLiteral("W");
    while (metrics.horizontalAdvance(wide) < kCardWidth)
        wide += QLatin1Char('W');
    EXPECT_EQ(CVehicle::TagWidth(wide, metrics, kCardWidth), metrics.horizontalAdvance(wide));

    card.SetVehicleInfo(Record("E-2", 0));
    // The laid-out tag follows the same rule with the card's real font and current width.
    EXPECT_EQ(Tag(&card)->width(), CVehicle::TagWidth(Tag(&card)->text(), card.fontMetrics(), card.width()));
}

TEST_F(LaneUiTest, AClickSelectsAnUnselectedCardOnly)
{
    CVehicle card;
    // SetIndex sets the value the selection signal carries, here 3.
    card.SetIndex(3);
    card.SetVehicleInfo(Record("S-1"));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    QSignalSpy selected(&card, &CVehicle::SignalSelectVechicleChanged);
    // Clicking the picture of an unselected card emits its index once and switches the card's
    // object name to the selected one.
    QTest::mouseClick(Picture(&card), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_EQ(card.objectName(), QStringLiteral("m_pVehicle_Selected"));
    // A second click on a card already selected emits nothing.
    QTest::mouseClick(Picture(&card), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 1) << "already selected: nothing";
    card.SetNotSelected();
    EXPECT_EQ(card.objectName(), QStringLiteral("m_pVehicle_NotSelected"));

    // A disabled card takes no clicks and opens nothing.
    card.ClearVehicleInfo();
    QTest::mouseClick(Picture(&card), Qt::LeftButton);
    QTest::mouseDClick(Picture(&card), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 1);
    // A double click on a disabled card opens no detail dialog, so the pointer stays null.
    EXPECT_EQ(card.GetDetailDialog(), nullptr);
}

TEST_F(LaneUiTest, ARecordsHighlightsNeedTwoListsOfOneLength)
{
    // Highlights come from two parallel lists, here names and colours; the card shows them only
    // when both lists have the same non-zero length, and otherwise shows none and hides the mark
    // widget.
    struct Row {
        const char* name;
        QStringList first, second;
        int marks;
    };
    const Row rows[] = {
        {"2 and 3", {"A", "B"}, {"#ff0000", "#00ff00", "#0000ff"}, 0},
        {"2 and 2", {"A", "B"}, {"#ff0000", "#00ff00"}, 2},
        {"none", {}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVehicle card;
        card.show();
        DetailVehicleInfoStruct record = Record("H-1");
        record.lstHighLightFirst = row.first;
        record.lstHighLightSecond = row.second;
        card.SetVehicleInfo(record);
        auto* marks = card.findChild<CorvelGUIToolkit::CHighLightWidget*>(QStringLiteral("m_pHighLightWidget"));
        EXPECT_EQ(marks->Count(), row.marks);
        EXPECT_EQ(marks->isVisible(), row.marks > 0);
        if (row.marks == 2)
            EXPECT_EQ(marks->Names(), row.first);
    }
}

// The card itself listens to the global alarm relay: a notice marks it only when the first text is
// the card's record id and the notice has exactly three non-empty texts.
TEST_F(LaneUiTest, AnAlarmNoticeMarksTheCardOfItsRecord)
{
    CVehicle card;
    card.show();
    card.SetVehicleInfo(Record("AL-1"));
    auto* marks = card.findChild<CorvelGUIToolkit::CHighLightWidget*>(QStringLiteral("m_pHighLightWidget"));
    QStringList relayed;
    // Records what the card relays onward, so each row can tell whether its notice was taken.
    QObject::connect(&card, &CVehicle::SignalHighLightAdded, &card, [&](QStringList& list) { relayed = list; });
    Datawick::CPublicClientController* relay = Datawick::CPublicClientController::Instance();
    ASSERT_NE(relay, nullptr);
    struct Row {
        const char* name;
        QStringList notice;
        int marks;
    };
    const Row rows[] = {
        {"another record", {"AL-2", "Black list", "#000000"}, 0},
        {"two texts", {"AL-1", "Black list"}, 0},
        {"four texts", {"AL-1", "Black list", "#000000", "x"}, 0},
        {"empty colour", {"AL-1", "Black list", ""}, 0},
        {"its record", {"AL-1", "Black list", "#000000"}, 1},
        {"refused by the strip (twice)", {"AL-1", "Black list", "#000000"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        relayed.clear();
        QStringList notice = row.notice;
        // The checks follow the emit at once, relying on a connection within one thread running
        // synchronously.
        emit relay->SignalNotifyParkingLotAlarm(notice);
        EXPECT_EQ(marks->Count(), row.marks);
        // Only the row whose notice was accepted may relay it.
        EXPECT_EQ(relayed.isEmpty(), std::string(row.name) != "its record");
    }
    // After one accepted notice the mark widget is visible.
    EXPECT_TRUE(marks->isVisible());
}

// UpdateData applies only fields whose Changed flag is set, and only when strGuid equals the
// card's own record id.
TEST_F(LaneUiTest, AnUpdateChangesOnlyItsOwnRecordsFlaggedFields)
{
    CVehicle card;
    card.SetVehicleInfo(Record("U-1"));
    QLabel* plate = Child<QLabel>(&card, "m_pLabelPlate");
    plate->setText(QStringLiteral("marker")); // shows whether the label is touched

    // The same plate with its flag set leaves the label untouched, so the card compares before
    // writing the label.
    DetailVehicleInfoStruct same = Record("U-1");
    same.bPlateChanged = true;
    card.UpdateData(same);
    EXPECT_EQ(plate->text(), QStringLiteral("marker")) << "the same plate leaves the label";

    // Another id changes nothing though all flags are set: the plate stays "P-U-1" and the charge
    // keeps the "--" the card shows when Record gave none.
    DetailVehicleInfoStruct other = Record("U-2");
    other.strLicensePlate = "NEW";
    other.bPlateChanged = other.bReleaseTypeChanged = other.bChargeChanged = true;
    other.strChargeAmount = "9.00";
    card.UpdateData(other);
    EXPECT_EQ(card.GetVehicleInfo().strLicensePlate, "P-U-1");
    EXPECT_EQ(card.GetVehicleInfo().strChargeAmount, "--");

    // An update carries only the id, the flags and the new values; its other fields stay default
    // and, unflagged, are not applied.
    DetailVehicleInfoStruct update;
    update.strGuid = "U-1";
    update.strLicensePlate = "NEW 1";
    update.strChargeAmount = "3.50";
    update.qstrReleaseType = QStringLiteral("Manual");
    update.bPlateChanged = update.bChargeChanged = update.bReleaseTypeChanged = true;
    card.UpdateData(update);
    EXPECT_EQ(plate->text(), QStringLiteral("NEW 1"));
    EXPECT_EQ(card.GetVehicleInfo().strChargeAmount, "3.50");
    EXPECT_EQ(card.GetVehicleInfo().qstrReleaseType, QStringLiteral("Manual"));
}

// The detail dialog runs for real; `during` acts in it.
void ScriptDetailDialog(std::function<void(CorvelGUIToolkit::CBaseDialog*)> during, QSize* size = nullptr)
{
    // Queues a handler for the next modal dialog: it records the dialog's size when asked, posts
    // `during` with zero delay so it runs inside the dialog's own event loop once exec starts, and
    // sets a 20-second reject so a test whose step goes wrong still returns.
    CModalScript::PushHandler([during, size](QDialog* d) {
        auto* dialog = static_cast<CorvelGUIToolkit::CBaseDialog*>(d);
        if (size)
            *size = dialog->size();
        QTimer::singleShot(0, dialog, [dialog, during] { during(dialog); });
        QTimer::singleShot(20000, dialog, [dialog] { dialog->reject(); });
        // The real modal loop runs here, and its result is what the code that opened the dialog
        // receives.
        return d->QDialog::exec();
    });
}

// The correction's wait box runs until its result closes it; `during` acts meanwhile.
void ScriptWaitBox(std::function<void()> during = {})
{
    // The wait box of a plate correction is handled the same way: `during`, when given, runs 20 ms
    // into its loop, and a Cancel click after 20 s ends a wait that never closes by itself.
    CModalScript::PushHandler([during](QDialog* d) {
        if (during)
            QTimer::singleShot(20, d, during);
        QTimer::singleShot(20000, d, [d] { static_cast<CorvelGUIToolkit::CChaseDialog*>(d)->GetCancelBtn()->click(); });
        return d->QDialog::exec();
    });
}

// Drives the detail dialog's plate strip as a user would: edit, type the new plate, confirm;
// confirming opens the wait box, so a ScriptWaitBox handler must be queued before this call.
void CorrectIn(CorvelGUIToolkit::CBaseDialog* dialog, const QString& plate)
{
    auto* detail = dialog->findChild<CDetailVehicleInfoWidget*>();
    // A failed assertion here returns from this helper only, not from the calling test.
    ASSERT_NE(detail, nullptr);
    CLicensePlate* strip = detail->GetLicensePlate();
    Child<QPushButton>(strip, "m_pBtnModifyLicensePlate")->click();
    Child<CorvelGUIToolkit::CFilterLineEdit>(strip, "m_pLineEditLicensePlate")->setText(plate);
    Child<QPushButton>(strip, "m_pBtnConfirm")->click();
}

TEST_F(LaneUiTest, APlateCorrectedInTheDetailDialogReachesCardAndStrip)
{
    CVehicleBrowse strip;
    // 72 + 2 × 154 + 20 = 400 pixels leaves room for exactly two cards, which the next check
    // relies on.
    strip.resize(kStripSides + 2 * kCardWidth + 20, 164);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    ASSERT_EQ(strip.GetCards().size(), 2);
    // The newest record goes to the first card.
    strip.OnAddVehicleInfo(Record("DT-1", 1, true));
    CVehicle* card = strip.GetCards().at(0);

    QSize size;
    // The wait box is scripted before CorrectIn confirms, since confirming opens it modally;
    // accept only runs after the wait box has closed.
    ScriptDetailDialog(
        [](CorvelGUIToolkit::CBaseDialog* dialog) {
            ScriptWaitBox();
            CorrectIn(dialog, QStringLiteral("FIX 1"));
            dialog->accept();
        },
        &size);
    card->ShowDetail();
    // The size was captured by the handler while the dialog was open.
    EXPECT_EQ(size, QSize(748, 453));
    EXPECT_EQ(card->GetDetailDialog(), nullptr) << "gone once it returned";
    ASSERT_EQ(CModalScript::Transcript().size(), 2); // the wait box, then the dialog
    // The last transcript entry is the detail dialog, under the title "VehicleInfo".
    EXPECT_EQ(CModalScript::Transcript().back().title, QStringLiteral("VehicleInfo"));

    // The correction reaches three places: the card's plate label, the card's record and the
    // strip's stored record.
    EXPECT_EQ(Child<QLabel>(card, "m_pLabelPlate")->text(), QStringLiteral("FIX 1"));
    EXPECT_EQ(card->GetVehicleInfo().strLicensePlate, "FIX 1");
    EXPECT_EQ(strip.GetVehicleInfos().front().strLicensePlate, "FIX 1");
    // Exactly one vehicle_update request reached the simulated console, naming this record and the
    // new plate.
    const auto updates = DetailSite::Pes().Console().Requests("vehicle_update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front().recordId, "DT-1");
    EXPECT_EQ(updates.front().plateNo, "FIX 1");
}

// The day's passages reach the strip without pictures, which follow as
// updates once downloaded: the card's detail dialog shows both, the plate
// crop in the plate strip's picture instead of the empty plate.
TEST_F(LaneUiTest, PicturesThatFollowAPassageReachItsDetailDialog)
{
    CVehicleBrowse strip;
    strip.resize(kStripSides + 2 * kCardWidth + 20, 164);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    // The record arrives without a vehicle picture.
    strip.OnAddVehicleInfo(Record("DAY-1", 0, false));
    const sitesim::PassagePictures pictures = sitesim::MakePassagePictures("DAY-1", "P-DAY-1");
    // Two separate updates follow, each with only the id, one picture and its own flag.
    DetailVehicleInfoStruct vehicle;
    vehicle.strGuid = "DAY-1";
    vehicle.pixVehicle = Jpeg(pictures.vehicle);
    vehicle.bVehiclePicChanged = true;
    DetailVehicleInfoStruct plate;
    plate.strGuid = "DAY-1";
    plate.pixPlate = Jpeg(pictures.plate);
    plate.bPlatePicChanged = true;
    // A decode failure here would make the picture comparison below meaningless.
    ASSERT_FALSE(plate.pixPlate.isNull());
    strip.OnUpdateVehicleInfo(vehicle);
    strip.OnUpdateVehicleInfo(plate);

    QImage shown;
    QImage expected;
    // Inside the dialog the plate strip's picture label is read and the crop is scaled to that
    // label's size for comparison.
    ScriptDetailDialog([&](CorvelGUIToolkit::CBaseDialog* dialog) {
        auto* detail = dialog->findChild<CDetailVehicleInfoWidget*>();
        QLabel* picture = detail ? Child<QLabel>(detail->GetLicensePlate(), "m_pLabelLicensePlate") : nullptr;
        if (picture) {
            lwtest::SaveScreenshot(dialog, QStringLiteral("VehicleCardDetailWithPicturesThatFollowed"));
            shown = picture->pixmap(Qt::ReturnByValue).toImage();
            // The crop is stretched to the label's size with fast scaling, so exact equality below
            // requires the label to show the crop scaled the same way.
            expected = plate.pixPlate.scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
        }
        dialog->reject();
    });
    strip.GetCards().at(0)->ShowDetail();
    // A null expected image means the dialog had no plate picture label at all.
    ASSERT_FALSE(expected.isNull()) << "the dialog has its plate picture label";
    EXPECT_FALSE(shown.isNull()) << "the empty plate instead of the crop";
    EXPECT_TRUE(shown == expected) << "another picture than the passage's plate crop";
}

// A newer passage moves the cards on while a card's dialog is open: the
// dialog's correction stays with its own record, and the strip shows it on
// the card that now holds that record.
TEST_F(LaneUiTest, ACorrectionInADetailDialogStaysWithItsRecordWhenTheCardsMoveOn)
{
    CVehicleBrowse strip;
    strip.resize(kStripSides + 2 * kCardWidth + 20, 164);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    ASSERT_EQ(strip.GetCards().size(), 2);
    strip.OnAddVehicleInfo(Record("DT-A", 1, true));
    // While the dialog is open a newer record arrives and the cards shift, so card 0 comes to hold
    // DT-B while the dialog still shows DT-A.
    ScriptDetailDialog([&strip](CorvelGUIToolkit::CBaseDialog* dialog) {
        strip.OnAddVehicleInfo(Record("DT-B", 1, true));
        ScriptWaitBox();
        CorrectIn(dialog, QStringLiteral("FIX A"));
        dialog->accept();
    });
    strip.GetCards().at(0)->ShowDetail();

    // The request names DT-A, not the record now on the card that opened the dialog.
    const auto updates = DetailSite::Pes().Console().Requests("vehicle_update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front().recordId, "DT-A");
    EXPECT_EQ(updates.front().plateNo, "FIX A");
    // Newest first: DT-B stays at 0 and the corrected DT-A moves to 1, and each card shows the
    // record at its own index.
    const auto& records = strip.GetVehicleInfos();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).strLicensePlate, "P-DT-B");
    EXPECT_EQ(records.at(1).strLicensePlate, "FIX A");
    const auto& cards = strip.GetCards();
    EXPECT_EQ(cards.at(0)->GetRecordId(), "DT-B");
    EXPECT_EQ(Child<QLabel>(cards.at(0), "m_pLabelPlate")->text(), QStringLiteral("P-DT-B"));
    EXPECT_EQ(cards.at(1)->GetRecordId(), "DT-A");
    EXPECT_EQ(Child<QLabel>(cards.at(1), "m_pLabelPlate")->text(), QStringLiteral("FIX A"));
    EXPECT_EQ(cards.at(1)->GetVehicleInfo().strLicensePlate, "FIX A");
}

TEST_F(LaneUiTest, AStripDestroyedWhileADetailDialogAndItsCorrectionWaitIsLeftAlone)
{
    // A record without a gateway: its correction goes to the central
    // server, which answers late.
    sitesim::Fault slow;
    // The central server's plate save is delayed by 300 ms, so its answer comes after the strip is
    // deleted.
    slow.delay = std::chrono::milliseconds(300);
    DetailSite::Central().SetFault("SaveModifyPlateLicense", slow);
    // The strip lives on the heap so the scripted wait box can delete it mid-dialog; the QPointer
    // then tells whether it is gone.
    auto* strip = new CVehicleBrowse;
    // 72 + 154 + 20 = 246 pixels fits one card.
    strip->resize(kStripSides + kCardWidth + 20, 164);
    strip->show();
    DetailVehicleInfoStruct record = Record("GONE-1", 0, true);
    record.strGatewayId.clear();
    strip->OnAddVehicleInfo(record);
    QPointer<CVehicleBrowse> guard(strip);
    QPointer<CorvelGUIToolkit::CBaseDialog> dialogGuard;
    ScriptDetailDialog([&](CorvelGUIToolkit::CBaseDialog* dialog) {
        dialogGuard = dialog;
        // 20 ms into the wait box the strip is deleted; its card and the card's detail dialog go
        // with it.
        ScriptWaitBox([strip] { delete strip; });
        CorrectIn(dialog, QStringLiteral("GONE 2"));
    });
    // ShowDetail must return although its own card was deleted meanwhile.
    strip->GetCards().at(0)->ShowDetail();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(dialogGuard.isNull()) << "the dialog went with its card";
    // The correction still reaches the server; its late result is dropped.
    lwtest::ProcessQtEvents(500);
    // The 500 ms wait outlasts the 300 ms delay, so the answer has arrived by now, and the site's
    // log must hold no entry.
    EXPECT_TRUE(DetailSite::Log().entries.empty());
}

// ---- Vehicle strip -----------------------------------------------------------

class StripTest : public LaneUiTest {
protected:
    // The width is 72 + cards × 154 + 10; the 10 spare pixels are less than a card, so exactly
    // `cards` cards fit, e.g. Fit(5) gives 852 pixels.
    void Fit(int cards)
    {
        m_strip.resize(kStripSides + cards * kCardWidth + 10, 164);
        if (!m_strip.isVisible()) {
            m_strip.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_strip));
        }
        // The strip relayouts after the resize in queued events, which must run before the cards
        // are counted.
        lwtest::ProcessQtEvents();
        ASSERT_EQ(m_strip.GetCards().size(), cards);
    }
    // Ids keep counting across calls through m_added, and since the list is newest first the last
    // one added sits at index 0.
    void Add(int count)
    {
        for (int i = 0; i < count; ++i)
            m_strip.OnAddVehicleInfo(Record("r" + std::to_string(m_added++)));
    }
    // The record ids the cards show, "-" for an empty card, "x" for a blank one.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> ids;
        for (CVehicle* card : m_strip.GetCards()) {
            // A blank card is told by the "ui." picture name together with being disabled, since a
            // blank card that was filled keeps that name but is enabled.
            if (Picture(card)->objectName() == QLatin1String("ui.m_pLabelPic") && !card->isEnabled())
                ids.push_back("x");
            else
                ids.push_back(card->GetRecordId().empty() ? "-" : card->GetRecordId());
        }
        return ids;
    }
    // Records k to k + n - 1 of the list (newest first).
    std::vector<std::string> Records(int first, int n) const
    {
        std::vector<std::string> ids;
        for (int k = first; k < first + n; ++k)
            ids.push_back(m_strip.GetVehicleInfos().at(k).strGuid);
        return ids;
    }
    QPushButton* Left() { return Child<QPushButton>(&m_strip, "m_pBtnLeft"); }
    QPushButton* Right() { return Child<QPushButton>(&m_strip, "m_pBtnRight"); }

    // Shared by a test's steps, and not shown until the first Fit.
    CVehicleBrowse m_strip;
    int m_added = 0;
};

TEST_F(StripTest, PagingWithFiveAndSixCards)
{
    struct Row {
        int cards;
        int limit;
        std::vector<int> firsts; // the first record shown after each press of Right
    };
    // Five cards: limit 20, each Right moves five, giving 5, 10, 15, and 15 + 5 reaches the 20
    // records. Six cards: limit 24 but only 20 records, so the third press stops at 20 − 6 = 14 to
    // keep a full page.
    for (const Row& row : {Row{5, 20, {5, 10, 15}}, Row{6, 24, {6, 12, 14}}}) {
        SCOPED_TRACE(row.cards);
        // Clear empties the records for the second row while m_added keeps counting, so new ids
        // differ from the first row's.
        m_strip.Clear();
        Fit(row.cards);
        Add(20);
        EXPECT_EQ(m_strip.GetPageLimit(), row.limit);
        EXPECT_EQ(Shown(), Records(0, row.cards));
        EXPECT_FALSE(Left()->isEnabled());
        for (int first : row.firsts) {
            ASSERT_TRUE(Right()->isEnabled());
            Right()->click();
            EXPECT_EQ(m_strip.GetFirstIndex(), first);
            EXPECT_EQ(Shown(), Records(first, row.cards));
            EXPECT_TRUE(Left()->isEnabled());
        }
        EXPECT_FALSE(Right()->isEnabled()) << "the last page";
        Left()->click();
        // Left goes back one page from the last first index without going below 0: 15 − 5 = 10
        // with five cards, 14 − 6 = 8 with six.
        EXPECT_EQ(m_strip.GetFirstIndex(), std::max(row.firsts.back() - row.cards, 0));
    }
    lwtest::ExpectLooksRight(&m_strip, QStringLiteral("VehicleBrowse_Paged"));
}

TEST_F(StripTest, TwentyRecordsAtMostNewestFirstAndTheViewStays)
{
    Fit(5);
    // 21 records overflow the cap of 20: r0 is dropped and r20 is the newest.
    Add(21);
    ASSERT_EQ(m_strip.GetVehicleInfos().size(), 20);
    EXPECT_EQ(m_strip.GetVehicleInfos().front().strGuid, "r20");
    EXPECT_EQ(m_strip.GetVehicleInfos().back().strGuid, "r1") << "the oldest went";
    Right()->click();
    // Adding while scrolled keeps the first index at 5, so the window shows records shifted by
    // one, the new record having gone to the front.
    Add(1);
    EXPECT_EQ(m_strip.GetFirstIndex(), 5) << "a scrolled strip keeps its offset";
    EXPECT_EQ(Shown(), Records(5, 5));
}

TEST_F(StripTest, CardsBeyondTheRecordsAreEmptyAndBeyondTheLimitBlank)
{
    Fit(5);
    Add(3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"r2", "r1", "r0", "-", "-"}));
    EXPECT_FALSE(Right()->isEnabled());
    // With 22 cards, the first twenty show records or stay empty, and the two beyond twenty are
    // blank.
    Fit(22);
    std::vector<std::string> expected{"r2", "r1", "r0"};
    expected.resize(20, "-");
    expected.resize(22, "x");
    EXPECT_EQ(Shown(), expected);
}

TEST_F(StripTest, UpdatesReachTheStoredRecordAndItsCardByFlag)
{
    Fit(2);
    Add(3); // r2, r1 shown; r0 stored only
    DetailVehicleInfoStruct update;
    update.strGuid = "r0";
    update.strLicensePlate = "NEW 0";
    update.strChargeAmount = "4.00";
    update.bPlateChanged = update.bChargeChanged = true;
    // The update reaches the stored record even though no card shows r0.
    m_strip.OnUpdateVehicleInfo(update);
    EXPECT_EQ(m_strip.GetVehicleInfos().at(2).strLicensePlate, "NEW 0");
    EXPECT_EQ(m_strip.GetVehicleInfos().at(2).strChargeAmount, "4.00");

    DetailVehicleInfoStruct shown;
    shown.strGuid = "r2";
    shown.qstrReleaseType = QStringLiteral("Manual");
    shown.bReleaseTypeChanged = true;
    // For a shown record both the stored record and its card take the change.
    m_strip.OnUpdateVehicleInfo(shown);
    EXPECT_EQ(m_strip.GetVehicleInfos().at(0).qstrReleaseType, QStringLiteral("Manual"));
    EXPECT_EQ(m_strip.GetCards().at(0)->GetVehicleInfo().qstrReleaseType, QStringLiteral("Manual"));

    // No record of that id, or no flags: nothing changes.
    DetailVehicleInfoStruct unmatched = update;
    unmatched.strGuid = "nope";
    unmatched.strLicensePlate = "NOPE";
    m_strip.OnUpdateVehicleInfo(unmatched);
    DetailVehicleInfoStruct flagless;
    flagless.strGuid = "r1";
    flagless.strLicensePlate = "IGNORED";
    flagless.strChargeAmount = "9.99";
    // No flag is set, so neither value applies: r1 keeps "P-r1" and "--".
    m_strip.OnUpdateVehicleInfo(flagless);
    for (const DetailVehicleInfoStruct& record : m_strip.GetVehicleInfos())
        EXPECT_NE(record.strLicensePlate, "NOPE");
    EXPECT_EQ(m_strip.GetVehicleInfos().at(1).strLicensePlate, "P-r1");
    EXPECT_EQ(m_strip.GetVehicleInfos().at(1).strChargeAmount, "--");
}

TEST_F(StripTest, HighlightsAreKeptInTheStoredRecords)
{
    Fit(1);
    Add(2); // r1 shown, r0 stored
    CVehicle* card = m_strip.GetCards().at(0);
    struct Row {
        const char* name;
        QStringList notice;
        int kept;
    };
    // A highlight notice emitted by a card is kept only with exactly three texts and a non-empty
    // id and colour, and it goes to the stored record with that id even when no card shows it.
    const Row rows[] = {
        {"two texts", {"r0", "List"}, 0},
        {"four texts", {"r0", "List", "#ff0000", "x"}, 0},
        {"empty id", {"", "List", "#ff0000"}, 0},
        {"empty second", {"r0", "List", ""}, 0},
        {"three texts", {"r0", "List", "#ff0000"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList notice = row.notice;
        emit card->SignalHighLightAdded(notice);
        EXPECT_EQ(m_strip.GetVehicleInfos().at(1).lstHighLightFirst.size(), row.kept);
    }
    // The accepted notice's colour is the only one stored.
    EXPECT_EQ(m_strip.GetVehicleInfos().at(1).lstHighLightSecond, QStringList{QStringLiteral("#ff0000")});
    // The mark comes back when the record is shown again.
    Right()->click();
    auto* marks = card->findChild<CorvelGUIToolkit::CHighLightWidget*>(QStringLiteral("m_pHighLightWidget"));
    EXPECT_EQ(card->GetRecordId(), "r0");
    EXPECT_EQ(marks->Count(), 1);
}

TEST_F(StripTest, KeysMoveTheMarkAndStopAtBothEnds)
{
    Fit(3);
    Add(5);
    m_strip.setFocus();
    // With nothing selected, Left marks the first card and leaves the window where it is.
    QTest::keyClick(&m_strip, Qt::Key_Left);
    EXPECT_EQ(m_strip.GetSelected(), 0) << "the first card of the first window";
    EXPECT_EQ(m_strip.GetFirstIndex(), 0);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&m_strip, Qt::Key_Right);
    EXPECT_EQ(m_strip.GetSelected(), 2);
    EXPECT_EQ(m_strip.GetCards().at(2)->objectName(), QStringLiteral("m_pVehicle_Selected"));
    EXPECT_EQ(m_strip.GetCards().at(0)->objectName(), QStringLiteral("m_pVehicle_NotSelected"));
    // At the last card, Right moves the window by one and keeps the mark on the last card: the
    // first index goes 0 to 1, then 1 to 2.
    QTest::keyClick(&m_strip, Qt::Key_Right); // the last card: the window moves
    QTest::keyClick(&m_strip, Qt::Key_Right);
    EXPECT_EQ(m_strip.GetFirstIndex(), 2);
    EXPECT_EQ(m_strip.GetSelected(), 2);
    // Record 4 is the last of five and already on card 2 with first index 2, so Right changes
    // nothing.
    QTest::keyClick(&m_strip, Qt::Key_Right);
    EXPECT_EQ(m_strip.GetFirstIndex(), 2) << "the last record: nothing moves";
    EXPECT_EQ(Shown(), Records(2, 3));
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&m_strip, Qt::Key_Left);
    EXPECT_EQ(m_strip.GetSelected(), 0);
    // At the first card, Left moves the window back by one, 2 to 1 to 0, and stops at 0.
    QTest::keyClick(&m_strip, Qt::Key_Left);
    QTest::keyClick(&m_strip, Qt::Key_Left);
    EXPECT_EQ(m_strip.GetFirstIndex(), 0);
    QTest::keyClick(&m_strip, Qt::Key_Left);
    EXPECT_EQ(m_strip.GetFirstIndex(), 0);
    EXPECT_EQ(m_strip.GetSelected(), 0);

    // Return opens the selected card's details.
    ScriptDetailDialog([](CorvelGUIToolkit::CBaseDialog* dialog) { dialog->reject(); });
    // Return opens the selected card's detail dialog, which the scripted handler rejects at once.
    QTest::keyClick(&m_strip, Qt::Key_Return);
    EXPECT_EQ(CModalScript::Transcript().size(), 1);
}

TEST_F(StripTest, ShrinkingKeepsTheSurplusCardsForGrowingAgain)
{
    Fit(5);
    const QList<CVehicle*> five = m_strip.GetCards();
    Fit(2);
    // Shrinking to two cards keeps the other three as hidden spares instead of deleting them.
    EXPECT_EQ(m_strip.GetSpareCardCount(), 3);
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(five.at(i)->isVisible());
    Fit(5);
    EXPECT_EQ(m_strip.GetSpareCardCount(), 0);
    // Growing again takes back the same card objects in the same order; the strip has still only
    // five CVehicle children.
    EXPECT_EQ(m_strip.GetCards(), five) << "the spare cards came back, no new ones";
    EXPECT_EQ(m_strip.findChildren<CVehicle*>().size(), 5);
    // Cards taken back are renumbered by their position in the strip.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_strip.GetCards().at(i)->GetIndex(), i);
}

} // namespace
