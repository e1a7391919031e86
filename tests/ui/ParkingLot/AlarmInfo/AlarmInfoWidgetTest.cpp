// The alarm information panel: what each kind of record shows, the page
// buttons, the remark signals, and pictures of one alarm never showing with
// the next (against the simulated NVR picture server).

#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"

#include "ServerTestSupport.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include <CorvelGUIToolkit/LineEdit.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/nvr/NvrHttpServer.h>

#include <QBuffer>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ParkingLot::AlarmInfoStruct;
using ParkingLot::CALarmInfoWidget;

// Finds a child of any depth by object name. EXPECT_NE does not stop the test, so a missing name
// is reported and the null pointer is still handed back to the caller.
template <class T>
T* Child(const QWidget& panel, const char* name)
{
    T* child = panel.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The name must belong to a QLabel; findChild<QLabel*> does not match a widget of another class.
QString Text(const QWidget& panel, const char* name)
{
    return Child<QLabel>(panel, name)->text();
}

// PageButtons(count, index) gives the enabled pair (previous, next) for a position in a list. With
// count 5, index 0 enables only next, 4 only previous, 5 lies past the end and enables neither,
// and -1 enables both; a count of 0, 1 or below 0 enables neither.
TEST(AlarmInfoRules, PageButtonsByPositionInTheList)
{
    struct Row {
        int count, index;
        bool previous, next;
    };
    const Row rows[] = {{0, 0, false, false}, {1, 0, false, false}, {5, 0, false, true},
                        {5, 4, true, false},  {5, 5, false, false}, {5, -1, true, true},
                        {5, 2, true, true},   {-3, 0, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << ", " << row.index);
        EXPECT_EQ(CALarmInfoWidget::PageButtons(row.count, row.index), std::make_pair(row.previous, row.next));
    }
}

// PageButtonsByPage works from total results, page number, rows per page and the row on that page,
// and returns no value when the buttons are to stay as they are.
TEST(AlarmInfoRules, PageButtonsByPageAndRow)
{
    struct Row {
        const char* name;
        int total, page, rows, row;
        bool unchanged, previous, next;
    };
    // Worked case: 50 results at 20 a page span pages 0 to 2 with 10 rows on the last, so page 2
    // row 9 is the final result (previous only) and page 1 row 0 is result 20 (both). No results,
    // or row 20 on a 20-row page, leave the buttons unchanged, while a negative row disables both.
    const Row rows[] = {
        {"no results", 0, 0, 20, 0, true, false, false},
        {"row outside the page", 50, 0, 20, 20, true, false, false},
        {"negative row", 50, 1, 20, -1, false, false, false},
        {"one result", 1, 0, 20, 0, false, false, false},
        {"first of many", 50, 0, 20, 0, false, false, true},
        {"last of many", 50, 2, 20, 9, false, true, false},
        {"first row of a later page", 50, 1, 20, 0, false, true, true},
        {"middle", 50, 1, 20, 5, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto state = CALarmInfoWidget::PageButtonsByPage(row.total, row.page, row.rows, row.row);
        // An empty optional is the only way the function says to keep the current state, so
        // emptiness must match the unchanged flag.
        ASSERT_EQ(!state.has_value(), row.unchanged);
        if (state)
            EXPECT_EQ(*state, std::make_pair(row.previous, row.next));
    }

    // The same rules on the real buttons: after the list call for 5 items at index 4, a by-page
    // call with no results must leave previous on and next off.
    CALarmInfoWidget panel;
    auto* previous = Child<QPushButton>(panel, "m_pBtnPreview");
    auto* next = Child<QPushButton>(panel, "m_pBtnNext");
    panel.SetPageButtonsState(5, 4);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    panel.SetPageButtonsStateByPage(0, 0, 20, 0);
    EXPECT_TRUE(previous->isEnabled()) << "left as it was";
    EXPECT_FALSE(next->isEnabled());
}

// Base record for the panel tests: a car-park alarm (sourceKind 6) of type 60102 at level 2 whose
// entrance pair id matches no gateway, so the in/out place reads --.
AlarmInfoStruct CarParkAlarm()
{
    AlarmInfoStruct info;
    info.sourceKind = 6;
    info.alarmId = "guid-1";
    info.alarmName = QStringLiteral("Blacklist at north gate");
    info.alarmTime = QStringLiteral("2026-12-14 10:00:00");
    info.alarmType = 60102;
    info.parkingLotName = QStringLiteral("North");
    info.entrancePairId = "unknown-gateway";
    info.plateNumber = QStringLiteral("AB 123");
    info.alarmLevel = 2;
    return info;
}

// Each row edits a copy of the base alarm, shows it in a new panel and checks the title, the
// stacked page and its own fields. Car-park alarms use page 0, events page 1, and the default
// record and the vehicle-list alarm page 2, whose fields are the m_pBase ones.
TEST(AlarmInfoWidget, WhatEachRecordShows)
{
    struct Row {
        const char* name;
        std::function<void(AlarmInfoStruct&)> arrange;
        const char* title;
        int page;
        std::function<void(const CALarmInfoWidget&)> check;
    };
    // Captured by reference in the check lambdas; it lives in the same scope as the rows table
    // that holds them.
    auto confButton = [](const CALarmInfoWidget& p) { return Child<QPushButton>(p, "m_pBtnConfAlarm"); };
    const Row rows[] = {
        {"acknowledged car-park alarm that started", [](AlarmInfoStruct& i) { i.confirmed = true; }, "AlarmInfo", 0,
         [&](const CALarmInfoWidget& p) {
             // The status joins the start or end word and the confirm word with a comma; a
             // confirmed alarm disables both the acknowledge button and its remark field.
             EXPECT_EQ(Text(p, "m_pAlarmStatus"), QStringLiteral("Start, Confirmed"));
             EXPECT_FALSE(confButton(p)->isEnabled());
             EXPECT_FALSE(Child<QWidget>(p, "m_pAlarmConfInfo")->isEnabled());
             EXPECT_EQ(Text(p, "m_pAlarmType"), QStringLiteral("BlackList"));
             EXPECT_EQ(Text(p, "m_pAlarmLevel"), QStringLiteral("Medium"));
             EXPECT_EQ(Text(p, "m_pExtrance"), QStringLiteral("--")) << "no pair has that id";
             EXPECT_EQ(Text(p, "m_pOwnerName"), QStringLiteral("--"));
             EXPECT_EQ(Text(p, "m_pShowAlarmName"), QStringLiteral("Blacklist at north gate"));
             EXPECT_TRUE(Child<QWidget>(p, "m_pNation")->isHidden()) << "no current central server";
         }},
        {"car-park alarm not editable, not acknowledged, odd level",
         [](AlarmInfoStruct& i) {
             // Level 7 lies outside the known levels and gives an empty level text here; isEnd 1
             // reads End, and a record that is not confirmable keeps the button enabled but
             // disables the remark field.
             i.confirmable = false;
             i.alarmLevel = 7;
             i.isEnd = 1;
         },
         "AlarmInfo", 0,
         [&](const CALarmInfoWidget& p) {
             EXPECT_TRUE(confButton(p)->isEnabled());
             EXPECT_FALSE(Child<QWidget>(p, "m_pAlarmConfInfo")->isEnabled());
             EXPECT_EQ(Text(p, "m_pAlarmLevel"), QString());
             EXPECT_EQ(Text(p, "m_pAlarmStatus"), QStringLiteral("End, UnConfirmed"));
         }},
        {"the list's empty default record",
         [](AlarmInfoStruct& i) {
             // A default-constructed record with -1 for type and end, meaning no type and no
             // state, so the status shows only the confirm word without a comma, the level shows
             // High and the other base fields show --.
             i = AlarmInfoStruct();
             i.alarmType = -1;
             i.isEnd = -1;
         },
         "AlarmInfo", 2,
         [&](const CALarmInfoWidget& p) {
             for (const char* value : {"m_pBaseAlarmTime", "m_pBaseAlarmType", "m_pBaseAlarmName", "m_pShowAlarmName"})
                 EXPECT_EQ(Text(p, value), QStringLiteral("--")) << value;
             EXPECT_EQ(Text(p, "m_pBaseAlarmStatus"), QStringLiteral("UnConfirmed")) << "no state, no separator";
             EXPECT_EQ(Text(p, "m_pBaseAlarmLevel"), QStringLiteral("High"));
             EXPECT_TRUE(Child<QWidget>(p, "m_pBaseAlarmLicense")->isHidden());
         }},
        {"vehicle-list alarm shows plate and list",
         [](AlarmInfoStruct& i) {
             // sourceKind 1 with type 10111 shows the plate and vehicle-list rows and captions the
             // name Camera:. The out-of-range level 9 shows -- on this page, where the car-park
             // page showed an empty text.
             i.sourceKind = 1;
             i.alarmType = 10111;
             i.vehicleListName = QStringLiteral("Banned");
             i.alarmLevel = 9;
         },
         "AlarmInfo", 2,
         [&](const CALarmInfoWidget& p) {
             EXPECT_FALSE(Child<QWidget>(p, "m_pBaseAlarmLicense")->isHidden());
             EXPECT_FALSE(Child<QWidget>(p, "label_BaseVehicleList")->isHidden());
             EXPECT_EQ(Text(p, "m_pBaseAlarmLicense"), QStringLiteral("AB 123"));
             EXPECT_EQ(Text(p, "m_pBaseVehicleList"), QStringLiteral("Banned"));
             EXPECT_EQ(Text(p, "label_BaseAlarmName"), QStringLiteral("Camera:"));
             EXPECT_EQ(Text(p, "m_pBaseAlarmLevel"), QStringLiteral("--"));
         }},
        {"event of a device",
         [](AlarmInfoStruct& i) {
             // An event gets its own title and page; sourceKind 7 captions the source Device:, and
             // when the event is not confirmable its remark field is disabled and GetRemark
             // returns empty although the record holds a remark.
             i.isEvent = true;
             i.sourceKind = 7;
             i.sourceName = QStringLiteral("Lane camera 3");
             i.confirmable = false;
             i.remark = QStringLiteral("ignored");
         },
         "Event Information", 1,
         [&](const CALarmInfoWidget& p) {
             EXPECT_EQ(Text(p, "label_SourceName"), QStringLiteral("Device:"));
             EXPECT_EQ(Text(p, "m_pSourceName"), QStringLiteral("Lane camera 3"));
             EXPECT_FALSE(Child<QWidget>(p, "m_pEventRemark")->isEnabled());
             EXPECT_EQ(p.GetRemark(), QString());
             EXPECT_TRUE(Child<QWidget>(p, "m_EventPlateNumber")->isHidden());
         }},
        {"event of a server with an empty source",
         [](AlarmInfoStruct& i) {
             i.isEvent = true;
             // sourceKind 8 captions the source Server:. An empty source name stays empty instead
             // of --, and with confirmable left at its default the remark field stays enabled.
             i.sourceKind = 8;
             i.sourceName.clear();
         },
         "Event Information", 1,
         [&](const CALarmInfoWidget& p) {
             EXPECT_EQ(Text(p, "label_SourceName"), QStringLiteral("Server:"));
             EXPECT_EQ(Text(p, "m_pSourceName"), QString()) << "no -- for the event's source value";
             EXPECT_TRUE(Child<QWidget>(p, "m_pEventRemark")->isEnabled());
         }},
    };
    // A new panel per row keeps one record's fields from carrying into the next row's checks.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CALarmInfoWidget panel;
        AlarmInfoStruct info = CarParkAlarm();
        row.arrange(info);
        panel.ShowAlarmInfo(info);
        EXPECT_EQ(panel.GetTitle(), QString::fromLatin1(row.title));
        EXPECT_EQ(Child<QStackedWidget>(panel, "stackedWidget")->currentIndex(), row.page);
        row.check(panel);
    }
}

// A remark longer than the remark fields, to check it reads from its start and pushes no widget
// past the panel.
QString LongRemark()
{
    return QStringLiteral("Vehicle on a vehicle list: QS-948-A at the north gate, reported to the duty officer");
}

// Each kind of record shows whole and readable with the skin: a long alarm
// name is elided with the whole name as tool tip, the buttons keep their
// captions, a confirmed alarm's remark (not editable) shows whole and reads.
TEST(AlarmInfoWidget, LooksFinishedForEachKindOfRecord)
{
    // Stops the test at once if the skin does not load, since the looks compared here are those of
    // the skinned panel.
    ASSERT_TRUE(lwtest::LoadSkin());
    const struct {
        const char* name;
        std::function<void(AlarmInfoStruct&)> arrange;
    } rows[] = {
        {"car-park", [](AlarmInfoStruct&) {}},
        {"long-name",
         [](AlarmInfoStruct& i) {
             i.alarmName = QStringLiteral("Blacklisted vehicle at the north gate of the second underground level");
         }},
        {"vehicle-list",
         [](AlarmInfoStruct& i) {
             i.sourceKind = 1;
             i.alarmType = 10111;
         }},
        {"default-record",
         [](AlarmInfoStruct& i) {
             i = AlarmInfoStruct();
             i.alarmType = -1;
             i.isEnd = -1;
         }},
        {"confirmed-remark",
         [](AlarmInfoStruct& i) {
             i.remark = QStringLiteral("Remark 20");
             i.confirmable = true;
             i.confirmed = true;
         }},
        // A remark longer than its field, as the alarm search opens one: it
        // reads from its start, on each kind of record.
        {"long-remark-car-park",
         [](AlarmInfoStruct& i) {
             i.confirmable = false;
             i.remark = LongRemark();
         }},
        {"long-remark-camera",
         [](AlarmInfoStruct& i) {
             i.sourceKind = 1;
             i.alarmType = 10000;
             i.confirmable = false;
             i.remark = LongRemark();
         }},
        {"long-remark-event",
         [](AlarmInfoStruct& i) {
             i.isEvent = true;
             i.sourceKind = 6;
             i.confirmable = false;
             i.remark = LongRemark();
         }},
    };
    // disabledToo makes the look check include disabled widgets, so the disabled remark fields of
    // confirmed or non-confirmable records are judged as well.
    lwtest::LookOptions disabledToo;
    disabledToo.disabledToo = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CALarmInfoWidget panel;
        AlarmInfoStruct info = CarParkAlarm();
        row.arrange(info);
        panel.ShowAlarmInfo(info);
        panel.show();
        // Each record is judged under its own name, AlarmInfo_ followed by the row name.
        lwtest::ExpectLooksRight(&panel, QStringLiteral("AlarmInfo_%1").arg(QLatin1String(row.name)), disabledToo);
    }
}

