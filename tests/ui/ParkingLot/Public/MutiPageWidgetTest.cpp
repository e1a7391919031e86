/*
 * Drives the paging widgets through their public calls and on-screen buttons, and checks what each
 * bar shows. CPagingState is tested alone first. UpdatePageInfo turns a total, a page and a
 * rows-per-page value into a page count, a current page, button states and the "/N" label, and
 * JumpTo judges the page edit's text. CMutiPageWidget is then fed in one of two ways: by the owner
 * through OnUpdatePageInfo, or, with local paging on, by its own model rows from AddItems. The
 * filter bar, the combined widget and the health bar are checked for their signals, folding and
 * title, and several tests compare screenshots after lwtest::UseFixedLook.
 */
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterWidgetEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/PageCut.h"
#include "ui/ParkingLot/Public/MutiPageWidget/HealthMutiPageWidget.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidgetEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/PagingState.h"

#include "ui_FilterWidgetUi.h"
#include "ui_HealthMutiPageWidgetUi.h"
#include "ui_MutiPageWidgetEx.h"
#include "ui_SimpleMutiPageWidgetUi.h"

#include "WidgetLook.h"

#include <TestSupport/Look.h>

#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>

#include <QIntValidator>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ParkingLot;
using CorvelGUIToolkit::CTreeViewItem;
using CorvelGUIToolkit::CTreeViewModel;

namespace {

// Builds count new rows for AddItems. Names are padded to two digits (row00 to row36), so text
// order matches number order. The kind is "truck" when i is a multiple of 3 and "car" otherwise,
// so 12 rows hold 4 trucks (rows 0, 3, 6 and 9), which the filter test relies on.
QList<CTreeViewItem*> Rows(int count)
{
    QList<CTreeViewItem*> items;
    for (int i = 0; i < count; ++i)
        items << new CTreeViewItem({QStringLiteral("row%1").arg(i, 2, 10, QLatin1Char('0')),
                                    i % 3 ? QStringLiteral("car") : QStringLiteral("truck")});
    return items;
}

// One reading of a paging bar, compared field by field in the table tests.
struct Bar {
    int pages;
    int current;
    bool back;
    bool forward;
};

// The back flag is true only when Home and Previous are both enabled, and the forward flag only
// when Next and Last both are.
Bar Read(const CMutiPageWidget& w)
{
    const auto* ui = w.GetUi();
    return {w.GetPageCount(), w.GetCurrentPage(), ui->pHomePageBtn->isEnabled() && ui->pPreviousBtn->isEnabled(),
            ui->pNextBtn->isEnabled() && ui->pLastPageBtn->isEnabled()};
}

// A concrete health bar for the tests: OnUpdatePageInfo is checked to show its fixed title, and
// ResetFilter does nothing.
class HealthTab : public CHealthMutiPageWidget {
public:
    using CHealthMutiPageWidget::CHealthMutiPageWidget;
    QString GetTitleText() override { return QStringLiteral("Encoding devices"); }
    void ResetFilter() override {}
};

} // namespace

