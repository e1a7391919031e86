// The console's screens with the shipped English translation: every text the
// console's code hands to the translation has an English caption in its
// context, and no caption is a program's identifier or a misspelling of the
// forms.

#include "Captions.h"

#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchConditionWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmFilterConditionWidget.h"
#include "ui/ParkingLot/AlarmInfo/ALarmInfoWidget.h"
#include "ui/ParkingLot/ParkingLotBar/GatewayControl.h"
#include "ui/ParkingLot/ParkingLotBar/ParkingLotBarWidget.h"
#include "ui/ParkingLot/PLSearch/ANPRSearchConditionWidget.h"
#include "ui/ParkingLot/PLSearch/ExceptionRecordWidget.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/PlateSearchConditionWidget.h"
#include "ui/ParkingLot/PLSearch/StringConverter.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoWidget.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/EntranceInfoWidget.h"

#include <TestSupport/EventLoops.h>
#include <TestSupport/Skin.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A lane of the tracking page, as the page names it (the exit lane charges).
QWidget* Lane(const char* name)
{
    // Both lanes are built from the exit widget and differ only in their object name, which is set
    // before SetSingleLane and InitLaneKind run.
    auto* lane = new ParkingLot::CExitWidget();
    lane->setObjectName(QString::fromLatin1(name));
    lane->SetSingleLane(true);
    lane->InitLaneKind();
    return lane;
}

class ConsoleCaptionsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the skin and the English translators stay installed across
    // every test in it.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // The translators live in a heap vector, and TearDownTestSuite deletes it, so they are
        // destroyed when the suite ends instead of at program exit.
        s_english = new std::vector<std::unique_ptr<QTranslator>>(lwtest::InstallShippedEnglish(LW_BIN_DIR));
        ASSERT_FALSE(s_english->empty());
    }
    static void TearDownTestSuite()
    {
        delete s_english;
        s_english = nullptr;
    }
    static std::vector<std::unique_ptr<QTranslator>>* s_english;
};
std::vector<std::unique_ptr<QTranslator>>* ConsoleCaptionsTest::s_english = nullptr;

// The rows pin the rule IsBareIdentifier applies. Words run together, a joined word with a colon,
// the listed misspellings and "Sex Radio" count as bare. Spaced English, "VUZI Search", a
// timestamp and a hyphenated word do not.
TEST(CaptionRule, TellsIdentifiersAndMisspellingsFromEnglish)
{
    const struct {
        const char* text;
        bool bare;
    } cases[] = {
        {"EntrancePic", true},          {"VehicleNavy", true},         {"StopTime:", true},
        {"Open AutoPreview", true},     {"Car Owner Infromation", true}, {"Extrance/Exit", true},
        {"Sex Radio", true},            {"Entrance Picture", false},   {"Navy", false},
        {"Parking Duration:", false},   {"VUZI Search", false},        {"IP Address", false},
        {"2026-12-15 06:00:00", false}, {"Two-wheeler", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(lwtest::IsBareIdentifier(QString::fromUtf8(row.text)), row.bare) << row.text;
}

// Each test calls build itself, so every test works on a newly built widget and no screen state
// passes between tests.
struct Screen {
    const char* name;
    std::function<QWidget*()> build;
};

std::vector<Screen> Screens()
{
    return {
        {"entrance lane", [] { return Lane("m_pWidgetEntrance"); }},
        {"exit lane", [] { return Lane("m_pWidgetExit"); }},
        {"gateway control", [] { return new ParkingLot::CGatewayControl(); }},
        {"parking-lot bar", [] { return new ParkingLot::CParkingLotBarWidget(); }},
        {"entrance information", [] { return new ParkingLot::CEntranceInfoWidget(); }},
        {"exit charging", [] { return new ParkingLot::CChargingWidget(); }},
        {"passage details", [] { return new ParkingLot::CDetailVehicleInfoWidget(); }},
        {"alarm information", [] { return new ParkingLot::CALarmInfoWidget(); }},
        {"health", [] { return new ParkingLot::CStatusDetectionWidget(); }},
        {"passage search form", [] { return new ParkingLot::CPlateSearchConditionWidget(); }},
        {"recognition search form", [] { return new ParkingLot::CANPRSearchConditionWidget(); }},
        {"exception records", [] { return new ParkingLot::CExceptionRecordWidget(); }},
        {"real-time alarm filter", [] { return new ParkingLot::CRTAlarmFilterConditionWidget(); }},
        {"alarm search form", [] { return new ParkingLot::CAlarmSearchConditionWidget(); }},
    };
}

std::unique_ptr<QWidget> Show(const Screen& screen)
{
    // The unique_ptr owns the new widget. A fixed 1280x800 size and a round of event processing
    // let layout and deferred setup run before any caption is read.
    std::unique_ptr<QWidget> widget(screen.build());
    widget->resize(1280, 800);
    widget->show();
    lwtest::ProcessQtEvents();
    return widget;
}

// Qt's own texts (dialog buttons, edit menus) are Qt's translations' business.
bool QtsOwn(const QString& context)
{
    // A Q followed by a capital marks a Qt class context such as QDialogButtonBox. "QObject" is
    // excluded from that, so texts asked in it are still checked.
    return context.size() > 1 && context[0] == QLatin1Char('Q') && context[1].isUpper()
        && context != QLatin1String("QObject");
}

TEST_F(ConsoleCaptionsTest, EveryScreenReadsAsEnglish)
{
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        const std::unique_ptr<QWidget> widget = Show(screen);
        // An empty caption list would mean nothing was shown, so that fails too, instead of
        // passing with no bare texts.
        const QStringList captions = lwtest::VisibleCaptions(widget.get());
        EXPECT_FALSE(captions.isEmpty());
        const QStringList bare = lwtest::BareIdentifiers(captions);
        EXPECT_TRUE(bare.isEmpty()) << bare.join(QLatin1Char('\n')).toStdString();
    }
}

// Every text the console's sources hand to tr(), a translation macro or a
// form (as lupdate finds them) has an English caption in its own context: the
// text itself where it reads as English, other words where it does not ("In
// Out Place", "No match picture!"). A text without one shows as its source,
// which nobody has read as English.
TEST_F(ConsoleCaptionsTest, EverySourceTextHasAnEnglishCaptionInItsContext)
{
    // LW_CONSOLE_TEXTS names the .ts file read here; an empty read fails at once rather than
    // checking nothing.
    const QVector<lwtest::SourceText> texts = lwtest::ReadTsTexts(QStringLiteral(LW_CONSOLE_TEXTS));
    ASSERT_FALSE(texts.isEmpty()) << LW_CONSOLE_TEXTS;
    QStringList missing;
    QStringList bare;
    for (const lwtest::SourceText& text : texts) {
        // An empty result means no English entry exists in that text's context. A non-empty
        // caption is then tested for reading as an identifier, so each text lands in at most one
        // list.
        const QString caption = lwtest::EnglishCaption(*s_english, text);
        if (caption.isEmpty())
            missing << text.Name();
        else if (lwtest::IsBareIdentifier(caption))
            bare << text.Name() + QStringLiteral(" reads ") + caption;
    }
    EXPECT_TRUE(missing.isEmpty())
        << missing.size() << " texts have no English caption in Tonguebox/Translation/en_us/Lotwarden_en_us.ts "
        << "(the target lw_update_en_us adds them, empty):\n"
        << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bare.isEmpty()) << bare.join(QLatin1Char('\n')).toStdString();
}

