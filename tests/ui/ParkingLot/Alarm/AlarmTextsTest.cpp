// The alarm code texts at their edges and gaps, the source kind of an alarm
// type with and without its assertion, and which context each table
// translates in.
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchDataConverter.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"

#include <Plinth/Assert.h>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ParkingLot::CAlarmSearchDataConverter;

// One expected text per code; an empty text means the code lies outside the table and the
// converter must return an empty QString for it.
struct Row {
    long long code;
    const char* text;
};

// The convert function takes long long so that one Row type can hold signed codes such as -1 and
// unsigned codes up to 0xFFFFFFFF. Each lambda casts the code back to the parameter type of its
// converter.
struct Table {
    const char* name;
    std::function<QString(long long)> convert;
    std::vector<Row> rows;
};

TEST(AlarmTexts, EveryTableAtItsEdgesAndGaps)
{
    // Rows sit on named codes and on the unnamed codes right beside them, so an entry gained or
    // lost at an edge or in a gap fails on that code. For example, alarm types 10109 and 10115
    // bracket the named 10112 and 10114.
    const std::vector<Table> tables = {
        {"alarm type", [](long long c) { return ParkingLot::GetAlarmTypeName(static_cast<int>(c)); },
         {{0, ""}, {9099, ""}, {9100, "Function Module Alarm"}, {10000, "Video Loss Alarm"}, {10109, ""},
          {10112, "System Whitelist Alarm"}, {10114, "System Vehicle List Alarm"}, {10115, ""},
          {20000, "Alarm Input"}, {50001, "Server Exception Alarm"}, {50101, "Device Offline Alarm"},
          {50116, "White List Alarm"}, {50117, "Black List Alarm"}, {60100, ""}, {60101, "WhiteList"},
          {60102, "BlackList"}, {60107, "Vehicle List Alarm"}, {60108, "Insufficient Free Spaces Alarm"},
          {60109, ""}, {-1, ""}}},
        {"level", [](long long c) { return CAlarmSearchDataConverter::LevelToString(static_cast<int>(c)); },
         {{0, ""}, {1, "High"}, {2, "Medium"}, {3, "Low"}, {4, ""}, {-1, ""}}},
        {"confirmation", [](long long c) { return CAlarmSearchDataConverter::ConfirmStatusToString(static_cast<int>(c)); },
         {{0, ""}, {1, "Confirmed"}, {2, "UnConfirmed"}, {3, "Unknown"}, {4, ""}}},
        {"vehicle-list type",
         [](long long c) { return CAlarmSearchDataConverter::VehicleListTypeToString(static_cast<unsigned>(c)); },
         {{0, "VehicleList"}, {1, "Reserve"}, {2, "Unknow Vehicle"}, {3, "Exception Vehicle"}, {4, ""},
          {0xFFFFFFFFll, ""}}},
        {"direction", [](long long c) { return CAlarmSearchDataConverter::DirectionToString(static_cast<int>(c)); },
         {{-1, ""}, {0, "Enter"}, {1, "Exit"}, {2, ""}}},
        {"country", [](long long c) { return CAlarmSearchDataConverter::CountryToString(static_cast<unsigned>(c)); },
         {{0xFFFFFFFFll, "All"}, {0xFFFFFFFEll, ""}, {0, "UnKnow"}, {46, "Turkey"}, {54, "San Marino"}, {55, ""},
          {58, ""}, {59, "China"}, {81, "Turkey"}, {100, ""}, {103, ""}, {104, "Egypt"}, {164, "Madeira"},
          {165, ""}, {168, ""}, {169, "Canada"}, {222, "Argentina"}, {223, ""}, {226, ""}, {227, "Australien"},
          {251, "Hawaii State"}, {252, ""}, {0x100000000ll - 2, ""}}},
    };
    for (const Table& table : tables) {
        for (const Row& row : table.rows) {
            // One loop checks every row, so the trace puts the table name and code into any
            // failure message.
            SCOPED_TRACE(std::string(table.name) + " " + std::to_string(row.code));
            EXPECT_EQ(QString::fromUtf8(row.text), table.convert(row.code));
        }
    }
}

