// The toolkit parts the page widgets are built from: the busy wait that
// never returns before its work, the path box's folder dialog, side
// buttons that hide with the text, the switch, and the icon button.

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/ComboBox.h>
#include <CorvelGUIToolkit/FancyLineEdit.h>
#include <CorvelGUIToolkit/FileDialog.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/IConButton.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/PathComboBox.h>
#include <CorvelGUIToolkit/SwitchButton.h>
#include <CorvelGUIToolkit/TranslucentWidget.h>
#include <CorvelGUIToolkit/WaitWatcher.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace CorvelGUIToolkit;

// A text given before the layout placed its label shows whole once the label
// has its room, and is cut again when the room shrinks; a text set otherwise
// later is left alone.
TEST(ElidedText, FollowsTheRoomTheLabelGets)
{
    // A fixed width of 480 leaves room for the time beside its caption; the later width of 200
    // does not.
    QWidget form;
    form.setFixedWidth(480);
    auto* grid = new QGridLayout(&form);
    grid->addWidget(new QLabel(QStringLiteral("Capture Time:")), 0, 0);
    auto* value = new QLabel(&form);
    grid->addWidget(value, 0, 1);
    const QString time = QStringLiteral("2026-12-15 04:05:06");
    // Before the form is shown, the label has no laid-out width, so the text is cut at once. The
    // ASSERT makes sure that cut happened before the widened case is checked.
    SetElidedText(value, time);
    ASSERT_NE(value->text(), time) << "cut to the width the label has before the layout";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Once shown, the label has its room and the full text comes back, with no tool tip since
    // nothing is cut.
    EXPECT_EQ(value->text(), time);
    EXPECT_TRUE(value->toolTip().isEmpty());

    form.setFixedWidth(200);
    QCoreApplication::processEvents();
    // QChar 0x2026 is the ellipsis character, so the text was cut to the narrower room.
    EXPECT_TRUE(value->text().endsWith(QChar(0x2026))) << value->text().toStdString();
    // While the text is cut, the whole text becomes the tool tip.
    EXPECT_EQ(value->toolTip(), time);

    // A text set through setText rather than SetElidedText is not followed, so widening the form
    // leaves it as it is.
    value->setText(QStringLiteral("other"));
    form.setFixedWidth(480);
    QCoreApplication::processEvents();
    EXPECT_EQ(value->text(), QStringLiteral("other"));
}

TEST(WaitWatcher, ReturnsOnlyOnceTheWorkHasEnded)
{
    struct Row {
        const char* name;
        bool scriptAnswersAtOnce;
        int result;
    };
    // There are two rows. In the first, a handler runs the real exec, so the dialog stays open
    // until the work closes it with Accepted. In the second, a queued Rejected answer returns
    // before the work could end.
    for (const Row& row : {Row{"closed by the work", false, QDialog::Accepted},
                           Row{"answered by a script at once", true, QDialog::Rejected}}) {
        SCOPED_TRACE(row.name);
        // Reset is done per row so each row starts with an empty transcript, which the size check
        // below depends on.
        CModalScript::Reset();
        if (row.scriptAnswersAtOnce)
            CModalScript::PushAnswer(QDialog::Rejected);
        else
            CModalScript::PushHandler([](QDialog* dialog) { return dialog->QDialog::exec(); });
        std::atomic<bool> done{false};
        // The 200 ms sleep makes the work outlast a dialog that is answered at once.
        const int result = CWaitWatcher::Instance()->Run(nullptr, QString(), QStringLiteral("Working"), [&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            done = true;
        });
        // done is set even with the immediate answer, showing that Run waits for the work however
        // the dialog ended.
        EXPECT_TRUE(done.load());
        EXPECT_EQ(result, row.result);
        // Each row showed exactly one dialog, and it carried the wait text.
        ASSERT_EQ(CModalScript::Transcript().size(), 1);
        EXPECT_EQ(CModalScript::Transcript().first().text, QStringLiteral("Working"));
    }
    CModalScript::Reset();
}

