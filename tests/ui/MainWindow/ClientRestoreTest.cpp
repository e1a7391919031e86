/*
 * Tests the client restore manager, which reads and writes the saved layout of the client's
 * windows: screen, full-screen flag, position, size and the pages of each frame. Screens come from
 * CScreenProvider, so clamping is checked against known sizes. The file lives in a
 * TempProgramFolder for each test. Each test sets screens, writes or saves the file, calls Load,
 * and compares the records it produces. TearDown puts the screens back and reloads the singleton
 * so its records come from this test's folder, not a stale one.
 */
#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"

#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ParkingLot;
using CorvelGUIToolkit::CScreenProvider;
using CorvelGUIToolkit::ScreenInfo;

namespace {

// Builds a screen whose available area is 40 pixels shorter than its full geometry; Screen(1920,
// 2560, 1440) gives QRect(1920, 0, 2560, 1440) and an available QRect(1920, 0, 2560, 1400), which
// is the height the maximised save below writes.
ScreenInfo Screen(int x, int width, int height)
{
    return ScreenInfo{QRect(x, 0, width, height), QRect(x, 0, width, height - 40)};
}

class ClientRestoreTest : public ::testing::Test {
protected:
    void SetUp() override { CScreenProvider::SetScreens({Screen(0, 1920, 1080)}); }
    void TearDown() override
    {
        CScreenProvider::ResetScreens();
        // Load runs while the temp folder still exists (members are destroyed after TearDown), so
        // the singleton is left holding what this test's file gives.
        CClientRestoreManager::Instance()->Load();
    }

