/*
 * Tests how the layout manager picks a layout plug-in from a folder of shared libraries, and how
 * the default title and main-window layouts arrange their parts. The test libraries are copied
 * from LW_TEST_LAYOUT_DIR into temporary folders. Each one hands back a Latin-1 name through
 * GetExtraAPI, which NameOf reads to tell which library was loaded. Plug-in selection is checked
 * both by direct LoadLayoutPlugin calls and through a Layout.xml setting.
 */
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/MainWindow/LayoutManager/DefaultClientMainWindowAPI.h"
#include "ui/MainWindow/LayoutManager/DefaultClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/IClientTabSceneAPI.h"
#include "ui/MainWindow/LayoutManager/ILayoutPlugin.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"

#include <CorvelGUIToolkit/HBoxLayout.h>
#include <CorvelGUIToolkit/WidgetItem.h>
#include <TestSupport/TempProgramFolder.h>

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpacerItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ParkingLot;

namespace {

QString PluginFile(const char* name)
{
    // "LayoutTall1" becomes LW_TEST_LAYOUT_DIR "/libLwLayoutTall1.so".
    return QStringLiteral(LW_TEST_LAYOUT_DIR "/libLw%1.so").arg(QLatin1String(name));
}

// A folder holding copies of the named test libraries.
QString FolderWith(QTemporaryDir& dir, const QStringList& names)
{
    // A failed copy is reported but not fatal, and the folder's path is returned either way.
    for (const QString& name : names)
        EXPECT_TRUE(QFile::copy(PluginFile(name.toLatin1().constData()), dir.filePath("libLw" + name + ".so")));
    return dir.path();
}

QString NameOf(ILayoutPlugin* plugin)
{
    // A null plug-in gives an empty name, so a failed load compares equal to QString().
    return plugin ? QString::fromLatin1(static_cast<const char*>(plugin->GetExtraAPI())) : QString();
}

TEST(LayoutPluginTest, FindsThePluginByItsExactKey)
{
    QTemporaryDir caseOnly;
    FolderWith(caseOnly, {"LayoutCase", "NotALayout"});
    // Keys match exactly: the library answering "tall" is not found for "Tall". An empty key and a
    // folder that does not exist also give null.
    EXPECT_EQ(CLayoutManager::LoadLayoutPlugin(QStringLiteral("Tall"), caseOnly.path()), nullptr);
    EXPECT_EQ(NameOf(CLayoutManager::LoadLayoutPlugin(QStringLiteral("tall"), caseOnly.path())), QStringLiteral("Case"));
    EXPECT_EQ(CLayoutManager::LoadLayoutPlugin(QString(), caseOnly.path()), nullptr);
    EXPECT_EQ(CLayoutManager::LoadLayoutPlugin(QStringLiteral("Tall"), caseOnly.filePath("missing")), nullptr);

    // Two answer "Tall": the first in the folder's listing wins.
    QTemporaryDir both;
    FolderWith(both, {"NotALayout", "LayoutTall1", "LayoutTall2", "LayoutCase"});
    QString expected;
    // The expected winner comes from the same unsorted listing, because that order is neither
    // alphabetical nor fixed.
    for (const QString& file : QDir(both.path()).entryList({"*.so"}, QDir::Files, QDir::Unsorted)) {
        if (file.contains("Tall")) {
            expected = file.contains("Tall1") ? "Tall1" : "Tall2";
            break;
        }
    }
    EXPECT_EQ(NameOf(CLayoutManager::LoadLayoutPlugin(QStringLiteral("Tall"), both.path())), expected);
    // "Wide" is answered only by Tall2, so Tall2 is found here whichever Tall library wins above.
    EXPECT_EQ(NameOf(CLayoutManager::LoadLayoutPlugin(QStringLiteral("Wide"), both.path())), QStringLiteral("Tall2"));
}

TEST(LayoutPluginTest, SettingChoosesThePluginAndItsInterfacesOnly)
{
    lwtest::TempProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(CLayoutManager::PluginFolder()));
    ASSERT_TRUE(QFile::copy(PluginFile("LayoutTall1"), CLayoutManager::PluginFolder() + "libLwLayoutTall1.so"));
    const QString settings = folder.qpath() + "Layout.xml";
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<ClientConfig><Layout><Value>Tall</Value></Layout></ClientConfig>");
    file.close();
    ASSERT_TRUE(CClientConfigManager::Instance()->LoadConfig(settings));

