/*
 * Checks the application's start-up steps against a throwaway program folder laid out like the
 * build's bin folder. The settings file is installed from the shipped benchmark, or upgraded from
 * an older one. After that the skin, the style sheet and the language are loaded in that order.
 * Each test lays out a fresh folder and then calls the CAppSetup steps. InitConfig comes first
 * because the later steps read the settings it leaves behind. A LanguageChanges filter counts the
 * application's LanguageChange events, which shows how many translators the language steps
 * installed.
 */
#include "SettingsFiles.h"
#include "ui/CorvelApplication/AppSetup.h"
#include "ui/CorvelApplication/ClientConfig.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/CorvelApplication/SkinStyleSheet.h"

#include <CorvelGUIToolkit/GuiLocale.h>
#include <Datawick/ClientConfigManager.h>
#include <TestSupport/TempProgramFolder.h>
#include <Tonguebox/ClientLanguageMgr.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include <gtest/gtest.h>

using ParkingLot::CAppSetup;
using ParkingLot::CClientConfigManager;

namespace {

// LW_BIN_DIR is a string literal joined to "/" at compile time; every path below appends a
// relative name to this, so the trailing slash is needed.
const QString kProgramBin = QStringLiteral(LW_BIN_DIR "/");

// Qt sends the application a LanguageChange event each time a translator is installed or removed,
// so this count follows the translator installs.
class LanguageChanges : public QObject {
public:
    // An event filter on qApp sees events for every object, so eventFilter narrows the count to
    // the application itself; it is created before the first step, so every install is counted.
    LanguageChanges() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::LanguageChange)
            ++count;
        // Returning false lets each event go on to its normal handlers; the filter only watches.
        return false;
    }
    int count = 0;
};

// A program folder laid out as the build lays out bin/; the libraries are
// links to the built ones, so a library the test already holds is the same one.
void LayOut(const QString& home)
{
    // mkpath also creates missing parent folders, and it returns true when the folder already
    // exists.
    ASSERT_TRUE(QDir().mkpath(home + "plugins/skins"));
    ASSERT_TRUE(QDir().mkpath(home + "maintain"));
    ASSERT_TRUE(QFile::link(kProgramBin + "plugins/skins/libFlatveneer.so", home + "plugins/skins/libFlatveneer.so"));
    ASSERT_TRUE(QFile::link(kProgramBin + "libTonguebox.so", home + "libTonguebox.so"));
    ASSERT_TRUE(QFile::link(kProgramBin + "libDatawick.so", home + "libDatawick.so"));
    // The benchmark settings file is a copy, not a link, so nothing written in the folder reaches
    // the build's file.
    ASSERT_TRUE(QFile::copy(kProgramBin + "maintain/KRDSetup.xml.benchmark", home + "maintain/KRDSetup.xml.benchmark"));
    // Translation is a whole folder; one link makes every language's files visible under the
    // program folder.
    ASSERT_TRUE(QFile::link(kProgramBin + "Translation", home + "Translation"));
}