// Counts the non-empty names for codes 0 to 300. "All" sits at 0xFFFFFFFF, outside the loop, so
// the loop finds 236 of the 237 rows.
TEST(AlarmTexts, TheCountryTableHas237Rows)
{
    int named = 0;
    for (unsigned code = 0; code <= 300; ++code)
        named += CAlarmSearchDataConverter::CountryToString(code).isEmpty() ? 0 : 1;
    EXPECT_EQ(236, named); // and -1 "All"
}

// Types the converter maps return their kind with no assertion; 60100, 60103 and 60108 show that 6
// is also a mapped kind. The other types fall back to 6 and report exactly one assertion.
TEST(AlarmTexts, TheSourceKindOfATypeOutsideTheTableIs6AfterAnAssertion)
{
    struct Case {
        int type;
        int kind;
        bool asserted;
    };
    const Case cases[] = {
        {10000, 1, false}, {10110, 1, false}, {10111, 1, false}, {10114, 1, false}, {20000, 2, false},
        {50001, 8, false}, {50101, 7, false}, {60100, 6, false}, {60103, 6, false}, {60108, 6, false},
        {60101, 6, true},  {60102, 6, true},  {10112, 6, true},  {10113, 6, true},  {50116, 6, true},
        {9100, 6, true},   {0, 6, true},
    };
    std::vector<std::string> reports;
    // Each report is stored as "expression@file" so the checks below can test both parts. The hook
    // in place before is kept so it can be put back.
    const auto previous = Plinth::AssertEx::SetReportHook(
        [&reports](const char* expression, const char* file, int) { reports.push_back(std::string(expression) + "@" + file); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared for each case so the size check counts only the reports from this case.
        reports.clear();
        EXPECT_EQ(c.kind, CAlarmSearchDataConverter::AlarmTypeToSourceKind(c.type));
        ASSERT_EQ(c.asserted ? 1u : 0u, reports.size());
        if (c.asserted) {
            // rfind at position 0 is a prefix test: the asserted expression must be exactly "0".
            EXPECT_EQ(0u, reports.front().rfind("0@", 0)) << reports.front();
            EXPECT_NE(std::string::npos, reports.front().find("AlarmSearchDataConverter")) << reports.front();
        }
    }
    Plinth::AssertEx::SetReportHook(previous);
}

// Answers every source text with a marker naming the context it was asked in.
class CContextTranslator : public QTranslator {
public:
    // A translator with nothing loaded reports itself empty. Returning false lets
    // installTranslator accept it, which the test asserts.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The "context|source" result lets each expectation read which context the converter
        // passed to translate.
        return QString::fromUtf8(context) + QStringLiteral("|") + QString::fromUtf8(source);
    }
};

TEST(AlarmTexts, TheCountriesTranslateInTheConverterContextTheRestInQObject)
{
    CContextTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(QStringLiteral("QObject|Vehicle List Alarm"), ParkingLot::GetAlarmTypeName(60107));
    EXPECT_EQ(QStringLiteral("QObject|Medium"), CAlarmSearchDataConverter::LevelToString(2));
    EXPECT_EQ(QStringLiteral("QObject|Unknown"), CAlarmSearchDataConverter::ConfirmStatusToString(3));
    EXPECT_EQ(QStringLiteral("QObject|Reserve"), CAlarmSearchDataConverter::VehicleListTypeToString(1));
    EXPECT_EQ(QStringLiteral("QObject|Exit"), CAlarmSearchDataConverter::DirectionToString(1));
    // Only the country texts use the converter's class name as their context. The level,
    // confirmation, vehicle-list, direction and alarm type texts use QObject.
    EXPECT_EQ(QStringLiteral("CAlarmSearchDataConverter|Germany"), CAlarmSearchDataConverter::CountryToString(3));
    EXPECT_EQ(QStringLiteral("CAlarmSearchDataConverter|All"), CAlarmSearchDataConverter::CountryToString(0xFFFFFFFFu));
    // Codes outside a table stay empty, translation or not.
    EXPECT_EQ(QString(), CAlarmSearchDataConverter::CountryToString(55));
    EXPECT_EQ(QString(), ParkingLot::GetAlarmTypeName(60100));
    // Removed so that later tests in the same process see untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
