// The log search conditions: the time span rules, the user box, the type
// lists of both kinds and the reset, over the logged-in test site.
#include "LogPageSite.h"

#include "logical/log/ParkingLotLogSearchParamStruct.h"
#include "ui/ParkingLot/LogSearch/LogSearchConditionWidget.h"
#include "ui/ParkingLot/LogSearch/LogSearchRules.h"
#include "ui/ParkingLot/LogSearch/UserComboBox.h"

#include "controller/Public/InformationMgr.h"

#include <CorvelGUIToolkit/DateTimeEdit.h>

#include <QComboBox>
#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ParkingLot::CLogSearchConditionWidget;
using ParkingLot::ParkingLotLogSearchParamStruct;
namespace Rules = ParkingLot::LogSearchRules;


// At builds the QDateTime in local time. Hour, minute and second default to zero, so At(2025, 3,
// 1) is the midnight that starts 1 March. Because the time is local, the TZ changes further down
// shift the UTC seconds that the panel sends.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The accepted end is the same clock time one month and one day after the start. From 1 January
// 08:00 that is 2 February 08:00, and one second more is rejected. From 31 January the limit is 1
// March, in 2025 and in the leap year 2024 alike.
TEST(LogSearchRules, ASearchSpansAtMostOneMonthAndOneDay)
{
    const struct {
        const char* name;
        QDateTime start, end;
        Rules::TimeRange expected;
    } cases[] = {
        {"start equal to end", At(2025, 3, 4, 5), At(2025, 3, 4, 5), Rules::TimeRange::Ok},
        {"a month and a day", At(2025, 1, 1, 8), At(2025, 2, 2, 8), Rules::TimeRange::Ok},
        {"one second more", At(2025, 1, 1, 8), At(2025, 2, 2, 8, 0, 1), Rules::TimeRange::LongerThanAMonth},
        {"31 January to 1 March", At(2025, 1, 31), At(2025, 3, 1), Rules::TimeRange::Ok},
        {"past 1 March", At(2025, 1, 31), At(2025, 3, 1, 0, 0, 1), Rules::TimeRange::LongerThanAMonth},
        {"in a leap year too", At(2024, 1, 31), At(2024, 3, 1, 0, 0, 1), Rules::TimeRange::LongerThanAMonth},
        {"start after end", At(2025, 3, 4, 5, 0, 1), At(2025, 3, 4, 5), Rules::TimeRange::StartAfterEnd},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside the loop, so a failing row can be
        // told from the others.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Rules::CheckTimeRange(c.start, c.end));
    }
    // These two checks give the limit itself: 31 January gives 1 March at midnight in both years,
    // and the leap day does not move it to 2 March.
    EXPECT_EQ(At(2025, 3, 1), Rules::LatestEnd(At(2025, 1, 31)));
    EXPECT_EQ(At(2024, 3, 1), Rules::LatestEnd(At(2024, 1, 31)));
}

// Per these expectations, a zero first count is NoLog even when the second count is 25. Up to
// 10000 the export is Ok, and 10001 is TooMany. ExportFolder appends a slash only when one is
// missing and treats a trailing backslash as an ordinary character.
TEST(LogSearchRules, ExportLimitsAndFolder)
{
    EXPECT_EQ(Rules::Export::NoLog, Rules::CheckExport(0, 0));
    EXPECT_EQ(Rules::Export::NoLog, Rules::CheckExport(0, 25)) << "nothing shown after a failure";
    EXPECT_EQ(Rules::Export::Ok, Rules::CheckExport(10000, 10000));
    EXPECT_EQ(Rules::Export::TooMany, Rules::CheckExport(10001, 10001));
    EXPECT_EQ("/tmp/logs/", Rules::ExportFolder("/tmp/logs").toStdString());
    EXPECT_EQ("/tmp/logs/", Rules::ExportFolder("/tmp/logs/").toStdString());
    EXPECT_EQ("/tmp/a\\b\\/", Rules::ExportFolder("/tmp/a\\b\\").toStdString()) << "a backslash is part of a name";
    // This is the same formula the layout test below checks: (780 − 90 − 3 × 110 − 60) / 3 = 300 /
    // 3 = 100.
    EXPECT_EQ(100, Rules::InputWidth(90 + 3 * 110 + 60 + 300, 90, 110));
    // Here 100 − 90 − 330 − 60 is negative, and the result is clamped to 0.
    EXPECT_EQ(0, Rules::InputWidth(100, 90, 110)) << "never negative";
}