// A one-colour picture of the given size; only its proportions matter to the fit checks below.
QPixmap Filled(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::darkGreen);
    return picture;
}

// Where the widget lies in the window.
QRect InPanel(const QWidget& panel, const QWidget& widget)
{
    // Maps the widget's top-left corner into panel coordinates, so widgets nested at any depth can
    // be compared with the panel's rect and with each other.
    return QRect(widget.mapTo(&panel, QPoint(0, 0)), widget.size());
}

// One window steps through records of every kind, with pictures of other
// shapes or none, with the skin: it keeps one size, everything shown lies
// inside it, the remark stays above the line over the buttons, the
// acknowledge button keeps clear of the picture's side, and a picture fits
// its frame with its proportions.
TEST(AlarmInfoWidget, KeepsOneSizeThatFitsEveryRecord)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    // camera(type) returns an arrange step for a camera alarm of that type with a picture path
    // set, so the row's picture goes with a camera record.
    const auto camera = [](int type) {
        return [type](AlarmInfoStruct& i) {
            i.sourceKind = 1;
            i.alarmType = type;
            i.picturePath = "alarm.jpg";
        };
    };
    // Wide (16:9) and tall (1:3) pictures alternate with records that have none, so any change of
    // size between neighbouring records shows.
    const struct {
        const char* name;
        std::function<void(AlarmInfoStruct&)> arrange;
        QPixmap picture;
    } rows[] = {
        {"car-park", [](AlarmInfoStruct& i) { i.remark = LongRemark(); }, QPixmap()},
        {"vehicle-list-wide-picture", camera(10111), Filled(1280, 720)},
        {"video-loss", [](AlarmInfoStruct& i) { i.sourceKind = 1; i.alarmType = 10000; }, QPixmap()},
        {"vehicle-list-tall-picture", camera(10114), Filled(300, 900)},
        {"event", [](AlarmInfoStruct& i) { i.isEvent = true; }, QPixmap()},
    };
    // One panel for every row; its size after the first show is the size each later record must
    // keep.
    CALarmInfoWidget panel;
    panel.show();
    const QSize size = panel.size();
    auto* line = Child<QWidget>(panel, "line");
    auto* acknowledge = Child<QWidget>(panel, "m_pBtnConfAlarm");
    auto* side = Child<QWidget>(panel, "m_pline");
    auto* picture = Child<QLabel>(panel, "m_pLabelPictrue");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AlarmInfoStruct info = CarParkAlarm();
        row.arrange(info);
        info.picture = row.picture;
        panel.ShowAlarmInfo(info);
        // Lets layout and pending events run before any size or position is measured.
        lwtest::ProcessQtEvents();
        EXPECT_EQ(panel.size(), size);

        // Each child visible within the panel, separate windows excluded, must lie wholly inside
        // the panel's rect.
        for (const QWidget* child : panel.findChildren<QWidget*>()) {
            if (child->isVisibleTo(&panel) && !child->isWindow())
                EXPECT_TRUE(panel.rect().contains(InPanel(panel, *child)))
                    << child->objectName().toStdString() << " " << child->metaObject()->className();
        }
        // Whichever remark field the record's page shows must end above the separator line over
        // the buttons.
        for (const char* name : {"m_pAlarmConfInfo", "m_pBaseAlarmRemark", "m_pEventRemark"}) {
            const QWidget* remark = Child<QWidget>(panel, name);
            if (remark->isVisibleTo(&panel))
                EXPECT_LT(InPanel(panel, *remark).bottom(), InPanel(panel, *line).top()) << name;
        }
        // The acknowledge button's right edge stays at least 10 pixels left of the side line next
        // to the picture.
        EXPECT_LE(InPanel(panel, *acknowledge).right() + 10, InPanel(panel, *side).left());

        const QPixmap shown = picture->pixmap(Qt::ReturnByValue);
        EXPECT_EQ(shown.isNull(), row.picture.isNull());
        if (!row.picture.isNull()) {
            // A picture fits its label's contents rect: neither side larger than the room, at
            // least one side within a pixel of it, and width over height within 0.02 of the
            // source, so about 1.78 for 1280x720 and about 0.33 for 300x900.
            const QSize room = picture->contentsRect().size();
            EXPECT_TRUE(shown.width() <= room.width() && shown.height() <= room.height());
            EXPECT_TRUE(shown.width() >= room.width() - 1 || shown.height() >= room.height() - 1) << "fills one side";
            EXPECT_NEAR(double(shown.width()) / shown.height(),
                        double(row.picture.width()) / row.picture.height(), 0.02);
        }
        lwtest::ExpectLooksRight(&panel, QStringLiteral("AlarmInfo_size_%1").arg(QLatin1String(row.name)));
    }
}

