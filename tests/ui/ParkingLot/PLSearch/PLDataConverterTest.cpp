// The record code texts: each table at its ends and gaps, and which texts a
// translation reaches.
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/StringConverter.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using ParkingLot::CPLDataConverter;

// One expected pair: the code handed to a converter and the exact text it must return, where an
// empty text means the converter must answer an empty string for that code.
struct Row {
    int code;
    const char* text;
};

// One converter under a readable name, with the rows checked against it; the std::function gives
// every static converter the same QString(int) shape so one loop can drive them all.
struct Table {
    const char* name;
    std::function<QString(int)> convert;
    std::vector<Row> rows;
};

// Each table is probed at its first and last codes, just past them, and at both edges of its gaps:
// country 54 and 59 are named while 55 and 58 must be empty. Codes may share a text (country 46
// and 81 both give "Turkey"). Gender and direction answer "--" for codes they lack, where the
// others answer empty. -1 usually gives "All", but vehicle type gives "UnRecognize" for -1 and
// "All" for -2.
TEST(PLDataConverter, EveryTableAtItsEndsAndGaps)
{
    const std::vector<Table> tables = {
        {"plate colour", [](int c) { return CPLDataConverter::PlateColorToString(c); },
         {{0, "Blue"}, {4, "Green"}, {5, ""}, {254, ""}, {255, "Others"}, {256, ""}, {-1, "All"}, {-2, ""}}},
        {"country", [](int c) { return CPLDataConverter::CountryToString(c); },
         {{-2, ""}, {-1, "All"}, {0, "UnKnow"}, {1, "Czech Republic"}, {46, "Turkey"}, {54, "San Marino"},
          {55, ""}, {58, ""}, {59, "China"}, {81, "Turkey"}, {99, "East timor"}, {100, ""}, {103, ""},
          {104, "Egypt"}, {164, "Madeira"}, {165, ""}, {168, ""}, {169, "Canada"}, {222, "Argentina"},
          {223, ""}, {226, ""}, {227, "Australien"}, {251, "Hawaii State"}, {252, ""}}},
        {"gender", [](int c) { return CPLDataConverter::GenderToString(c); },
         {{0, "Male"}, {1, "Female"}, {2, "--"}, {7, "--"}, {-1, "--"}}},
        {"direction", [](int c) { return CPLDataConverter::DirectionToString(c); },
         {{0, "Enter"}, {1, "Exit"}, {-1, "All"}, {2, "--"}, {-2, "--"}}},
        {"vehicle-list kind", [](int c) { return CPLDataConverter::VehicleListTypeToString(c); },
         {{0, "Vehicle List"}, {1, "Reserve"}, {2, "Unknow Vehicle"}, {3, "Exception Vehicle"}, {4, ""}, {-1, "All"}}},
        {"release type", [](int c) { return CPLDataConverter::ReleaseTypeToString(c); },
         {{0, "Not Release"}, {1, "Release"}, {2, "Manual"}, {3, ""}, {-1, "All"}, {-2, ""}}},
        {"vehicle type", [](int c) { return CPLDataConverter::VehicleTypeToString(c); },
         {{0, "Other Vehicle"}, {10, "SmallTruck"}, {11, ""}, {-1, "UnRecognize"}, {-2, "All"}, {-3, ""}}},
        {"vehicle colour", [](int c) { return CPLDataConverter::VehicleColorToString(c); },
         {{0, "Others"}, {12, "VehiclePurple"}, {13, ""}, {255, "UnRecognize"}, {-1, "All"}, {-2, ""}}},
        {"vehicle brand", [](int c) { return CPLDataConverter::VehicleBrandToString(c); },
         {{0, "Others"}, {1, "Volkswagen"}, {23, "Flat"}, {62, "Huanghai"}, {63, ""}, {-1, "All"}, {-2, ""}}},
        {"charging rule", [](int c) { return CPLDataConverter::ChargeRuleTypeToString(c); },
         {{0, "Time Length"}, {3, "Exception"}, {4, ""}, {-1, ""}}},
        {"car-park alarm", [](int c) { return CPLDataConverter::ParkingAlarmTypeToString(c); },
         {{60099, ""}, {60100, "ParkingAlarm"}, {60104, "SiteClearing"}, {60108, "RemainingSpaces"}, {60109, ""},
          {-1, ""}}},
    };
    for (const Table& table : tables) {
        for (const Row& row : table.rows) {
            // With every table in one test and EXPECT_EQ carrying on after a miss, the trace names
            // each failure by table and code, for example "country 55".
            SCOPED_TRACE(std::string(table.name) + " " + std::to_string(row.code));
            // The expected text "" becomes an empty QString, so a gap passes only when the
            // converter returns an empty string.
            EXPECT_EQ(table.convert(row.code), QString::fromUtf8(row.text));
        }
    }
}