    CLayoutManager* manager = CLayoutManager::Instance();
    // UnInit first so Init reads the setting just loaded rather than keeping interfaces set up by
    // an earlier test.
    manager->UnInit();
    manager->Init();
    EXPECT_TRUE(manager->IsInitialised());
    // Tall1 brings a title layout only; the main window keeps the default.
    EXPECT_NE(dynamic_cast<CDefaultClientMainWindowAPI*>(manager->GetMainWindowAPI()), nullptr);
    EXPECT_EQ(dynamic_cast<CDefaultClientTitleAPI*>(manager->GetTitleAPI()), nullptr);
    QWidget parent;
    manager->GetTitleAPI()->LayoutTitle(&parent, {});
    // Tall1's title layout marks its parent with a "laidOutBy" property, which shows the plug-in's
    // code did the work.
    EXPECT_EQ(parent.property("laidOutBy").toString(), QStringLiteral("Tall1"));
    EXPECT_EQ(manager->GetExtraAPI(), nullptr);

    manager->UnInit();
    // With the plug-in unloaded and null interfaces set, the manager falls back to its defaults,
    // and the default tab scene reports values 2 and 0.
    manager->SetInterfaces(nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<CDefaultClientTitleAPI*>(manager->GetTitleAPI()), nullptr);
    EXPECT_EQ(manager->GetTabSceneAPI()->GetFirstValue(), 2);
    EXPECT_EQ(manager->GetTabSceneAPI()->GetSecondValue(), 0);
}

TEST(LayoutPluginTest, DefaultTitleLayoutItemByItem)
{
    const struct {
        const char* row;
        QList<int> parts;
        // 'w' widget, 'i' toolkit item, 's' 10 x 1 spacer
        QString items;
    } cases[] = {
        {"all six parts", {1, 2, 3, 4, 5, 6}, "iwswswwsw"},
        {"no logo", {2, 3, 4, 5, 6}, "wswswwsw"},
        {"logo and buttons", {1, 6}, "iw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QWidget parent;
        QMap<int, QWidget*> parts;
        for (int key : c.parts)
            parts.insert(key, new QLabel(QString::number(key), &parent));
        CDefaultClientTitleAPI().LayoutTitle(&parent, parts);
        auto* layout = qobject_cast<CorvelGUIToolkit::CHBoxLayout*>(parent.layout());
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->contentsMargins(), QMargins(20, 4, 0, 4));
        EXPECT_EQ(layout->spacing(), 0);
        QString seen;
        // part counts the parts seen so far, both the toolkit item and plain widgets, so each
        // plain widget is compared with the next key in c.parts.
        int part = 0;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (auto* toolkitItem = dynamic_cast<CorvelGUIToolkit::CWidgetItem*>(item)) {
                seen += 'i';
                EXPECT_EQ(toolkitItem->widget(), parts.value(1));
                EXPECT_EQ(toolkitItem->alignment(), Qt::AlignLeft);
                EXPECT_EQ(layout->stretch(i), 1);
                ++part;
            } else if (QSpacerItem* spacer = item->spacerItem()) {
                seen += 's';
                EXPECT_EQ(spacer->sizeHint(), QSize(10, 1));
                EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
                EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
            } else {
                seen += 'w';
                EXPECT_EQ(item->widget(), parts.value(c.parts.at(part)));
                ++part;
            }
        }
        EXPECT_EQ(seen, c.items);
    }
    // A null parent must be handled without touching a layout.
    CDefaultClientTitleAPI().LayoutTitle(nullptr, {});
}

TEST(LayoutPluginTest, DefaultMainWindowLayoutStacksTheParts)
{
    QWidget parent;
    auto* title = new QWidget(&parent);
    auto* pages = new QWidget(&parent);
    // QMap orders by key, so the title (1) is stacked above the pages (3) even though the pages
    // are listed first.
    CDefaultClientMainWindowAPI().LayoutMainWindow(&parent, {{3, pages}, {1, title}});
    auto* layout = qobject_cast<QVBoxLayout*>(parent.layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(1, 0, 1, 1));
    EXPECT_EQ(layout->spacing(), 0);
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), title);
    EXPECT_EQ(layout->itemAt(1)->widget(), pages);
    EXPECT_EQ(layout->stretch(0), 0);
    EXPECT_EQ(layout->stretch(1), 0);
}

} // namespace