// The list and plate rows follow each record: after a vehicle-list alarm, a record with sourceKind
// 3 and type 10000 hides both, while the name caption stays Camera:.
TEST(AlarmInfoWidget, VehicleListRowsFollowEachRecord)
{
    CALarmInfoWidget panel;
    AlarmInfoStruct info = CarParkAlarm();
    info.sourceKind = 1;
    info.alarmType = 10111;
    panel.ShowAlarmInfo(info);
    EXPECT_FALSE(Child<QWidget>(panel, "m_pBaseVehicleList")->isHidden());
    info.alarmType = 10000;
    info.sourceKind = 3; // a kind the page does not know keeps the caption
    panel.ShowAlarmInfo(info);
    EXPECT_TRUE(Child<QWidget>(panel, "m_pBaseVehicleList")->isHidden());
    EXPECT_TRUE(Child<QWidget>(panel, "m_pBaseAlarmLicense")->isHidden());
    EXPECT_EQ(Text(panel, "label_BaseAlarmName"), QStringLiteral("Camera:"));
}

TEST(AlarmInfoWidget, StatusLineEditingAndSignals)
{
    CALarmInfoWidget panel;
    panel.ShowAlarmInfo(CarParkAlarm());
    // SetAlarmStatus builds the status from an end mark and a confirm flag; 1 and false give End,
    // Unconfirmed. SetAlarmStatusText then replaces the text as given.
    panel.SetAlarmStatus(1, false);
    EXPECT_EQ(Text(panel, "m_pAlarmStatus"), QStringLiteral("End, Unconfirmed"));
    panel.SetAlarmStatusText(QStringLiteral("End, Confirmed"));
    EXPECT_EQ(Text(panel, "m_pAlarmStatus"), QStringLiteral("End, Confirmed"));
    panel.SetAlarmStatusVisible(false);
    EXPECT_TRUE(Child<QWidget>(panel, "label_AlarmStatus")->isHidden());
    panel.SetRemark(QStringLiteral("checked on site"));
    EXPECT_EQ(panel.GetRemark(), QStringLiteral("checked on site"));
    // Not editable makes the car-park remark read-only and hides the acknowledge button; editable
    // again must leave a limit of 60 characters.
    panel.SetEditable(false);
    EXPECT_TRUE(Child<QLineEdit>(panel, "m_pAlarmConfInfo")->isReadOnly());
    EXPECT_TRUE(Child<QWidget>(panel, "m_pBtnConfAlarm")->isHidden());
    panel.SetEditable(true);
    EXPECT_EQ(Child<QLineEdit>(panel, "m_pAlarmConfInfo")->maxLength(), 60);

    // Spies are attached before any click, and previous and next are enabled first, since a
    // disabled button ignores click.
    QSignalSpy confirm(&panel, &CALarmInfoWidget::SignalConfirm);
    QSignalSpy previous(&panel, &CALarmInfoWidget::SignalPreview);
    QSignalSpy next(&panel, &CALarmInfoWidget::SignalNext);
    panel.SetPageButtonsEnabled(true, true);
    Child<QPushButton>(panel, "m_pBtnConfAlarm")->click();
    Child<QPushButton>(panel, "m_pBtnPreview")->click();
    Child<QPushButton>(panel, "m_pBtnNext")->click();
    ASSERT_EQ(confirm.count(), 1);
    // SignalConfirm carries the shown alarm's id as its first argument.
    EXPECT_EQ(confirm.first().first().toString(), QStringLiteral("guid-1"));
    EXPECT_EQ(previous.count(), 1);
    EXPECT_EQ(next.count(), 1);

    QSignalSpy editing(&panel, &CALarmInfoWidget::SignalEditingRemarkInfo);
    QSignalSpy edited(&panel, &CALarmInfoWidget::SignalEditedRemarkInfo);
    // All three remark fields behave alike: focus in emits the editing signal once, focus out with
    // text emits nothing and leaves the owner in the editing state, and focus out once cleared
    // emits the edited signal.
    for (const char* name : {"m_pAlarmConfInfo", "m_pBaseAlarmRemark", "m_pEventRemark"}) {
        SCOPED_TRACE(name);
        auto* remark = Child<CorvelGUIToolkit::CLineEdit>(panel, name);
        editing.clear();
        edited.clear();
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        // Text is set before focus so the first focus out finds a typed remark.
        remark->setText(QStringLiteral("typed"));
        QCoreApplication::sendEvent(remark, &in);
        QCoreApplication::sendEvent(remark, &out);
        EXPECT_EQ(editing.count(), 1);
        EXPECT_EQ(edited.count(), 0) << "a typed remark leaves the editing state to the owner";
        remark->clear();
        QCoreApplication::sendEvent(remark, &out);
        EXPECT_EQ(edited.count(), 1) << "leaving it empty ends the editing";
    }
    // Closing the shown panel emits the edited signal once, whatever the remark fields hold.
    edited.clear();
    panel.show();
    panel.close();
    EXPECT_EQ(edited.count(), 1) << "closing always ends the editing";
}