class LogSearchConditionTest : public ::testing::Test {
protected:
    // The ASSERT stops the test when the shared logged-in site is missing. A fresh m_notices per
    // test means Text() and Texts() hold only this test's notices.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::PageSite());
        m_notices = std::make_unique<lwtest::CNotices>();
    }
    // TearDown calls ListSiteUsers on the shared site after every test, the same call the user-box
    // test makes after replacing the list through SetUsers.
    void TearDown() override { lwtest::PageSite()->ListSiteUsers(); }

    // SetUsers fills only the id and name of each tessel::UserStruct and installs the list in the
    // CUserManager singleton. An ASSERT inside this helper returns only from the helper, so the
    // calling test carries on after a failure.
    static void SetUsers(const std::vector<std::pair<int, std::string>>& users)
    {
        std::vector<tessel::UserStruct> list;
        for (const auto& user : users) {
            tessel::UserStruct listed;
            listed.id = user.first;
            listed.name = user.second;
            list.push_back(listed);
        }
        ASSERT_TRUE(ParkingLot::CUserManager::Instance().SetUserList(list));
    }
    // Entries pairs each item's text with its data read through toInt. An item whose data cannot
    // convert to an int shows up as 0.
    static std::vector<std::pair<QString, int>> Entries(const QComboBox& box)
    {
        std::vector<std::pair<QString, int>> entries;
        for (int i = 0; i < box.count(); ++i)
            entries.emplace_back(box.itemText(i), box.itemData(i).toInt());
        return entries;
    }
    // SetTimes finds the edits by object name, so the names must match the widget's children. The
    // start is set before the end.
    static void SetTimes(CLogSearchConditionWidget& panel, const QDateTime& start, const QDateTime& end)
    {
        panel.findChild<QDateTimeEdit*>(QStringLiteral("m_pStartLogTime"))->setDateTime(start);
        panel.findChild<QDateTimeEdit*>(QStringLiteral("m_pEndLogTime"))->setDateTime(end);
    }

    std::unique_ptr<lwtest::CNotices> m_notices;
};