TEST(StartupSteps, NewProgramFolderGetsSettingsSkinStyleAndLanguage)
{
    lwtest::TempProgramFolder home;
    LayOut(home.qpath());
    LanguageChanges changes;

    // The folder holds no KRDSetup.xml yet, so the checks below expect InitConfig to install one
    // matching the benchmark.
    CAppSetup::InitConfig();
    const QString installed = home.qpath() + "KRDSetup.xml";
    const QString shipped = kProgramBin + "maintain/KRDSetup.xml.benchmark";
    EXPECT_EQ(lwtest::VersionIn(installed), lwtest::VersionIn(shipped));
    EXPECT_EQ(lwtest::VersionIn(installed).split('.').size(), 4);
    // Key indexes 0 to 12 are walked; an index whose GetKeyName is empty is skipped, and every
    // named key must carry the shipped value.
    for (int key = 0; key <= 12; ++key) {
        const QString name = CClientConfigManager::GetKeyName(key);
        if (!name.isEmpty())
            EXPECT_EQ(lwtest::ValueIn(installed, name), lwtest::ValueIn(shipped, name)) << name.toStdString();
    }
    EXPECT_EQ(lwtest::ValueIn(installed, "Translator"), "en_us");
    EXPECT_EQ(lwtest::ValueIn(installed, "Layout"), "");
    ASSERT_NE(CClientConfigManager::Instance()->GetClientConfig(CClientConfigManager::Skin), nullptr);
    EXPECT_EQ(CClientConfigManager::Instance()->GetClientConfig(CClientConfigManager::Skin)->GetValue(), "Flatveneer");
    // A new install does not run more clients; in the upgrade test a kept "2" turns this on.
    EXPECT_FALSE(CClientConfigManager::Instance()->IsRunMoreClient());
    QString languages;
    // The Datawick library reads the same settings through its own manager; "0" goes with the
    // non-multi-language result checked below.
    EXPECT_TRUE(Datawick::CClientConfigManager::Instance()->GetConfigValue(Datawick::CClientConfigManager::Languages, languages));
    EXPECT_EQ(languages, "0");

    // The skin must load before the style, because the sheet checked next must equal what
    // CSkinStyleSheet composes.
    EXPECT_TRUE(CAppSetup::LoadSkin());
    CAppSetup::LoadStyle();
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(qApp->styleSheet(), ParkingLot::CSkinStyleSheet::Compose());
    EXPECT_TRUE(CAppSetup::LoadLanguage());
    CAppSetup::InitLanguage();

    Tonguebox::CClientLanguageMgr* manager = Tonguebox::CClientLanguageMgr::Instance();
    EXPECT_EQ(manager->GetCurrentLanguage(), "en_us");
    EXPECT_FALSE(manager->CheckIsMultiLanguageVersion());
    // The skin came first, so the splash picture is there.
    EXPECT_FALSE(manager->GetSplashPixmap().isNull());
    EXPECT_EQ(CorvelGUIToolkit::GetGuiLocale(), manager->GetLocale());
    // Every shipped English translation is installed (twice: English, and en_us as the language).
    const int translations = QDir(kProgramBin + "Translation/en_us").entryList({"*.qm"}, QDir::Files).size();
    EXPECT_GE(translations, 1);
    EXPECT_EQ(changes.count, 2 * translations);
}

TEST(StartupSteps, UpgradeKeepsTheOperatorsValues)
{
    lwtest::TempProgramFolder home;
    LayOut(home.qpath());
    // An operator's file from an older release.
    lwtest::WriteBytes(home.qpath() + "KRDSetup.xml",
                       lwtest::SettingsXml("1.0.0.0", {{"Translator", "en_us"}, {"Languages", "0"}, {"Skin", "Old"},
                                                       {"RunMoreClient", "2"}, {"LogSaveDay", "90"}}));
    CAppSetup::InitConfig();
    const QString installed = home.qpath() + "KRDSetup.xml";
    EXPECT_EQ(lwtest::VersionIn(installed), lwtest::VersionIn(kProgramBin + "maintain/KRDSetup.xml.benchmark"));
    // The operator's own values survive the upgrade, while Skin goes from "Old" to the shipped
    // "Flatveneer".
    EXPECT_EQ(lwtest::ValueIn(installed, "RunMoreClient"), "2");
    EXPECT_EQ(lwtest::ValueIn(installed, "LogSaveDay"), "90");
    EXPECT_EQ(lwtest::ValueIn(installed, "Skin"), "Flatveneer");
    // The kept value "2" reads as running more clients.
    EXPECT_TRUE(CClientConfigManager::Instance()->IsRunMoreClient());
    // The upgrade leaves no settings file behind in maintain/.
    EXPECT_FALSE(QFile::exists(home.qpath() + "maintain/KRDSetup.xml"));
}

} // namespace
