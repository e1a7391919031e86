/*
 * Tests the title bars: the main title's buttons, sizes and numbered parts, the hand-over of those
 * parts to a layout interface, the size button following the window's maximised state, the close
 * button, the lock loop and the quit dialog. TitledWindow puts a CMainWindowTitle on top of a
 * frameless window that can refuse to close. RecordingTitleAPI keeps whatever a title hands to the
 * layout interface, and LockScript installs scripted lock forms. TearDown resets the screens,
 * session probe, lock forms and layout interfaces, since these are global settings shared by every
 * test.
 */
#include "ui/MainWindow/LayoutManager/IClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/SessionState.h"
#include "ui/MainWindow/Title/AuxiliaryWindowTitle.h"
#include "ui/MainWindow/Title/MainWindowTitle.h"
#include "ui/MainWindow/Title/QuitDialog.h"
#include "ui/MainWindow/Title/ResolutionLabel.h"
#include "ui/MainWindow/Title/SystemState/BubbleWidget.h"
#include "ui/MainWindow/Title/SystemState/SystemStateLabel.h"
#include "ui/MainWindow/Title/SystemUserWidget.h"
#include "ui/MainWindow/Title/ResolutionMenu.h"

#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QCloseEvent>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ParkingLot;
using CorvelGUIToolkit::CScreenProvider;
using CorvelGUIToolkit::ScreenInfo;

namespace {

// A frameless window with a title on top; it may refuse to close.
class TitledWindow : public QWidget, public CorvelGUIToolkit::CWidgetSizeFactory {
public:
    // The CWidgetSizeFactory base supplies the ShowNormal and IsMaximized calls used by the size
    // tests.
    TitledWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), CWidgetSizeFactory(this)
    {
        title = new CMainWindowTitle(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(title);
        // The stretch keeps the title at its natural height at the top of the window.
        layout->addStretch(1);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps the window open; the close-button test toggles this flag.
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
    CMainWindowTitle* title;
    bool refuseClose = false;
};

// Both layout calls overwrite `seen`, so it holds the parts of whichever title was laid out last,
// which the auxiliary check relies on.
class RecordingTitleAPI : public IClientTitleAPI {
public:
    void UpdateTitle(QMap<int, QWidget*>) override {}
    void LayoutTitle(QWidget* parent, QMap<int, QWidget*> parts) override
    {
        laidOut = parent;
        seen = parts;
    }
    void LayoutAuxiliaryTitle(QWidget* parent, QMap<int, QWidget*> parts) override
    {
        auxiliary = parent;
        seen = parts;
    }
    QWidget* laidOut = nullptr;
    QWidget* auxiliary = nullptr;
    QMap<int, QWidget*> seen;
};

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // One screen whose work area is 40 px shorter, so a maximised window below measures
        // 1920x1040.
        CScreenProvider::SetScreens({ScreenInfo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});
    }
    void TearDown() override
    {
        CScreenProvider::ResetScreens();
        CSessionState::SetProbe(nullptr);
        CWindowTitle::SetLockForms(nullptr, nullptr);
        CLayoutManager::Instance()->SetInterfaces(nullptr, nullptr, nullptr);
    }
};

