// The grid of play-window frames: selection, max/normal, the layout file of
// the program folder (good, missing, broken), and a screenshot.
#include "PlayWindowFakes.h"

#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndContainer.h>

#include <CorvelGUIToolkit/WidgetLayoutMgr.h>

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include "tests/logical/PhysicalResource/LogCapture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace CorvelPlayWindow;
using lwtest::CTestStreamWnd;

// A program folder with the given layout file: the shipped one, none, or these bytes.
enum class LayoutFile { Shipped, Missing, Broken };

// Builds a container holding the given number of stream frames, inside a temporary program folder.
// Its WidgetLayout/WidgetLayout.xml is copied from the shipped file, left out, or written as an
// unclosed tag.
struct GridFixture {
    explicit GridFixture(LayoutFile file = LayoutFile::Shipped, int frames = 3)
    {
        QDir(home.qpath()).mkpath(QStringLiteral("WidgetLayout"));
        const QString target = home.qpath() + QStringLiteral("WidgetLayout/WidgetLayout.xml");
        if (file == LayoutFile::Shipped) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(LW_WIDGET_LAYOUT_FILE), target));
        } else if (file == LayoutFile::Broken) {
            QFile broken(target);
            EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
            // The element is never closed, so the file cannot be parsed.
            broken.write("<WidgetLayout><Split type=\"2\" rows=\"2\"");
        }
        container = std::make_unique<CBasePlayWndContainer>();
        container->resize(400, 300);
        for (int i = 0; i < frames; ++i) {
            // Object names frame0, frame1 and on tell the frames apart.
            auto* frame = new CTestStreamWnd(container.get());
            frame->setObjectName(QStringLiteral("frame%1").arg(i));
            container->AddPlayWnd(frame);
            this->frames << frame;
        }
        container->show();
    }
    void Press(QWidget* frame)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &press);
    }
    void DoubleClick(QWidget* frame)
    {
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &click);
    }
    lwtest::TempProgramFolder home;
    // home is declared before container, so the container is destroyed while the temporary folder
    // still exists.
    std::unique_ptr<CBasePlayWndContainer> container;
    QList<CTestStreamWnd*> frames;
};

TEST(PlayWndGrid, SelectsTheFirstFrameAndThenThePressedOne)
{
    GridFixture f;
    // QSignalSpy can store the signal's CBasePlayWnd* argument only once the type is registered.
    qRegisterMetaType<CBasePlayWnd*>();
    QSignalSpy changed(f.container.get(), &CBasePlayWndContainer::SignalSelectChanged);
    EXPECT_EQ(f.container->GetSelectedPlayWnd(), f.frames[0]);
    EXPECT_TRUE(f.frames[0]->IsSelected());

    // Pressing an unselected frame selects it, deselects the old one and emits SignalSelectChanged
    // once with the new frame.
    f.Press(f.frames[2]);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<CBasePlayWnd*>(), f.frames[2]);
    EXPECT_FALSE(f.frames[0]->IsSelected());
    EXPECT_TRUE(f.frames[2]->IsSelected());
    f.Press(f.frames[2]);
    EXPECT_EQ(changed.count(), 1) << "pressing the selected frame again changes nothing";

    // The vector starts with two stale entries, to show that GetPlayWndList replaces its contents.
    QVector<CBasePlayWnd*> list{nullptr, nullptr};
    f.container->GetPlayWndList(list);
    EXPECT_EQ(list, (QVector<CBasePlayWnd*>{f.frames[0], f.frames[1], f.frames[2]}));
    GridFixture empty(LayoutFile::Shipped, 0);
    empty.container->GetPlayWndList(list);
    EXPECT_TRUE(list.isEmpty()) << "the caller's vector is cleared";
}

TEST(PlayWndGrid, ANullOrDoubledFrameIsACallerErrorAndIgnored)
{
    GridFixture f;
    lwtest::CAssertRecorder asserts;
    // Both calls trip an assertion, recorded and not fatal, and the three frames stay as they
    // were.
    f.container->AddPlayWnd(nullptr);
    f.container->AddPlayWnd(f.frames[1]);
    EXPECT_EQ(asserts.expressions.size(), 2);
    QVector<CBasePlayWnd*> list;
    f.container->GetPlayWndList(list);
    EXPECT_EQ(list.size(), 3);

    // Deleting the selected frame also clears the selection.
    delete f.frames[0];
    f.container->GetPlayWndList(list);
    EXPECT_EQ(list.size(), 2) << "a frame deleted elsewhere leaves the grid";
    EXPECT_EQ(f.container->GetSelectedPlayWnd(), nullptr);
}

