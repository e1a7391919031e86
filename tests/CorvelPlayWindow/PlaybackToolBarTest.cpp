// The playback control tool bar of the build this executable links: its
// commands, its starting states, the speed text and its pictures.
#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackControlToolBar.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuParam.h>

#include <CorvelGUIToolkit/VolumeButton.h>

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace CorvelPlayWindow;

// Looks a child up by its object name, so each name in the tests must match the bar's object name
// exactly, spelling included. A name that matches nothing returns null, and callers assert against
// that before they use the button.
QToolButton* Button(CPlaybackControlToolBar& bar, const char* name)
{
    return bar.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Each row is checked for its tooltip, its starting enabled state, its fixed 50x28 size and its
// mapper entry. The button is then clicked, and exactly one SignalPlayControlCommand must carry
// that row's command id.
TEST(PlaybackControlToolBar, EachButtonSendsItsCommand)
{
    CPlaybackControlToolBar bar;
    bar.show();
    QSignalSpy commands(&bar, &CPlaybackControlToolBar::SignalPlayControlCommand);
    struct Row {
        const char* name;
        int command;
        const char* toolTip;
        bool enabled;
    };
    // The last three rows start disabled. The loop enables every button before clicking it,
    // because click() on a disabled QToolButton emits nothing and the spy would stay empty.
    const Row rows[] = {
        {"m_pReverseBtn", MenuReversePlay, "Reverse Play", true}, {"m_pStopBtn", MenuStop, "Stop", true},
        {"m_pPauseBtn", MenuPause, "Pause", true},                {"m_pSequenceBtn", MenuPlay, "Play", true},
        {"m_pRevFrameBtn", MenuReverseFrame, "Reverse Frame", true}, {"m_pFrametBtn", MenuSingleFrame, "Frame", true},
        {"m_pSpeedDownBtn", MenuSlow, "Speed Down", false},      {"m_pSpeedUpBtn", MenuFast, "Speed Up", false},
        {"m_pVolumeBtn", MenuSound, "Volume", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QToolButton* button = Button(bar, row.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(row.toolTip));
        EXPECT_EQ(button->isEnabled(), row.enabled) << "starting state";
        EXPECT_EQ(button->size(), QSize(50, 28));
        // mapping(int) returns the object registered for that id, so this ties the command id to
        // this very button and not just to any sender of the mapper.
        EXPECT_EQ(bar.GetSignalMapper()->mapping(row.command), button);
        button->setEnabled(true);
        // The spy is cleared for each row, so the count of one and at(0) refer only to this row's
        // click.
        commands.clear();
        button->click();
        ASSERT_EQ(commands.count(), 1);
        EXPECT_EQ(commands.at(0).at(0).toInt(), row.command);
    }
    // qobject_cast yields null unless the volume button really is the toolkit's CVolumeButton
    // subclass.
    EXPECT_NE(qobject_cast<CorvelGUIToolkit::CVolumeButton*>(Button(bar, "m_pVolumeBtn")), nullptr);
}

// The bar starts at "1x" with the volume button hidden and stop not auto-raised while pause is.
// SetSpeedText must then show up in the label looked up by its object name.
TEST(PlaybackControlToolBar, StartsAtNormalSpeedWithTheVolumeHidden)
{
    CPlaybackControlToolBar bar;
    bar.show();
    EXPECT_EQ(bar.GetSpeedText(), QStringLiteral("1x"));
    EXPECT_TRUE(Button(bar, "m_pVolumeBtn")->isHidden());
    EXPECT_FALSE(Button(bar, "m_pStopBtn")->autoRaise());
    EXPECT_TRUE(Button(bar, "m_pPauseBtn")->autoRaise());
    bar.SetSpeedText(QStringLiteral("1/8x"));
    EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("m_pSpeedLabel"))->text(), QStringLiteral("1/8x"));

    // Found by its object name as spelled; the item count taken next is the baseline for the two
    // additions.
    auto* layout = bar.findChild<QHBoxLayout*>(QStringLiteral("m_pHBLayut"));
    ASSERT_NE(layout, nullptr);
    const int items = layout->count();
    QObject notAWidget;
    // A plain QObject is not a widget, so AddToolButton must leave the layout's item count
    // unchanged.
    bar.AddToolButton(&notAWidget);
    EXPECT_EQ(layout->count(), items);
    // Created without a parent: AddToolButton must reparent it to the bar, which then deletes it
    // with its other children.
    auto* extra = new QToolButton;
    bar.AddToolButton(extra);
    EXPECT_EQ(layout->count(), items + 1);
    EXPECT_EQ(layout->itemAt(items)->widget(), extra);
    EXPECT_EQ(extra->parentWidget(), &bar);
    // Equal minimum and maximum sizes fix the added button at the same 50x28 the built-in buttons
    // have.
    EXPECT_EQ(extra->minimumSize(), QSize(50, 28));
    EXPECT_EQ(extra->maximumSize(), QSize(50, 28));
}

