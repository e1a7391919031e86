// The parking record form over the downloaded test site: the conditions it
// writes in both modes, with and without countries, its lists of car parks,
// entrance pairs and vehicle lists, the mode toggle, the end-time update,
// its own layout, and the search the central server receives.

#include "ConditionFormsSite.h"

#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcher.h"
#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"
#include "ui/ParkingLot/PLSearch/SearchConditionLayout.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/CheckComboBox.h>
#include <CorvelGUIToolkit/FilterComboBox.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <sitesim/CentralServer.h>
#include <sitesim/RecordedRequest.h>

#include <QDateTimeEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ParkingLot::CPlateSearchConditionWidget;
using ParkingLot::PLLogQueryStruct;
using lwtest::Child;
namespace Layout = ParkingLot::SearchConditionLayout;
namespace pi = QUILLON_VUZI_INTERFACE;

// Fields are found by object name rather than through the form's interface, so renaming an object
// on the form breaks these lookups.
QComboBox* Box(const QWidget& form, const char* name)
{
    return Child<QComboBox>(form, name);
}

CorvelGUIToolkit::CCheckComboBox* Lists(const QWidget& form, const char* name)
{
    return Child<CorvelGUIToolkit::CCheckComboBox>(form, name);
}

// The box as the operator sees its lists: they are made when it first opens.
CorvelGUIToolkit::CCheckComboBox* OpenedLists(const QWidget& form, const char* name)
{
    CorvelGUIToolkit::CCheckComboBox* box = Lists(form, name);
    // Opening the popup is what fills the box; hidePopup follows at once so the next step finds
    // the box closed again.
    box->showPopup();
    box->hidePopup();
    return box;
}

// The operator picks the entry with that data.
void Choose(QComboBox* box, const QVariant& data)
{
    // findData gives -1 when no entry carries that data. The fatal assertion then returns from
    // Choose only, so the test goes on with the box unchanged. A null QString picks the entry
    // whose data is null, which the car-park box uses for All.
    const int index = box->findData(data);
    ASSERT_GE(index, 0) << data.toString().toStdString();
    box->setCurrentIndex(index);
}

QStringList ItemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->itemText(row);
    return texts;
}

qint64 Today(int hour, int minute, int second)
{
    // Seconds since the epoch for that local time on the run's own date; the form's default range
    // is checked against Today(0, 0, 0) and Today(23, 59, 59).
    return QDateTime(QDate::currentDate(), QTime(hour, minute, second)).toSecsSinceEpoch();
}

void SwitchToPD(CPlateSearchConditionWidget& form)
{
    // Ticking the duration radio button is the toggle itself: the form emits SignalChangeModel and
    // then resets the duration fields, as TheToggleSignalsBeforeItResets checks.
    Child<QRadioButton>(form, "m_pDurationCheckBox")->setChecked(true);
}

class PlateSearchConditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every form here takes its car parks, gates and lists from the downloaded site; without
        // it each test stops in SetUp.
        ASSERT_NE(lwtest::ConditionSite(), nullptr);
        lwtest::SetDisplayCountry(true);
    }
    // Several tests turn countries off per case; restoring the flag keeps the next test from
    // starting with it off.
    void TearDown() override { lwtest::SetDisplayCountry(true); }
};

TEST(SearchConditionLayout, TwoColumnsBelowAThousandPixelsAndThreeFromThere)
{
    // Expected left edges of the columns for each width: up to 999 there are two columns and from
    // 1000 three. At 999 the second column sits further right (434) than at 723 (296).
    const struct {
        int width;
        std::vector<int> xs;
    } cases[] = {
        {0, {5, 296}}, {721, {5, 296}}, {723, {5, 296}}, {999, {5, 434}}, {1000, {5, 291, 577}}, {1200, {5, 358, 711}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Layout::ColumnXs(c.width), c.xs);
        EXPECT_EQ(Layout::ColumnCount(c.width), static_cast<int>(c.xs.size()));
    }
    // Slots fill a row left to right; rows start at y 50 and lie 34 apart, so with three columns
    // the fourth field wraps to (5, 84).
    EXPECT_EQ(Layout::FieldSlots(1000, 4),
              (std::vector<QPoint>{{5, 50}, {291, 50}, {577, 50}, {5, 84}}));
    // Eleven fields in two columns take six rows, so the last one lands in the first column at 50
    // + 5 × 34 = 220.
    EXPECT_EQ(Layout::FieldSlots(999, 11).back(), QPoint(5, 220)) << "six rows in two columns";
    // At 1200 the Search button sits at 1200 - 95 = 1105, with Reset one row of 34 below it.
    EXPECT_EQ(Layout::SearchButtonPos(1200), QPoint(1105, 50));
    EXPECT_EQ(Layout::ResetButtonPos(1200), QPoint(1105, 84));
}