// The owner's result decides page count, current page and which buttons work.
TEST(PagingState, UpdatePageInfo)
{
    // Each row gives the owner's total, page and rows per page, then the expected count, current
    // page and button states. For example, 37 rows at 18 a page is 36 plus one, so 3 pages. A
    // perPage of 0 counts as 18, so 37 rows again give 3 pages, and 101 rows at 100 a page give 2.
    const struct {
        const char* name;
        int total, page, perPage;
        int pages, current;
        bool back, forward;
    } cases[] = {
        {"empty result", 0, 0, 18, 1, 1, false, false},
        {"two full pages, on the last", 36, 2, 18, 2, 2, true, false},
        {"one row over, in the middle", 37, 2, 18, 3, 2, true, true},
        {"adaptive not fitted uses 18", 37, 1, 0, 3, 1, false, true},
        {"exactly one page of 100", 100, 1, 100, 1, 1, false, false},
        {"one over 100", 101, 1, 100, 2, 1, false, true},
        {"page beyond the count is kept", 10, 5, 18, 1, 5, true, true},
        {"negative total still one page", -5, 1, 18, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each row, so no earlier result carries into the next.
        CPagingState state;
        state.UpdatePageInfo(c.total, c.page, c.perPage);
        EXPECT_EQ(state.PageCount(), c.pages);
        EXPECT_EQ(state.CurrentPage(), c.current);
        EXPECT_EQ(state.CanGoBack(), c.back);
        EXPECT_EQ(state.CanGoForward(), c.forward);
        // The label is always "/" followed by the page count, so an empty result shows "/1".
        EXPECT_EQ(state.PageLabel(), QStringLiteral("/%1").arg(c.pages));
    }
}

// "Go" moves only to another existing page; anything else restores the edit.
TEST(PagingState, JumpTo)
{
    CPagingState state;
    // 50 rows at 10 a page make 5 pages with page 2 current, so only 1 to 5 are valid targets.
    state.UpdatePageInfo(50, 2, 10);
    EXPECT_EQ(state.JumpTo(""), CPagingState::Jump::Restore);
    EXPECT_EQ(state.JumpTo("   "), CPagingState::Jump::Restore);
    // The current page itself counts as Same, not Moved; the widget's OnJump test shows that it
    // emits no signal.
    EXPECT_EQ(state.JumpTo("2"), CPagingState::Jump::Same);
    EXPECT_EQ(state.JumpTo("0"), CPagingState::Jump::Restore);
    EXPECT_EQ(state.JumpTo("6"), CPagingState::Jump::Restore);
    EXPECT_EQ(state.JumpTo("x"), CPagingState::Jump::Restore);
    // Refused text leaves the current page unchanged.
    EXPECT_EQ(state.CurrentPage(), 2);
    // Surrounding spaces are ignored, and an accepted jump changes CurrentPage at once.
    EXPECT_EQ(state.JumpTo(" 5 "), CPagingState::Jump::Moved);
    EXPECT_EQ(state.CurrentPage(), 5);
}

// The paging bar shows what OnUpdatePageInfo reports: total, "/N", page edit and its range, buttons.
TEST(MutiPageWidget, OnUpdatePageInfoShowsTheBar)
{
    // Set before the widget is built, so its look matches the screenshot saved at the end.
    lwtest::UseFixedLook();
    CMutiPageWidget w;
    const auto* ui = w.GetUi();
    EXPECT_EQ(w.objectName(), "SimpleMutiPageWidgetUi");
    EXPECT_EQ(ui->pHomePageBtn->toolTip(), "Home Page");
    EXPECT_EQ(ui->pPageCmbBox->count(), 5);
    EXPECT_EQ(ui->pPageCmbBox->itemText(0), "adaptive");
    EXPECT_EQ(ui->pPageCmbBox->itemData(4).toInt(), 500);
    // 18 rows a page, so the cases below use the same counts as the CPagingState table.
    w.GetTreeView()->SetItemsPerPage(18);

    const struct {
        const char* name;
        int total, page;
        Bar bar;
    } cases[] = {
        {"empty", 0, 0, {1, 1, false, false}},
        {"last of two", 36, 2, {2, 2, true, false}},
        {"middle of three", 37, 2, {3, 2, true, true}},
        {"page kept beyond the count", 10, 5, {1, 5, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar is set only from the given total and page; this widget has no model.
        w.OnUpdatePageInfo(c.total, c.page);
        const Bar bar = Read(w);
        EXPECT_EQ(bar.pages, c.bar.pages);
        EXPECT_EQ(bar.current, c.bar.current);
        EXPECT_EQ(bar.back, c.bar.back);
        EXPECT_EQ(bar.forward, c.bar.forward);
        EXPECT_EQ(ui->pSumLabel->text(), QString::number(c.total));
        EXPECT_EQ(ui->pPageLabel->text(), QStringLiteral("/%1").arg(c.bar.pages));
        EXPECT_EQ(ui->pPageEdit->text(), QString::number(c.bar.current));
        // Each result resets the page edit's validator to accept 1 up to the page count.
        const auto* validator = qobject_cast<const QIntValidator*>(ui->pPageEdit->validator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->bottom(), 1);
        EXPECT_EQ(validator->top(), c.bar.pages);
    }
    // The middle of three pages, so the screenshot shows every button enabled.
    w.OnUpdatePageInfo(37, 2);
    w.resize(591, 373);
    lwtest::SaveScreenshot(w, "MutiPageWidget_owner");
}

// The view's fresh pages bring the bar back to page 1; Clear and ResetPageInfo show an empty result.
TEST(MutiPageWidget, PageResetClearAndResetPageInfo)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "Kind"});
    CMutiPageWidget w;
    w.SetModel(&model);
    // With local paging the bar counts the model's rows itself: 37 rows at 18 a page give 3 pages,
    // on page 1, without any OnUpdatePageInfo.
    w.SetLocalPagingEnabled(true);
    w.GetTreeView()->SetItemsPerPage(18);
    w.AddItems(Rows(37));
    Bar bar = Read(w);
    EXPECT_EQ(bar.pages, 3);
    EXPECT_EQ(bar.current, 1);
    EXPECT_FALSE(bar.back);
    EXPECT_TRUE(bar.forward);
    EXPECT_EQ(w.GetUi()->pPageLabel->text(), "/3");
    EXPECT_EQ(w.GetRecordCount(), 37);

    // Clear empties the model as well and returns the bar to one empty page.
    w.Clear();
    bar = Read(w);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(w.GetUi()->pSumLabel->text(), "0");
    EXPECT_EQ(w.GetUi()->pPageLabel->text(), "/1");
    EXPECT_EQ(bar.current, 1);
    EXPECT_FALSE(bar.back || bar.forward);

    // Index 3 and a large result are set first, so ResetPageInfo has something to undo; that
    // includes the rows-per-page choice, which goes back to index 0.
    w.GetUi()->pPageCmbBox->setCurrentIndex(3);
    w.OnUpdatePageInfo(900, 2);
    w.ResetPageInfo();
    bar = Read(w);
    EXPECT_EQ(w.GetUi()->pSumLabel->text(), "0");
    EXPECT_EQ(w.GetUi()->pPageLabel->text(), "/1");
    EXPECT_EQ(w.GetUi()->pPageEdit->text(), "1");
    EXPECT_EQ(bar.pages, 1);
    EXPECT_FALSE(bar.back || bar.forward);
    EXPECT_EQ(w.GetUi()->pPageCmbBox->currentIndex(), 0);
}