TEST_F(TitleTest, ButtonsCarryTheirNamesAndSizes)
{
    TitledWindow window;
    CMainWindowTitle* title = window.title;
    EXPECT_EQ(title->height(), 32);
    // Each row gives a button's object name, size and focus policy, in the order the buttons sit
    // in part 6's box.
    const struct {
        const char* name;
        QSize size;
        Qt::FocusPolicy focus;
    } buttons[] = {
        {"m_pLockBtn", QSize(24, 24), Qt::TabFocus},
        {"m_pMinimizeBtn", QSize(30, 24), Qt::ClickFocus},
        {"m_pFullSizeBtn", QSize(30, 24), Qt::ClickFocus},
        {"m_pCloseBtn", QSize(30, 24), Qt::ClickFocus},
    };
    // Part 6 is the box holding the four window buttons.
    QWidget* box = title->GetParts().value(6);
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(buttons[i].name);
        auto* button = title->findChild<QToolButton*>(QLatin1String(buttons[i].name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), buttons[i].size);
        EXPECT_EQ(button->focusPolicy(), buttons[i].focus);
        EXPECT_EQ(box->layout()->itemAt(i)->widget(), button);
    }
    EXPECT_EQ(title->GetCloseBtn()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    // A new title starts unlocked.
    EXPECT_TRUE(title->GetLockBtn()->styleSheet().contains("ic_status_unlock_nor.png"));
    EXPECT_EQ(title->GetParts().keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
    window.resize(1280, 200);
    window.show();
    lwtest::ExpectLooksRight(&window, QStringLiteral("MainWindowTitle"));
}

TEST_F(TitleTest, HandsItsPartsToTheLayoutInterface)
{
    RecordingTitleAPI recorder;
    // Set before the title is built, since the title hands over its parts while it is being
    // constructed.
    CLayoutManager::Instance()->SetInterfaces(nullptr, &recorder, nullptr);
    CMainWindowTitle title;
    EXPECT_EQ(recorder.laidOut, &title);
    ASSERT_EQ(recorder.seen.keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(recorder.seen.value(1), title.GetLogoLabel());
    EXPECT_EQ(recorder.seen.value(2), title.GetResolutionLabel());
    EXPECT_EQ(recorder.seen.value(2)->size(), QSize(24, 24));
    EXPECT_EQ(recorder.seen.value(3), title.GetSystemStateLabel());
    EXPECT_EQ(recorder.seen.value(4), title.GetBubbleWidget());
    EXPECT_EQ(recorder.seen.value(5), title.GetSystemUserWidget());
    EXPECT_EQ(recorder.seen.value(6)->layout()->count(), 4);
    // With an interface present the title sets no layout of its own, leaving placement to the
    // interface.
    EXPECT_EQ(title.layout(), nullptr);

    CAuxiliaryWindowTitle auxiliary;
    EXPECT_EQ(recorder.auxiliary, &auxiliary);
    // An auxiliary title hands over only the logo (part 1) and the button box (part 6).
    EXPECT_EQ(recorder.seen.keys(), (QList<int>{1, 6}));
    EXPECT_TRUE(auxiliary.GetMinimizeBtn()->isHidden());
    EXPECT_EQ(auxiliary.GetSizeBtn()->menu(), auxiliary.GetResolutionMenu());
}

TEST_F(TitleTest, MaximiseButtonFollowsTheSizeState)
{
    TitledWindow window;
    window.ShowNormal(1280, 800);
    CMainWindowTitle* title = window.title;
    QToolButton* sizeBtn = title->GetSizeBtn();
    // The button changes its object name when the state changes, possibly later, so each check
    // polls for up to 5 s.
    const auto nameSoon = [&](const char* name) {
        return lwtest::WaitUntil([&] { return sizeBtn->objectName() == QLatin1String(name); },
                                 std::chrono::seconds(5));
    };
    ASSERT_EQ(sizeBtn->objectName(), QStringLiteral("m_pFullSizeBtn"));

    QTest::mouseClick(sizeBtn, Qt::LeftButton);
    EXPECT_TRUE(nameSoon("m_pNormalSizeBtn"));
    // Maximised means filling the 1920x1040 work area.
    EXPECT_EQ(window.geometry(), QRect(0, 0, 1920, 1040));
    QTest::mouseClick(sizeBtn, Qt::LeftButton);
    EXPECT_TRUE(nameSoon("m_pFullSizeBtn"));
    // Restoring brings back the 1280x800 size given to ShowNormal.
    EXPECT_EQ(window.size(), QSize(1280, 800));

    // The point (200, 10) lies inside the 32 px high title.
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    EXPECT_TRUE(nameSoon("m_pNormalSizeBtn"));
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    EXPECT_TRUE(nameSoon("m_pFullSizeBtn"));

    title->GetResolutionLabel()->OnChangSizeToFull();
    EXPECT_TRUE(nameSoon("m_pNormalSizeBtn"));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return title->GetResolutionLabel()->CheckedSizeText() == QStringLiteral("Maximize"); }));
    // A fixed size makes the window normal again, so the button returns to its maximise name.
    title->GetResolutionLabel()->OnChangSizeTo1440();
    EXPECT_TRUE(nameSoon("m_pFullSizeBtn"));
    EXPECT_EQ(window.size(), QSize(1440, 900));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return title->GetResolutionLabel()->CheckedSizeText() == QStringLiteral("1440*900"); }));

    // The frame relays -1 x -1 for a maximised window.
    emit title->SignalShowSize(-1, -1);
    EXPECT_TRUE(window.IsMaximized());
    EXPECT_TRUE(nameSoon("m_pNormalSizeBtn"));
}

TEST_F(TitleTest, CloseButtonAnnouncesTheCloseEvenWhenRefused)
{
    TitledWindow window;
    window.show();
    window.refuseClose = true;
    QSignalSpy closeApp(window.title, &CWindowTitle::SignalCloseApp);
    window.title->GetCloseBtn()->click();
    // The signal is sent even though the window refused to close.
    EXPECT_EQ(closeApp.count(), 1);
    EXPECT_TRUE(window.isVisible());
    window.refuseClose = false;
    window.title->GetCloseBtn()->click();
    EXPECT_EQ(closeApp.count(), 2);
    EXPECT_FALSE(window.isVisible());
}