TEST(WaitWatcher, CancelClosesAtOnceAndTheWorkMayStillNeedTheGuiThread)
{
    // The work ends only when the GUI thread says so (as a download's end
    // signal does): the wait keeps events running after the dialog closed.
    CModalScript::Reset();
    // gui lives on the test thread, so the slot and timer tied to it run only while that thread
    // processes events.
    QObject gui;
    std::atomic<bool> release{false};
    bool cancelled = false;
    // The handler clicks Cancel instead of running exec, so the dialog must be closable, and its
    // result is read straight after the click.
    CModalScript::PushHandler([](QDialog* dialog) {
        auto* wait = qobject_cast<CChaseDialog*>(dialog);
        EXPECT_TRUE(wait && wait->IsClosable());
        if (wait)
            wait->GetCancelBtn()->click();
        return dialog->result();
    });
    // The last callback sees the dialog before the handler does; it renames the button and hooks
    // the cancel signal, and the transcript records that rename.
    const int result = CWaitWatcher::Instance()->RunClosable(
        nullptr, QString(), QStringLiteral("Downloading..."),
        [&release] {
            // The work spins until release is set, and only the GUI-thread timer sets it. If the
            // wait stopped processing events once the dialog closed, Run would never return.
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        [&](CChaseDialog* dialog) {
            dialog->GetCancelBtn()->setText(QStringLiteral("Cancel"));
            QObject::connect(dialog, &CChaseDialog::SignalCancel, &gui, [&] {
                cancelled = true;
                // Delivered by the GUI thread's events only.
                QTimer::singleShot(30, &gui, [&release] { release = true; });
            });
        });
    // Cancelling yields Rejected, and release being set shows the timer fired inside the wait.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(release.load());
    ASSERT_EQ(CModalScript::Transcript().size(), 1);
    EXPECT_EQ(CModalScript::Transcript().first().buttons, QStringList{QStringLiteral("Cancel")});
    CModalScript::Reset();
}

TEST(PathComboBox, FolderDialogSetsTheText)
{
    QTemporaryDir folder;
    CPathComboBox box;
    // Directory mode is set here; the handler checks that it reached the file dialog.
    box.SetFileMode(QFileDialog::Directory);
    box.addItem(QStringLiteral("/old/"));
    QSignalSpy changed(&box, &CPathComboBox::SignalPathChanged);
    CModalScript::Reset();
    CModalScript::PushHandler([&folder](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
        // The handler steers the dialog to the temporary folder and accepts it instead of waiting
        // for a user.
        files->setDirectory(folder.path());
        files->selectFile(folder.path());
        dialog->accept();
        return dialog->result();
    });
    ASSERT_TRUE(box.Browse());
    // Browse is expected to add a trailing slash to the chosen folder and to emit
    // SignalPathChanged once.
    EXPECT_EQ(box.currentText(), folder.path() + QLatin1Char('/'));
    EXPECT_EQ(changed.count(), 1);
    // A rejected dialog makes Browse return false and keeps the earlier text.
    CModalScript::PushAnswer(QDialog::Rejected);
    EXPECT_FALSE(box.Browse());
    EXPECT_EQ(box.currentText(), folder.path() + QLatin1Char('/'));
    CModalScript::Reset();
}

// The choosers run Qt's file dialog through the modal script: a handler
// chooses, a queued answer or the headless fail-safe cancels.
TEST(FileDialog, FolderAndFileChoosersAnsweredByTheScript)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("export.csv"));
    CModalScript::Reset();
    // choose queues one handler. It checks the dialog is Qt's own, not the native one, and that
    // the chooser set the expected file mode and accept mode. It then selects the path and
    // accepts.
    const auto choose = [](const QString& path, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
        CModalScript::PushHandler([=](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_TRUE(files && files->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(mode, files->fileMode());
            EXPECT_EQ(accept, files->acceptMode());
            files->selectFile(path);
            dialog->accept();
            return dialog->result();
        });
    };
    choose(folder.path(), QFileDialog::Directory, QFileDialog::AcceptOpen);
    EXPECT_EQ(folder.path(), CFileDialog::GetExistingDirectory(nullptr, QStringLiteral("Directory"), folder.path()));
    ASSERT_EQ(1, CModalScript::Transcript().size());
    // The transcript entry records the dialog class, the window title and, as its text, the folder
    // the dialog started in.
    EXPECT_EQ(QStringLiteral("QFileDialog"), CModalScript::Transcript()[0].dialogClass);
    EXPECT_EQ(QStringLiteral("Directory"), CModalScript::Transcript()[0].windowTitle);
    EXPECT_EQ(folder.path(), CModalScript::Transcript()[0].text) << "the folder it starts in";

    choose(file, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    EXPECT_EQ(file, CFileDialog::GetSaveFileName(nullptr, QStringLiteral("Save as"), folder.path(),
                                                 QStringLiteral("CSV (*.csv)")));
    // The queued Rejected answers the open chooser. The directory chooser after it has nothing
    // queued, so on the headless platform it is cancelled and recorded as unscripted.
    CModalScript::PushAnswer(QDialog::Rejected);
    EXPECT_TRUE(CFileDialog::GetOpenFileName(nullptr, QStringLiteral("Open"), folder.path()).isEmpty());
    EXPECT_TRUE(CFileDialog::GetExistingDirectory(nullptr, QStringLiteral("Directory"), folder.path()).isEmpty())
        << "unscripted on the headless platform: cancelled";
    EXPECT_FALSE(CModalScript::Transcript().last().scripted);
    CModalScript::Reset();
}

TEST(FancyLineEdit, SideButtonsHideWithTheTextUnlessTold)
{
    CFilterLineEdit edit;
    // The filter edit's right button clears the text and is hidden while the text is empty.
    EXPECT_FALSE(edit.IsButtonShown(CFancyLineEdit::Right)) << "empty: the clear button hides";
    edit.setText(QStringLiteral("abc"));
    EXPECT_TRUE(edit.IsButtonShown(CFancyLineEdit::Right));
    QSignalSpy changed(&edit, &CFilterLineEdit::SignalFilterChanged);
    // Emitting the button signal directly runs the clear path without locating the button widget.
    emit edit.SignalButtonClicked(CFancyLineEdit::Right);
    EXPECT_EQ(edit.text(), QString()) << "the right button clears";
    ASSERT_EQ(changed.count(), 1);
    // Clearing reports the text it replaced as the second argument.
    EXPECT_EQ(changed.first().at(1).toString(), QStringLiteral("abc"));
    // With auto-hide off, the right button shows even on empty text; the left side shows none
    // here.
    edit.SetAutoHideButton(CFancyLineEdit::Right, false);
    EXPECT_TRUE(edit.IsButtonShown(CFancyLineEdit::Right));
    EXPECT_FALSE(edit.IsButtonShown(CFancyLineEdit::Left));
    edit.SetAutoHideButton(7, false); // no such side: nothing
}

TEST(SwitchButton, ClickFlipsAndInitDoesNotSignal)
{
    CSwitchButton button;
    QSignalSpy switched(&button, &CSwitchButton::SignalSwitched);
    // SetInitOnorOff sets the state without signalling; only the click emits SignalSwitched,
    // carrying the new state.
    button.SetInitOnorOff(true);
    EXPECT_TRUE(button.GetOnorOff());
    EXPECT_EQ(switched.count(), 0);
    button.click();
    EXPECT_FALSE(button.GetOnorOff());
    ASSERT_EQ(switched.count(), 1);
    EXPECT_FALSE(switched.first().first().toBool());
}

TEST(IConButton, TextPicturesAndClicks)
{
    CIConButton button;
    // The second flag decides whether the text appears on the button. With false, GetText still
    // returns the text while text() stays empty.
    button.SetText(QStringLiteral("Export"), true, true);
    // A resource path that does not exist is kept as given, so the getter returns the path string.
    button.SetNormalPixmap(QStringLiteral(":/no/such.png"));
    EXPECT_EQ(button.text(), QStringLiteral("Export"));
    EXPECT_EQ(button.GetNormalPixmap(), QStringLiteral(":/no/such.png"));
    button.SetText(QStringLiteral("Hidden"), false, true);
    EXPECT_EQ(button.GetText(), QStringLiteral("Hidden"));
    EXPECT_EQ(button.text(), QString());
    QSignalSpy clicked(&button, &CIConButton::SignalClicked);
    button.click();
    EXPECT_EQ(clicked.count(), 1);
}

// Narrower than its text, a button shows the text elided and the whole
// text as its tool tip; wide enough again, the tip goes. Its text and size
// hint stay whole.
TEST(IConButton, ATextWiderThanTheButtonIsElidedWithItsToolTip)
{
    CIConButton button;
    const QString text = QStringLiteral("Pop-up Window Disabled");
    button.SetText(text, true, true);
    const int whole = button.sizeHint().width();
    // Half the hinted width is too narrow for the text, so the text must be elided.
    button.setFixedWidth(whole / 2);
    button.show();
    EXPECT_EQ(text, button.toolTip());
    EXPECT_EQ(text, button.text());
    // The size hint keeps the whole text's width, so layouts still ask for full room.
    EXPECT_EQ(whole, button.sizeHint().width());
    const QImage narrow = button.grab().toImage();
    EXPECT_FALSE(narrow.isNull());

    // At full width the tool tip the button set for itself is cleared.
    button.setFixedWidth(whole);
    EXPECT_TRUE(button.toolTip().isEmpty());

    // A tool tip of the caller's own stays.
    button.setToolTip(QStringLiteral("own"));
    // A caller's own tool tip is not replaced or cleared by a later SetText.
    button.SetText(QStringLiteral("Audio On"), true, true);
    EXPECT_EQ(QStringLiteral("own"), button.toolTip());
}

// The panel blends its colour over what lies below and leaves the rest alone.
TEST(TranslucentWidget, BlendsItsColourOverWhatLiesBelow)
{
    QWidget below;
    below.resize(60, 40);
    below.setAutoFillBackground(true);
    QPalette palette = below.palette();
    palette.setColor(QPalette::Window, Qt::white);
    below.setPalette(palette);
    // The panel is a child of a white widget, so grabbing the parent shows the panel painted over
    // white.
    CorvelGUIToolkit::CTranslucentWidget panel(&below);
    panel.setGeometry(10, 10, 20, 20);
    const auto at = [&below](int x, int y) { return below.grab().toImage().pixelColor(x, y); };

    EXPECT_EQ(QColor(Qt::transparent), panel.GetBackgroundColor());
    EXPECT_EQ(QColor(Qt::white), at(20, 20)) << "nothing painted before a colour is set";

    panel.SetBackgroundColor(QColor(0, 0, 255, 128));
    EXPECT_EQ(QColor(0, 0, 255, 128), panel.GetBackgroundColor());
    // Blue at alpha 128 over white keeps blue at 255 and brings red and green to about 255 × (1 −
    // 128/255) ≈ 127, hence the tolerance of 2.
    const QColor blended = at(20, 20);
    EXPECT_NEAR(blended.red(), 127, 2);
    EXPECT_NEAR(blended.green(), 127, 2);
    EXPECT_EQ(blended.blue(), 255);
    EXPECT_EQ(QColor(Qt::white), at(5, 5)) << "outside the panel";

    panel.SetBackgroundColor(QColor(255, 0, 0));
    // An opaque red replaces the white completely.
    EXPECT_EQ(QColor(255, 0, 0), at(20, 20)) << "an opaque colour covers";
}

// A combo box in light text on a dark bar: its pop-up list takes the colours
// of the list rule, not the box's white text on the list's white.
TEST(ComboBox, ThePopUpListDrawsItsRowsInTheListRulesColours)
{
    // The sheet gives the box white text on a dark bar and gives the list white rows with dark
    // text, so rows drawn in the box's colour would vanish.
    QWidget bar;
    bar.setStyleSheet(QStringLiteral("QWidget { background-color: #202830; }"
                                     "QComboBox { color: #ffffff; border: none; }"
                                     "QComboBox QAbstractItemView { background-color: #ffffff; color: #333333; }"));
    CorvelGUIToolkit::CComboBox combo(&bar);
    combo.addItems({QStringLiteral("Car park 1: Gate 1"), QStringLiteral("Car park 1: Gate 2")});
    combo.setGeometry(0, 0, 200, 26);
    bar.resize(240, 40);
    bar.show();
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(list->isVisible());
    const QImage rows = list->viewport()->grab().toImage();
    for (int row = 0; row < combo.count(); ++row) {
        // Each row's rectangle is clipped to the grabbed image so the pixel loop stays in range.
        const QRect cell = list->visualRect(list->model()->index(row, 0)) & rows.rect();
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                dark += qGray(rows.pixel(x, y)) < 128;
        // More than 20 dark pixels means the row's text was drawn in the list's dark colour rather
        // than white on white.
        EXPECT_GT(dark, 20) << "row " << row << " shows no dark text";
    }
    combo.hidePopup();
}

} // namespace
