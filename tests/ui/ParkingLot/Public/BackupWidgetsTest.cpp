// The export content pop-up (choices, modes, presses inside and outside) and
// the export progress dialog (progress, Cancel with its question, every way of closing).

#include "ui/ParkingLot/Public/Backup/BackupOptionWidget.h"
#include "ui/ParkingLot/Public/Backup/BackupProgressBar.h"

#include "WidgetLook.h"

#include <CorvelGUIToolkit/ModalScript.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using ParkingLot::CBackupOptionWidget;
using ParkingLot::CBackupProgressBar;

template <class T = QWidget>
T* Child(const QWidget& parent, const char* name)
{
    // findChild searches all descendants by object name; a missing child records a failure naming
    // it, and null is still returned.
    auto* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

std::vector<bool> Choices(const QSignalSpy& spy, int at = 0)
{
    std::vector<bool> out;
    // Turns the arguments of the at-th emission into bools, in signal order.
    for (const QVariant& value : spy.at(at))
        out.push_back(value.toBool());
    return out;
}

// A press whose screen position is `screen`.
void Press(QWidget& widget, const QPoint& screen)
{
    // The local position comes from the screen point through mapFromGlobal, so a screen point off
    // the widget yields a local point outside its rect; that is how the outside press is made.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(widget.mapFromGlobal(screen)), QPointF(screen),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TEST(BackupOptionWidget, StartsWithTextPicturesAndFilesButNoPlayer)
{
    QWidget page;
    CBackupOptionWidget popup(&page);
    // The popup is 353 by 242; the text box is checked and disabled, the other three boxes start
    // checked and the player does not.
    EXPECT_TRUE(popup.windowFlags() & Qt::Popup);
    EXPECT_EQ(popup.size(), QSize(353, 242));
    auto* text = Child<QCheckBox>(popup, "m_pCheckText");
    EXPECT_TRUE(text->isChecked());
    EXPECT_FALSE(text->isEnabled()) << "texts are always exported";
    for (const char* name : {"m_pCheckPlateImage", "m_pCheckVehicleImage", "m_pCheckVideo"})
        EXPECT_TRUE(Child<QCheckBox>(popup, name)->isChecked()) << name;
    EXPECT_FALSE(Child<QCheckBox>(popup, "m_pCheckPlayer")->isChecked());
    EXPECT_EQ(Child<QCheckBox>(popup, "m_pCheckPlateImage")->text(), QStringLiteral("LPimage"));
}

TEST(BackupOptionWidget, OkSendsTheChoicesOfItsMode)
{
    struct Row {
        const char* name;
        bool plateOption;                    // parking-lot mode shows the plate-picture box
        std::vector<const char*> toggle;     // boxes clicked before OK
        std::vector<bool> sent;              // plate, car, record file, player
    };
    // Rows start from the defaults {true, true, true, false}. Clicking car, record file and player
    // flips those three to give {true, false, false, true}. In plate-recognition mode the plate
    // box is hidden, and it is sent as false even though it starts checked.
    const Row rows[] = {
        {"first OK in the parking-lot mode", true, {}, {true, true, true, false}},
        {"first OK in the plate-recognition mode: the hidden box counts as off", false, {}, {false, true, true, false}},
        {"no car picture, no record file, the player",
         true,
         {"m_pCheckVehicleImage", "m_pCheckVideo", "m_pCheckPlayer"},
         {true, false, false, true}},
        {"no plate picture", true, {"m_pCheckPlateImage"}, {false, true, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget page;
        CBackupOptionWidget popup(&page);
        popup.SetPlateImageOptionVisible(row.plateOption);
        popup.show();
        for (const char* box : row.toggle)
            Child<QCheckBox>(popup, box)->click();
        QSignalSpy start(&popup, &CBackupOptionWidget::SignalStartBackup);
        Child<QPushButton>(popup, "m_pConfirm")->click();
        ASSERT_EQ(start.count(), 1);
        EXPECT_EQ(Choices(start), row.sent);
        // OK hides the popup as it sends.
        EXPECT_FALSE(popup.isVisible());

        // The choices stay for the next opening.
        popup.show();
        // Opening again and pressing OK without clicks sends the same choices, as emission 1.
        Child<QPushButton>(popup, "m_pConfirm")->click();
        ASSERT_EQ(start.count(), 2);
        EXPECT_EQ(Choices(start, 1), row.sent);
    }
}

TEST(BackupOptionWidget, CancelAndPressesOutsideCloseWithoutStarting)
{
    // A fixed look keeps the screenshot steady.
    lwtest::UseFixedLook();
    QWidget page;
    CBackupOptionWidget popup(&page);
    popup.SetPlateImageOptionVisible(true);
    popup.move(200, 150);
    popup.show();
    lwtest::SaveScreenshot(popup, "BackupOptionWidget");
    QSignalSpy start(&popup, &CBackupOptionWidget::SignalStartBackup);
    QSignalSpy switchIcon(&popup, &CBackupOptionWidget::SignalSwitchIcon);

    // The popup is a top-level window, so its geometry is already in screen coordinates, which
    // Press maps back.
    Press(popup, popup.geometry().center());
    EXPECT_TRUE(popup.isVisible()) << "a press inside keeps it open";
    // A press 40 pixels past the bottom-right corner closes the popup and emits SignalSwitchIcon
    // once. WA_NoMouseReplay stops that press from being replayed to the widget beneath.
    Press(popup, popup.geometry().bottomRight() + QPoint(40, 40));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(switchIcon.count(), 1);
    EXPECT_TRUE(popup.testAttribute(Qt::WA_NoMouseReplay));

    popup.show();
    // Cancel closes without starting an export and without another SignalSwitchIcon.
    Child<QPushButton>(popup, "m_pCancel")->click();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(switchIcon.count(), 1);
    EXPECT_EQ(start.count(), 0);
}

TEST(BackupProgressBar, ShowsWholePercentagesOfTheRecordsDone)
{
    lwtest::UseFixedLook();
    QWidget page;
    CBackupProgressBar dialog(&page);
    EXPECT_EQ(dialog.size(), QSize(500, 119));
    EXPECT_EQ(dialog.GetProgress(), 0);
    // The bar's own text is hidden; the dialog's text carries the count and the percentage.
    EXPECT_FALSE(Child<QProgressBar>(dialog, "m_pProgressBar")->isTextVisible());

    struct Row {
        int done, total, percent;
        const char* text;
    };
    // Percentages are whole numbers: 1 of 3 gives 33 and 45 of 65 gives 69.
    const Row rows[] = {
        {1, 3, 33, "Has back up 1/3,33%"},
        {3, 3, 100, "Has back up 3/3,100%"},
        {45, 65, 69, "Has back up 45/65,69%"},
        {5, 0, 69, "Has back up 45/65,69%"}, // a total of 0 changes nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        dialog.UpdateState(row.done, row.total);
        EXPECT_EQ(dialog.GetProgress(), row.percent);
        EXPECT_EQ(dialog.GetProgressText(), QString::fromLatin1(row.text));
    }
    dialog.show();
    lwtest::SaveScreenshot(dialog, "BackupProgressBar_45_of_65");
}

TEST(BackupProgressBar, CancelAsksFirstAndClosingStopsAtOnce)
{
    // Resetting clears queued answers and the transcript; each answer pushed is taken by the
    // question the next Cancel asks.
    CorvelGUIToolkit::CModalScript::Reset();
    QWidget page;
    CBackupProgressBar dialog(&page);
    dialog.show();
    QSignalSpy stop(&dialog, &CBackupProgressBar::SignalStopBackup);

    // Answering Rejected keeps the export going and the dialog open.
    CorvelGUIToolkit::CModalScript::PushAnswer(QDialog::Rejected);
    Child<QPushButton>(dialog, "m_pExitBtn")->click();
    EXPECT_EQ(stop.count(), 0) << "no: the export goes on";
    EXPECT_TRUE(dialog.isVisible());
    const auto asked = CorvelGUIToolkit::CModalScript::Transcript();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Information"));
    EXPECT_EQ(asked[0].text, QStringLiteral("Backuping, Stop it now?"));

    // Answering Accepted emits SignalStopBackup once.
    CorvelGUIToolkit::CModalScript::PushAnswer(QDialog::Accepted);
    Child<QPushButton>(dialog, "m_pExitBtn")->click();
    EXPECT_EQ(stop.count(), 1);

    // close emits the stop again without asking, so the transcript stays at two questions.
    dialog.close();
    EXPECT_EQ(stop.count(), 2) << "closing asks nothing";
    EXPECT_EQ(CorvelGUIToolkit::CModalScript::Transcript().size(), 2);
    EXPECT_FALSE(dialog.isVisible());
    CorvelGUIToolkit::CModalScript::Reset();
}

TEST(BackupProgressBar, EveryWayOfClosingStopsTheExportOnce)
{
    const struct {
        const char* how;
        std::function<void(CBackupProgressBar&)> close;
    } rows[] = {
        {"Escape", [](CBackupProgressBar& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"close", [](CBackupProgressBar& dialog) { dialog.close(); }},
        {"reject", [](CBackupProgressBar& dialog) { dialog.reject(); }},
        {"done", [](CBackupProgressBar& dialog) { dialog.done(QDialog::Accepted); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        QWidget page;
        CBackupProgressBar dialog(&page);
        dialog.show();
        // The wait for exposure lets the Escape row's key reach a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy stop(&dialog, &CBackupProgressBar::SignalStopBackup);
        row.close(dialog);
        // Each of the four routes emits exactly one stop and hides the dialog.
        EXPECT_EQ(stop.count(), 1);
        EXPECT_FALSE(dialog.isVisible());
    }
}

} // namespace