// Lock forms answering from a script, with what happened on the way.
struct LockScript {
    // Names of the forms run, in order. The unlock form notes "(locked look)" when the lock button
    // shows the locked icon at that moment.
    QStringList steps;
    QList<int> unlockAnswers;
    // Runs once inside the next unlock form and is then cleared.
    std::function<void()> duringUnlock;
    CWindowTitle* title = nullptr;

    void Install()
    {
        CWindowTitle::SetLockForms(
            [this](QWidget*) {
                steps << (title->GetLockBtn()->styleSheet().contains("ic_status_locked.png") ? "unlock(locked look)"
                                                                                               : "unlock");
                if (duringUnlock) {
                    duringUnlock();
                    duringUnlock = nullptr;
                }
                // Answers are used in order, and after them every unlock is accepted.
                // QDialog::Accepted is 1 and Rejected is 0, so 0 refuses and leads to the picture
                // form.
                return unlockAnswers.isEmpty() ? int(QDialog::Accepted) : unlockAnswers.takeFirst();
            },
            [this](QWidget*) {
                // The picture form always accepts.
                steps << "picture";
                return int(QDialog::Accepted);
            });
    }
};

TEST_F(TitleTest, LockLoopRunsTheFormsUntilUnlocked)
{
    TitledWindow window;
    CWindowTitle* title = window.title;
    // The probe reads this flag, so a row or a form can change the log-in state in the middle of
    // the loop.
    bool loggedIn = true;
    CSessionState::SetProbe([&] { return loggedIn; });
    // "refused, picture, accepted" runs unlock (0, refused), then picture, then unlock (1,
    // accepted). A notice during the form followed by a log-out stops the loop after the first
    // refused form. If the user is still logged in, the loop goes on as in that second row. With
    // nobody logged in, no form runs.
    const struct {
        const char* row;
        bool loggedIn;
        QList<int> answers;
        bool forcedOutDuringForm;
        bool stillLoggedInAfterNotice;
        QStringList steps;
    } cases[] = {
        {"nobody logged in", false, {}, false, true, {}},
        {"refused, picture, accepted", true, {0, 1}, false, true,
         {"unlock(locked look)", "picture", "unlock(locked look)"}},
        {"forced out during the form, logged out", true, {0}, true, false, {"unlock(locked look)"}},
        {"forced-out notice but still logged in", true, {0, 1}, true, true,
         {"unlock(locked look)", "picture", "unlock(locked look)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        loggedIn = c.loggedIn;
        LockScript script;
        script.title = title;
        script.unlockAnswers = c.answers;
        if (c.forcedOutDuringForm) {
            // `still` is copied for each row while the rest is captured by reference, so the
            // lambda sets that row's value.
            script.duringUnlock = [&, still = c.stillLoggedInAfterNotice] {
                // Delivers the state-9 notice from inside the unlock form.
                title->OnUpdateUserLoginState(9);
                loggedIn = still;
            };
        }
        script.Install();
        title->OnLockUser();
        EXPECT_EQ(script.steps, c.steps);
        // Every row ends unlocked, with the unlock icon back.
        EXPECT_FALSE(title->IsLocked());
        EXPECT_TRUE(title->GetLockBtn()->styleSheet().contains("ic_status_unlock_nor.png"));
    }

    // A notice while unlocked does not shorten the next lock.
    loggedIn = true;
    title->OnUpdateUserLoginState(9);
    title->OnUpdateUserLoginState(3);
    LockScript script;
    script.title = title;
    script.unlockAnswers = {0, 1};
    script.Install();
    title->OnLockUser();
    EXPECT_EQ(script.steps, (QStringList{"unlock(locked look)", "picture", "unlock(locked look)"}));
}

TEST_F(TitleTest, QuitDialogAsksWithItsForm)
{
    CQuitDialog dialog;
    dialog.setFixedSize(270, 183);
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Exit"));
    EXPECT_FALSE(dialog.GetCloseBtn()->isHidden());
    QWidget* form = dialog.GetSetUpUiWidget();
    EXPECT_EQ(form->objectName(), QStringLiteral("CQuitClass"));
    auto* label = form->findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Exit the parking lot client?"));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    dialog.show();
    lwtest::ExpectLooksRight(&dialog, QStringLiteral("QuitDialog"));
    // The skin's buttons, not the platform's: OK in the red command look,
    // Cancel in the white push look.
    const auto ground = [](QWidget* button) {
        // Grabs the button and counts its pixels by colour, with alpha forced to ff, to find the
        // colour that covers most of it.
        const QImage shot = button->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ++counts[shot.pixel(x, y) | 0xff000000u];
        // Key 0 can never occur, because every key has alpha ff. So counts.value(0) is 0 and the
        // first colour seen replaces it.
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        return QColor::fromRgb(most);
    };
    EXPECT_EQ(ground(dialog.GetConfirmBtn()), QColor(0xeb, 0x12, 0x1a));
    EXPECT_EQ(ground(dialog.GetCancelBtn()), QColor(Qt::white));
}

} // namespace
