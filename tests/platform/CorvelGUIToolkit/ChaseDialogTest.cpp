/*
 * Tests CChaseDialog, a wait box that ends when the work it shows ends rather than when the
 * operator acts. Each test pushes handlers onto CModalScript; the dialog's exec hands itself to
 * the next handler, which usually runs the real loop and schedules timers that act on the box
 * while it runs. After exec returns, the test checks the result and the transcript record of what
 * was shown: class, text, buttons, result and whether a handler answered. The fixture clears the
 * script around every test and fails any test that leaves a pushed handler unused.
 */
#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/ModalScript.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace CorvelGUIToolkit;

namespace {

class ChaseDialog : public ::testing::Test {
protected:
    // Starts each test with no handlers or records left by an earlier one, so Transcript and
    // PendingCount describe only this test.
    void SetUp() override { CModalScript::Reset(); }
    void TearDown() override
    {
        // Runs after the body's own checks, so a handler that was pushed but never taken still
        // fails a test whose assertions all passed.
        EXPECT_EQ(CModalScript::PendingCount(), 0) << "a scripted answer was not used";
        CModalScript::Reset();
    }
};

// The real modal loop, ended by the work the box waits for.
int RunModal(QDialog* d)
{
    // The qualified call runs QDialog's base exec and skips virtual dispatch, so an exec override
    // in CChaseDialog is not entered again from inside the handler.
    return d->QDialog::exec();
}

TEST_F(ChaseDialog, EndsWhenTheWorkEnds)
{
    QWidget parent;
    CChaseDialog dialog(&parent, QStringLiteral(":/no/such/Loading.gif"), QStringLiteral("Processing..."));
    // The timer is parented to the dialog and fires 20 ms into the running loop, where the accept
    // ends the wait.
    QTimer::singleShot(20, &dialog, &CChaseDialog::OnStopChaseByAccept);
    CModalScript::PushHandler(RunModal);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    const QList<ModalRecord> transcript = CModalScript::Transcript();
    // One exec makes one record; its text is the constructor's third argument, and the button list
    // is empty because the fourth argument, closable, is left out.
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript[0].dialogClass, QStringLiteral("CorvelGUIToolkit::CChaseDialog"));
    EXPECT_EQ(transcript[0].text, QStringLiteral("Processing..."));
    EXPECT_TRUE(transcript[0].buttons.isEmpty());
    EXPECT_EQ(transcript[0].result, QDialog::Accepted);
}

// Escape, close and reject are all tried 10 ms in, but only the accept at 60 ms ends the loop; an
// Accepted result therefore shows that none of the three ended it.
TEST_F(ChaseDialog, OperatorCannotCloseAWaitThatIsNotClosable)
{
    CChaseDialog dialog(nullptr, QString(), QStringLiteral("Processing..."));
    CModalScript::PushHandler([](QDialog* d) {
        QTimer::singleShot(10, d, [d] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &escape);
            d->close();
            d->reject();
        });
        QTimer::singleShot(60, d, [d] { static_cast<CChaseDialog*>(d)->OnStopChaseByAccept(); });
        return d->QDialog::exec();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "Escape, close and reject were ignored";
    // A wait that is not closable keeps its close button hidden.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("ChaseDialogCloseBtn"))->isVisibleTo(&dialog));

    // Passing true as the fourth argument makes the wait closable, so a click on its close button
    // ends it with Rejected and the record lists "Close" as its only button.
    CChaseDialog closable(nullptr, QString(), QStringLiteral("Exporting..."), true);
    CModalScript::PushHandler([](QDialog* d) {
        QTimer::singleShot(10, d, [d] { d->findChild<QPushButton*>(QStringLiteral("ChaseDialogCloseBtn"))->click(); });
        return d->QDialog::exec();
    });
    EXPECT_EQ(closable.exec(), QDialog::Rejected);
    // last() is the second dialog's record, because the first dialog's exec recorded its own
    // earlier.
    EXPECT_EQ(CModalScript::Transcript().last().buttons, QStringList{QStringLiteral("Close")});
}

