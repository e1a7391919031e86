/*
 * Exercises the main tab bar's drag-out behaviour. Tabs dragged off become detached frames; they
 * come back when the frame closes, when the tab is dropped on the bar, or on a user switch, and
 * tabs moved along the bar keep the highlighted tab's page shown. The fixture builds a tab widget
 * with three label pages, registers each under its key with the view store and hands the widget to
 * the main window manager, which creates and finds frames by key. DragOut calls the scene's drag
 * steps directly instead of using the mouse. One test reruns the binary as child processes to
 * check that the program ends without sanitizer reports while a frame is out.
 */
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/TabWidget/AuxiliaryDragFrame.h"
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"
#include "ui/ParkingLot/TabWidget/BaseTitleWidget.h"

#include <CorvelGUIToolkit/TabScene.h>
#include <CorvelGUIToolkit/TabView.h>
#include <TestSupport/ChildProcess.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ParkingLot;
using CorvelGUIToolkit::CTabScene;

namespace {

// The main bar with three pages registered as the host registers them.
class TabSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        main = new CBaseTabWidget;
        // Each page is a QLabel whose text is its key, so a test can tell which page the stack
        // shows by reading the label; the same key goes to the bar and to the view store.
        for (const QString& key : keys) {
            auto* page = new QLabel(key);
            pages.append(page);
            main->AddTab(page, QIcon(), QIcon(), key);
            CViewStoregeManager::Instance()->AddElement(key, page, QIcon(), QIcon());
        }
        main->SetCurrentIndex(0);
        // The manager needs the tab widget to create, find and gather back frames.
        CMainWindowManager::Instance()->SetTabWidget(main);
        main->resize(800, 600);
        // The bar is shown so that visibility, window and layout checks hold.
        main->show();
    }

    void TearDown() override
    {
        // A child process ends with its frames still out, so teardown is skipped and only the
        // program's own ending is tested.
        if (!lwtest::ChildRole().empty())
            return; // the program ends with its frames as they are
        // Frames are closed before the bar is deleted; pages are held as QPointer, so any already
        // deleted with the bar or a frame are skipped.
        CMainWindowManager::Instance()->CloseAuxiliaryFrames();
        delete main.data();
        for (const QPointer<QWidget>& page : pages)
            delete page.data();
    }

    CTabScene* Scene() const { return main->GetTabScene(); }

    // Drags tab index of the main bar out and drops it where no bar is.
    CAuxiliaryDragFrame* DragOut(int index)
    {
        // The key is read before the drag because the frame is found by key once the drag is over.
        const QString key = Scene()->TabData(index).toString();
        EXPECT_TRUE(Scene()->StartDrag(index));
        // Leaving the bar and then dropping off any bar is the sequence that makes the manager
        // open a frame for the key.
        Scene()->DragLeave();
        Scene()->DropOutside();
        return qobject_cast<CAuxiliaryDragFrame*>(CMainWindowManager::Instance()->GetAuxiliaryFrame(key));
    }

    // A dragged-out page moves into its frame, so it is missing from the main stack until it
    // returns.
    bool InMainStack(int page) const { return main->GetStackedWidget()->indexOf(pages[page]) >= 0; }

    lwtest::TempProgramFolder folder;
    const QStringList keys{QStringLiteral("Vehicle Tracking"), QStringLiteral("Health"), QStringLiteral("Other")};
    QPointer<CBaseTabWidget> main;
    QList<QPointer<QWidget>> pages;
};

TEST_F(TabSceneTest, ADraggedOutTabBecomesADetachedFrameAndComesBackWhenItCloses)
{
    // The frame opens at 1280 by 768, titled with the key, and holds the page. The tab stays in
    // the scene but is hidden, and a drag image is kept.
    CAuxiliaryDragFrame* frame = DragOut(0);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(QSize(1280, 768), frame->size());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(QStringLiteral("Vehicle Tracking"), frame->windowTitle());
    EXPECT_EQ(frame, pages[0]->window());
    EXPECT_FALSE(InMainStack(0));
    EXPECT_FALSE(Scene()->IsTabShown(0));
    EXPECT_FALSE(Scene()->GetDragOutImage().isNull());
    lwtest::ExpectLooksRight(frame, QStringLiteral("tabscene_detached_frame"));

    frame->GetTitleWidget()->OnCloseBtnClicked();
    EXPECT_TRUE(frame->IsReturned());
    EXPECT_TRUE(Scene()->IsTabShown(0));
    EXPECT_TRUE(InMainStack(0));
    // Closing again after the tab went back changes nothing.
    main->OnAuxFrameClosed(frame);
    EXPECT_EQ(3, Scene()->AllTabCount());
}

