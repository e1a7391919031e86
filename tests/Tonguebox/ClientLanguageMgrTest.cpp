/*
 * Drives the shared language manager against settings written into a temporary program folder.
 * Each test saves a ClientConfig XML, loads it into Datawick's configuration singleton, copies
 * compiled translations under Translation/<language>/, and then calls Init, Unint or the getters.
 * LanguageChanges counts QEvent::LanguageChange events that reach the application object, which
 * gives the number of translations installed. The manager is one instance shared by every test
 * here, so a test that needs a fresh start calls Unint before Init.
 */
#include <Tonguebox/ClientLanguageMgr.h>

#include <CorvelGUIToolkit/GenericDS.h>
#include <Datawick/ClientConfigManager.h>
#include <TestSupport/TempProgramFolder.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFont>

#include <gtest/gtest.h>

using Tonguebox::CClientLanguageMgr;
using Type = CClientLanguageMgr::LanguageType;

namespace {

// Counts the language changes that installing a translation sends.
class LanguageChanges : public QObject {
public:
    // The filter sees every event sent to the application object, and Qt removes it when this
    // object is destroyed.
    LanguageChanges() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::LanguageChange)
            ++count;
        // Returning false lets the event continue, so counting never swallows the language change
        // for other receivers.
        return false;
    }
    int count = 0;
};

class LanguageMgrTest : public ::testing::Test {
protected:
    // Datawick's copy of the settings with these elements (a null value: key absent).
    void UseSettings(const QString& translator, const QString& languages = QString())
    {
        CorvelGUIToolkit::CGenericDS doc;
        doc.CreateXML("ClientConfig");
        if (!translator.isNull())
            doc.AddChild("Translator").AddChild("Value").SetValue(translator);
        if (!languages.isNull())
            doc.AddChild("Languages").AddChild("Value").SetValue(languages);
        // Each call overwrites the same file and reloads it, so the settings the manager reads are
        // those of the latest call. A failed ASSERT here returns only from this helper, not from
        // the test.
        const QString path = home.qpath() + "KRDSetup.xml";
        ASSERT_TRUE(doc.SaveXML(path));
        ASSERT_TRUE(Datawick::CClientConfigManager::Instance()->LoadConfigXml(path));
    }
    void AddTranslation(const QString& language, const QString& name)
    {
        const QString folder = home.qpath() + "Translation/" + language + "/";
        ASSERT_TRUE(QDir().mkpath(folder));
        // The test directory is a string literal joined to "/" by literal concatenation, and the
        // .qm file lands under Translation/<language>/ of the temporary folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(LW_TEST_QM_DIR "/") + name, folder + name));
    }

    lwtest::TempProgramFolder home;
    // Instance returns the shared manager, so state left by one test carries into the next.
    CClientLanguageMgr* manager = CClientLanguageMgr::Instance();
};

TEST_F(LanguageMgrTest, ConfiguredLanguageWinsAndEnglishFillsTheGaps)
{
    UseSettings("fr");
    AddTranslation("en_us", "en_us.qm");
    AddTranslation("fr", "fr.qm");
    EXPECT_TRUE(CClientLanguageMgr::Instance()->GetCurrentLanguage().isEmpty());
    LanguageChanges changes;
    EXPECT_TRUE(manager->Init());
    EXPECT_EQ(QCoreApplication::translate("LwTest", "Greeting"), "Bonjour");
    EXPECT_EQ(QCoreApplication::translate("LwTest", "Farewell"), "Goodbye");
    EXPECT_EQ(manager->GetCurrentLanguage(), "fr");
    EXPECT_EQ(manager->GetLocale().language(), QLocale::French);
    // Two changes match the two translations installed, fr and en_us. "Farewell" comes out as
    // "Goodbye" while "Greeting" is French, which shows en_us supplying what fr.qm leaves out.
    EXPECT_EQ(changes.count, 2);

    // A second Init installs nothing more.
    EXPECT_TRUE(manager->Init());
    EXPECT_EQ(changes.count, 2);
}

TEST_F(LanguageMgrTest, ScriptsWithTheirOwnFontAskForIt)
{
    const QFont before = QApplication::font();
    const struct {
        const char* code;
        QString family; // null: the font is left alone
    } rows[] = {{"ko", "Batang"}, {"th", "Tahoma"}, {"fr", QString()}, {"en_us", QString()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // The font is reset on every row, so the Batang font set for ko cannot leak into the fr or
        // en_us rows.
        QApplication::setFont(before);
        UseSettings(row.code);
        // Unint lets Init install again on the singleton; without it a second Init changes
        // nothing, as the first test shows.
        manager->Unint();
        EXPECT_TRUE(manager->Init());
        if (row.family.isNull()) {
            EXPECT_EQ(QApplication::font(), before);
        } else {
            EXPECT_EQ(QApplication::font().family(), row.family);
            EXPECT_EQ(QApplication::font().pointSize(), 9);
            EXPECT_EQ(QApplication::font().styleHint(), QFont::SansSerif);
            EXPECT_TRUE(QApplication::font().styleStrategy() & QFont::PreferAntialias);
        }
    }
}

TEST_F(LanguageMgrTest, MissingTranslatorLeavesTheLanguageEmpty)
{
    // Languages is present but the Translator element is absent.
    UseSettings(QString(), "0");
    EXPECT_TRUE(manager->Init());
    EXPECT_TRUE(manager->GetCurrentLanguage().isEmpty());
    // Without the skin the splash picture is null.
    EXPECT_TRUE(manager->GetSplashPixmap().isNull());
}

TEST_F(LanguageMgrTest, LanguagesSettingIsAListOfNumbers)
{
    const struct {
        const char* name;
        QString value; // null: key absent
        QList<Type> expected;
        bool multi;
    } rows[] = {
        {"one", "0", {Type::English}, false},
        {"two", "0,1", {Type::English, Type::Chinese}, true},
        {"empty part counts as 0", "0,,3", {Type::English, Type::English, Type::Dutch}, true},
        {"not a number", "x", {Type::English}, false},
        {"absent", QString(), {}, true},
        {"empty", "", {Type::English}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UseSettings("en_us", row.value);
        // As the rows show, the value splits on commas into numbers, and an empty or non-numeric
        // part gives 0 (English): "0,,3" gives English, English, Dutch. An absent key gives an
        // empty list.
        EXPECT_EQ(manager->GetClientLanguages(), row.expected);
        // Per the rows, only the one-element lists report false; two or more entries and the empty
        // list from an absent key report true.
        EXPECT_EQ(manager->CheckIsMultiLanguageVersion(), row.multi);
    }
}

TEST(LanguageNames, ConvertTypeFollowsTheTable)
{
    const struct {
        unsigned int type;
        const char* name;
    } rows[] = {{0, "English"},      {11, "Traditional_Chinese"}, {12, "Malaysia"}, {16, "Spainish"},
                {25, "Danish"},      {26, "Romanian"},            {27, ""},         {4000000000u, ""}};
    // The rows probe the table's ends: 26 is the last named value, and both 27 and 4000000000 give
    // an empty name. The names are compared exactly as ConvertType returns them.
    for (const auto& row : rows)
        EXPECT_EQ(CClientLanguageMgr::ConvertType(static_cast<Type>(row.type)), row.name) << row.type;
}

} // namespace
