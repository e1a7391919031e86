// The search pages' tool menu: which buttons each mode shows and how they
// look, the condition panel's two buttons, and the signals of the clicks.

#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include <CorvelGUIToolkit/IConButton.h>
#include <Plinth/Assert.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CorvelGUIToolkit::CIConButton;
using ParkingLot::CToolMenuWidget;

// Finds a tool-menu button by object name; a missing name fails the current test and puts the name
// in the message.
CIConButton* Button(const CToolMenuWidget& menu, const char* name)
{
    auto* button = menu.findChild<CIConButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The export page's buttons that are not hidden, in order.
QStringList Shown(const CToolMenuWidget& menu)
{
    // Checks a fixed list in this order, so the result compares directly with each row's expected
    // list.
    QStringList shown;
    for (const char* name : {"m_pBtnExport", "m_pBtnClear", "m_pBtnAudioOn", "m_pBtnPopup"})
        if (!Button(menu, name)->isHidden())
            shown << QString::fromLatin1(name);
    return shown;
}

QString Page(const CToolMenuWidget& menu)
{
    // Returns the object name of the stacked widget's current page, such as m_pageExport or
    // m_pageImport.
    return menu.findChild<QStackedWidget*>(QStringLiteral("m_pStackedWidget"))->currentWidget()->objectName();
}

TEST(ToolMenuWidget, ModesShowTheirButtonsAndLooks)
{
    // One mode per row: the call that sets it, the page then shown, the visible export-page
    // buttons, Clear's caption and picture, and whether the style sheet uses the filter picture.
    struct Row {
        const char* name;
        std::function<void(CToolMenuWidget&)> mode;
        const char* page;
        QStringList shown;
        const char* clearText;
        const char* clearPicture;
        bool filterStyle;
    };
    // The import row switches the stack but leaves every export-page button as the constructor set
    // it.
    const Row rows[] = {
        {"after construction", [](CToolMenuWidget&) {}, "m_pageExport",
         {"m_pBtnExport", "m_pBtnClear", "m_pBtnAudioOn", "m_pBtnPopup"}, "Clear", "delete_nor.png", false},
        {"export and clear", [](CToolMenuWidget& m) { m.SetExportClearMode(); }, "m_pageExport", {"m_pBtnExport"},
         "Clear", "delete_nor.png", false},
        {"exception record", [](CToolMenuWidget& m) { m.SetExceptionRecordMode(); }, "m_pageExport",
         {"m_pBtnExport"}, "Exception Record", "Refresh_nor.png", false},
        {"export mode then exception-record look: the look changes, Clear stays hidden",
         [](CToolMenuWidget& m) {
             // Export-and-clear followed by the exception-record look changes Clear's caption and
             // picture but keeps it hidden, so the look call does not change visibility.
             m.SetExportClearMode();
             m.SetExceptionRecordButton();
         },
         "m_pageExport", {"m_pBtnExport"}, "Exception Record", "Refresh_nor.png", false},
        {"alarm", [](CToolMenuWidget& m) { m.SetAlarmMode(); }, "m_pageExport", {"m_pBtnAudioOn", "m_pBtnPopup"},
         "Clear", "delete_nor.png", true},
        {"alarm list hides audio and pop-up",
         [](CToolMenuWidget& m) {
             // Alarm mode shows audio and pop-up; hiding both leaves no export-page button
             // visible, while the filter picture stays in the style sheet.
             m.SetAlarmMode();
             m.SetAudioHidden(true);
             m.SetPopupHidden(true);
         },
         "m_pageExport", {}, "Clear", "delete_nor.png", true},
        {"import page", [](CToolMenuWidget& m) { m.ShowImportPage(); }, "m_pageImport",
         {"m_pBtnExport", "m_pBtnClear", "m_pBtnAudioOn", "m_pBtnPopup"}, "Clear", "delete_nor.png", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new menu for each row, so each mode starts from the constructor's state.
        CToolMenuWidget menu;
        row.mode(menu);
        EXPECT_EQ(Page(menu), QString::fromLatin1(row.page));
        EXPECT_EQ(Shown(menu), row.shown);
        EXPECT_EQ(Button(menu, "m_pBtnClear")->GetText(), QString::fromLatin1(row.clearText));
        EXPECT_EQ(Button(menu, "m_pBtnClear")->GetNormalPixmap(),
                  QStringLiteral(":/ParkingLot/Images/ParkingLot/") + QString::fromLatin1(row.clearPicture));
        // Only the alarm rows add the filter picture to the menu's own style sheet.
        EXPECT_EQ(menu.styleSheet().contains(QStringLiteral("ic_filter_nor.png")), row.filterStyle);
    }
}

TEST(ToolMenuWidget, ButtonLooksAndStates)
{
    CToolMenuWidget menu;
    EXPECT_EQ(menu.objectName(), QStringLiteral("CToolMenuWidget"));
    CIConButton* exportButton = Button(menu, "m_pBtnExport");
    EXPECT_TRUE(exportButton->IsBorderVisible());
    EXPECT_EQ(exportButton->GetText(), QStringLiteral("Export"));
    EXPECT_EQ(exportButton->GetDisabledPixmap(), QStringLiteral(":/ParkingLot/Images/ParkingLot/export_no.png"));
    EXPECT_EQ(Button(menu, "m_pBtnAdd")->GetNormalPixmap(),
              QStringLiteral(":/ParkingLot/Images/ParkingLot/Playback/add_nor.png"));
    EXPECT_EQ(Button(menu, "m_pBtnImport")->GetHoverPixmap(),
              QStringLiteral(":/ParkingLot/Images/ParkingLot/import_hover.png"));
    EXPECT_EQ(Button(menu, "m_pBtnAudioOn")->GetText(), QStringLiteral("Disable Audio"));
    EXPECT_EQ(Button(menu, "m_pBtnPopup")->GetText(), QStringLiteral("Close AutoPreview"));
    // Passing true switches both toggles to the captions, and for audio the picture, that turn the
    // feature back on.
    menu.SetAudioState(true);
    menu.SetPopupState(true);
    EXPECT_EQ(Button(menu, "m_pBtnAudioOn")->GetText(), QStringLiteral("Enable Audio"));
    EXPECT_EQ(Button(menu, "m_pBtnAudioOn")->GetNormalPixmap(),
              QStringLiteral(":/ParkingLot/Images/ParkingLot/Audio-on_nor.png"));
    EXPECT_EQ(Button(menu, "m_pBtnPopup")->GetText(), QStringLiteral("Open AutoPreview"));
    menu.SetExportEnabled(false);
    EXPECT_FALSE(exportButton->isEnabled());
    menu.SetExportVisible(false);
    EXPECT_TRUE(exportButton->isHidden());

    menu.SetExportVisible(true);
    // Shown so the layout places the export button; the menu position is then that button's
    // top-left on screen, and the height is its height.
    menu.resize(648, 349);
    menu.show();
    EXPECT_EQ(menu.GetMenuPosition(), exportButton->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(menu.GetHeight(), exportButton->height());
}

TEST(ToolMenuWidget, ClicksBecomeSignals)
{
    CToolMenuWidget menu;
    // Each entry pairs a button name with the signal its click should emit, as a member pointer
    // that QSignalSpy accepts.
    const std::vector<std::pair<const char*, void (CToolMenuWidget::*)()>> buttons = {
        {"m_pBtnExport", &CToolMenuWidget::SignalExportRecord}, {"m_pBtnClear", &CToolMenuWidget::SignalClear},
        {"m_pBtnAudioOn", &CToolMenuWidget::SignalAudio},       {"m_pBtnPopup", &CToolMenuWidget::SignalPopup},
        {"m_pBtnAdd", &CToolMenuWidget::SignalAdd},             {"m_pBtnDel", &CToolMenuWidget::SignalDelete},
        {"m_pBtnUpload", &CToolMenuWidget::SignalUpload},       {"m_pBtnImport", &CToolMenuWidget::SignalImport},
    };
    for (const auto& [name, signal] : buttons) {
        SCOPED_TRACE(name);
        // A new spy for each button counts only that button's signal, starting from zero.
        QSignalSpy spy(&menu, signal);
        Button(menu, name)->click();
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST(ToolMenuWidget, ConditionPanelOpensAndCloses)
{
    CToolMenuWidget menu;
    auto* open = menu.findChild<QPushButton*>(QStringLiteral("m_pSearchConditionBtn"));
    auto* close = menu.findChild<QPushButton*>(QStringLiteral("m_pSearchConditionHideBtn"));
    auto* panel = menu.findChild<QWidget*>(QStringLiteral("m_pSearchConditionWidget"));
    ASSERT_TRUE(open && close && panel);
    // The menu is built with the panel open, so only the hide button shows.
    EXPECT_TRUE(open->isHidden()) << "the panel starts open";
    EXPECT_FALSE(close->isHidden());
    EXPECT_FALSE(panel->isHidden());

    QSignalSpy shown(&menu, &CToolMenuWidget::SignalToolMenuShown);
    // Hiding the panel swaps the two buttons and emits nothing.
    close->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(close->isHidden());
    EXPECT_FALSE(open->isHidden());
    EXPECT_EQ(shown.count(), 0);
    // Opening the panel emits SignalToolMenuShown exactly once.
    open->click();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(open->isHidden());
    EXPECT_FALSE(close->isHidden());
    EXPECT_EQ(shown.count(), 1);
}

// On the log and alarm-log search pages the toggles show the skin's filter
// picture (not a blank square) and say what they do.
TEST(ToolMenuWidget, ConditionTogglesShowTheirPictureWithTheSkin)
{
    // The skin is loaded before the menu is built, so the toggles take its pictures.
    ASSERT_TRUE(lwtest::LoadSkin());
    CToolMenuWidget menu;
    menu.SetExportClearMode();
    menu.resize(800, 60);
    menu.show();
    auto* open = menu.findChild<QPushButton*>(QStringLiteral("m_pSearchConditionBtn"));
    auto* close = menu.findChild<QPushButton*>(QStringLiteral("m_pSearchConditionHideBtn"));
    ASSERT_TRUE(open && close);
    EXPECT_FALSE(open->toolTip().isEmpty());
    EXPECT_FALSE(close->toolTip().isEmpty());
    lwtest::ExpectLooksRight(&menu, QStringLiteral("ToolMenu_ConditionsOpen"));
    // The closed state gets its own reference image, because the toggles swap.
    close->click();
    lwtest::ExpectLooksRight(&menu, QStringLiteral("ToolMenu_ConditionsClosed"));
}

TEST(ToolMenuWidget, BottomWidgetsGoIntoThePanel)
{
    std::vector<std::string> asserted;
    // The hook records each failed assertion's expression in place of the default report; the
    // previous hook is put back at the end.
    const auto previous = Plinth::AssertEx::SetReportHook(
        [&asserted](const char* expression, const char*, int) { asserted.emplace_back(expression); });
    CToolMenuWidget menu;
    auto* grid = menu.findChild<QGridLayout*>(QStringLiteral("m_pGridLayoutBottom"));
    ASSERT_NE(grid, nullptr);
    // A null widget adds nothing to the grid and reports exactly one assertion.
    menu.AddBottomWidget(nullptr);
    EXPECT_EQ(grid->count(), 0);
    EXPECT_EQ(asserted, std::vector<std::string>{"NULL != pWidget"});
    auto* condition = new QWidget;
    // A real widget lands in the grid and becomes a child of the condition panel.
    menu.AddBottomWidget(condition);
    EXPECT_EQ(grid->count(), 1);
    EXPECT_EQ(condition->parentWidget(), menu.findChild<QWidget*>(QStringLiteral("m_pSearchConditionWidget")));
    Plinth::AssertEx::SetReportHook(previous);
}

} // namespace
