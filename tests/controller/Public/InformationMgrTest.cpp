// The information manager: notices asked from any thread are shown on the
// GUI thread; empty texts show nothing; the error line's composition.

#include "controller/Public/InformationMgr.h"

#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SnapshotInfoWnd.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <thread>

namespace {

using CorvelGUIToolkit::CInformationDlg;
using CorvelGUIToolkit::CModalScript;
using CorvelGUIToolkit::CSnapshotInfoWnd;
using ParkingLot::CInformationMgr;

// The manager is first created from a worker thread, yet it must live on the application's thread.
// The notice is handed over rather than shown at once: nothing is current right after join, and
// the notice appears only when the GUI thread runs its events.
TEST(InformationMgr, FirstUseOnAWorkerThreadStillShowsOnTheGuiThread)
{
    // Each test runs in a process of its own: this is the manager's first use.
    std::thread worker([] {
        // With false as the third argument the notice is not kept, as IsKept shows below; the
        // Saved notice in a later test passes true and is kept.
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(QStringLiteral("Camera 3 is offline."), nullptr,
                                                                        false);
    });
    worker.join();
    EXPECT_EQ(CInformationMgr::Instance()->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(CInformationDlg::Current(), nullptr) << "shown before the GUI thread ran its events";

    // Polls until the handed-over show has run; stopping here keeps the test from using a null
    // notice.
    ASSERT_TRUE(lwtest::WaitUntil([] { return CInformationDlg::Current() != nullptr; }));
    CInformationDlg* notice = CInformationDlg::Current();
    EXPECT_EQ(notice->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(notice->GetText(), QStringLiteral("Camera 3 is offline."));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->IsKept());
    lwtest::SaveScreenshot(notice, QStringLiteral("InformationMgr_notice"));
}

TEST(InformationMgr, EmptyTextsEmitNothing)
{
    CInformationMgr* mgr = CInformationMgr::Instance();
    int emitted = 0;
    // All three signals feed one counter, so an emission from any entry point fails the test.
    QObject::connect(mgr, &CInformationMgr::SignalShowInformationAtScreenRightBottom, [&emitted] { ++emitted; });
    QObject::connect(mgr, &CInformationMgr::SignalShowEventInfo, [&emitted] { ++emitted; });
    QObject::connect(mgr, &CInformationMgr::SignalShowSnapshotAtScreenRightBottom, [&emitted] { ++emitted; });

    mgr->ShowInformationAtScreenRightBottom(QString(), nullptr, true);
    mgr->ShowEventInformation(QString());
    mgr->ShowInfoAtRightBottomANDAddEvent(QString(), nullptr);
    mgr->ShowLastErrorInfo(QString(), QString(), QString(), nullptr);
    mgr->ShowSnapshotAtScreenRightBottom(QString(), nullptr);
    // Runs pending events first, so a queued emission or show would be seen by the checks below.
    lwtest::ProcessQtEvents(10);
    EXPECT_EQ(emitted, 0);
    EXPECT_EQ(CInformationDlg::Current(), nullptr);
    EXPECT_EQ(CSnapshotInfoWnd::Current(), nullptr);
}

// The composed line is subject, action and error joined by single spaces. An empty subject or
// action is dropped with its space, while an empty error keeps the space after the action, as in
// "Gate 1 starts preview failed. ".
TEST(InformationMgr, LastErrorLineLeavesOutEmptyParts)
{
    struct Row {
        const char* name;
        const char* error;
        const char* subject;
        const char* action;
        const char* text;
    };
    const Row rows[] = {
        {"all parts", "Error code is SMS[60]", "Gate 1", "starts preview failed.",
         "Gate 1 starts preview failed. Error code is SMS[60]"},
        {"no subject", "Error code is SMS[60]", "", "starts preview failed.", "starts preview failed. Error code is SMS[60]"},
        {"no action", "Error code is SMS[60]", "Gate 1", "", "Gate 1 Error code is SMS[60]"},
        {"error alone", "Error code is SMS[60]", "", "", "Error code is SMS[60]"},
        {"no error text", "", "Gate 1", "starts preview failed.", "Gate 1 starts preview failed. "},
    };
    QStringList events;
    // The text is checked right after each ShowLastErrorInfo call with no events processed, so the
    // signal must reach this lambda before the call returns.
    QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowEventInfo,
                     [&events](const QString& text) { events << text; });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row so each row sees exactly its own one emission.
        events.clear();
        const QString expected = QString::fromUtf8(row.text);
        EXPECT_EQ(CInformationMgr::ComposeLastErrorInfo(QString::fromUtf8(row.error), QString::fromUtf8(row.subject),
                                                        QString::fromUtf8(row.action)),
                  expected);
        CInformationMgr::Instance()->ShowLastErrorInfo(QString::fromUtf8(row.error), QString::fromUtf8(row.subject),
                                                       QString::fromUtf8(row.action), nullptr);
        EXPECT_EQ(events, QStringList{expected});
    }
    // Each row asked for a notice; after events run, only the last row's notice is current,
    // trailing space included.
    lwtest::ProcessQtEvents(10);
    ASSERT_NE(CInformationDlg::Current(), nullptr);
    EXPECT_EQ(CInformationDlg::Current()->GetText(), QStringLiteral("Gate 1 starts preview failed. "));
}

