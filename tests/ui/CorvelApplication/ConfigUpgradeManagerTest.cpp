/*
 * Tests the startup upgrade of the settings file over three files in a temporary program folder:
 * the installed file, the shipped benchmark copy and a working copy. Upgrade installs the shipped
 * copy on first start. When the shipped version is newer, it merges the operator's values into
 * that copy while still taking the shipped Skin. A leftover working copy is folded in and deleted,
 * and an unreadable installed file is set aside. A replace hook set through SetReplaceFunction
 * lets a test make the final copy fail, and TearDown clears the hook so it cannot reach later
 * tests. The last test runs the upgrade in a loop in a child process and kills it at random; after
 * each kill the next start must show upgraded values and leave no temporary file.
 */
#include "SettingsFiles.h"
#include "ui/CorvelApplication/AppSetup.h"
#include "ui/CorvelApplication/ConfigUpgradeManager.h"

#include <Plinth/FileUtil.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <TestSupport/ChildProcess.h>

#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

using ParkingLot::CConfigUpgradeManager;
using Values = QList<QPair<QString, QString>>;

namespace {

// Operator's values and shipped values over every kind of key.
const Values kOperator{{"Translator", "ko"}, {"Languages", "0,9"}, {"LogLevel", "4"},     {"VersionType", "7"},
                       {"Skin", "Mine"},     {"Layout", "Wide"},   {"WebServerEnabled", "1"}, {"RunMoreClient", "2"},
                       {"OnlyOld", "gone"}};
// The two lists share key names, so a merge shows which side wins for each key. Only Languages is
// equal on both sides, OnlyOld exists only on the operator's side and OnlyNew only in the shipped
// copy.
const Values kShipped{{"Translator", "en_us"}, {"Languages", "0,9"}, {"LogLevel", "2"},     {"VersionType", "0"},
                      {"Skin", "Flatveneer"},  {"Layout", ""},       {"WebServerEnabled", "0"}, {"RunMoreClient", "1"},
                      {"OnlyNew", "fresh"}};

class ConfigUpgradeTest : public ::testing::Test {
protected:
    // TearDown runs even when a test fails partway, so a hook that returns false cannot carry over
    // into the next test.
    void TearDown() override { CConfigUpgradeManager::SetReplaceFunction(nullptr); }

    QString File(const char* name) const { return home.qpath() + QString::fromLatin1(name); }
    QString Installed() const { return File(CConfigUpgradeManager::kInstalledFile); }
    QString Benchmark() const { return File(CConfigUpgradeManager::kBenchmarkFile); }
    QString Working() const { return File(CConfigUpgradeManager::kWorkingFile); }
    // Stores the message Upgrade reports so tests can compare the exact error text after a
    // failure.
    bool Upgrade()
    {
        QString error;
        const bool ok = CConfigUpgradeManager::Instance()->Upgrade(error);
        lastError = error;
        return ok;
    }