// A tab dragged off the bar and dropped back on it: the highlighted tab's page
// is the one shown, not the neighbour the stack showed while it was away.
TEST_F(TabSceneTest, ATabDroppedBackOnTheBarShowsItsPageUnderTheHighlight)
{
    // Each tab in turn is made current, dragged off and dropped back at its own index; afterwards
    // the stack must show the page of whichever tab is highlighted.
    for (int dragged : {0, 1, 2}) {
        Scene()->SetCurrentIndex(dragged);
        ASSERT_TRUE(Scene()->StartDrag(dragged));
        Scene()->DragLeave();
        Scene()->DropOnto(Scene(), dragged);
        ASSERT_TRUE(Scene()->IsTabShown(dragged));
        const int current = Scene()->CurrentIndex();
        EXPECT_EQ(pages[current].data(), main->GetStackedWidget()->currentWidget())
            << "tab " << dragged << " dragged, tab " << current << " highlighted";
    }
}

// A tab dragged with the mouse to another place of the bar: the page shown is
// the highlighted tab's, at once, not the neighbour the stack fell back to.
TEST_F(TabSceneTest, ATabMovedAlongTheBarKeepsItsPageShown)
{
    CorvelGUIToolkit::CTabView* view = main->GetTabView();
    // The cursor goes first 20 pixels toward the target's row, e.g. up for a move from 1 to 0,
    // then to the target, so the drag is under way before it arrives.
    const auto drag = [view](int from, int to) {
        const QPoint start = view->ButtonRect(from).center();
        const QPoint end = view->ButtonRect(to).center();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
        for (const QPoint& pos : {start + QPoint(0, (end.y() > start.y() ? 1 : -1) * 20), end}) {
            // Each move carries the left button in its button state, as a move during a real press
            // would.
            QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, end);
    };
    const struct {
        int from;
        int to;
    } moves[] = {{1, 0}, {0, 2}, {2, 1}, {1, 2}};
    for (const auto& move : moves) {
        // The dragged key is read before the move, because indices change afterwards.
        const QString dragged = Scene()->TabData(move.from).toString();
        drag(move.from, move.to);
        const QString highlighted = Scene()->TabData(Scene()->CurrentIndex()).toString();
        EXPECT_EQ(dragged, highlighted) << "the pressed tab is the highlighted one";
        EXPECT_EQ(dragged, Scene()->TabData(move.to).toString()) << "the tab took its new place";
        // Each page is a label with its key.
        const auto* shown = qobject_cast<QLabel*>(main->GetStackedWidget()->currentWidget());
        EXPECT_EQ(highlighted, shown ? shown->text() : QString())
            << "tab " << move.from << " moved to " << move.to << ": the page shown is not the highlighted tab's";
    }
}

TEST_F(TabSceneTest, AFramesTabDroppedIntoTheMainBarComesBackOnce)
{
    // In its frame the dragged page is tab 0. Leaving with the frame's only tab returns it to the
    // main bar, and the drop that follows must not add a second copy, so the page count stays at
    // 3.
    CAuxiliaryDragFrame* frame = DragOut(1);
    ASSERT_NE(nullptr, frame);
    CTabScene* frameScene = frame->GetTabScene();
    ASSERT_TRUE(frameScene->StartDrag(0));
    frameScene->DragLeave(); // the only tab leaves: the frame closes and gives it back
    EXPECT_TRUE(frame->IsReturned());
    frameScene->DropOnto(Scene(), 1);
    EXPECT_TRUE(Scene()->IsTabShown(1));
    EXPECT_EQ(3, main->PageCount());
    EXPECT_TRUE(InMainStack(1));
}

TEST_F(TabSceneTest, DraggingOutIsOffWhileTheMainBarShowsExactlyOneTab)
{
    // With three tabs shown, drags are allowed; after two are out only one is shown, dragging is
    // off and StartDrag refuses.
    EXPECT_TRUE(Scene()->IsDragEnable()); // building the bar leaves it on
    DragOut(0);
    EXPECT_TRUE(Scene()->IsDragEnable());
    DragOut(1);
    EXPECT_FALSE(Scene()->IsDragEnable());
    EXPECT_FALSE(Scene()->StartDrag(2));
    // Closing the frame for keys[1] gives its tab back, leaving two shown, and dragging is on
    // again.
    CMainWindowManager::Instance()->GetAuxiliaryFrame(keys[1])->close();
    EXPECT_TRUE(Scene()->IsDragEnable());
}

TEST_F(TabSceneTest, AUserSwitchGathersEveryFrameBackAndKeepsThePages)
{
    // Tab 2 goes out before tab 0, yet the switch must bring them back in bar order, 0 then 2.
    QPointer<CAuxiliaryDragFrame> first = DragOut(2);
    QPointer<CAuxiliaryDragFrame> second = DragOut(0);
    ASSERT_TRUE(first && second);
    // Which buttons come back, in what order.
    QVector<int> returned;
    QVector<int> shown = Scene()->ShownIndexes();
    // On each change the lambda records indexes newly shown since the last change, giving the
    // order in which tabs come back.
    QObject::connect(Scene(), &CTabScene::SignalChanged, main, [&] {
        for (int index : Scene()->ShownIndexes()) {
            if (!shown.contains(index))
                returned.append(index);
        }
        shown = Scene()->ShownIndexes();
    });
    // The switch deletes every frame but none of the pages, and leaves all three tabs shown with
    // no frames left.
    CMainWindowManager::Instance()->EmitUpdateAfterSwitchUser();
    EXPECT_EQ((QVector<int>{0, 2}), returned);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    for (const QPointer<QWidget>& page : pages)
        EXPECT_FALSE(page.isNull());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Scene()->IsTabShown(i)) << i;
    QList<QWidget*> frames;
    CMainWindowManager::Instance()->GetAuxiliaryFrames(frames);
    EXPECT_TRUE(frames.isEmpty());
}