// One row per edge case: what the operator does, what the condition holds.
TEST_F(PlateSearchConditionTest, TheConditionOfEachCase)
{
    // A case sets the country flag before its form is built and lets fill act as the operator. It
    // then hands the read condition to check, along with the form.
    struct Case {
        const char* name;
        bool countries;
        std::function<void(CPlateSearchConditionWidget&)> fill;
        std::function<void(const CPlateSearchConditionWidget&, const PLLogQueryStruct&)> check;
    };
    const Case cases[] = {
        {"pass records by default", true, [](CPlateSearchConditionWidget&) {},
         [](const CPlateSearchConditionWidget&, const PLLogQueryStruct& c) {
             // With nothing touched, the range is today from midnight to 23:59:59, and every
             // choice reads -1 or empty, meaning no filter.
             EXPECT_EQ(c.nSearchType, 0);
             EXPECT_EQ(c.tmStart, Today(0, 0, 0));
             EXPECT_EQ(c.tmEnd, Today(23, 59, 59));
             EXPECT_EQ(c.nQueryExtra, -1);
             EXPECT_EQ(c.nVehicleType, -1);
             EXPECT_EQ(c.nCountry, -1);
             EXPECT_EQ(c.nReleaseRule, -1);
             EXPECT_EQ(c.strPlateNo, "");
             EXPECT_EQ(c.strOwnerName, "");
             EXPECT_EQ(c.strParkingLotGUID, "");
             EXPECT_EQ(c.strGatewayGUID, "");
             EXPECT_TRUE(c.vecVehicleListIds.isEmpty());
             EXPECT_EQ(c.nVehicleColor, -1) << "not the form's";
             EXPECT_TRUE(c.vecCameraIds.isEmpty());
         }},
        {"every choice of pass records", true,
         [](CPlateSearchConditionWidget& form) {
             // The surrounding spaces and the tab must be trimmed; the check expects the rest as
             // UTF-8 bytes.
             Child<QLineEdit>(form, "m_pVehicleNumber")->setText(QString::fromUtf8("  ÄB-123 "));
             Child<QLineEdit>(form, "m_pOwnerName")->setText(QString::fromUtf8(" Jörg Ølund\t"));
             // Choose matches data, not rows: country code 1 reads back as nCountry 1.
             Choose(Box(form, "m_pCountryNameBox"), 1);
             Choose(Box(form, "m_pInOutOritationBox"), 0);
             // Stop type 0, Vehicle List, is the one that enables the lists box.
             Choose(Box(form, "m_pParkingTypeBox"), 0);
             Choose(Box(form, "m_pOpenRegulationBox"), 2);
             Choose(Box(form, "m_pParkingLotBox"), "PL0001");
             Choose(Box(form, "m_pEnterExitBox"), "GW0001-02");
             // Row 0 is All, so row 3 is the third of PL0001's three lists; the other two,
             // VL000001 and VL000002, stay ticked.
             Lists(form, "m_pParkingListBox")->SetItemChecked(3, false); // the third list
         },
         [](const CPlateSearchConditionWidget&, const PLLogQueryStruct& c) {
             EXPECT_EQ(c.strPlateNo, "\xC3\x84" "B-123");
             EXPECT_EQ(c.strOwnerName, "J\xC3\xB6rg \xC3\x98lund");
             EXPECT_EQ(c.nCountry, 1);
             EXPECT_EQ(c.nQueryExtra, 0);
             EXPECT_EQ(c.nVehicleType, 0);
             EXPECT_EQ(c.nReleaseRule, 2);
             EXPECT_EQ(c.strParkingLotGUID, "PL0001");
             EXPECT_EQ(c.strGatewayGUID, "GW0001-02");
             EXPECT_EQ(c.vecVehicleListIds, (QVector<std::string>{"VL000001", "VL000002"}));
         }},
        {"parking durations are exit records", true,
         [](CPlateSearchConditionWidget& form) {
             // Direction 0 chosen in PL mode has no weight after the switch: duration mode reads
             // nQueryExtra as 1 and takes plate and country from its own PD fields.
             Choose(Box(form, "m_pInOutOritationBox"), 0);
             SwitchToPD(form);
             Child<QLineEdit>(form, "m_pVehicleNumberPD")->setText("PD 1");
             Choose(Box(form, "m_pCountryNameBoxPD"), 4);
         },
         [](const CPlateSearchConditionWidget&, const PLLogQueryStruct& c) {
             EXPECT_EQ(c.nQueryExtra, 1);
             EXPECT_EQ(c.strPlateNo, "PD 1");
             EXPECT_EQ(c.nCountry, 4);
         }},
        {"countries not displayed", false, [](CPlateSearchConditionWidget&) {},
         [](const CPlateSearchConditionWidget& form, const PLLogQueryStruct& c) {
             // With countries off, the box is left empty and hidden, and the condition carries -1.
             EXPECT_EQ(c.nCountry, -1);
             EXPECT_FALSE(Child<QWidget>(form, "m_pCountryNameBox")->isVisibleTo(&form));
             EXPECT_FALSE(Child<QWidget>(form, "label_CountryPL")->isVisibleTo(&form));
             EXPECT_EQ(Box(form, "m_pCountryNameBox")->count(), 0);
         }},
        {"no countries in parking durations either", false,
         [](CPlateSearchConditionWidget& form) { SwitchToPD(form); },
         [](const CPlateSearchConditionWidget& form, const PLLogQueryStruct& c) {
             EXPECT_EQ(c.nCountry, -1);
             EXPECT_FALSE(Child<QWidget>(form, "m_pCountryNameBoxPD")->isVisibleTo(&form));
         }},
        {"another stop type: lists out of use", true,
         [](CPlateSearchConditionWidget& form) {
             // The unticked list is not sent, because a stop type other than Vehicle List disables
             // the box and leaves vecVehicleListIds empty.
             Lists(form, "m_pParkingListBox")->SetItemChecked(1, false);
             Choose(Box(form, "m_pParkingTypeBox"), 2);
         },
         [](const CPlateSearchConditionWidget& form, const PLLogQueryStruct& c) {
             EXPECT_EQ(c.nVehicleType, 2);
             EXPECT_TRUE(c.vecVehicleListIds.isEmpty());
             EXPECT_FALSE(Lists(form, "m_pParkingListBox")->isEnabled());
         }},
        {"vehicle lists, every one ticked", true,
         [](CPlateSearchConditionWidget& form) { Choose(Box(form, "m_pParkingTypeBox"), 0); },
         [](const CPlateSearchConditionWidget& form, const PLLogQueryStruct& c) {
             EXPECT_TRUE(Lists(form, "m_pParkingListBox")->isEnabled());
             // Every list ticked reads as no list filter, so the vector stays empty rather than
             // naming each list.
             EXPECT_TRUE(c.vecVehicleListIds.isEmpty());
         }},
        {"vehicle lists A and B ticked", true,
         [](CPlateSearchConditionWidget& form) {
             Choose(Box(form, "m_pParkingTypeBox"), 0);
             auto* lists = Lists(form, "m_pParkingListBox");
             // Unticking All at row 0 clears every list, so only rows 2 and 4 end up ticked,
             // giving VL000002 and VL000004.
             lists->SetItemChecked(0, false);
             lists->SetItemChecked(2, true);
             lists->SetItemChecked(4, true);
         },
         [](const CPlateSearchConditionWidget&, const PLLogQueryStruct& c) {
             EXPECT_EQ(c.vecVehicleListIds, (QVector<std::string>{"VL000002", "VL000004"}));
         }},
        {"a car park, then back to All", true,
         [](CPlateSearchConditionWidget& form) {
             // Choosing All again also drops the gate. The gate box is left with All alone, and
             // every collected list comes back.
             Choose(Box(form, "m_pParkingLotBox"), "PL0002");
             Choose(Box(form, "m_pEnterExitBox"), "GW0002-01");
             Choose(Box(form, "m_pParkingLotBox"), QString());
         },
         [](const CPlateSearchConditionWidget& form, const PLLogQueryStruct& c) {
             EXPECT_EQ(c.strParkingLotGUID, "");
             EXPECT_EQ(c.strGatewayGUID, "");
             EXPECT_EQ(ItemTexts(Box(form, "m_pEnterExitBox")), QStringList{"All"});
             EXPECT_EQ(OpenedLists(form, "m_pParkingListBox")->count(), 5) << "All and the four lists";
         }},
        {"the second car park does not offer the first one's lists", true,
         [](CPlateSearchConditionWidget& form) { Choose(Box(form, "m_pParkingLotBox"), "PL0002"); },
         [](const CPlateSearchConditionWidget& form, const PLLogQueryStruct& c) {
             // PL0002 has one list of its own, VL000004, so the box holds All and that list; its
             // gates are Gate 1 and Gate 2.
             const auto* lists = OpenedLists(form, "m_pParkingListBox");
             ASSERT_EQ(lists->count(), 2);
             EXPECT_EQ(lists->itemText(1), "Vehicle list 4");
             EXPECT_EQ(lists->itemData(1).toString(), "VL000004");
             EXPECT_EQ(ItemTexts(Box(form, "m_pEnterExitBox")), (QStringList{"All", "Gate 1", "Gate 2"}));
             EXPECT_EQ(c.strParkingLotGUID, "PL0002");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is set before the form is made, so each case's form starts with it.
        lwtest::SetDisplayCountry(c.countries);
        CPlateSearchConditionWidget form;
        c.fill(form);
        PLLogQueryStruct condition;
        // A refused condition stops the whole test here, since ASSERT_TRUE sits in the test body.
        ASSERT_TRUE(form.GetSearchCondition(condition));
        c.check(form, condition);
    }
}

// A site's car parks may hold tens of thousands of vehicle lists: a reset
// or a car park's choice leaves the box with "All" alone, reading as every
// list, and its lists are made when it first opens.
TEST_F(PlateSearchConditionTest, TheVehicleListsAreMadeWhenTheBoxFirstOpens)
{
    CPlateSearchConditionWidget form;
    for (const char* name : {"m_pParkingListBox", "m_pParkingListBoxPD"}) {
        SCOPED_TRACE(name);
        // Before opening, the PL and PD boxes each hold only All, which reads as every list.
        EXPECT_EQ(Lists(form, name)->count(), 1);
        EXPECT_EQ(Lists(form, name)->GetCheckedText(), "All");
    }
    Choose(Box(form, "m_pParkingTypeBox"), 0);
    PLLogQueryStruct condition;
    ASSERT_TRUE(form.GetSearchCondition(condition));
    EXPECT_TRUE(condition.vecVehicleListIds.isEmpty());
    // With stop type Vehicle List and All ticked, reading the condition gives an empty vector
    // without making the lists.
    EXPECT_EQ(Lists(form, "m_pParkingListBox")->count(), 1) << "reading the form made none";
    // Opening makes All and the four collected lists, all ticked.
    EXPECT_EQ(OpenedLists(form, "m_pParkingListBox")->count(), 5);
    EXPECT_TRUE(Lists(form, "m_pParkingListBox")->IsAllChecked());

    // Choosing a car park drops the made lists again; the next opening makes PL0002's one list
    // beside All.
    Choose(Box(form, "m_pParkingLotBox"), "PL0002");
    EXPECT_EQ(Lists(form, "m_pParkingListBox")->count(), 1);
    EXPECT_EQ(OpenedLists(form, "m_pParkingListBox")->count(), 2);
}

TEST_F(PlateSearchConditionTest, TheFixedListsAndTheSitesCarParks)
{
    CPlateSearchConditionWidget form;
    const QComboBox* countries = Box(form, "m_pCountryNameBox");
    // All comes first with data -1, then 236 countries whose codes run from 0 to 251 with gaps:
    // code 55, for one, has no entry.
    ASSERT_EQ(countries->count(), 237);
    EXPECT_EQ(countries->itemText(0), "All");
    EXPECT_EQ(countries->itemData(0).toInt(), -1);
    EXPECT_EQ(countries->itemData(1).toInt(), 0);
    EXPECT_EQ(countries->itemData(236).toInt(), 251);
    EXPECT_EQ(countries->itemText(236), "Hawaii State");
    EXPECT_EQ(countries->findData(55), -1);
    EXPECT_TRUE(Child<CorvelGUIToolkit::CFilterComboBox>(form, "m_pCountryNameBox")->IsItemToolTipShown());
    EXPECT_EQ(ItemTexts(Box(form, "m_pParkingTypeBox")),
              (QStringList{"All", "Vehicle List", "Unknow Vehicle", "Exception Vehicle"}));
    EXPECT_EQ(ItemTexts(Box(form, "m_pInOutOritationBox")), (QStringList{"All", "Enter", "Exit"}));
    EXPECT_EQ(ItemTexts(Box(form, "m_pOpenRegulationBox")), (QStringList{"All", "Not Release", "Release", "Manual"}));
    EXPECT_EQ(ItemTexts(Box(form, "m_pParkingLotBox")), (QStringList{"All", "Car park 1", "Car park 2"}));
    EXPECT_EQ(ItemTexts(Box(form, "m_pEnterExitBox")), QStringList{"All"});
    // With stop type All the lists box stays disabled, as in the condition cases.
    EXPECT_FALSE(Lists(form, "m_pParkingListBox")->isEnabled()) << "stop type All";
    EXPECT_EQ(lwtest::Caption(*Child<QLabel>(form, "label_PlateNumPL")), "Plate Number:");
    EXPECT_EQ(Child<QAbstractButton>(form, "m_pSearchBtn")->text(), "Search");
    EXPECT_FALSE(Child<QWidget>(form, "m_pVehicleNumberPD")->isVisibleTo(&form));
    EXPECT_TRUE(Child<QWidget>(form, "m_pVehicleNumber")->isVisibleTo(&form));
    EXPECT_FALSE(Child<CorvelGUIToolkit::CFilterLineEdit>(form, "m_pVehicleNumber")->IsButtonVisible(1));

    // A pair change changes nothing else.
    Choose(Box(form, "m_pParkingLotBox"), "PL0001");
    // The spy starts after the car park is chosen, so only the gate change is counted.
    QSignalSpy ends(&form, &CPlateSearchConditionWidget::SignalDateTimeChanged);
    // Opening once makes PL0001's lists; rows 1 and 2 are kept to compare after the gate change.
    const QStringList lists = {OpenedLists(form, "m_pParkingListBox")->itemText(1),
                               Lists(form, "m_pParkingListBox")->itemText(2)};
    Choose(Box(form, "m_pEnterExitBox"), "GW0001-02");
    EXPECT_EQ(Box(form, "m_pParkingLotBox")->currentData().toString(), "PL0001");
    // All plus PL0001's three lists, with the same rows as before the gate change.
    EXPECT_EQ(OpenedLists(form, "m_pParkingListBox")->count(), 4);
    EXPECT_EQ((QStringList{Lists(form, "m_pParkingListBox")->itemText(1), Lists(form, "m_pParkingListBox")->itemText(2)}),
              lists);
    EXPECT_EQ(ends.count(), 0);

    // Without its car-park model the form offers no pairs; All lists the collected lists again.
    form.OnClearData();
    Choose(Box(form, "m_pParkingLotBox"), "PL0002");
    EXPECT_EQ(ItemTexts(Box(form, "m_pEnterExitBox")), QStringList{"All"});
    Choose(Box(form, "m_pParkingLotBox"), QString());
    EXPECT_EQ(OpenedLists(form, "m_pParkingListBox")->count(), 5);
}

// The page hears of the new mode before the mode's fields are reset: its
// search reads them as they stood.
TEST_F(PlateSearchConditionTest, TheToggleSignalsBeforeItResets)
{
    CPlateSearchConditionWidget form;
    // Set before the switch, so the handler can show whether the reset had already run.
    Child<QLineEdit>(form, "m_pVehicleNumberPD")->setText("kept");
    std::vector<std::pair<bool, QString>> heard;
    // The handler runs during the signal and records the mode flag and the PD plate as they stand;
    // reading "kept" shows the reset comes after the signal.
    QObject::connect(&form, &CPlateSearchConditionWidget::SignalChangeModel, &form, [&](bool pl) {
        heard.emplace_back(pl, Child<QLineEdit>(form, "m_pVehicleNumberPD")->text());
    });
    SwitchToPD(form);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].first);
    EXPECT_EQ(heard[0].second, "kept");
    // After the signal the PD fields are reset, the duration fields show, and PL's plate and
    // direction boxes are hidden.
    EXPECT_EQ(Child<QLineEdit>(form, "m_pVehicleNumberPD")->text(), "");
    EXPECT_FALSE(form.IsPLMode());
    EXPECT_TRUE(Child<QWidget>(form, "m_pVehicleNumberPD")->isVisibleTo(&form));
    EXPECT_FALSE(Child<QWidget>(form, "m_pVehicleNumber")->isVisibleTo(&form));
    EXPECT_FALSE(Child<QWidget>(form, "m_pInOutOritationBox")->isVisibleTo(&form));

    // Reset keeps the mode and what it shows.
    Child<QLineEdit>(form, "m_pVehicleNumberPD")->setText("again");
    // Reset clears the PD plate but does not return the form to PL mode.
    Child<QAbstractButton>(form, "m_pResetBtn")->click();
    EXPECT_EQ(Child<QLineEdit>(form, "m_pVehicleNumberPD")->text(), "");
    EXPECT_TRUE(Child<QWidget>(form, "m_pVehicleNumberPD")->isVisibleTo(&form));
    EXPECT_FALSE(form.IsPLMode());
}