    lwtest::TempProgramFolder home;
    QString lastError;
};

TEST_F(ConfigUpgradeTest, FirstStartInstallsTheShippedCopy)
{
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.1", kShipped));
    EXPECT_TRUE(Upgrade());
    EXPECT_EQ(lwtest::ReadBytes(Installed()), lwtest::ReadBytes(Benchmark()));
    // With no working copy present, first start must not leave one behind.
    EXPECT_FALSE(QFile::exists(Working()));
}

TEST_F(ConfigUpgradeTest, WithoutShippedCopyFirstStartFails)
{
    // Only the maintain folder exists and no benchmark file is written, so there is nothing to
    // install.
    QDir().mkpath(home.qpath() + "maintain");
    EXPECT_FALSE(Upgrade());
    EXPECT_EQ(lastError, "Failed to copy benchmark xml, benchmark xml is not existed.");
    EXPECT_FALSE(QFile::exists(Installed()));
}

TEST_F(ConfigUpgradeTest, NewerShippedCopyKeepsTheOperatorsValuesButNotTheSkin)
{
    lwtest::WriteBytes(Installed(), lwtest::SettingsXml("1.0.0.1", kOperator));
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.2", kShipped));
    EXPECT_TRUE(Upgrade());
    // The shipped version replaces the operator's version once the merge is done.
    EXPECT_EQ(lwtest::VersionIn(Installed()), "1.0.0.2");
    const struct {
        const char* key;
        const char* value;
    } expected[] = {{"Translator", "ko"}, {"LogLevel", "4"},     {"VersionType", "7"},     {"Skin", "Flatveneer"},
                    {"Layout", "Wide"},   {"WebServerEnabled", "1"}, {"RunMoreClient", "2"}, {"OnlyNew", "fresh"}};
    for (const auto& row : expected)
        EXPECT_EQ(lwtest::ValueIn(Installed(), row.key), row.value) << row.key;
    // A key found only in the operator's file does not survive the merge, while OnlyNew from the
    // shipped copy is added.
    EXPECT_TRUE(lwtest::ValueIn(Installed(), "OnlyOld").isNull());
    EXPECT_FALSE(QFile::exists(Working()));
}

TEST_F(ConfigUpgradeTest, VersionsDecideWhetherToMerge)
{
    const struct {
        const char* name;
        QString installed;
        QString shipped;
        bool merged;
    } rows[] = {
        {"equal", "1.0.0.2", "1.0.0.2", false},
        {"shipped older", "1.0.0.3", "1.0.0.2", false},
        {"numeric, not text", "1.0.0.9", "1.0.0.10", true},
        {"three parts installed", "1.0.2", "0.0.0.1", true},
        {"three parts shipped", "1.0.0.1", "1.0.2", false},
        {"no version installed", QString(), "1.0.0.1", true},
        {"garbage shipped", "1.0.0.1", "x.y.z.w", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lwtest::WriteBytes(Installed(), lwtest::SettingsXml(row.installed, kOperator));
        lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml(row.shipped, kShipped));
        const QByteArray before = lwtest::ReadBytes(Installed());
        // Upgrade succeeds in every row, whether or not it merges.
        EXPECT_TRUE(Upgrade());
        if (row.merged) {
            EXPECT_EQ(lwtest::VersionIn(Installed()), row.shipped);
            EXPECT_EQ(lwtest::ValueIn(Installed(), "Skin"), "Flatveneer");
            EXPECT_EQ(lwtest::ValueIn(Installed(), "Translator"), "ko");
        } else {
            // A row without a merge must leave the installed file byte for byte as it was.
            EXPECT_EQ(lwtest::ReadBytes(Installed()), before);
        }
    }
}

TEST_F(ConfigUpgradeTest, WorkingCopyFlowsInExceptFourKeysAndIsRemoved)
{
    lwtest::WriteBytes(Installed(), lwtest::SettingsXml("1.0.0.1", kShipped));
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.1", kShipped));
    lwtest::WriteBytes(Working(), lwtest::SettingsXml("1.0.0.1", kOperator));
    EXPECT_TRUE(Upgrade());
    EXPECT_FALSE(QFile::exists(Working()));
    const struct {
        const char* key;
        const char* value;
    } expected[] = {{"Translator", "ko"}, {"LogLevel", "4"}, {"RunMoreClient", "2"},   {"VersionType", "0"},
                    {"Skin", "Flatveneer"}, {"Layout", ""}, {"WebServerEnabled", "0"}, {"OnlyNew", "fresh"}};
    for (const auto& row : expected)
        EXPECT_EQ(lwtest::ValueIn(Installed(), row.key), row.value) << row.key;
}

TEST_F(ConfigUpgradeTest, WorkingCopyOlderThanTheInstalledFileIsDroppedUnmerged)
{
    lwtest::WriteBytes(Installed(), lwtest::SettingsXml("1.0.0.2", kShipped));
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.2", kShipped));
    lwtest::WriteBytes(Working(), lwtest::SettingsXml("1.0.0.1", kOperator));
    const QByteArray before = lwtest::ReadBytes(Installed());
    EXPECT_TRUE(Upgrade());
    EXPECT_FALSE(QFile::exists(Working()));
    EXPECT_EQ(lwtest::ReadBytes(Installed()), before);
}

TEST_F(ConfigUpgradeTest, WorkingCopyAloneBecomesTheInstalledFile)
{
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.1", kShipped));
    lwtest::WriteBytes(Working(), lwtest::SettingsXml("1.0.0.1", kOperator));
    EXPECT_TRUE(Upgrade());
    EXPECT_FALSE(QFile::exists(Working()));
    EXPECT_EQ(lwtest::ValueIn(Installed(), "Skin"), "Mine");
}

TEST_F(ConfigUpgradeTest, FailedReplaceKeepsBothFiles)
{
    lwtest::WriteBytes(Installed(), lwtest::SettingsXml("1.0.0.1", kOperator));
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.2", kShipped));
    const QByteArray before = lwtest::ReadBytes(Installed());
    // A replace function that always fails stands for a copy that cannot finish. The error must be
    // reported, the installed file must stay untouched and the merged result must remain in the
    // working copy.
    CConfigUpgradeManager::SetReplaceFunction([](const QString&, const QString&) { return false; });
    EXPECT_FALSE(Upgrade());
    EXPECT_EQ(lastError, "Failed to replace xml, unable to copy xml.");
    EXPECT_EQ(lwtest::ReadBytes(Installed()), before);
    ASSERT_TRUE(QFile::exists(Working()));
    EXPECT_EQ(lwtest::ValueIn(Working(), "Translator"), "ko");

    // The next start folds the working copy in and upgrades.
    CConfigUpgradeManager::SetReplaceFunction(nullptr);
    EXPECT_TRUE(Upgrade());
    EXPECT_FALSE(QFile::exists(Working()));
    EXPECT_EQ(lwtest::VersionIn(Installed()), "1.0.0.2");
    EXPECT_EQ(lwtest::ValueIn(Installed(), "Translator"), "ko");
    EXPECT_EQ(lwtest::ValueIn(Installed(), "Skin"), "Flatveneer");
}

TEST_F(ConfigUpgradeTest, UnreadableInstalledFileIsSetAside)
{
    // A truncated file is not valid XML. Upgrade still succeeds: it installs the shipped copy and
    // keeps the broken bytes beside it.
    lwtest::WriteBytes(Installed(), "<ClientConfig><Translator><Value>ko</Value>"); // cut short
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.1", kShipped));
    EXPECT_TRUE(Upgrade());
    EXPECT_EQ(lwtest::ReadBytes(Installed()), lwtest::ReadBytes(Benchmark()));
    const QStringList aside = QDir(home.qpath()).entryList({"KRDSetup.xml.bad-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    // The set-aside name is KRDSetup.xml.bad- followed by eight digits, a dash and six digits, and
    // exactly one such file must exist.
    EXPECT_TRUE(QRegularExpression("^KRDSetup\\.xml\\.bad-\\d{8}-\\d{6}$").match(aside.first()).hasMatch()) << aside.first().toStdString();
    EXPECT_EQ(lwtest::ReadBytes(home.qpath() + aside.first()), "<ClientConfig><Translator><Value>ko</Value>");
}

TEST_F(ConfigUpgradeTest, DifferentShippedLanguagesResetLanguageAndTranslator)
{
    Values shipped = kShipped;
    // Index 1 of kShipped is Languages, so only the shipped language list differs between the two
    // files.
    shipped[1].second = "0,1,9";
    lwtest::WriteBytes(Installed(), lwtest::SettingsXml("1.0.0.1", kOperator));
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.1", shipped));
    // SyncLanguages is called directly here. The two versions are equal, so Upgrade would not have
    // merged anything.
    EXPECT_TRUE(CConfigUpgradeManager::Instance()->SyncLanguages());
    EXPECT_EQ(lwtest::ValueIn(Installed(), "Languages"), "0,1,9");
    // A changed language list replaces Languages and resets Translator to the shipped value, while
    // unrelated keys such as LogLevel keep the operator's values.
    EXPECT_EQ(lwtest::ValueIn(Installed(), "Translator"), "en_us");
    EXPECT_EQ(lwtest::ValueIn(Installed(), "LogLevel"), "4");

    // The same list leaves the chosen language alone.
    lwtest::WriteBytes(Installed(), lwtest::SettingsXml("1.0.0.1", kOperator));
    lwtest::WriteBytes(Benchmark(), lwtest::SettingsXml("1.0.0.1", kShipped));
    EXPECT_TRUE(CConfigUpgradeManager::Instance()->SyncLanguages());
    EXPECT_EQ(lwtest::ValueIn(Installed(), "Translator"), "ko");

    QFile::remove(Benchmark());
    // Without a benchmark file there is no list to compare against, so SyncLanguages fails.
    EXPECT_FALSE(CConfigUpgradeManager::Instance()->SyncLanguages());
}

// Killed at any moment of an upgrade, the next start still finds the
// operator's values, and no temporary of the settings is left behind.
TEST(ConfigUpgradeKill, TheOperatorsValuesSurviveAKillAtAnyMomentOfTheUpgrade)
{
    const QByteArray old = lwtest::SettingsXml("1.0.0.1", kOperator);
    // Resolves the installed file through the program's own target path, so the child process,
    // which creates no temporary folder, works on the same file as the parent.
    const auto installed = [] {
        return CorvelGUIToolkit::GetTargetPathFile(QString::fromLatin1(CConfigUpgradeManager::kInstalledFile));
    };
    // The same test binary runs as the child in this role and never leaves the loop; it ends only
    // when the parent kills it.
    if (lwtest::ChildRole() == "upgrade loop") {
        // In the parent's program folder (LOTWARDEN_HOME).
        for (bool told = false;; told = true) {
            // Back to the operator's older file, in one step, for the next round.
            ASSERT_TRUE(Plinth::FileUtil::ReplaceFileContents(installed().toStdString(), old.toStdString()));
            QString error;
            CConfigUpgradeManager::Instance()->Upgrade(error);
            // Readiness is reported once, after the first full round, so the first kill comes
            // after the child has started working.
            if (!told)
                lwtest::ReportReady();
        }
    }
    lwtest::TempProgramFolder home;
    lwtest::WriteBytes(installed(), old);
    lwtest::WriteBytes(home.qpath() + CConfigUpgradeManager::kBenchmarkFile, lwtest::SettingsXml("1.0.0.2", kShipped));
    // Matches names such as KRDSetup.xml followed by a dot and six letters or digits, which the
    // test treats as a leftover save temporary.
    const QRegularExpression qtSaveFile(QStringLiteral("^KRDSetup\\.xml\\.[A-Za-z0-9]{6}$"));
    // The callback runs after each kill, and the EXPECT_EQ below requires all 30 kills to happen.
    const int kills = lwtest::KillAtRandom("upgrade loop", 30, std::chrono::milliseconds(20), [&](int kill) {
        // The next start.
        ParkingLot::CAppSetup::InitConfig();
        const struct {
            const char* key;
            const char* value;
        } kept[] = {{"Translator", "ko"}, {"LogLevel", "4"}, {"Layout", "Wide"}, {"RunMoreClient", "2"}};
        // ok collects every check so the callback's return value reflects the version, each kept
        // value and the temporary-file scan together.
        bool ok = lwtest::VersionIn(installed()) == "1.0.0.2";
        EXPECT_TRUE(ok) << "not upgraded after kill " << kill;
        for (const auto& row : kept) {
            EXPECT_EQ(lwtest::ValueIn(installed(), row.key).toStdString(), row.value) << row.key << " after kill " << kill;
            ok = ok && lwtest::ValueIn(installed(), row.key) == row.value;
        }
        QStringList left;
        // Temporaries are looked for both in the program folder and in its maintain subfolder.
        for (const QString& folder : {home.qpath(), home.qpath() + "maintain/"})
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                if (name.contains(QLatin1String(".lwtmp-")) || name.startsWith(QLatin1String("qt_temp.")) ||
                    qtSaveFile.match(name).hasMatch())
                    left << name;
        EXPECT_TRUE(left.isEmpty()) << "left behind: " << left.join(' ').toStdString();
        return ok && left.isEmpty();
    });
    EXPECT_EQ(30, kills);
}

} // namespace