// Answers German for the converter's context only.
class CGermanTranslator : public QTranslator {
public:
    // Reporting not empty lets the ASSERT_TRUE on installTranslator hold for a translator that was
    // never loaded from a file.
    bool isEmpty() const override { return false; }
    // Answers only the context "CPLDataConverter" and three exact source texts; the empty QString
    // it returns otherwise leaves QCoreApplication::translate with the untranslated source.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "CPLDataConverter") != 0)
            return QString();
        const QString text = QString::fromUtf8(source);
        if (text == QLatin1String("Enter"))
            return QStringLiteral("Einfahrt");
        if (text == QLatin1String("--"))
            return QStringLiteral("k. A.");
        if (text == QLatin1String("Germany"))
            return QStringLiteral("Deutschland");
        return QString();
    }
};

// Shows which converter texts go through translation: direction 0's "Enter" is translated, but
// direction 2 keeps "--" even though the translator has an entry for it, while gender 7's "--"
// becomes "k. A.". Country 3 is "Germany" before translation, and the gap code 55 stays empty
// instead of being looked up.
TEST(PLDataConverter, UnlistedDirectionsStayUntranslatedWhileUnlistedGendersAreTranslated)
{
    CGermanTranslator german;
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    EXPECT_EQ(CPLDataConverter::DirectionToString(0), QStringLiteral("Einfahrt"));
    EXPECT_EQ(CPLDataConverter::DirectionToString(2), QStringLiteral("--"));
    EXPECT_EQ(CPLDataConverter::GenderToString(7), QStringLiteral("k. A."));
    EXPECT_EQ(CPLDataConverter::CountryToString(3), QStringLiteral("Deutschland"));
    EXPECT_EQ(CPLDataConverter::CountryToString(55), QString());
    // The translator lives on the stack, so it must be removed before the test ends; the last
    // check shows that removing it brings back the source text.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(CPLDataConverter::DirectionToString(0), QStringLiteral("Enter"));
}

// Codes -1 to 2 give the four barrier words and 3 and -2 give empty. The local translator then
// answers only "SwitchOn" under the context "CStringConverter", which shows that these words are
// looked up under their own class's context.
TEST(StringConverter, TheBarrierWordsInTheirOwnContext)
{
    const struct {
        int code;
        const char* text;
    } rows[] = {{-1, "SwitchOn"}, {0, "SwitchOff"}, {1, "AlwaysOn"}, {2, "AlwaysOff"}, {3, ""}, {-2, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(CStringConverter::BarrierCtrlTypeToString(row.code), QString::fromLatin1(row.text));
    }

    class CBarrierTranslator : public QTranslator {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return qstrcmp(context, "CStringConverter") == 0 && qstrcmp(source, "SwitchOn") == 0
                       ? QStringLiteral("Schranke auf")
                       : QString();
        }
    } translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(CStringConverter::BarrierCtrlTypeToString(-1), QStringLiteral("Schranke auf"));
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