TEST_F(PlateSearchConditionTest, TheEndTimeUpdateMovesAStartTooFarBack)
{
    CPlateSearchConditionWidget form;
    const auto at = [](int y, int m, int d, int h, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s));
    };
    // The PL start lies three months before the coming end, the PD start only eleven days before
    // it.
    Child<QDateTimeEdit>(form, "m_pEnterTimePL")->setDateTime(at(2024, 1, 1, 8));
    Child<QDateTimeEdit>(form, "m_pEnterTimePD")->setDateTime(at(2024, 3, 20, 9));
    QSignalSpy ends(&form, &CPlateSearchConditionWidget::SignalDateTimeChanged);
    // The new end is 2024-03-31 23:59:59. The PL start moves to 2024-02-29 08:00, one month
    // earlier by date, keeping its own time of day. The PD start is in range and stays, and the PD
    // exit takes the new end.
    form.UpdateEndTime(at(2024, 3, 31, 23, 59, 59));
    EXPECT_EQ(Child<QDateTimeEdit>(form, "m_pEnterTimePL")->dateTime(), at(2024, 2, 29, 8));
    EXPECT_EQ(Child<QDateTimeEdit>(form, "m_pEnterTimePD")->dateTime(), at(2024, 3, 20, 9));
    EXPECT_EQ(Child<QDateTimeEdit>(form, "m_pExitTimePD")->dateTime(), at(2024, 3, 31, 23, 59, 59));
    EXPECT_EQ(ends.count(), 2);
    form.UpdateEndTime(at(2024, 3, 31, 23, 59, 59));
    EXPECT_EQ(ends.count(), 2) << "the same end again changes nothing";

    // A refused span leaves the condition untouched and says why.
    lwtest::CShownNotices notices;
    // A start after the end is refused before anything is written to the condition.
    Child<QDateTimeEdit>(form, "m_pEnterTimePL")->setDateTime(at(2024, 4, 1, 0));
    PLLogQueryStruct condition;
    condition.strPlateNo = "untouched";
    EXPECT_FALSE(form.GetSearchCondition(condition));
    EXPECT_EQ(condition.strPlateNo, "untouched");
    EXPECT_EQ(notices.Texts(), QStringList{"The start time should be earlier than the end time."});
    // A start of 2024-02-29 23:59:58 against an end of 2024-03-31 23:59:59 is refused as over one
    // month. value(1) reads the second notice and gives an empty string if none was shown.
    Child<QDateTimeEdit>(form, "m_pEnterTimePL")->setDateTime(at(2024, 2, 29, 23, 59, 58));
    EXPECT_FALSE(form.GetSearchCondition(condition));
    EXPECT_EQ(notices.Texts().value(1), "Search for logs within Max. one month!");
}