    // The ASSERT inside this void helper returns only from the helper; a file that cannot be
    // opened fails the test, but the caller's loop goes on.
    static void Write(const QByteArray& text)
    {
        QFile file(CClientRestoreManager::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    lwtest::TempProgramFolder folder;
};

TEST_F(ClientRestoreTest, ReadsSavedLayouts)
{
    // Each row gives Load's result, the record count, and the first record's screen, full-screen
    // flag, position, size and page count. Together the rows pin the rules. A missing Screen reads
    // as -1, but an unreadable one reads as 0. A width or height under 1280 x 800 resets both, so
    // 1920 x 700 becomes 1280 x 800. A Y equal to the screen height becomes 0. Absurd values are
    // held to plus or minus 1 << 20 and to the screen's size. A width of 5000 becomes 1920 while a
    // height of 1000 stays. A Views with no pages, or a page without FrameID, still yields a
    // record but makes Load report false.
    const struct {
        const char* row;
        const char* xml;
        bool usable;
        int records;
        int screen;
        bool fullScreen;
        QPoint pos;
        QSize size;
        int pages;
    } cases[] = {
        {"normal window", R"(<ClientRestoreConfig><Views Screen="0" CurrentIndex="0" WindowFullScreen="0" X="10" Y="20" Width="1400" Height="900"><View FrameID="Parking Lot" PluginPID=""/></Views></ClientRestoreConfig>)",
         true, 1, 0, false, QPoint(10, 20), QSize(1400, 900), 1},
        {"absent full-screen flag means full screen", R"(<ClientRestoreConfig><Views X="5" Y="6" Width="1300" Height="820"><View FrameID="Parking Lot"/></Views></ClientRestoreConfig>)",
         true, 1, -1, true, QPoint(5, 6), QSize(1300, 820), 1},
        {"height below the least", R"(<ClientRestoreConfig><Views WindowFullScreen="0" X="0" Y="0" Width="1920" Height="700"><View FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, -1, false, QPoint(0, 0), QSize(1280, 800), 1},
        {"width below the least", R"(<ClientRestoreConfig><Views WindowFullScreen="0" X="0" Y="0" Width="1279" Height="1000"><View FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, -1, false, QPoint(0, 0), QSize(1280, 800), 1},
        {"Y on the screen's bottom edge", R"(<ClientRestoreConfig><Views Screen="0" WindowFullScreen="0" X="3" Y="1080" Width="1280" Height="800"><View FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, 0, false, QPoint(3, 0), QSize(1280, 800), 1},
        {"no pages", R"(<ClientRestoreConfig><Views WindowFullScreen="0" X="1" Y="2" Width="1280" Height="800"/></ClientRestoreConfig>)",
         false, 1, -1, false, QPoint(1, 2), QSize(1280, 800), 0},
        {"a page without FrameID", R"(<ClientRestoreConfig><Views WindowFullScreen="0" X="1" Y="2" Width="1280" Height="800"><View FrameID="A"/><View PluginPID="P"/></Views><Views/></ClientRestoreConfig>)",
         false, 1, -1, false, QPoint(1, 2), QSize(1280, 800), 1},
        {"numbers that are no numbers", R"(<ClientRestoreConfig><Views Screen="x" WindowFullScreen="no" X="1e3" Y="--" Width="w" Height="h"><View FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, 0, false, QPoint(0, 0), QSize(1280, 800), 1},
        {"foreign root", R"(<Other><Views><View FrameID="A"/></Views></Other>)", false, 0, 0, false, QPoint(), QSize(), 0},
        {"other children skipped", R"(<ClientRestoreConfig><Frame/><Views WindowFullScreen="0" X="1" Y="2" Width="1280" Height="800"><Page FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, -1, false, QPoint(1, 2), QSize(1280, 800), 1},
        {"entity declarations refused", R"(<!DOCTYPE a [<!ENTITY e "x">]><ClientRestoreConfig><Views><View FrameID="&e;"/></Views></ClientRestoreConfig>)",
         false, 0, 0, false, QPoint(), QSize(), 0},
        {"not XML", "garbage<", false, 0, 0, false, QPoint(), QSize(), 0},
        // An edited file: nothing beyond what the screens can show.
        {"absurd numbers", R"(<ClientRestoreConfig><Views Screen="7" WindowFullScreen="0" X="2147483647" Y="-2147483648" Width="2147483647" Height="33554432"><View FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, 7, false, QPoint(1 << 20, -(1 << 20)), QSize(1920, 1080), 1},
        {"larger than the screen", R"(<ClientRestoreConfig><Views WindowFullScreen="0" X="-5" Y="7" Width="5000" Height="1000"><View FrameID="A"/></Views></ClientRestoreConfig>)",
         true, 1, -1, false, QPoint(-5, 7), QSize(1920, 1000), 1},
    };
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    // Every row overwrites the same file, so each Load must replace the previous row's records
    // rather than add to them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Write(c.xml);
        EXPECT_EQ(restore->Load(), c.usable);
        EXPECT_EQ(restore->HasRestoredLayout(), c.usable);
        ASSERT_EQ(restore->GetReaderPropertyCount(), c.records);
        // Both out-of-range indexes, -1 and the count itself, must give null rather than a record.
        EXPECT_EQ(restore->GetReaderProperty(-1), nullptr);
        EXPECT_EQ(restore->GetReaderProperty(c.records), nullptr);
        // With no record there is nothing to inspect; the foreign root, the refused entity
        // declaration and the non-XML text all end here.
        if (c.records == 0)
            continue;
        const CClientReaderProperty* record = restore->GetReaderProperty(0);
        EXPECT_EQ(record->GetScreenIndex(), c.screen);
        EXPECT_EQ(record->IsFullScreen(), c.fullScreen);
        EXPECT_EQ(record->GetPos(), c.pos);
        EXPECT_EQ(record->GetSize(), c.size);
        EXPECT_EQ(record->GetPages().size(), c.pages);
    }
    // With the file gone, Load fails and also drops the records the last row left behind.
    QFile::remove(CClientRestoreManager::FilePath());
    EXPECT_FALSE(restore->Load());
    EXPECT_EQ(restore->GetReaderPropertyCount(), 0);
}

// ClampY looks up the height of the screen the record names. An index past the last screen uses
// the last one, and a negative index uses the primary. With heights 1080 and 1024, Y = 1050 stays
// on screen 0 but becomes 0 on screen 1 or screen 5.
TEST_F(ClientRestoreTest, ClampYComparesWithTheChosenScreensHeight)
{
    CScreenProvider::SetScreens({Screen(0, 1920, 1080), Screen(1920, 1280, 1024)}, 0);
    const struct {
        const char* row;
        int screen;
        int y;
        int expected;
    } cases[] = {
        {"first screen, inside", 0, 1079, 1079},
        {"first screen, bottom edge", 0, 1080, 0},
        {"second screen, inside its height", 1, 1023, 1023},
        {"second screen, beyond its height", 1, 1050, 0},
        {"number beyond the screens uses the last", 5, 1050, 0},
        {"number beyond the screens, inside the last", 5, 1000, 1000},
        {"negative number uses the primary", -1, 1050, 1050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(CClientRestoreManager::ClampY(c.screen, c.y), c.expected);
    }
    // Making the second screen primary makes index -1 use its 1024 height, so 1050 now clamps to
    // 0.
    CScreenProvider::SetScreens({Screen(0, 1920, 1080), Screen(1920, 1280, 1024)}, 1);
    EXPECT_EQ(CClientRestoreManager::ClampY(-1, 1050), 0);
}

// Pages are keyed by their (FrameID, PluginPID) pair; FindFrameOfPage needs both halves, so the
// empty PluginPID misses.
TEST_F(ClientRestoreTest, PageListsMoveBetweenFrames)
{
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    QWidget first;
    QWidget second;
    QWidget third;
    restore->RegisterFrame(&first, nullptr);
    restore->RegisterFrame(&second, nullptr);
    restore->RegisterFrame(&third, nullptr);
    using Page = QPair<QString, QString>;
    const Page a{"A", ""}, b{"B", ""}, p{"LicensePlate", "Platescope"};

    restore->AddPage(&first, 0, "A", "");
    // Position 9 is past the end and appends, giving {A, LicensePlate}; position -3 on the empty
    // third frame simply adds B.
    restore->AddPage(&first, 9, "LicensePlate", "Platescope");
    restore->AddPage(&third, -3, "B", "");
    EXPECT_EQ(restore->GetPages(&first), (QList<Page>{a, p}));
    EXPECT_EQ(restore->FindFrameOfPage("LicensePlate", "Platescope"), &first);
    EXPECT_EQ(restore->FindFrameOfPage("LicensePlate", ""), nullptr);

    // Taken from the earlier record; a later record that lists it keeps it.
    restore->AddPage(&second, 0, "A", "");
    EXPECT_EQ(restore->GetPages(&first), (QList<Page>{p}));
    EXPECT_EQ(restore->GetPages(&second), (QList<Page>{a}));
    restore->AddPage(&second, 1, "B", "");
    EXPECT_EQ(restore->GetPages(&second), (QList<Page>{a, b}));
    EXPECT_EQ(restore->GetPages(&third), (QList<Page>{b}));

    restore->MovePage(&second, 0, 1);
    EXPECT_EQ(restore->GetPages(&second), (QList<Page>{b, a}));
    // A target index past the end (2 in a two-page list) leaves the order unchanged.
    restore->MovePage(&second, 0, 2);
    EXPECT_EQ(restore->GetPages(&second), (QList<Page>{b, a}));
    // Removal also matches both halves; "A" with PluginPID "other" removes nothing.
    restore->RemovePage(&second, "A", "other");
    restore->RemovePage(&second, "B", "");
    EXPECT_EQ(restore->GetPages(&second), (QList<Page>{a}));
    // The first frame registered is reported even though it now holds only one page.
    EXPECT_EQ(restore->GetFirstFrame(), &first);

    restore->UnregisterFrame(&first);
    restore->UnregisterFrame(&second);
    restore->UnregisterFrame(&third);
    EXPECT_EQ(restore->GetFirstFrame(), nullptr);
}

// A frameless top-level window given CWidgetSizeFactory's ShowNormal, ShowMaximized and
// IsMaximized, which the save test uses to put the window into the maximised state.
class SizedWindow : public QWidget, public CorvelGUIToolkit::CWidgetSizeFactory {
public:
    SizedWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), CWidgetSizeFactory(this) {}
};

TEST_F(ClientRestoreTest, SavesTheMaximisedGeometryAndReadsItBack)
{
    CScreenProvider::SetScreens({Screen(0, 1920, 1080), Screen(1920, 2560, 1440)}, 0);
    CClientRestoreManager* restore = CClientRestoreManager::Instance();
    SizedWindow window;
    QWidget frame(&window);
    restore->RegisterFrame(&frame, &window);
    restore->AddPage(&frame, 0, "Parking Lot", "");
    // X = 2000 lies past the first screen's 1920 width, so the window is on the second screen, and
    // the save writes Screen="1".
    window.move(2000, 100);
    window.ShowNormal(1300, 820);
    window.ShowMaximized();
    ASSERT_TRUE(window.IsMaximized());
    EXPECT_TRUE(restore->Save());
    restore->UnregisterFrame(&frame);

    QFile file(CClientRestoreManager::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // A maximised window is written as WindowFullScreen="1" with the second screen's available
    // area: X 1920, Y 0, 2560 x 1400.
    EXPECT_TRUE(text.contains(R"(<Views Screen="1" CurrentIndex="0" WindowFullScreen="1" X="1920" Y="0" Width="2560" Height="1400">)"))
        << text.constData();
    ASSERT_TRUE(restore->Load());
    const CClientReaderProperty* record = restore->GetReaderProperty(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetScreenIndex(), 1);
    EXPECT_TRUE(record->IsFullScreen());
    EXPECT_EQ(record->GetPos(), QPoint(1920, 0));
    EXPECT_EQ(record->GetSize(), QSize(2560, 1400));
    EXPECT_EQ(record->GetPages(), (QList<QPair<QString, QString>>{{"Parking Lot", ""}}));
}

TEST_F(ClientRestoreTest, AFailedSaveStillLetsTheProgramQuit)
{
    // A folder where the file should be: the write cannot replace it.
    ASSERT_TRUE(QDir().mkpath(CClientRestoreManager::FilePath() + QStringLiteral("/inside")));
    // Save still reports success when a folder blocks the file, so quitting is not held up; the
    // folder stays and nothing can be loaded from it.
    EXPECT_TRUE(CClientRestoreManager::Instance()->Save());
    EXPECT_TRUE(QFileInfo(CClientRestoreManager::FilePath()).isDir());
    EXPECT_FALSE(CClientRestoreManager::Instance()->Load());
}

} // namespace