// A wait open to the quit keeps the operator's clicks away from the window
// behind it, as a modal box does, except from what is let through (the
// window's close button). The clicks come through the window system.
TEST_F(ChaseDialog, AWaitOpenToTheQuitLetsOnlyTheMarkedButtonsThrough)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QPushButton(QStringLiteral("Search"), &window);
    auto* close = new QPushButton(QStringLiteral("Close"), &window);
    layout->addWidget(other);
    layout->addWidget(close);
    // LetThrough is called on the class, not on a dialog, and before the dialog exists, so the
    // mark belongs to the button itself.
    CChaseDialog::LetThrough(close);
    window.show();
    // The clicks below are sent through the window's handle, so the test waits until the window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CChaseDialog dialog(&window, QString(), QStringLiteral("Processing..."));
    dialog.SetOpenToQuit(true);
    int others = 0;
    QObject::connect(other, &QPushButton::clicked, [&others] { ++others; });
    QObject::connect(close, &QPushButton::clicked, &dialog, &CChaseDialog::OnStopChaseByAccept);
    // mouseClick on a QWindow takes a position in that window's coordinates, so each button's
    // centre is mapped into the window first.
    const auto click = [&window](QWidget* button) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&window, button->rect().center()));
    };
    CModalScript::PushHandler([&](QDialog* d) {
        // The zero delay sends both clicks once the wait's loop runs. The "Search" click goes
        // first, so a leak through to the window would show as others being 1. The close click
        // then reaches OnStopChaseByAccept through the connection.
        QTimer::singleShot(0, d, [&] {
            click(other);
            click(close);
        });
        // Ends a wait whose close never came through.
        QTimer::singleShot(10000, d, [d] { static_cast<CChaseDialog*>(d)->OnStopChaseByReject(); });
        // RunLoop is the wait's own loop, not QDialog::exec; the test expects it to hold back
        // clicks meant for the window behind, apart from buttons that were let through.
        return static_cast<CChaseDialog*>(d)->RunLoop();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << "the close button's click did not come through";
    EXPECT_EQ(others, 0) << "a click reached the window behind the wait";
    // The same click sent after exec returns must reach the window.
    click(other);
    EXPECT_EQ(others, 1) << "the window takes clicks again after the wait";
}

TEST_F(ChaseDialog, WorkThatEndedBeforeTheRunAnswersAtOnce)
{
    CChaseDialog dialog(nullptr, QString(), QStringLiteral("Processing..."));
    // The work ends before exec, so exec answers Accepted at once; no handler is pushed, and none
    // could have been taken, since nothing is shown.
    dialog.OnStopChaseByAccept();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(CModalScript::Transcript().isEmpty()) << "nothing was shown";
}

TEST_F(ChaseDialog, UnscriptedOnTheHeadlessPlatformAnswersRejected)
{
    // No handler is pushed, so exec answers by itself. The label's plain text format keeps the
    // bold tags as literal characters instead of rendering them.
    CChaseDialog dialog(nullptr, QString(), QStringLiteral("<b>Processing</b>"));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(CModalScript::Transcript().size(), 1);
    EXPECT_FALSE(CModalScript::Transcript()[0].scripted);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("ChaseDialogText"))->textFormat(), Qt::PlainText);
}

} // namespace

namespace {

// Each row acts 10 ms into the real loop and counts SignalCancel. A reject after the loop has
// ended must not add a second cancel.
TEST_F(ChaseDialog, TheOperatorCancelsAClosableWaitOnlyOnce)
{
    struct Row {
        const char* name;
        bool closable;
        std::function<void(CChaseDialog*)> act;
        int result;
        int cancels;
    };
    const Row rows[] = {
        {"cancel button", true, [](CChaseDialog* d) { d->GetCancelBtn()->click(); }, QDialog::Rejected, 1},
        {"window closed", true, [](CChaseDialog* d) { d->close(); }, QDialog::Rejected, 1},
        {"work ended first", true,
         [](CChaseDialog* d) {
             // The stop comes first and settles the result as Accepted, so the reject right after
             // changes neither the result nor the cancel count.
             d->OnImmediatelyStopChase();
             static_cast<QDialog*>(d)->reject();
         },
         QDialog::Accepted, 0},
        {"not closable", false,
         [](CChaseDialog* d) {
             // Without the closable flag the reject is ignored and sends no cancel; only the stop
             // 20 ms later ends the wait, with Accepted.
             static_cast<QDialog*>(d)->reject();
             QTimer::singleShot(20, d, [d] { d->OnImmediatelyStopChase(); });
         },
         QDialog::Accepted, 0},
    };
    // Each row builds a new dialog and pushes a single handler, which that row's exec consumes, so
    // the pending count stays zero.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CChaseDialog dialog(nullptr, QString(), QStringLiteral("Processing..."), row.closable);
        int cancels = 0;
        QObject::connect(&dialog, &CChaseDialog::SignalCancel, [&] { ++cancels; });
        CModalScript::PushHandler([&row](QDialog* d) {
            QTimer::singleShot(10, d, [d, &row] { row.act(static_cast<CChaseDialog*>(d)); });
            return d->QDialog::exec();
        });
        EXPECT_EQ(dialog.exec(), row.result);
        EXPECT_EQ(cancels, row.cancels);
        // The loop has already ended here, so this reject must leave the cancel count as it was.
        static_cast<QDialog&>(dialog).reject();
        EXPECT_EQ(cancels, row.cancels) << "ended: no further cancel";
    }
}

} // namespace