// A notice asked for a child pane is parented to the pane's window, while a modal dialog takes the
// notice as its own child.
TEST(InformationMgr, NoticeBelongsToTheWindowUnlessTheParentIsModal)
{
    QWidget window;
    auto* pane = new QWidget(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(pane);
    window.show();
    // Asked on the GUI thread, the notice is current at once, without running events.
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(QStringLiteral("Saved."), pane, true);
    ASSERT_NE(CInformationDlg::Current(), nullptr);
    EXPECT_EQ(CInformationDlg::Current()->parentWidget(), &window);
    EXPECT_TRUE(CInformationDlg::Current()->IsKept());

    QDialog dialog(&window);
    dialog.setModal(true);
    CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(QStringLiteral("Over the dialog."), &dialog, false);
    EXPECT_EQ(CInformationDlg::Current()->parentWidget(), &dialog);

    // Hiding leaves the notice current but invisible.
    CInformationMgr::Instance()->HideInformation();
    EXPECT_FALSE(CInformationDlg::Current()->isVisible());
}

TEST(InformationMgr, SnapshotNoticeAndMessageBox)
{
    // A real picture file in a temporary folder lets the snapshot window load a thumbnail from the
    // given path.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("snapshot.jpg"));
    ASSERT_TRUE(picture.save(path));

    CInformationMgr::Instance()->ShowSnapshotAtScreenRightBottom(path, nullptr);
    ASSERT_NE(CSnapshotInfoWnd::Current(), nullptr);
    EXPECT_EQ(CSnapshotInfoWnd::Current()->GetPath(), path);
    EXPECT_TRUE(CSnapshotInfoWnd::Current()->HasThumbnail());
    lwtest::SaveScreenshot(CSnapshotInfoWnd::Current(), QStringLiteral("InformationMgr_snapshot"));

    // CModalScript answers the message box in place of a user. One Accepted answer is queued, the
    // transcript records one box with its title and text, and a PendingCount of zero shows the
    // answer was used. Reset before and after keeps answers from reaching other tests.
    CModalScript::Reset();
    CModalScript::PushAnswer(QDialog::Accepted);
    CInformationMgr::Instance()->ShowMessageInfo(QStringLiteral("Quillon"), QStringLiteral("Export finished."), nullptr);
    const QList<CorvelGUIToolkit::ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript[0].title, QStringLiteral("Quillon"));
    EXPECT_EQ(transcript[0].text, QStringLiteral("Export finished."));
    EXPECT_EQ(CModalScript::PendingCount(), 0);
    CModalScript::Reset();
}

} // namespace