// "Go" emits only for another page; an empty edit gets the current page back.
TEST(MutiPageWidget, OnJump)
{
    CMutiPageWidget w;
    // Owner mode with 5 pages and page 2 current, so a move only emits SignalPageChanged.
    w.SetLocalPagingEnabled(false);
    w.GetTreeView()->SetItemsPerPage(10);
    w.OnUpdatePageInfo(50, 2);
    QSignalSpy changed(&w, &CMutiPageWidget::SignalPageChanged);
    auto* edit = w.GetUi()->pPageEdit;

    // Blank text is refused: the edit gets the current page back and no signal is emitted.
    edit->setText("  ");
    QTest::mouseClick(w.GetUi()->pJumpBtn, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_EQ(changed.count(), 0);

    // Going to the page already shown emits nothing.
    edit->setText("2");
    QTest::mouseClick(w.GetUi()->pJumpBtn, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);

    edit->setText("4");
    // Return in the edit jumps just as the Go button does.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(w.GetCurrentPage(), 4);
}

// The rows-per-page choice sets the view: a number as it is, "adaptive" the fitted count.
TEST(MutiPageWidget, ItemsPerPageComboSetsTheView)
{
    lwtest::UseFixedLook();
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "Kind"});
    CMutiPageWidget w;
    w.SetModel(&model);
    // Shown and exposed so the view has its real height, which the adaptive count depends on.
    w.resize(591, 373);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* combo = w.GetItemPerPageComboBox();
    combo->setCurrentIndex(combo->findText("300"));
    EXPECT_EQ(w.GetItemsPerPage(), 300);
    combo->setCurrentIndex(combo->findText("adaptive"));
    CFilterTreeViewEx* view = w.GetTreeView();
    // "adaptive" asks FitRowsPerPage for the number of rows that fit the view's height at its row
    // height.
    EXPECT_EQ(w.GetItemsPerPage(), FitRowsPerPage(*view, view->GetRowHeight()));

    // A new list replaces the choices without touching the view.
    w.SetItemPerPageList({{7, "7"}, {20, "20"}});
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(w.GetItemsPerPage(), FitRowsPerPage(*view, view->GetRowHeight()));
    combo->setCurrentIndex(1);
    EXPECT_EQ(w.GetItemsPerPage(), 20);
}

