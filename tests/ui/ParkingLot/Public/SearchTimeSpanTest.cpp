// The time span of every search form, in a zone with summer time: one
// calendar month (clamped to a shorter month) and one day in local time,
// seconds since 1970 UTC across the change, the notices it shows.

#include "controller/Public/InformationMgr.h"
#include "ui/ParkingLot/Public/SearchWidget/SearchTimeSpan.h"

#include <CorvelGUIToolkit/DateTimeEdit.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

namespace Span = ParkingLot::SearchTimeSpan;
using Verdict = Span::Verdict;

// UTC+1, summer time UTC+2 from the third Sunday of February (19 February
// 2023, 18 February 2024): 31 January to 1 March crosses the change.
const char kZone[] = "XST-1XDT,M2.3.0/2,M10.5.0/3";

class SearchTimeSpanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_oldZone = zone ? zone : "";
        m_hadZone = zone != nullptr;
        setenv("TZ", kZone, 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    }

private:
    std::string m_oldZone;
    bool m_hadZone = false;
};

TEST_F(SearchTimeSpanTest, OneCalendarMonthAndOneDayInLocalTime)
{
    const struct {
        const char* name;
        QDateTime start, end;
        Verdict expected;
        qint64 startSeconds, endSeconds; // worked out by hand
    } cases[] = {
        {"2023: 31 January to 1 March", At(2023, 1, 31), At(2023, 3, 1), Verdict::Ok, 1675119600, 1677621600},
        {"2023: one second over", At(2023, 1, 31), At(2023, 3, 1, 0, 0, 1), Verdict::LongerThanAMonth, 1675119600,
         1677621601},
        {"2024: 31 January to 1 March (29 February)", At(2024, 1, 31), At(2024, 3, 1), Verdict::Ok, 1706655600,
         1709244000},
        {"2024: one second over", At(2024, 1, 31), At(2024, 3, 1, 0, 0, 1), Verdict::LongerThanAMonth, 1706655600,
         1709244001},
        {"equal times", At(2024, 2, 18, 12), At(2024, 2, 18, 12), Verdict::Ok, 1708250400, 1708250400},
        {"one second reversed", At(2024, 2, 18, 12, 0, 1), At(2024, 2, 18, 12), Verdict::StartAfterEnd, 1708250401,
         1708250400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Span::Check(c.start, c.end), c.expected);
        EXPECT_EQ(Span::ToUtcSeconds(c.start), c.startSeconds);
        EXPECT_EQ(Span::ToUtcSeconds(c.end), c.endSeconds);
    }
    EXPECT_EQ(Span::LatestEnd(At(2023, 1, 31, 10)), At(2023, 3, 1, 10));
    EXPECT_EQ(Span::LatestEnd(At(2024, 1, 31, 10)), At(2024, 3, 1, 10));
}

TEST_F(SearchTimeSpanTest, AStartMoreThanAMonthBeforeTheEndFollowsIt)
{
    EXPECT_EQ(Span::StartForEnd(At(2024, 1, 1, 8), At(2024, 3, 31, 23, 59, 59)), At(2024, 2, 29, 8));
    EXPECT_EQ(Span::StartForEnd(At(2024, 2, 29, 8), At(2024, 3, 29, 8)), At(2024, 2, 29, 8)) << "exactly a month";
    EXPECT_EQ(Span::StartForEnd(At(2024, 3, 1), At(2024, 3, 2)), At(2024, 3, 1));
}

// A date outside what the search can send cannot be set, in any zone.
TEST_F(SearchTimeSpanTest, TheDateFieldsHoldOnlyThirtyTwoBitTimes)
{
    CorvelGUIToolkit::CDateTimeEdit edit;
    edit.setDateTime(At(1970, 1, 1, 0, 59, 59)); // 1969-12-31 23:59:59 UTC
    EXPECT_EQ(Span::ToUtcSeconds(edit.dateTime()), 0);
    edit.setDateTime(At(2106, 2, 7, 7, 28, 16)); // one second past the last
    EXPECT_EQ(Span::ToUtcSeconds(edit.dateTime()), 4294967295LL);
    edit.setDateTime(At(2024, 2, 18, 12));
    EXPECT_EQ(Span::ToUtcSeconds(edit.dateTime()), 1708250400);
}

// A refused span shows its notice, translated in the form's context.
TEST_F(SearchTimeSpanTest, ARefusedSpanShowsItsNotice)
{
    QSignalSpy notices(ParkingLot::CInformationMgr::Instance(),
                       &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom);
    EXPECT_TRUE(Span::Accept(At(2024, 1, 31), At(2024, 3, 1), "SomeForm", nullptr));
    EXPECT_FALSE(Span::Accept(At(2024, 1, 31, 0, 0, 1), At(2024, 1, 31), "SomeForm", nullptr));
    EXPECT_FALSE(Span::Accept(At(2024, 1, 31), At(2024, 3, 1, 0, 0, 1), "SomeForm", nullptr));
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(0).at(0).toString(), "The start time should be earlier than the end time.");
    EXPECT_EQ(notices.at(1).at(0).toString(), "Search for logs within Max. one month!");
    EXPECT_EQ(Span::RefusalText(Verdict::Ok, "SomeForm"), QString());
}

} // namespace