TEST(PlayWndGrid, ADoubleClickOnAPlayingFrameMaximisesAndRestores)
{
    GridFixture f(LayoutFile::Shipped, 4);
    // ReDisplay(2) puts the four frames in a 2 x 2 grid of the 400 x 300 container, 200 x 150
    // each, with frame 1 at the top right.
    f.container->ReDisplay(2);
    auto* manager = f.container->GetLayoutMgr();
    EXPECT_EQ(f.frames[1]->geometry(), QRect(200, 0, 200, 150));

    f.DoubleClick(f.frames[1]);
    EXPECT_FALSE(manager->Maximized(f.frames[1])) << "not playing";
    f.frames[1]->playing = true;
    f.DoubleClick(f.frames[1]);
    // Maximised, the frame fills the container and the others are hidden. A second double click
    // puts it back in its cell.
    EXPECT_TRUE(manager->Maximized(f.frames[1]));
    EXPECT_EQ(f.frames[1]->geometry(), QRect(0, 0, 400, 300));
    EXPECT_FALSE(f.frames[0]->isVisible());
    f.DoubleClick(f.frames[1]);
    EXPECT_FALSE(manager->Maximized(f.frames[1]));
    EXPECT_EQ(f.frames[1]->geometry(), QRect(200, 0, 200, 150));

    // With max/normal off, a double click no longer maximises, but ShowMaximized still does.
    f.container->SetMaxNormalEnabled(false);
    f.DoubleClick(f.frames[1]);
    EXPECT_FALSE(manager->Maximized(f.frames[1]));
    f.container->ShowMaximized(f.frames[3]);
    EXPECT_TRUE(manager->Maximized(f.frames[3])) << "the owner still can";
}

TEST(PlayWndGrid, TheLayoutFileOfTheProgramFolderOrTheDefaultGrid)
{
    struct Row {
        const char* name;
        LayoutFile file;
        int splitType;
        QRect secondFrame;
        const char* logged;
    };
    // Split type 3 from the shipped file puts the second frame at 266, 400 - 266 = 134 wide and
    // 300 / 3 = 100 high. Every other row falls back to the grid that puts it in the cell at (200,
    // 0), and the unusable type or file is logged.
    const Row rows[] = {
        {"good file, 1+5", LayoutFile::Shipped, 3, {266, 0, 134, 100}, nullptr},
        {"good file, unknown type", LayoutFile::Shipped, 77, {200, 0, 200, 150}, "Split type 77 is not in the layout file"},
        {"missing file", LayoutFile::Missing, 3, {200, 0, 200, 150}, "WidgetLayout.xml\" is not used"},
        {"broken file", LayoutFile::Broken, 3, {200, 0, 200, 150}, "WidgetLayout.xml\" is not used"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lwtest::CRootLogCapture log;
        GridFixture f(row.file, 3);
        f.container->ReDisplay(row.splitType);
        // GetSplitType reports the requested type even when the fallback grid was used.
        EXPECT_EQ(f.container->GetSplitType(), row.splitType);
        EXPECT_EQ(f.frames[1]->geometry(), row.secondFrame);
        if (row.logged)
            EXPECT_TRUE(log.Contains(row.logged)) << row.logged;
        // Whatever layout was used, maximising still works.
        f.frames[2]->playing = true;
        f.DoubleClick(f.frames[2]);
        EXPECT_EQ(f.frames[2]->geometry(), QRect(0, 0, 400, 300)) << "the grid keeps working";
    }
}

TEST(PlayWndGrid, ScreenshotOfAFourWindowGridWithOneSelected)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    GridFixture f(LayoutFile::Shipped, 4);
    QFile sheet(QStringLiteral(":/ParkingLot/Qss/CorvelPlayWindow/CorvelPlayWindow.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    f.container->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    f.container->resize(640, 360);
    f.container->ReDisplay(2);
    // Frame 3 is the bottom-right frame, so the container's last pixel is its border in the
    // selected colour. The centre pixel is the end of frame 0's border.
    f.Press(f.frames[3]);
    QApplication::processEvents();
    const QImage shown = f.container->grab().toImage();
    EXPECT_EQ(shown.pixelColor(639, 359), QColor(0xb3, 0x14, 0x1a)) << "the selected frame, without focus";
    EXPECT_EQ(shown.pixelColor(319, 179), QColor(0x33, 0x33, 0x33)) << "another frame's border";
    lwtest::ExpectLooksRight(f.container.get(), QStringLiteral("playwindow_grid_2x2_selected"));
}

} // namespace
