// The log code texts: the whole operation-type table with every gap empty,
// the system types and the categories, each looked up in its own context.
#include "ui/ParkingLot/LogSearch/LogDataConverter.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot::LogDataConverter;

// Answers "<context>|<text>", so a test sees which context was asked.
class CContextTranslator : public QTranslator {
public:
    // Ignores the disambiguation and plural count and returns the context and source joined by a
    // bar, so a test can assert which context a lookup used.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(source);
    }
    // Reports itself non-empty, even though no file is loaded, because it answers every lookup.
    bool isEmpty() const override { return false; }
};

// Expected code-to-text pairs for operation types; the converter must return these texts character
// for character, and any code not listed must give empty text.
const std::map<int, const char*>& OperationTypes()
{
    // The function-local static is built once on first call; std::map keeps the codes sorted and
    // lets find answer missing codes.
    static const std::map<int, const char*> table = {
        {1, "Add Parking Lot"}, {2, "Modify Parking Lot"}, {3, "Remove Parking Lot"}, {4, "Add Gateway"},
        {5, "Modify Gateway"}, {6, "Remove Gateway"}, {16, "Modify Alarm Rule"}, {17, "Delete Alarm Rule"},
        {18, "Export Vehicle Pass"}, {19, "Modify Vehicle License"}, {24, "Save Email Template"},
        {25, "Modify Email Template"}, {26, "Delete Email Template"}, {27, "Modify Email Settings"},
        {29, "Modify Log Config"}, {30, "ModifyPES"}, {31, "AddPES"}, {32, "DelPES"}, {33, "Delete Error Vehicle"},
        {35, "Add Fuzzy Match Rule"}, {36, "Delete Fuzzy Match Rule"}, {37, "Modify Fuzzy Match Rule"},
        {38, "Reset Fuzzy Match Rule"}, {39, "Add Stream Media Server"}, {40, "Modify Stream Media Server"},
        {41, "Delete Stream Media Server"}, {42, "Add CVR"}, {43, "Modify CVR"}, {44, "Remove CVR"},
        {45, "One Key Config CVR"}, {46, "Add Group"}, {47, "Modify Group"}, {48, "Del Group"},
        {53, "Modify Camera"}, {57, "Add Storage Device"}, {58, "Modify Storage Device"},
        {59, "Delete Storage Device"}, {60, "Add NVR"}, {61, "Modify NVR"}, {62, "Remove NVR"},
        {63, "Stop One Key Config CVR"}, {64, "One Key Config NVR"}, {70, "Add encode device"},
        {71, "Modify encode device"}, {72, "Remove encode device"}, {73, "Download Device List Template"},
        {74, "Export Device List"}, {75, "Import Device List"}, {76, "Export System Log"}, {77, "Export Operate Log"},
        {78, "Export Alarm Log"}, {100, "Download Vehicle List Tempalte"}, {101, "Import Vehicle List"},
        {104, "Modify Vehicle List"}, {105, "Remove Vehicle List"}, {106, "Copy To Vehicle List Info"},
        {107, "Add Vehicle Info"}, {108, "Modify Vehicle Info"}, {109, "Remove Vehicle Info"},
        {110, "Import Vehicle Info"}, {111, "Export Vehicle Info"}, {112, "Add Parking Vehicle Info"},
        {113, "Modify Parking Vehicle Info"}, {114, "Remove Parking Vehicle Info"},
        {115, "Enable Parking Vehicle Info"}, {116, "Disable Parking Vehicle Info"},
        {117, "Export Parking Vehicle Info"}, {119, "Modify Parking Vehicle"}, {120, "Add Vehicle to Vehicle List"},
        {121, "Remove Vehicle from Vehicle List"}, {300, "Save Record Plan"}, {301, "Remove Record Plan"},
        {302, "Save Picture Schedule"}, {401, "Modify Ftp Config"}, {600, "Add BI Timing Send Template"},
        {601, "Modify BI Timing Send Template"}, {602, "Remove BI Timing Send Template"}, {1001, "Enabled Camera"},
        {1002, "Disabled Camera"}, {2203, "Save Display Settings of Vehicle Information"},
        {2204, "Save Information Settings of No Exit Record Vehicle"}, {2300, "Edit License Plate Number"},
        {80010, "Enable Parking Lot Alarm"}, {80011, "Disable Parking Lot Alarm"}, {80012, "Enable Basic Alarm"},
        {80013, "Disable Basic Alarm"}, {80018, "Add Parking Lot Alarm"}, {80019, "Edit Parking Lot Alarm"},
        {80020, "Delete Parking Lot Alarm"}, {80021, "Add Basic Alarm"}, {80022, "Edit Basic Alarm"},
        {80023, "Delete Basic Alarm"},
    };
    return table;
}