// Owner paging only reports the page; local paging moves the view at once.
TEST(MutiPageWidget, OwnerAndLocalPaging)
{
    // One model serves both widgets; the first block clears it before the second adds its rows.
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "Kind"});
    {
        CMutiPageWidget w;
        w.SetModel(&model);
        // In owner mode Next only asks for page 2. The rows and the page edit wait for the owner's
        // next OnUpdatePageInfo, and the record count is the owner's 370, not the 37 model rows.
        w.SetLocalPagingEnabled(false);
        w.GetTreeView()->SetItemsPerPage(18);
        w.AddItems(Rows(37));
        w.OnUpdatePageInfo(370, 1);
        QSignalSpy changed(&w, &CMutiPageWidget::SignalPageChanged);
        QTest::mouseClick(w.GetUi()->pNextBtn, Qt::LeftButton);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(w.GetCurrentPage(), 2);
        EXPECT_EQ(w.GetTreeView()->model()->rowCount(), 37) << "the owner's rows stay as they are";
        EXPECT_EQ(w.GetUi()->pPageEdit->text(), "1") << "the bar waits for the owner's next result";
        EXPECT_EQ(w.GetRecordCount(), 370);
        w.Clear();
    }
    {
        CMutiPageWidget w;
        w.SetModel(&model);
        // In local mode, 37 rows at 18 a page make pages that start at row00, row18 and row36, and
        // each button moves the view itself.
        w.SetLocalPagingEnabled(true);
        w.GetTreeView()->SetItemsPerPage(18);
        w.AddItems(Rows(37));
        QTest::mouseClick(w.GetUi()->pNextBtn, Qt::LeftButton);
        EXPECT_EQ(w.GetData(0, 0).toString(), "row18");
        EXPECT_EQ(w.GetUi()->pPageEdit->text(), "2");
        QTest::mouseClick(w.GetUi()->pLastPageBtn, Qt::LeftButton);
        EXPECT_EQ(w.GetData(0, 0).toString(), "row36");
        EXPECT_FALSE(w.GetUi()->pNextBtn->isEnabled());
        QTest::mouseClick(w.GetUi()->pHomePageBtn, Qt::LeftButton);
        EXPECT_EQ(w.GetData(0, 0).toString(), "row00");
        // A descending sort puts row36 first while page 1 is shown, so the sort covers all 37
        // rows, not just the visible page.
        emit w.SignalSortText(0, Qt::DescendingOrder);
        EXPECT_EQ(w.GetData(0, 0).toString(), "row36");
    }
}