TEST_F(TabSceneTest, ReplacingAFrameKeepsItsPageAlive)
{
    QPointer<CAuxiliaryDragFrame> old = DragOut(0);
    ASSERT_TRUE(old);
    // Asking again for a frame of a key that already has one, with true, replaces the old frame;
    // the page must survive and the new frame must be findable.
    CMainWindowManager::Instance()->CreateAuxiliaryFrame(keys[0], true);
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(pages[0].isNull());
    EXPECT_NE(nullptr, CMainWindowManager::Instance()->GetAuxiliaryFrame(keys[0]));
}

TEST_F(TabSceneTest, AFrameOfAnUnknownKeyHasNoTitle)
{
    // DisplayName gives an empty string for "Other" and the name itself for "Health".
    EXPECT_EQ(QString(), CAuxiliaryDragFrame::DisplayName(QStringLiteral("Other")));
    EXPECT_EQ(QStringLiteral("Health"), CAuxiliaryDragFrame::DisplayName(QStringLiteral("Health")));
}

TEST_F(TabSceneTest, TitleButtonsToggleTheSizeAndDragMovesOnlyANormalWindow)
{
    CAuxiliaryDragFrame* frame = DragOut(0);
    ASSERT_NE(nullptr, frame);
    CBaseTitleWidget* title = frame->GetTitleWidget();
    // The title bar is 30 pixels high, so presses at y 10 or 15 land on it.
    EXPECT_EQ(30, title->height());
    EXPECT_EQ(QStringLiteral("m_pNormalSizeBtn"), title->GetMaxButton()->objectName());

    title->OnMaxBtnClicked();
    EXPECT_TRUE(frame->IsMaximized());
    EXPECT_EQ(QStringLiteral("m_pNormalSizeBtn"), title->GetMaxButton()->objectName());
    // A double-click on the title takes a maximised frame back, and the max button's object name
    // changes to match.
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    EXPECT_FALSE(frame->IsMaximized());
    EXPECT_EQ(QStringLiteral("m_pFullSizeBtn"), title->GetMaxButton()->objectName());

    // A move with no press recorded does nothing.
    const QPoint before = frame->pos();
    QTest::mouseMove(title, QPoint(150, 15));
    EXPECT_EQ(before, frame->pos());

    frame->ShowFullScreen();
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    // A press point of (-1, -1) means no press is recorded: full screen records none, a normal
    // window records the press, and release clears it.
    EXPECT_EQ(QPoint(-1, -1), title->GetPressPoint());
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    frame->ShowNormal(0, 0);
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    EXPECT_NE(QPoint(-1, -1), title->GetPressPoint());
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    EXPECT_EQ(QPoint(-1, -1), title->GetPressPoint());
}

// The program ends with a tab dragged out: by quitting, as the console does,
// or with the application simply gone. Either way it ends cleanly.
TEST_F(TabSceneTest, TheProgramEndsCleanlyWithAFrameOut)
{
    // An empty role means this is the parent run; the children run with role "quit" or
    // "application gone".
    const std::string role = lwtest::ChildRole();
    if (!role.empty()) {
        ASSERT_NE(nullptr, DragOut(1));
        if (role == "quit") {
            // A zero-delay timer quits the event loop as soon as it starts, and the frame must
            // then be closed.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            QCoreApplication::exec();
            EXPECT_EQ(nullptr, CMainWindowManager::Instance()->GetAuxiliaryFrame(keys[1])) << "closed at quit";
        }
        return; // the application goes, then the program's statics
    }
    QProcessEnvironment env;
    // What the ended program leaves is no leak of interest here.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
    for (const char* how : {"quit", "application gone"}) {
        SCOPED_TRACE(how);
        const std::unique_ptr<QProcess> child = lwtest::StartAsChild(how, env);
        // Each child gets two minutes (120000 ms) to finish.
        ASSERT_TRUE(child->waitForFinished(120000));
        const std::string output = child->readAll().toStdString();
        EXPECT_EQ(QProcess::NormalExit, child->exitStatus()) << output;
        EXPECT_EQ(0, child->exitCode()) << output;
        // Besides a normal exit with code 0, the child's output must hold no AddressSanitizer
        // report.
        EXPECT_EQ(std::string::npos, output.find("AddressSanitizer")) << output;
    }
}

} // namespace