TEST(LogDataConverter, OperationTypesAreTheTableAndEveryOtherCodeIsEmpty)
{
    // Fixes the row count, so a row added or dropped here is caught before the sweep; as an ASSERT
    // it stops the test on mismatch.
    ASSERT_EQ(92u, OperationTypes().size());
    // Every code from below the table to well above it: the gaps (0, 7 to 15,
    // 20 to 23, 28, 34, ..., 80014 to 80017, above 80023) give no text.
    std::vector<std::string> wrong;
    // Sweeps a negative code, zero, every gap and codes past the largest listed one; for example,
    // code 7 finds no row and expects an empty QString, while code 36 expects "Delete Fuzzy Match
    // Rule".
    for (int code = -1; code <= 90000; ++code) {
        const auto listed = OperationTypes().find(code);
        const QString expected = listed == OperationTypes().end() ? QString() : QString::fromLatin1(listed->second);
        if (GetOperationTypeText(code) != expected)
            wrong.push_back(std::to_string(code) + " \"" + GetOperationTypeText(code).toStdString() + "\"");
    }
    // The streamed message is only evaluated when the expectation fails, so front() is reached
    // only when the vector is non-empty.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " codes, the first " << wrong.front();
    // Adjacent codes are checked by name so a swap of the two texts fails with a readable message.
    EXPECT_EQ("Delete Fuzzy Match Rule", GetOperationTypeText(36).toStdString()) << "delete before modify";
    EXPECT_EQ("Modify Fuzzy Match Rule", GetOperationTypeText(37).toStdString());
}

TEST(LogDataConverter, SystemTypesAndCategories)
{
    // Only 10000 to 10005 have text; 9999 and 10006 just outside the range, and 1, an operation
    // code, must all give empty text.
    const struct {
        int code;
        const char* text;
    } systems[] = {{9999, ""},          {10000, "User Login"},      {10001, "User log off"},
                   {10002, "Lock"},     {10003, "Unlock"},          {10004, "Turn Off System"},
                   {10005, "System Restart"}, {10006, ""},          {1, ""}};
    for (const auto& row : systems) {
        // Tags any failure inside the loop with the row's code.
        SCOPED_TRACE(row.code);
        EXPECT_EQ(row.text, GetSystemTypeText(row.code).toStdString());
    }
    EXPECT_EQ("Operation Log", GetLogTypeText(1).toStdString());
    EXPECT_EQ("System Logs", GetLogTypeText(2).toStdString());
    EXPECT_TRUE(GetLogTypeText(0).isEmpty());
    // The neighbours of the two log categories give empty text.
    EXPECT_TRUE(GetLogTypeText(3).isEmpty());
}

TEST(LogDataConverter, EachTableIsTranslatedInItsContext)
{
    CContextTranslator translator;
    // Installed for this test only; the EXPECTs below are non-fatal, so removeTranslator still
    // runs and later tests see untranslated text.
    QCoreApplication::installTranslator(&translator);
    // Log categories and operation types are looked up in the QObject context, while system types
    // use LogDataConverter.
    EXPECT_EQ("QObject|System Logs", GetLogTypeText(2).toStdString());
    EXPECT_EQ("QObject|Delete Basic Alarm", GetOperationTypeText(80023).toStdString());
    EXPECT_EQ("LogDataConverter|Turn Off System", GetSystemTypeText(10004).toStdString());
    // If the converter passed a gap code through translation, this translator would return
    // "QObject|" instead of an empty string, so emptiness shows that gaps skip translation.
    EXPECT_TRUE(GetOperationTypeText(34).isEmpty()) << "a gap stays empty";
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