// The filter bar emits the trimmed key word; Clear Filter empties it and keeps the combo boxes.
TEST(FilterWidgetEx, KeyWordAndClear)
{
    CFilterWidgetEx bar;
    auto* ui = bar.GetUi();
    EXPECT_EQ(bar.objectName(), "FilterWidgetUi");
    // The key-word edit starts disabled until SetKeyWord is called.
    EXPECT_FALSE(ui->pKeywordEdt->isEnabled());
    EXPECT_EQ(ui->pFilterBtn->GetText(), "Filter");
    QSignalSpy keyWord(&bar, &CFilterWidgetEx::SignalFilterWithKeyWord);
    QSignalSpy lists(&bar, &CFilterWidgetEx::SignalFilterWithKeyWords);
    QSignalSpy cleared(&bar, &CFilterWidgetEx::SignalClearFilter);
    QSignalSpy more(&bar, &CFilterWidgetEx::SignalMoreBtnClicked);

    // Filter with no key word still emits the key-words signal once.
    QTest::mouseClick(ui->pFilterBtn, Qt::LeftButton);
    EXPECT_EQ(lists.count(), 1);

    // Setting a key word enables its edit and disables pFrameCtrl; Return then emits the trimmed
    // text.
    bar.SetKeyWord("  plate ");
    EXPECT_TRUE(ui->pKeywordEdt->isEnabled());
    EXPECT_FALSE(ui->pFrameCtrl->isEnabled());
    QTest::keyClick(ui->pKeywordEdt, Qt::Key_Return);
    ASSERT_EQ(keyWord.count(), 1);
    EXPECT_EQ(keyWord.last().at(0).toString(), "plate");

    // Clear Filter empties only the key word; the sub-type combo keeps its text.
    ui->pComboSubType->setEditText("Car");
    QTest::mouseClick(ui->pFilterClearBtn, Qt::LeftButton);
    EXPECT_TRUE(ui->pKeywordEdt->text().isEmpty());
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(ui->pComboSubType->currentText(), "Car");
    QTest::mouseClick(ui->pMoreBtn, Qt::LeftButton);
    EXPECT_EQ(more.count(), 1);

    CTreeViewModel model;
    model.SetHeaderLabels({"Time", "Type"});
    // After SetModel, both labels show "Type:" for this model's headers.
    bar.SetModel(&model);
    EXPECT_EQ(ui->pLblA->text(), "Type:");
    EXPECT_EQ(ui->pLblB->text(), "Type:");
}

// The filter bar folds in and out under its strip, and its choices reach the paged table.
TEST(MutiPageWidgetEx, ShowHideAndRelays)
{
    lwtest::UseFixedLook();
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "Kind"});
    CMutiPageWidgetEx w;
    w.SetModel(&model);
    // Local paging is on, so the filter's result is counted from the model's own 12 rows.
    w.GetMutiPageWidget()->SetLocalPagingEnabled(true);
    w.AddItems(Rows(12));
    w.resize(759, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* ui = w.GetUi();
    // The filter bar starts folded, and the strip's style sheet shows the picture for unfolding.
    EXPECT_TRUE(ui->pFilterWidget->isHidden());
    EXPECT_TRUE(ui->pCtrlWidget->styleSheet().contains("SepShow.png"));

    // Each click on pShowHideBtn flips the bar and swaps SepShow.png for SepHide.png in the
    // strip's style sheet.
    QTest::mouseClick(ui->pShowHideBtn, Qt::LeftButton);
    EXPECT_TRUE(ui->pFilterWidget->isVisible());
    EXPECT_TRUE(ui->pCtrlWidget->styleSheet().contains("SepHide.png"));
    lwtest::SaveScreenshot(w, "MutiPageWidgetEx_filter_shown");

    // The inner bar's More, Filter and Clear clicks are each relayed once as the outer widget's
    // signals.
    QSignalSpy more(&w, &CMutiPageWidgetEx::SignalMoreBtnClicked);
    QSignalSpy lists(&w, &CMutiPageWidgetEx::SignalFilterWithKeyWords);
    QSignalSpy cleared(&w, &CMutiPageWidgetEx::SignalClearFilter);
    auto* bar = ui->pFilterWidget->GetUi();
    QTest::mouseClick(bar->pMoreBtn, Qt::LeftButton);
    QTest::mouseClick(bar->pFilterBtn, Qt::LeftButton);
    QTest::mouseClick(bar->pFilterClearBtn, Qt::LeftButton);
    EXPECT_EQ(more.count(), 1);
    EXPECT_EQ(lists.count(), 1);
    EXPECT_EQ(cleared.count(), 1);

    // " truck " reaches the table trimmed. Among rows 0 to 11, rows 0, 3, 6 and 9 are trucks, so 4
    // records remain.
    ui->pFilterWidget->SetKeyWord(" truck ");
    QTest::mouseClick(bar->pFilterBtn, Qt::LeftButton);
    EXPECT_EQ(w.GetMutiPageWidget()->GetRecordCount(), 4);

    QTest::mouseClick(ui->pShowHideBtn, Qt::LeftButton);
    EXPECT_TRUE(ui->pFilterWidget->isHidden());
    EXPECT_TRUE(ui->pCtrlWidget->styleSheet().contains("SepShow.png"));

    w.SetFilterVisible(true);
    EXPECT_TRUE(ui->pFilterWidget->isVisible());
    // SetFilterVisible(false) hides the strip as well as the bar.
    w.SetFilterVisible(false);
    EXPECT_TRUE(ui->pFilterWidget->isHidden());
    EXPECT_TRUE(ui->pCtrlWidget->isHidden());

    // Clear empties the model and resets the inner bar's total to 0.
    w.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(w.GetMutiPageWidget()->GetUi()->pSumLabel->text(), "0");
}