// The in/out place comes from the parking manager: a lot with one gateway pair whose entrance has
// gateway id G1 lets an alarm with entrancePairId G1 show that gateway's name.
TEST(AlarmInfoWidget, InOutPlaceNamesTheGatewayPair)
{
    using namespace ParkingLot;
    SetParkingHooks(ParkingHooks());
    CParkingMgr& manager = CParkingMgr::Instance();
    ASSERT_TRUE(manager.Init());
    ParkingLotData lot;
    lot.strId = "PL0001";
    lot.strName = "North";
    EntranceData lane;
    lane.strParkingLotId = "PL0001";
    lane.strGatewayId = "G1";
    lane.strGatewayName = "North gate";
    lane.strPassageId = "in-1";
    // The pair has an entrance and no exit; the exit side is passed as null.
    auto pair = std::make_shared<CPairEntrace>(std::make_shared<CEntrance>(lane), nullptr);
    ASSERT_TRUE(manager.Add("PL0001", std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{},
                                                                 std::vector<std::shared_ptr<CPairEntrace>>{pair})));
    CALarmInfoWidget panel;
    AlarmInfoStruct info = CarParkAlarm();
    info.entrancePairId = "G1";
    panel.ShowAlarmInfo(info);
    EXPECT_EQ(Text(panel, "m_pExtrance"), QStringLiteral("North gate"));
    // The manager is one instance for the whole process, so it is uninitialised here once the
    // check is done.
    EXPECT_TRUE(manager.Uninit());
}