TEST_F(LogSearchConditionTest, TheTimeSpanIsCheckedWithItsNoticesAndSentInUtc)
{
    // A single panel serves every case, so each case only overwrites the two times.
    CLogSearchConditionWidget panel;
    const struct {
        const char* name;
        QDateTime start, end;
        const char* notice; // empty: accepted
    } cases[] = {
        {"equal", At(2025, 1, 1, 8), At(2025, 1, 1, 8), ""},
        {"a month and a day", At(2025, 1, 1, 8), At(2025, 2, 2, 8), ""},
        {"a second more", At(2025, 1, 1, 8), At(2025, 2, 2, 8, 0, 1), "Search for logs within Max. one month!"},
        {"start after end", At(2025, 1, 2), At(2025, 1, 1), "The start time should be earlier than the end time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Notices are cleared before each case so that Text() compares only the notice this case
        // produced.
        m_notices->Clear();
        SetTimes(panel, c.start, c.end);
        ParkingLotLogSearchParamStruct param;
        // GetSearchCondition must return true exactly for the cases whose notice text is empty.
        EXPECT_EQ(*c.notice == '\0', panel.GetSearchCondition(param));
        EXPECT_EQ(c.notice, m_notices->Text());
    }

    // Local time to UTC seconds: 08:00 in Berlin's winter is 07:00 UTC.
    setenv("TZ", "Europe/Berlin", 1);
    // The times are set while TZ is Berlin, so 08:00 and 09:00 local become 07:00 and 08:00 UTC.
    // That gives 1735714800 and 3600 seconds later, 1735718400.
    SetTimes(panel, At(2025, 1, 1, 8), At(2025, 1, 1, 9));
    ParkingLotLogSearchParamStruct param;
    ASSERT_TRUE(panel.GetSearchCondition(param));
    // TZ is set to UTC only after GetSearchCondition has done the conversion.
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(1735714800, param.startTime);
    EXPECT_EQ(1735718400, param.endTime);
    // With the defaults untouched, logKind 1 matches the "Operation Log" entry's data, and -1 is
    // the data of the "All" type entry.
    EXPECT_EQ(1, param.logKind);
    EXPECT_EQ(-1, param.minorType);
}

// The sort order comes from upper-cased names ("Alice", "bob", "carol"), while "All" sends the ids
// in the order the list gave them. For names that differ only in case, one entry remains, holding
// the later user, yet both ids are sent.
TEST_F(LogSearchConditionTest, TheUserBoxListsTheUsersOnce)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> users;
        std::vector<std::pair<QString, int>> entries;
        std::vector<int> sent; // with the first entry selected
    } cases[] = {
        {"one user: no All", {{4, "dora"}}, {{"dora", 4}}, {4}},
        {"by upper-case name, All sends every id in list order",
         {{3, "carol"}, {1, "Alice"}, {2, "bob"}},
         {{"All", -1}, {"Alice", 1}, {"bob", 2}, {"carol", 3}},
         {3, 1, 2}},
        {"names equal but for case: the later wins", {{5, "Bob"}, {9, "BOB"}}, {{"All", -1}, {"BOB", 9}}, {5, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is built after the list is set, one panel per case, because each case checks a
        // box filled from its own list.
        SetUsers(c.users);
        CLogSearchConditionWidget panel;
        const auto* users = panel.findChild<ParkingLot::CUserComboBox*>(QStringLiteral("m_pCmbUser"));
        ASSERT_TRUE(users);
        EXPECT_FALSE(users->isEditable());
        EXPECT_EQ(c.entries, Entries(*users));
        // The first entry starts selected: "All" when there are several users, and the single user
        // otherwise.
        EXPECT_EQ(0, users->currentIndex());
        ParkingLotLogSearchParamStruct param;
        ASSERT_TRUE(panel.GetSearchCondition(param));
        EXPECT_EQ(c.sent, param.userIds);
    }

    // No users, or no central server logged in: an empty box, no search, no notice.
    SetUsers({});
    // With an empty user list, GetSearchCondition refuses the search and shows no notice.
    CLogSearchConditionWidget empty;
    ParkingLotLogSearchParamStruct param;
    EXPECT_FALSE(empty.GetSearchCondition(param));
    EXPECT_TRUE(m_notices->Texts().isEmpty());
    // The site's users are listed again before logging out, so the site does not stay on the
    // emptied list.
    lwtest::PageSite()->ListSiteUsers();
    lwtest::PageSite()->Site().LogOut();
    CLogSearchConditionWidget loggedOut;
    // A panel built while logged out has an empty user box.
    EXPECT_EQ(0, loggedOut.findChild<QComboBox*>(QStringLiteral("m_pCmbUser"))->count());
    EXPECT_FALSE(loggedOut.GetSearchCondition(param));
    EXPECT_TRUE(m_notices->Texts().isEmpty());
    // The test logs back in and waits until the current SPM reports a login, so the following
    // tests start on a logged-in site.
    ASSERT_TRUE(lwtest::PageSite()->Site().LogIn());
    ASSERT_TRUE(lwtest::WaitUntil([] {
        const auto spm = ParkingLot::CSPMManager::Instance().GetCurrentSPM();
        return spm && spm->IsLogin();
    }));
}

TEST_F(LogSearchConditionTest, EachKindListsItsTypesAndResetRestoresTheDefaults)
{
    CLogSearchConditionWidget panel;
    // The spy records each SignalLogTypeChanged, and its first argument is the new LogCategory.
    QSignalSpy kinds(&panel, &CLogSearchConditionWidget::SignalLogTypeChanged);
    auto* kind = panel.findChild<QComboBox*>(QStringLiteral("m_pCmbLogType"));
    auto* types = panel.findChild<QComboBox*>(QStringLiteral("m_pOpeType"));
    auto* caption = panel.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_TRUE(kind && types && caption);
    EXPECT_EQ((std::vector<std::pair<QString, int>>{{"Operation Log", 1}, {"System Logs", 2}}), Entries(*kind));

    // Operation logs: All, the codes with a text from 0 to 121, then the higher ones.
    const auto captionText = [caption] {
        // An elided caption keeps its full text in the tool tip, so the tool tip is read when it
        // is set and the label text otherwise.
        return (caption->toolTip().isEmpty() ? caption->text() : caption->toolTip()).toStdString();
    };
    EXPECT_EQ("Operation Type:", captionText()) << "whole, or elided with the whole in its tool tip";
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->maximumWidth());
    // The 93 entries are "All" at index 0, seventy codes from 1 to 121 at indices 1 to 70, and
    // twenty-two higher codes from 300 to 80023 at indices 71 to 92.
    ASSERT_EQ(93, types->count());
    EXPECT_EQ((std::pair<QString, int>{"All", -1}), Entries(*types).front());
    EXPECT_EQ((std::pair<QString, int>{"Add Parking Lot", 1}), Entries(*types)[1]);
    EXPECT_EQ((std::pair<QString, int>{"Remove Vehicle from Vehicle List", 121}), Entries(*types)[70]);
    EXPECT_EQ((std::pair<QString, int>{"Save Record Plan", 300}), Entries(*types)[71]);
    EXPECT_EQ((std::pair<QString, int>{"Delete Basic Alarm", 80023}), Entries(*types).back());

    // Switching to the second kind emits the signal once, carrying SystemLog.
    kind->setCurrentIndex(1);
    ASSERT_EQ(1, kinds.count());
    // takeFirst removes the recorded emission, so the spy's count starts again from zero for the
    // reset below.
    EXPECT_EQ(tessel::Log::SystemLog, kinds.takeFirst().at(0).value<tessel::Log::LogCategory>());
    EXPECT_EQ("System Type:", captionText());
    EXPECT_EQ((std::vector<std::pair<QString, int>>{
                  {"All", -1}, {"User Login", 10000}, {"User log off", 10001}, {"Lock", 10002}, {"Unlock", 10003}}),
              Entries(*types));
    // GetLogCategory returns 2, the data of the "System Logs" entry.
    EXPECT_EQ(2, panel.GetLogCategory());
    // Index 3 selects "Lock", a non-default type for the reset to undo.
    types->setCurrentIndex(3);

    // Reset: operation logs, All, the first user, today's whole day, and the signal.
    auto* users = panel.findChild<QComboBox*>(QStringLiteral("m_pCmbUser"));
    users->setCurrentIndex(2);
    // The times are moved off today's day so the reset has something to restore.
    SetTimes(panel, At(2025, 1, 1), At(2025, 1, 2));
    QString typeAtSignal;
    // The lambda records the type box's text at the moment the signal fires. The connection's
    // context is the panel, so it is removed together with the panel.
    QObject::connect(&panel, &CLogSearchConditionWidget::SignalLogTypeChanged, &panel,
                     [&] { typeAtSignal = types->currentText(); });
    panel.findChild<QAbstractButton*>(QStringLiteral("m_pBtnReset"))->click();
    ASSERT_EQ(1, kinds.count());
    EXPECT_EQ(tessel::Log::OperationLog, kinds.takeFirst().at(0).value<tessel::Log::LogCategory>());
    // At the time of the signal the type list has already been rebuilt for operation logs, with
    // "All" selected.
    EXPECT_EQ("All", typeAtSignal.toStdString()) << "a search on the signal reads the rebuilt list";
    EXPECT_EQ(0, kind->currentIndex());
    EXPECT_EQ(0, types->currentIndex());
    EXPECT_EQ(0, users->currentIndex());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(QDateTime(today, QTime(0, 0, 0)), panel.findChild<QDateTimeEdit*>(QStringLiteral("m_pStartLogTime"))->dateTime());
    EXPECT_EQ(QDateTime(today, QTime(23, 59, 59)), panel.findChild<QDateTimeEdit*>(QStringLiteral("m_pEndLogTime"))->dateTime());

    // Selecting the current kind again still tells.
    panel.OnLogTypeChanged(0);
    // Calling OnLogTypeChanged(0) while kind 0 is already selected still emits once; the spy was
    // emptied by the earlier takeFirst.
    EXPECT_EQ(1, kinds.count());
    // The spy is created just before the click, so it counts only this search.
    QSignalSpy searches(&panel, &CLogSearchConditionWidget::SignalSearchClicked);
    panel.findChild<QAbstractButton*>(QStringLiteral("m_pBtnSearch"))->click();
    EXPECT_EQ(1, searches.count());
}

TEST_F(LogSearchConditionTest, InputsShareTheWidthLeftBesideTheButtons)
{
    CLogSearchConditionWidget panel;
    // The panel is shown and its events processed so that the layout has set real widths before
    // they are read.
    panel.resize(1200, 90);
    panel.show();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return panel.isVisible(); }));
    lwtest::ProcessQtEvents(20);
    const int label = panel.findChild<QLabel*>(QStringLiteral("label"))->width();
    const int button = panel.findChild<QWidget*>(QStringLiteral("m_pBtnSearch"))->width();
    // With the button's width and three label widths taken from 1200, minus 60, the rest is split
    // three ways. For a 110-wide button and 90-wide labels that is (1200 − 110 − 270 − 60) / 3 =
    // 253.
    const int expected = (panel.width() - button - 3 * label - 60) / 3;
    for (const char* name : {"m_pCmbLogType", "m_pOpeType", "m_pCmbUser", "m_pStartLogTime", "m_pEndLogTime"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(expected, panel.findChild<QWidget*>(QString::fromLatin1(name))->width());
    }
    // The inputs do not push the panel wider than the 1200 it was resized to.
    EXPECT_EQ(1200, panel.width()) << "the inputs leave the panel its width";
}

} // namespace