// The health paging bar shows the tab's title with each result and pages for its owner.
TEST(HealthMutiPageWidget, TitleAndOwnerPaging)
{
    lwtest::UseFixedLook();
    HealthTab w;
    auto* ui = w.GetUi();
    EXPECT_EQ(w.objectName(), "HealthMutiPageWidgetUi");
    EXPECT_EQ(ui->pHomePageBtn->toolTip(), "First Page");
    EXPECT_EQ(ui->pChkAbnOnly->text(), "Abnormal Only");
    // At 20 a page, 45 rows is 40 plus 5, so 3 pages.
    w.SetItemPerPageList({{20, "20"}, {50, "50"}});
    w.GetTreeView()->SetItemsPerPage(20);
    // Each result also sets the title from GetTitleText.
    w.OnUpdatePageInfo(45, 1);
    EXPECT_EQ(ui->pLabelTitle->text(), "Encoding devices");
    EXPECT_EQ(ui->pPageLabel->text(), "/3");
    QSignalSpy changed(&w, &CHealthMutiPageWidget::SignalPageChanged);
    // Last moves CurrentPage to 3 and emits once; the Next button follows only when the owner
    // reports page 3 back.
    QTest::mouseClick(ui->pLastPageBtn, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(w.GetCurrentPage(), 3);
    w.OnUpdatePageInfo(45, 3);
    EXPECT_FALSE(ui->pNextBtn->isEnabled());
    w.resize(514, 373);
    lwtest::SaveScreenshot(w, "HealthMutiPageWidget");
}

// The paging bars show their page buttons' pictures (normal and disabled) and
// every caption whole and readable, on the first, a middle and the last page.
TEST(MutiPageWidget, PagingBarsLookFinished)
{
    lwtest::UseFixedLook();
    CMutiPageWidget simple;
    HealthTab health;
    // Each bar is paired with a lambda that feeds it, so one loop covers both classes.
    const struct {
        const char* name;
        QWidget* bar;
        std::function<void(int total, int page)> show;
    } bars[] = {
        {"MutiPageWidget", &simple, [&](int total, int page) { simple.OnUpdatePageInfo(total, page); }},
        {"HealthMutiPageWidget", &health, [&](int total, int page) { health.OnUpdatePageInfo(total, page); }},
    };
    const struct {
        const char* name;
        int total;
        int page;
    } pages[] = {{"first", 600, 1}, {"middle", 600, 3}, {"last", 600, 6}};
    simple.GetTreeView()->SetItemsPerPage(100);
    health.GetTreeView()->SetItemsPerPage(100);
    for (const auto& bar : bars) {
        bar.bar->resize(760, 373);
        // Each bar is shown once and then refreshed for every page, so each reference image is the
        // same widget in another state.
        bar.bar->show();
        for (const auto& page : pages) {
            SCOPED_TRACE(std::string(bar.name) + " " + page.name);
            bar.show(page.total, page.page);
            // The reference name joins the bar and the page, for example MutiPageWidget_middle.
            lwtest::ExpectLooksRight(bar.bar, QStringLiteral("%1_%2").arg(QLatin1String(bar.name), QLatin1String(page.name)));
        }
    }
}