// Known type codes map to names; an unlisted code such as 60109, or -1, gives an empty string.
TEST(AlarmInfoWidget, AlarmTypeNames)
{
    EXPECT_EQ(ParkingLot::GetAlarmTypeName(9100), QStringLiteral("Function Module Alarm"));
    EXPECT_EQ(ParkingLot::GetAlarmTypeName(10114), QStringLiteral("System Vehicle List Alarm"));
    EXPECT_EQ(ParkingLot::GetAlarmTypeName(60108), QStringLiteral("Insufficient Free Spaces Alarm"));
    EXPECT_EQ(ParkingLot::GetAlarmTypeName(60109), QString());
    EXPECT_EQ(ParkingLot::GetAlarmTypeName(-1), QString());
}

// Mode 0 has only the first tab; modes 1 and 2 each give exactly one second tab, Preview or
// Playback, so switching between them replaces it, and the first tab stays current.
TEST(VehiclePass, ModesAddOneVideoTab)
{
    ParkingLot::CVehiclePass pass;
    QTabWidget* tabs = pass.GetTabWidget();
    ASSERT_EQ(tabs->count(), 1);
    pass.SetMode(1);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Preview"));
    pass.SetMode(2);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Playback"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    pass.SetMode(0);
    EXPECT_EQ(tabs->count(), 1);
}

