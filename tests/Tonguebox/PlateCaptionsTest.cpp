// The plate plug-in's detail dialog and its code texts with the shipped
// English translation: no caption is a program's identifier.

#include "Captions.h"

#include "Platescope/ui/LPRRealTime/LPRDataConverter.h"
#include "Platescope/ui/LPRRealTime/SingleLPRPic.h"

#include <TestSupport/EventLoops.h>
#include <TestSupport/Skin.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PlateCaptionsTest : public ::testing::Test {
protected:
    // Unlike the console suite, setup runs for each test: the translators are installed anew and
    // go away when the fixture member is destroyed.
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        m_english = lwtest::InstallShippedEnglish(LW_BIN_DIR);
        ASSERT_FALSE(m_english.empty());
    }
    std::vector<std::unique_ptr<QTranslator>> m_english;
};

TEST_F(PlateCaptionsTest, TheDetailDialogReadsAsEnglish)
{
    const struct {
        const char* name;
        std::function<QWidget*()> build;
    } screens[] = {
        {"plate details", [] { return new Platescope::CSingleLPRPic(); }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        std::unique_ptr<QWidget> widget(screen.build());
        widget->show();
        lwtest::ProcessQtEvents();
        const QStringList captions = lwtest::VisibleCaptions(widget.get());
        EXPECT_FALSE(captions.isEmpty());
        const QStringList bare = lwtest::BareIdentifiers(captions);
        EXPECT_TRUE(bare.isEmpty()) << bare.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PlateCaptionsTest, CodeTextsReadAsEnglish)
{
    const struct {
        const char* table;
        // Each converter takes its code by const reference, so a plain function pointer of that
        // exact signature holds it.
        QString (*text)(const int&);
    } tables[] = {
        {"plate colour", &LPRDataConverter::PlateColor2String},
        {"vehicle type", &LPRDataConverter::VehicleType2String},
        {"vehicle colour", &LPRDataConverter::VehicleColor2String},
        {"vehicle brand", &LPRDataConverter::VehicleLogo2String},
    };
    for (const auto& table : tables) {
        QStringList bare;
        int named = 0;
        // Every table is probed over the same codes, -2 to 300; named counts the non-empty texts,
        // so a table that names nothing in this range fails.
        for (int code = -2; code <= 300; ++code) {
            const QString text = table.text(code);
            named += text.isEmpty() ? 0 : 1;
            if (lwtest::IsBareIdentifier(text))
                bare << QString::number(code) + QStringLiteral(": ") + text;
        }
        EXPECT_GT(named, 0) << table.table;
        EXPECT_TRUE(bare.isEmpty()) << table.table << "\n" << bare.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
