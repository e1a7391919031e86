/*
 * Tests the shared client-configuration manager against settings files written into a temporary
 * program folder. Each test writes one XML file with Write, loads it with LoadConfig, and then
 * reads it back through GetClientConfig, IsRunMoreClient or SetValue, or by parsing the file again
 * with CGenericDS. The tests cover the key-index-to-name table, how RunMoreClient is read, empty
 * and duplicate elements, writes the file cannot take, and what remains after a load fails.
 * GetKeyName is static, so the first test needs no loaded file.
 */
#include "SettingsFiles.h"
#include "ui/CorvelApplication/ClientConfig.h"
#include "ui/CorvelApplication/ClientConfigManager.h"

#include <CorvelGUIToolkit/GenericDS.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

using ParkingLot::CClientConfigManager;

namespace {

class ClientConfigManagerTest : public ::testing::Test {
protected:
    QString Write(const QList<QPair<QString, QString>>& values)
    {
        const QString path = home.qpath() + "KRDSetup.xml";
        lwtest::WriteBytes(path, lwtest::SettingsXml("1.0.0.1", values));
        return path;
    }
    lwtest::TempProgramFolder home;
    // The manager is a singleton, so whatever an earlier test loaded is still in it; every test
    // that reads values calls LoadConfig first.
    CClientConfigManager* manager = CClientConfigManager::Instance();
};

TEST_F(ClientConfigManagerTest, KeyNamesFollowTheTable)
{
    EXPECT_EQ(CClientConfigManager::GetKeyName(0), "Translator");
    EXPECT_EQ(CClientConfigManager::GetKeyName(3), "VersionType");
    EXPECT_EQ(CClientConfigManager::GetKeyName(6), "Skin");
    EXPECT_EQ(CClientConfigManager::GetKeyName(12), "RunMoreClient");
    // Index 4 lies inside 0..12 and still has no name, and -1 and 13 fall outside the table; all
    // three give an empty string.
    for (int key : {4, -1, 13})
        EXPECT_TRUE(CClientConfigManager::GetKeyName(key).isEmpty()) << key;
}

TEST_F(ClientConfigManagerTest, OnlyTwoAllowsSeveralConsoles)
{
    const struct {
        const char* name;
        // A null value leaves the element out of the file, while "" writes it with an empty value,
        // so "missing" and "empty" test different paths.
        QString value; // null: no RunMoreClient element
        bool expected;
    } rows[] = {
        {"two", "2", true},      {"one", "1", false},      {"yes", "yes", false},
        {"empty", "", false},    {"missing", QString(), false},
        {"two-and-text", "2x", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QList<QPair<QString, QString>> values{{"Skin", "Flatveneer"}};
        if (!row.value.isNull())
            values.append({"RunMoreClient", row.value});
        // Every row rewrites the same path and reloads it, so each row's result replaces the one
        // before.
        ASSERT_TRUE(manager->LoadConfig(Write(values)));
        EXPECT_EQ(manager->IsRunMoreClient(), row.expected);
    }
}

TEST_F(ClientConfigManagerTest, SkinWithoutValueIsAnEmptyKey)
{
    ASSERT_TRUE(manager->LoadConfig(Write({{"Skin", QString()}})));
    const ParkingLot::CClientConfig* skin = manager->GetClientConfig(CClientConfigManager::Skin);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->GetValue().isEmpty());
    // An element that exists without a value still gets an entry, while Layout, never written, has
    // no entry at all.
    EXPECT_EQ(manager->GetClientConfig(CClientConfigManager::Layout), nullptr);
}

TEST_F(ClientConfigManagerTest, TwoElementsOfOneNameUseTheFirst)
{
    const QString path = Write({{"Translator", "ko"}, {"Translator", "th"}});
    ASSERT_TRUE(manager->LoadConfig(path));
    EXPECT_EQ(manager->GetClientConfig(CClientConfigManager::Translator)->GetValue(), "ko");
    ASSERT_TRUE(manager->SetValue(CClientConfigManager::Translator, "fr"));
    EXPECT_EQ(manager->GetClientConfig(CClientConfigManager::Translator)->GetValue(), "fr");
    CorvelGUIToolkit::CGenericDS doc;
    ASSERT_TRUE(doc.LoadXML(path));
    // GetChild(0) is the first Translator in document order. A write lands on the element the
    // manager read, and the second element keeps "th".
    EXPECT_EQ(doc.GetChild(0).GetChildByName("Value").GetValue(), "fr");
    EXPECT_EQ(doc.GetChild(1).GetChildByName("Value").GetValue(), "th");
}

TEST_F(ClientConfigManagerTest, SetValueRefusesWhatTheFileCannotTake)
{
    const QString path = Write({{"Translator", "en_us"}, {"Skin", QString()}});
    ASSERT_TRUE(manager->LoadConfig(path));
    const QByteArray before = lwtest::ReadBytes(path);
    // Index 4 has no key name, so the write is refused, as it is for an element that is absent or
    // has no Value.
    EXPECT_FALSE(manager->SetValue(4, "x"));
    EXPECT_FALSE(manager->SetValue(CClientConfigManager::Layout, "x")); // no element
    EXPECT_FALSE(manager->SetValue(CClientConfigManager::Skin, "x"));   // no Value
    // None of the three refused writes may touch the file's bytes.
    EXPECT_EQ(lwtest::ReadBytes(path), before);
    EXPECT_EQ(manager->GetClientConfig(CClientConfigManager::Layout), nullptr);
}

TEST_F(ClientConfigManagerTest, UnreadableFileEmptiesTheCacheAndKeepsThePath)
{
    const QString path = Write({{"Translator", "en_us"}});
    ASSERT_TRUE(manager->LoadConfig(path));
    // The failed load clears every cached entry, so RunMoreClient reads as false too.
    EXPECT_FALSE(manager->LoadConfig(home.qpath() + "missing.xml"));
    EXPECT_EQ(manager->GetClientConfig(CClientConfigManager::Translator), nullptr);
    EXPECT_FALSE(manager->IsRunMoreClient());
    // Writes still go to the file that loaded last.
    EXPECT_TRUE(manager->SetValue(CClientConfigManager::Translator, "ko"));
    // SetValue reports success with the cache empty, and the first file gets the new value.
    EXPECT_EQ(lwtest::ValueIn(path, "Translator"), "ko");
}

} // namespace