// Picture files the simulated NVR serves.
std::string Png(Qt::GlobalColor color)
{
    // Encodes a 40x30 image of one colour as PNG bytes for the simulator to serve; only the colour
    // is checked later.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Each test runs with the notify loop started, a simulated NVR on a local port and an NVR server
// entry for it under kNvrId with the simulator's credentials; TearDown stops the simulator, drains
// the loop and then clears the server entries.
class AlarmPicture : public ::testing::Test {
protected:
    static constexpr unsigned kNvrId = 31;

    void SetUp() override
    {
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(nvr.Start());
        ParkingLot::ServerConfigStruct config = lwtest::ServerConfig(kNvrId, tessel::Device::NVRServer);
        config.userName = "picture-user";
        config.password = "Nvr-Secret-77";
        auto server = std::make_shared<ParkingLot::CNVRServer>(
            config, std::vector<ParkingLot::CNVRServer::NetInfo>{{true, "127.0.0.1", 5, 8000, nvr.Port()}});
        ASSERT_TRUE(ParkingLot::CNVRServerManager::Instance().Add(kNvrId, server));
        nvr.AddPicture("/first.png", Png(Qt::red));
        nvr.AddPicture("/second.png", Png(Qt::blue));
    }
    void TearDown() override
    {
        nvr.Stop();
        // Draining after the simulator stops runs whatever the loop still holds before the server
        // entries are cleared.
        lwtest::DrainNotifyLoop();
        ParkingLot::CNVRServerManager::Instance().Clear();
    }
    static std::string Url(const char* path) { return "http://" + std::to_string(kNvrId) + path; }
    // The top-left pixel is enough to tell the one-colour pictures apart.
    static QRgb Colour(const QPixmap& picture) { return picture.toImage().pixel(0, 0); }

    lwtest::CSimulatedSession session{1, "s", 5};
    sitesim::CNvrHttpServer nvr{"picture-user", "Nvr-Secret-77"};
};

// Pictures against a delaying server: a new alarm clears the shown picture at once, a late reply
// for an earlier alarm is dropped, and a failed download leaves nothing shown.
TEST_F(AlarmPicture, APictureShowsOnlyWithItsOwnAlarm)
{
    CALarmInfoWidget panel;
    AlarmInfoStruct first = CarParkAlarm();
    first.pictureUrl = Url("/first.png");
    panel.ShowAlarmInfo(first);
    const QSize size = panel.size();
    // The download is asynchronous, so the test waits for a picture instead of reading it at once.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !panel.GetShownPicture().isNull(); }));
    EXPECT_EQ(Colour(panel.GetShownPicture()), QColor(Qt::red).rgb());
    panel.show();
    lwtest::SaveScreenshot(&panel, QStringLiteral("AlarmInfoWithPicture"));

    // The next alarm's picture is slow: the first one is gone at once and
    // never comes back, and the slow one shows when it arrives.
    nvr.SetDelay(std::chrono::milliseconds(800));
    AlarmInfoStruct second = CarParkAlarm();
    second.alarmId = "guid-2";
    second.pictureUrl = Url("/second.png");
    panel.ShowAlarmInfo(second);
    // The red picture is cleared as soon as the next alarm shows, and after 300 ms of the 800 ms
    // delay nothing has yet replaced it.
    EXPECT_TRUE(panel.GetShownPicture().isNull());
    lwtest::ProcessQtEvents(300);
    EXPECT_TRUE(panel.GetShownPicture().isNull());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !panel.GetShownPicture().isNull(); }));
    EXPECT_EQ(Colour(panel.GetShownPicture()), QColor(Qt::blue).rgb());

    // An alarm shown while the previous alarm's picture is still on its way
    // never gets that picture.
    AlarmInfoStruct third = CarParkAlarm();
    third.alarmId = "guid-3";
    third.pictureUrl = Url("/first.png");
    // The third alarm asks for first.png under the 800 ms delay and is replaced at once by the
    // fourth, whose file the simulator lacks, so neither the third's late reply nor anything else
    // may show after 1500 ms.
    panel.ShowAlarmInfo(third);
    AlarmInfoStruct fourth = CarParkAlarm();
    fourth.alarmId = "guid-4";
    fourth.pictureUrl = Url("/missing.png");
    nvr.SetDelay(std::chrono::milliseconds(0));
    panel.ShowAlarmInfo(fourth);
    lwtest::ProcessQtEvents(1500);
    EXPECT_TRUE(panel.GetShownPicture().isNull()) << "a failed download leaves no earlier picture";

    AlarmInfoStruct plain = CarParkAlarm();
    // A record with no picture URL leaves the panel at the size it had with a picture.
    panel.ShowAlarmInfo(plain);
    EXPECT_EQ(panel.size(), size) << "one size with a picture or without";
}

} // namespace