TEST_F(PlateSearchConditionTest, TheFormPlacesItsFieldsInTwoOrThreeColumns)
{
    struct Case {
        const char* name;
        bool countries;
        int width; // 0: before the first resize
        QPoint owner, country, stopType, search;
    };
    // Before the first resize the form places its fields as at 1200. The owner takes the second
    // slot, the country the third and the stop type the fourth; without countries the stop type
    // moves up into the third.
    const Case cases[] = {
        {"before the first resize", true, 0, {358, 50}, {711, 50}, {5, 84}, {1105, 50}},
        {"1200 without countries", false, 1200, {358, 50}, {-1, -1}, {711, 50}, {1105, 50}},
        {"1000", true, 1000, {291, 50}, {577, 50}, {5, 84}, {905, 50}},
        {"999", true, 999, {434, 50}, {5, 84}, {434, 84}, {904, 50}},
        {"721", true, 721, {296, 50}, {5, 84}, {296, 84}, {626, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::SetDisplayCountry(c.countries);
        CPlateSearchConditionWidget form;
        // Width 0 leaves the form unshown and unresized, to check the placement it starts with.
        if (c.width > 0) {
            form.show();
            form.resize(c.width, 250);
            lwtest::ProcessQtEvents();
        }
        // The height is 250 in every case, including the width-0 form, which keeps its own size.
        EXPECT_EQ(form.height(), 250);
        EXPECT_EQ(Child<QWidget>(form, "label_OwnerPL")->pos(), c.owner);
        // Each editor starts 100 to the right of its label and is 190 by 24.
        EXPECT_EQ(Child<QWidget>(form, "m_pOwnerName")->geometry(), QRect(c.owner + QPoint(100, 0), QSize(190, 24)));
        if (c.countries)
            EXPECT_EQ(Child<QWidget>(form, "label_CountryPL")->pos(), c.country);
        EXPECT_EQ(Child<QWidget>(form, "label_ParkTypePL")->pos(), c.stopType);
        // Search sits 95 from the right edge (721 - 95 = 626) and is 90 by 24; Reset is one row of
        // 34 below it.
        EXPECT_EQ(Child<QWidget>(form, "m_pSearchBtn")->geometry(), QRect(c.search, QSize(90, 24)));
        EXPECT_EQ(Child<QWidget>(form, "m_pResetBtn")->pos(), c.search + QPoint(0, 34));
        // The duration radio button keeps the same place at every width.
        EXPECT_EQ(Child<QWidget>(form, "m_pDurationCheckBox")->geometry(), QRect(270, 13, 150, 24));
    }
}

TEST_F(PlateSearchConditionTest, ScreenshotsOfBothModes)
{
    // Eight shots: two country settings, a two-column and a three-column width, and both modes,
    // each named after all three.
    for (bool countries : {true, false}) {
        for (int width : {999, 1200}) {
            for (bool pl : {true, false}) {
                lwtest::SetDisplayCountry(countries);
                CPlateSearchConditionWidget form;
                // Switching before show puts the duration fields on screen.
                if (!pl)
                    SwitchToPD(form);
                form.show();
                form.resize(width, 250);
                lwtest::ProcessQtEvents();
                const QString name = QStringLiteral("PlateSearchCondition_%1_%2columns_%3")
                                         .arg(pl ? "PL" : "PD")
                                         .arg(width >= 1000 ? 3 : 2)
                                         .arg(countries ? "countries" : "nocountries");
                // Only an empty result from SaveScreenshot fails the case; the image itself is not
                // compared.
                EXPECT_FALSE(lwtest::SaveScreenshot(&form, name).isEmpty());
            }
        }
    }
}

// End to end: the form filled as an operator does, the condition handed to
// the plate-record searcher as the page does, the central server's request.
TEST_F(PlateSearchConditionTest, TheCentralServerReceivesTheSearch)
{
    CPlateSearchConditionWidget form;
    // Spaces around the plate are trimmed before the request is built, so it carries "AB".
    Child<QLineEdit>(form, "m_pVehicleNumber")->setText(" AB ");
    Child<QLineEdit>(form, "m_pOwnerName")->setText("Ada");
    // Country code 2 travels as 3 on the wire.
    Choose(Box(form, "m_pCountryNameBox"), 2);
    Choose(Box(form, "m_pInOutOritationBox"), 1);
    Choose(Box(form, "m_pParkingTypeBox"), 0);
    Choose(Box(form, "m_pOpenRegulationBox"), 1);
    Choose(Box(form, "m_pParkingLotBox"), "PL0001");
    Choose(Box(form, "m_pEnterExitBox"), "GW0001-01");
    // Row 2 is PL0001's second list; unticking it leaves VL000001 and VL000003.
    Lists(form, "m_pParkingListBox")->SetItemChecked(2, false);

    PLLogQueryStruct condition;
    ASSERT_TRUE(form.GetSearchCondition(condition));
    condition.nPassageType = condition.nQueryExtra; // as the page does
    condition.nPage = 2;
    condition.nPageSize = 50;

    sitesim::CCentralServer& server = lwtest::ConditionServer();
    // Requests from earlier tests are cleared, so only this search's requests remain.
    server.ClearRequests();
    ParkingLot::CLPRLogSearcher searcher;
    // end counts the searcher's end notifications, and Wait is expected to report one.
    lwtest::CSearchEnd end;
    searcher.AddObserver(&end);
    ASSERT_TRUE(searcher.StartSearch(condition));
    EXPECT_EQ(end.Wait(), 1);
    searcher.RemoveObserver(&end);
    lwtest::DrainNotifyLoop();

    pi::GetVehicleRecordsByPageReq request;
    // The last GetVehicleRecordsByPage request wins. dynamic_cast on a reference throws
    // std::bad_cast if the recorded message is of another type, and with no such request the
    // default message fails the checks below.
    for (const sitesim::RecordedRequest& recorded : server.Requests()) {
        if (recorded.method == "GetVehicleRecordsByPage" && recorded.message)
            request.CopyFrom(dynamic_cast<const pi::GetVehicleRecordsByPageReq&>(*recorded.message));
    }
    EXPECT_EQ(request.page(), 2);
    EXPECT_EQ(request.page_size(), 50);
    const auto& param = request.vehicle_record();
    // Only one car park goes in the repeated field, and the chosen gate is sent in gateway_id next
    // to it.
    EXPECT_EQ(std::vector<std::string>(param.parking_lot_id().begin(), param.parking_lot_id().end()),
              std::vector<std::string>{"PL0001"});
    EXPECT_EQ(param.gateway_id(), "GW0001-01") << "the pair travels beside its car park";
    EXPECT_EQ(std::vector<std::string>(param.vehiclelistid().begin(), param.vehiclelistid().end()),
              (std::vector<std::string>{"VL000001", "VL000003"}));
    EXPECT_EQ(param.plate_license(), "AB");
    EXPECT_EQ(param.owner_name(), "Ada");
    EXPECT_EQ(static_cast<int>(param.country()), 3) << "the country's code plus one";
    // passage_type comes from nQueryExtra, copied above; direction Enter reads 1.
    EXPECT_EQ(static_cast<int>(param.passage_type()), 1);
    EXPECT_EQ(static_cast<int>(param.vehicle_type()), 0);
    EXPECT_EQ(static_cast<int>(param.release_rule()), 1);
    EXPECT_EQ(param.start_time(), Today(0, 0, 0));
    EXPECT_EQ(param.end_time(), Today(23, 59, 59));
}

} // namespace