// The texts the screens look up while they are built and shown, in the
// contexts the running code names: each has its English caption there, so the
// file's contexts are the ones the screens ask in.
TEST_F(ConsoleCaptionsTest, EveryTextTheScreensLookUpHasAnEnglishCaption)
{
    // Qt asks the most recently installed translator first, so the recorder, installed after the
    // English translators, sees each lookup the screens make.
    lwtest::CLookupRecorder recorder;
    QCoreApplication::installTranslator(&recorder);
    for (const Screen& screen : Screens())
        Show(screen);
    // After removal no further lookups reach the recorder, so the checks below read only what the
    // screens asked for.
    QCoreApplication::removeTranslator(&recorder);
    QStringList missing;
    int asked = 0;
    for (const lwtest::SourceText& text : recorder.Texts()) {
        if (QtsOwn(text.context))
            continue;
        ++asked;
        if (lwtest::EnglishCaption(*s_english, text).isEmpty())
            missing << text.Name();
    }
    // At least one checked lookup guards against a recorder that saw nothing, which would
    // otherwise pass with an empty missing list.
    EXPECT_GT(asked, 0);
    // Sorting gives a stable failure listing whatever order the screens asked in.
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConsoleCaptionsTest, CodeTextsReadAsEnglish)
{
    using C = ParkingLot::CPLDataConverter;
    const struct {
        const char* table;
        std::function<QString(int)> text;
        int first;
        int last;
    } tables[] = {
        {"plate colour", [](int c) { return C::PlateColorToString(c); }, -1, 1000},
        {"country", [](int c) { return C::CountryToString(c); }, -1, 1000},
        {"gender", [](int c) { return C::GenderToString(c); }, -1, 1000},
        {"direction", [](int c) { return C::DirectionToString(c); }, -1, 1000},
        {"vehicle list", [](int c) { return C::VehicleListTypeToString(c); }, -1, 1000},
        {"release", [](int c) { return C::ReleaseTypeToString(c); }, -1, 1000},
        {"vehicle type", [](int c) { return C::VehicleTypeToString(c); }, -2, 1000},
        {"vehicle colour", [](int c) { return C::VehicleColorToString(c); }, -1, 1000},
        {"vehicle brand", [](int c) { return C::VehicleBrandToString(c); }, -2, 1000},
        {"charging rule", [](int c) { return C::ChargeRuleTypeToString(c); }, -1, 1000},
        {"car-park alarm", [](int c) { return C::ParkingAlarmTypeToString(c); }, 60000, 60300},
        {"barrier command", [](int c) { return CStringConverter::BarrierCtrlTypeToString(c); }, -1, 1000},
    };
    // Every code from first to last is passed in, including negative ones (down to -2 for vehicle
    // type and brand). Car-park alarms are probed over 60000 to 60300 instead.
    for (const auto& table : tables) {
        QStringList bare;
        int named = 0;
        for (int code = table.first; code <= table.last; ++code) {
            const QString text = table.text(code);
            // Counting the named codes makes a table that answers nothing at all in its range
            // fail, rather than pass with no bare texts.
            named += text.isEmpty() ? 0 : 1;
            if (lwtest::IsBareIdentifier(text))
                bare << QString::number(code) + QStringLiteral(": ") + text;
        }
        EXPECT_GT(named, 0) << table.table;
        EXPECT_TRUE(bare.isEmpty()) << table.table << "\n" << bare.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
