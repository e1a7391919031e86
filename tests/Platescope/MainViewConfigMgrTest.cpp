// The plug-in's settings file: loading, typed questions, single-value
// writes into the file, on files of a temporary folder.
#include "Platescope/controller/MainViewConfigItem.h"
#include "Platescope/controller/MainViewConfigMgr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Platescope::CMainViewConfigMgr;

// Wraps the settings in the root element with an XML declaration and truncates any earlier file. A
// failed open is recorded by EXPECT_TRUE, but the path is still returned.
QString Write(const QTemporaryDir& dir, const QByteArray& settings)
{
    const QString path = dir.filePath(QStringLiteral("MainViewPluginSetup.xml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version=\"1.0\"?>\n<MainViewPluginSetup>" + settings + "</MainViewPluginSetup>\n");
    return path;
}

// For example, Setting("A", "1") gives "<A><Value>1</Value></A>".
QByteArray Setting(const char* name, const char* value)
{
    return QByteArray("<") + name + "><Value>" + value + "</Value></" + name + ">";
}

// Gives an empty array when the file can't be opened, such as after it was removed.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(MainViewConfigMgr, NoFileGivesTheDefaultsAndWritesNothing)
{
    QTemporaryDir dir;
    CMainViewConfigMgr settings;
    const QString path = dir.filePath(QStringLiteral("MainViewPluginSetup.xml"));
    EXPECT_FALSE(settings.LoadConfig(path));
    EXPECT_EQ(settings.GetMaxViewNumberForAllMainStream(), 9);
    EXPECT_FALSE(settings.IsLicensePlateViewFullScreen());
    EXPECT_FALSE(settings.IsSecondViewFullScreen());
    EXPECT_FALSE(settings.IsThirdViewFullScreen());
    EXPECT_FALSE(settings.IsForthViewFullScreen());
    EXPECT_FALSE(settings.SetSecondViewFullScreen(true));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(settings.FindItem(0), nullptr);
    // Index 4 has a name; 5 and -1 give an empty string.
    EXPECT_EQ(CMainViewConfigMgr::GetItemName(4), QStringLiteral("ForthViewFullScreen"));
    EXPECT_TRUE(CMainViewConfigMgr::GetItemName(5).isEmpty());
    EXPECT_TRUE(CMainViewConfigMgr::GetItemName(-1).isEmpty());

    // Not XML: the same.
    QFile broken(path);
    // An unclosed element fails loading and leaves the defaults as they were.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<MainViewPluginSetup><Unclosed>");
    broken.close();
    EXPECT_FALSE(settings.LoadConfig(path));
    EXPECT_EQ(settings.GetMaxViewNumberForAllMainStream(), 9);
}

TEST(MainViewConfigMgr, ValuesReadAsTheyStand)
{
    struct Row {
        const char* name;
        QByteArray settings;
        int maxViews;
        bool plateFull;
    };
    // Only "1" reads as true, so a flag of 2 stays false. A word or a missing Value child reads as
    // 0 views, replacing the default 9. Names match only in their exact letter case, and with two
    // elements of one name the first one counts.
    const Row rows[] = {
        {"all given", Setting("MaxViewNumberForAllMainStream", "4") + Setting("LicensePlateViewFullScreen", "1"), 4,
         true},
        {"a flag of 2", Setting("LicensePlateViewFullScreen", "2"), 9, false},
        {"a word", Setting("MaxViewNumberForAllMainStream", "many") + Setting("LicensePlateViewFullScreen", "yes"), 0,
         false},
        {"no Value child", "<MaxViewNumberForAllMainStream/><LicensePlateViewFullScreen/>", 0, false},
        {"another letter case", Setting("licenseplateviewfullscreen", "1"), 9, false},
        {"first of two wins", Setting("LicensePlateViewFullScreen", "0") + Setting("LicensePlateViewFullScreen", "1"),
         9, false},
        {"other settings are loaded and left", Setting("Unknown", "1") + Setting("SecondViewFullScreen", "1"), 9,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        CMainViewConfigMgr settings;
        ASSERT_TRUE(settings.LoadConfig(Write(dir, row.settings)));
        EXPECT_EQ(settings.GetMaxViewNumberForAllMainStream(), row.maxViews);
        EXPECT_EQ(settings.IsLicensePlateViewFullScreen(), row.plateFull);
    }
}

TEST(MainViewConfigMgr, AWriteRewritesTheFirstElementOnlyAndTheGettersWaitForALoad)
{
    QTemporaryDir dir;
    // The duplicate LicensePlateViewFullScreen checks which element a write changes.
    const QString path = Write(dir, Setting("LicensePlateViewFullScreen", "0") +
                                        Setting("LicensePlateViewFullScreen", "1") +
                                        Setting("SecondViewFullScreen", "0"));
    CMainViewConfigMgr settings;
    ASSERT_TRUE(settings.LoadConfig(path));
    EXPECT_TRUE(settings.SetLicensePlateViewFullScreen(true));
    EXPECT_TRUE(settings.SetSecondViewFullScreen(true));
    EXPECT_FALSE(settings.SetThirdViewFullScreen(true)) << "not in the file";
    const QByteArray written = Read(path);
    // Three values of 1: the first plate element rewritten, the second already 1, and
    // SecondViewFullScreen rewritten. A setting absent from the file is not added.
    EXPECT_EQ(written.count("<Value>1</Value>"), 3) << written.constData();
    EXPECT_FALSE(written.contains("ThirdViewFullScreen"));
    // Only the settings file remains, so writing leaves no extra file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("MainViewPluginSetup.xml")})
        << "no temporary left behind";

    // Still the values loaded at first; a second load appends behind them.
    EXPECT_FALSE(settings.IsLicensePlateViewFullScreen());
    EXPECT_FALSE(settings.IsSecondViewFullScreen());
    ASSERT_TRUE(settings.LoadConfig(path));
    EXPECT_FALSE(settings.IsSecondViewFullScreen()) << "the first item found is the old one";
    CMainViewConfigMgr fresh;
    ASSERT_TRUE(fresh.LoadConfig(path));
    EXPECT_TRUE(fresh.IsLicensePlateViewFullScreen());
    EXPECT_TRUE(fresh.IsSecondViewFullScreen());

    // The file gone: the write fails and makes none.
    ASSERT_TRUE(QFile::remove(path));
    // With the file removed the write fails and does not create it again.
    EXPECT_FALSE(settings.SetForthViewFullScreen(false));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
