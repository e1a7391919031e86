/*
 * Checks that the client's language list comes from the Languages entry of a settings file loaded
 * through the client configuration singleton. LoadLanguages writes a small settings document into
 * a temporary directory, adds the Languages element only when given a non-null string, and asserts
 * that the load succeeds. Each table row then builds a fresh language manager and compares its
 * language codes and its multi-language flag.
 */
#include <Datawick/ClientConfigManager.h>
#include <Datawick/MultiLanguageConfigManager.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Loads a settings file whose language list is `languages` (null: no list).
void LoadLanguages(const QTemporaryDir& dir, const QString& languages)
{
    const QString path = dir.filePath(QStringLiteral("KRDSetup.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString body = QStringLiteral("<?xml version=\"1.0\"?><ClientConfig><Translator><Value>en_us</Value></Translator>");
    // A null QString leaves the element out, while an empty one writes an empty Value; the last
    // two rows tell these apart, and both expect no codes.
    if (!languages.isNull())
        body += QStringLiteral("<Languages><Value>%1</Value></Languages>").arg(languages);
    file.write((body + QStringLiteral("</ClientConfig>")).toUtf8());
    file.close();
    ASSERT_TRUE(Datawick::CClientConfigManager::Instance()->LoadConfigXml(path));
}

} // namespace

TEST(MultiLanguageConfigManagerTest, LanguagesComeFromTheSettingsList)
{
    QTemporaryDir dir;
    // Each row gives the Languages text, the codes expected in that order, and whether it makes a
    // multi-language version; "0,99,x,-1" keeps only the one known code, so multi is false.
    const struct {
        const char* name;
        QString list;
        QStringList codes;
        bool multi;
    } rows[] = {
        {"English only", QStringLiteral("0"), {"en_us"}, false},
        {"three in list order", QStringLiteral("19,0,9"), {"de_de", "en_us", "ko"}, true},
        {"unknown numbers left out", QStringLiteral("0,99,x,-1"), {"en_us"}, false},
        {"empty list", QStringLiteral(""), {}, false},
        {"no list", QString(), {}, false},
    };
    // The same file is truncated and rewritten on every pass, and the manager is constructed only
    // after that row's load.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LoadLanguages(dir, row.list);
        Datawick::CMultiLanguageConfigManager languages;
        EXPECT_EQ(languages.GetClientLanguages(), row.codes);
        EXPECT_EQ(languages.CheckIsMultiLanguageVersion(), row.multi);
    }
}