TEST(PlaybackControlToolBar, ThePicturesOfThisBuild)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    CPlaybackControlToolBar bar;
    // kPluginBuild chooses between the two resource folders, and every path checked below is built
    // from this prefix.
    const QString folder = kPluginBuild ? QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/")
                                        : QStringLiteral(":/ParkingLot/Images/ParkingLot/Playback/");
    const QString sheet = Button(bar, "m_pReverseBtn")->styleSheet();
    for (const char* picture : {"ToolBtnBgLeft.png", "ReversePlayBig.png", "ReversePlayBigHov.png",
                                "ReversePlayBigSel.png", "ReversePlayBigDis.png"})
        EXPECT_TRUE(sheet.contains(folder + QString::fromLatin1(picture))) << picture;
    EXPECT_TRUE(Button(bar, "m_pVolumeBtn")->styleSheet().contains(folder + QStringLiteral("Back.png")));
    // The plugin build ends here; only the console build checks that each named picture exists in
    // the loaded skin.
    if (kPluginBuild)
        return;
    // The console's skin brings every picture the bar names.
    QStringList named;
    for (QToolButton* button : bar.findChildren<QToolButton*>()) {
        // Captures the text between "url(" and the next ")", so "url(:/a/b.png)" yields
        // ":/a/b.png". Every match across every tool button's sheet is collected, duplicates
        // included.
        auto found = QRegularExpression(QStringLiteral("url\\(([^)]+)\\)")).globalMatch(button->styleSheet());
        while (found.hasNext())
            named << found.next().captured(1);
    }
    named << folder + QStringLiteral("CloseVolume.png") << folder + QStringLiteral("PlaySpeedBg.png");
    // The "+ 2" counts the two paths appended just above. The rest is the number of url(...)
    // captures, so a picture named twice counts twice.
    EXPECT_EQ(named.size(), 8 * 8 + 1 + 2);
    for (const QString& path : named)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // The speed label's background picture lives in its own sheet, not in any tool button's, which
    // is why it was appended by hand.
    EXPECT_TRUE(bar.findChild<QLabel*>(QStringLiteral("m_pSpeedLabel"))->styleSheet().contains(QStringLiteral("PlaySpeedBg.png")));
}

// Renders the bar in a non-default state, with speed-up enabled and "2x" shown. The result is
// compared against a reference image whose name ends in the build's kind.
TEST(PlaybackControlToolBar, Screenshot)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    CPlaybackControlToolBar bar;
    if (!kPluginBuild) {
        // The console's video views take the play-window sheet of the skin.
        QFile sheet(QStringLiteral(":/ParkingLot/Qss/CorvelPlayWindow/CorvelPlayWindow.qss"));
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
        // On the console build the skin's whole play-window sheet is applied, so the image
        // reflects that sheet and not only the bar's own.
        bar.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }
    Button(bar, "m_pSpeedUpBtn")->setEnabled(true);
    bar.SetSpeedText(QStringLiteral("2x"));
    // Shown only after the sheet, enable state and text are set, so the first paint already
    // carries them.
    bar.show();
    lwtest::ExpectLooksRight(&bar, QStringLiteral("playwindow_playback_toolbar_") +
                                       (kPluginBuild ? QStringLiteral("plugin") : QStringLiteral("console")));
}

} // namespace
