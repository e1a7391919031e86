/*
 * Drives CWarningDlg through CModalScript. PushAnswer queues a result, and PushHandler queues a
 * function that gets the shown dialog and returns exec's result; each exec takes the next entry.
 * Transcript records every modal run with its class, titles, text, visible buttons, result and
 * whether it was scripted. The fixture resets the script around each test and fails any test that
 * leaves entries unused.
 */
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/WarningDlg.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace CorvelGUIToolkit;

namespace {

class WarningDlg : public ::testing::Test {
protected:
    void SetUp() override { CModalScript::Reset(); }
    void TearDown() override
    {
        // Entries are taken in push order, one per exec; a leftover means fewer dialogs ran than
        // were scripted.
        EXPECT_EQ(CModalScript::PendingCount(), 0) << "a scripted answer was not used";
        CModalScript::Reset();
    }
};

TEST_F(WarningDlg, QuestionTakesTheScriptedAnswer)
{
    QWidget parent;
    CModalScript::PushAnswer(QDialog::Accepted);
    CModalScript::PushAnswer(QDialog::Rejected);
    // CheckMessageInfo turns Accepted into 1 and Rejected into 0; a null parent is allowed.
    EXPECT_EQ(CWarningDlg::CheckMessageInfo(QStringLiteral("Information"), QStringLiteral("Stop it now?"), &parent), 1);
    EXPECT_EQ(CWarningDlg::CheckMessageInfo(QStringLiteral("Warning"), QStringLiteral("Clear all?"), nullptr), 0);

    const QList<ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 2);
    // The record keeps the class name with its namespace.
    EXPECT_EQ(transcript[0].dialogClass, QStringLiteral("CorvelGUIToolkit::CWarningDlg"));
    EXPECT_EQ(transcript[0].windowTitle, QStringLiteral("Information"));
    EXPECT_EQ(transcript[0].title, QStringLiteral("Information"));
    EXPECT_EQ(transcript[0].text, QStringLiteral("Stop it now?"));
    EXPECT_EQ(transcript[0].buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    EXPECT_EQ(transcript[0].result, 1);
    EXPECT_TRUE(transcript[0].scripted);
    EXPECT_EQ(transcript[1].title, QStringLiteral("Warning"));
    EXPECT_EQ(transcript[1].result, 0);
}

TEST_F(WarningDlg, NoticesShowTheirButtons)
{
    CModalScript::PushAnswer(QDialog::Accepted);
    CModalScript::PushAnswer(QDialog::Rejected);
    CWarningDlg::ShowMessageInfo(QStringLiteral("Quillon"), QStringLiteral("Logins failed."));
    CWarningDlg::ShowMessageInfoWithoutBottom(QStringLiteral("Quillon"), QStringLiteral("Password strength is too weak"));
    const QList<ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 2);
    EXPECT_EQ(transcript[0].buttons, QStringList{QStringLiteral("OK")});
    // The variant without a bottom shows no buttons but still takes the second queued answer.
    EXPECT_TRUE(transcript[1].buttons.isEmpty());
    EXPECT_EQ(transcript[1].text, QStringLiteral("Password strength is too weak"));
}

