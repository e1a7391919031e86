#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/ModalScript.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace CorvelGUIToolkit;

namespace {

class ChaseDialog : public ::testing::Test {
protected:
    void SetUp() override { CModalScript::Reset(); }
    void TearDown() override
    {
        EXPECT_EQ(CModalScript::PendingCount(), 0) << "a scripted answer was not used";
        CModalScript::Reset();
    }
};

// The real modal loop, ended by the work the box waits for.
int RunModal(QDialog* d)
{
    return d->QDialog::exec();
}

TEST_F(ChaseDialog, EndsWhenTheWorkEnds)
{
    QWidget parent;
    CChaseDialog dialog(&parent, QStringLiteral(":/no/such/Loading.gif"), QStringLiteral("Processing..."));
    QTimer::singleShot(20, &dialog, &CChaseDialog::OnStopChaseByAccept);
    CModalScript::PushHandler(RunModal);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    const QList<ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript[0].dialogClass, QStringLiteral("CorvelGUIToolkit::CChaseDialog"));
    EXPECT_EQ(transcript[0].text, QStringLiteral("Processing..."));
    EXPECT_TRUE(transcript[0].buttons.isEmpty());
    EXPECT_EQ(transcript[0].result, QDialog::Accepted);
}

TEST_F(ChaseDialog, ImmediateStopClosesTheRunningWait)
{
    CChaseDialog dialog(nullptr, QString(), QStringLiteral("Processing..."));
    QTimer::singleShot(20, &dialog, &CChaseDialog::OnImmediatelyStopChase);
    CModalScript::PushHandler(RunModal);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    dialog.OnStopChaseByAccept();
    EXPECT_EQ(dialog.exec(), QDialog::Rejected) << "the first end holds";
}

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
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("ChaseDialogCloseBtn"))->isVisibleTo(&dialog));

    CChaseDialog closable(nullptr, QString(), QStringLiteral("Exporting..."), true);
    CModalScript::PushHandler([](QDialog* d) {
        QTimer::singleShot(10, d, [d] { d->findChild<QPushButton*>(QStringLiteral("ChaseDialogCloseBtn"))->click(); });
        return d->QDialog::exec();
    });
    EXPECT_EQ(closable.exec(), QDialog::Rejected);
    EXPECT_EQ(CModalScript::Transcript().last().buttons, QStringList{QStringLiteral("Close")});
}

TEST_F(ChaseDialog, WorkThatEndedBeforeTheRunAnswersAtOnce)
{
    CChaseDialog dialog(nullptr, QString(), QStringLiteral("Processing..."));
    dialog.OnStopChaseByAccept();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(CModalScript::Transcript().isEmpty()) << "nothing was shown";
}

TEST_F(ChaseDialog, UnscriptedOnTheHeadlessPlatformAnswersRejected)
{
    CChaseDialog dialog(nullptr, QString(), QStringLiteral("<b>Processing</b>"));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(CModalScript::Transcript().size(), 1);
    EXPECT_FALSE(CModalScript::Transcript()[0].scripted);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("ChaseDialogText"))->textFormat(), Qt::PlainText);
}

} // namespace