TEST_F(WarningDlg, HandlerWorksTheRealButtons)
{
    // The handler clicks like an operator would; the dialog finishes through
    // its own wiring, exactly once.
    CWarningDlg dlg(nullptr, true);
    int accepted = 0, rejected = 0, finished = 0;
    QObject::connect(&dlg, &QDialog::accepted, [&] { ++accepted; });
    QObject::connect(&dlg, &QDialog::rejected, [&] { ++rejected; });
    QObject::connect(&dlg, &QDialog::finished, [&] { ++finished; });
    CModalScript::PushHandler([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("WarningDlgConfirmBtn"))->click();
        return d->result();
    });
    // Clicking confirm finishes the dialog through its own wiring, so result() is Accepted and the
    // handler returns it as exec's value.
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(finished, 1);

    CModalScript::PushHandler([](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("WarningDlgCloseBtn"))->click();
        return d->result();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(rejected, 1);

    // A plain scripted answer finishes the dialog too.
    CModalScript::PushAnswer(QDialog::Accepted);
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(accepted, 2);
    // finished fires once per run, including the rejected one, and a plain scripted answer also
    // emits accepted.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(WarningDlg, HandlerCanRunTheRealModalLoop)
{
    // A wait box closed by a result that arrives while its modal loop runs.
    QWidget parent;
    // A QPointer, so the second run can see the box deleted under it.
    QPointer<CWarningDlg> box = new CWarningDlg(&parent, true);
    CModalScript::PushHandler([](QDialog* d) {
        QTimer::singleShot(10, d, [d] { d->findChild<QPushButton*>(QStringLiteral("WarningDlgCancelBtn"))->click(); });
        // Calls QDialog::exec directly, so a real event loop runs until the timer clicks cancel
        // after 10 ms.
        return d->QDialog::exec();
    });
    EXPECT_EQ(box->exec(), QDialog::Rejected);
    // The inner QDialog::exec adds no second record.
    ASSERT_EQ(CModalScript::Transcript().size(), 1);

    // Deleting the box from inside its own modal loop ends the loop safely.
    CModalScript::PushHandler([&box](QDialog* d) {
        // Deletes the dialog while its own loop is running; the QPointer then reads null.
        QTimer::singleShot(10, d, [&box] { delete box.data(); });
        return d->QDialog::exec();
    });
    EXPECT_EQ(box->exec(), QDialog::Rejected);
    EXPECT_TRUE(box.isNull());
}

TEST_F(WarningDlg, WaitBoxShowsOnlyItsCloseButton)
{
    QWidget parent;
    auto* box = new CWarningDlg(&parent, true);
    box->setWindowTitle(QStringLiteral("Quillon"));
    box->SetTitle(QStringLiteral("Quillon"));
    box->SetText(QStringLiteral("Connecting to CMS... Wait a moment..."));
    box->SetCloseBtnVisible(true);
    box->SetConfirmBtnVisible(false);
    // Records list visible buttons by their text, so the renamed cancel button is the only entry.
    box->SetCancelBtnText(QStringLiteral("Close"));
    CModalScript::PushAnswer(QDialog::Rejected);
    EXPECT_EQ(box->exec(), QDialog::Rejected);
    const QList<ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript[0].buttons, QStringList{QStringLiteral("Close")});
    EXPECT_EQ(transcript[0].text, QStringLiteral("Connecting to CMS... Wait a moment..."));
}

TEST_F(WarningDlg, UnscriptedBoxOnTheHeadlessPlatformAnswersNo)
{
    // Bounded by the test's time-out: a modal loop here would hang.
    EXPECT_EQ(CWarningDlg::CheckMessageInfo(QStringLiteral("Information"), QStringLiteral("Continue?")), 0);
    EXPECT_EQ(CWarningDlg::ShowMessageInfo(QStringLiteral("Quillon"), QStringLiteral("Resource download failed.")),
              QDialog::Rejected);
    const QList<ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 2);
    EXPECT_FALSE(transcript[0].scripted);
    EXPECT_EQ(transcript[0].result, 0);
    EXPECT_EQ(transcript[1].text, QStringLiteral("Resource download failed."));
}

TEST_F(WarningDlg, TextIsShownAsPlainText)
{
    CModalScript::PushAnswer(QDialog::Rejected);
    CWarningDlg dlg;
    dlg.SetText(QStringLiteral("<b>cam-01</b> <img src=x>"));
    dlg.exec();
    const auto* label = dlg.findChild<QLabel*>(QStringLiteral("WarningDlgText"));
    ASSERT_NE(label, nullptr);
    // PlainText shows the markup literally, and GetText returns it unchanged.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(dlg.GetText(), QStringLiteral("<b>cam-01</b> <img src=x>"));
}

} // namespace
