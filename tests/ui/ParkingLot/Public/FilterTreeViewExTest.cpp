#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/PageCut.h"
#include "ui/ParkingLot/Public/ItemDataRole.h"

#include "WidgetLook.h"

#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>
#include <TestSupport/EventLoops.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ParkingLot;
using CorvelGUIToolkit::CTreeViewItem;
using CorvelGUIToolkit::CTreeViewModel;

namespace {

QList<CTreeViewItem*> Rows(int first, int count)
{
    QList<CTreeViewItem*> items;
    for (int i = first; i < first + count; ++i) {
        auto* item = new CTreeViewItem({QStringLiteral("row%1").arg(i, 2, 10, QLatin1Char('0')),
                                        i % 2 ? QStringLiteral("odd") : QStringLiteral("even")});
        item->SetData(1, i, Qt::EditRole);
        items << item;
    }
    return items;
}

// A paged view over its own model, 18 rows per page.
struct PagedView {
    CTreeViewModel model;
    CFilterTreeViewEx view;
    QSignalSpy resets{&view, &CFilterTreeViewEx::SignalPageReset};

    PagedView(int rows)
    {
        model.SetHeaderLabels({"Name", "Kind"});
        view.SetModel(&model);
        view.SetItemsPerPage(18);
        view.AddItems(Rows(0, rows));
    }
    QList<QVariant> LastReset() const { return resets.isEmpty() ? QList<QVariant>() : resets.last(); }
    QStringList ShownNames() const
    {
        QStringList names;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            names << view.model()->index(row, 0).data().toString();
        return names;
    }
};

} // namespace

// Page tags are zero-padded to three digits and grow beyond.
TEST(PageCut, TagsAndCounts)
{
    EXPECT_EQ(PageTag(1), "Page001");
    EXPECT_EQ(PageTag(42), "Page042");
    EXPECT_EQ(PageTag(999), "Page999");
    EXPECT_EQ(PageTag(1000), "Page1000");
    const struct {
        const char* name;
        int rows, perPage, pages;
    } cases[] = {{"no rows", 0, 18, 1}, {"one row", 1, 18, 1}, {"exact pages", 36, 18, 2},
                 {"one row over", 37, 18, 3}, {"zero per page counts as one", 3, 0, 3},
                 {"negative per page counts as one", 3, -4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageCountOf(c.rows, c.perPage), c.pages);
    }
}

// Whole rows between header and scroll bar; a row height of 0 never divides by zero.
TEST(PageCut, FitRowsPerPage)
{
    EXPECT_EQ(FitRowsPerPage(300, 24, 17, 24), 10);
    EXPECT_EQ(FitRowsPerPage(30, 24, 17, 24), 0);
    EXPECT_EQ(FitRowsPerPage(100, 0, 0, 0), 100);
    EXPECT_EQ(UsableRowsPerPage(FitRowsPerPage(30, 24, 17, 24)), 1);
}

// 37 rows at 18 per page: three pages, tags written in the filter order, page 1 shown.
TEST(FilterTreeViewEx, CutsPagesAndTagsRows)
{
    PagedView t(37);
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{37, 3}));
    for (int row = 0; row < 37; ++row) {
        SCOPED_TRACE(row);
        const QString tag = t.model.index(row, 0).data(FilterTagRole).toString();
        EXPECT_EQ(tag, row < 18 ? "Page001" : row < 36 ? "Page002" : "Page003");
    }
    EXPECT_EQ(t.view.model()->rowCount(), 18);
    EXPECT_EQ(t.view.GetRowCount(), 37);

    const int resets = t.resets.count();
    t.view.GotoPage(3);
    EXPECT_EQ(t.ShownNames(), QStringList{"row36"});
    t.view.GotoPage(4);
    EXPECT_EQ(t.view.model()->rowCount(), 0) << "a page beyond the count shows no row";
    EXPECT_EQ(t.resets.count(), resets) << "GotoPage emits nothing";
}

// No row passes the filter: one empty page.
TEST(FilterTreeViewEx, EmptyFilterResult)
{
    PagedView t(37);
    t.view.FilterWithKeyWord("nothing");
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{0, 1}));
    EXPECT_EQ(t.view.model()->rowCount(), 0);
    t.view.FilterWithKeyWords({{"row10", "row12"}, {"even"}});
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{2, 1}));
    EXPECT_EQ(t.ShownNames(), (QStringList{"row10", "row12"}));
}

// Sorting cuts the pages anew from the sorted rows and shows page 1.
TEST(FilterTreeViewEx, SortingRecutsPages)
{
    PagedView t(37);
    t.view.GotoPage(2);
    t.view.header()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{37, 3}));
    EXPECT_EQ(t.ShownNames().first(), "row36");
    EXPECT_EQ(t.ShownNames().size(), 18);
    EXPECT_EQ(t.model.index(36, 0).data(FilterTagRole).toString(), "Page001");
    EXPECT_EQ(t.model.index(0, 0).data(FilterTagRole).toString(), "Page003");

    // Shown row -> page proxy -> filter proxy -> source.
    EXPECT_EQ(t.view.GetSourceRow(0), 36);
    EXPECT_EQ(t.view.GetData(0, 1), QVariant(36));
    EXPECT_EQ(t.view.GetData(1, 0).toString(), "row35");
    EXPECT_EQ(t.view.GetSourceRow(18), -1);
    EXPECT_FALSE(t.view.GetData(18, 0).isValid());
    EXPECT_FALSE(t.view.GetData(0, 7).isValid());

    // The outside entry of the paging widget sorts the same way.
    emit t.view.SignalSortContain(0, Qt::AscendingOrder);
    EXPECT_EQ(t.ShownNames().first(), "row00");
}

// AddItems drops an earlier key word; ClearItems leaves the last page report alone.
TEST(FilterTreeViewEx, AddItemsDropsKeyWordClearItemsKeepsReport)
{
    PagedView t(20);
    t.view.FilterWithKeyWord("row1");
    EXPECT_EQ(t.view.GetRowCount(), 10);
    t.view.AddItems(Rows(20, 2));
    EXPECT_EQ(t.view.GetRowCount(), 22);
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{22, 2}));

    const int resets = t.resets.count();
    t.view.ClearItems();
    EXPECT_EQ(t.model.rowCount(), 0);
    EXPECT_EQ(t.resets.count(), resets);
}

// With paging off the view shows every filtered row and the page proxy sorts.
TEST(FilterTreeViewEx, PagingOffShowsAllRows)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "Kind"});
    CFilterTreeViewEx view;
    view.SetModel(&model);
    view.SetPagingEnabled(false);
    QSignalSpy resets(&view, &CFilterTreeViewEx::SignalPageReset);
    view.SetItemsPerPage(5);
    view.AddItems(Rows(0, 12));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(view.model()->rowCount(), 12);
    view.SortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(view.GetData(0, 0).toString(), "row11");
    view.GotoPage(2);
    EXPECT_EQ(view.model()->rowCount(), 12);
}

// The fitted count comes from the view's own header, scroll bar and row sizes.
TEST(FilterTreeViewEx, AdaptiveFitsTheViewHeight)
{
    lwtest::UseFixedLook();
    PagedView t(60);
    t.view.resize(400, 300);
    t.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.view));
    t.view.SetItemsPerPage(0);
    const int expected = (t.view.height() - t.view.header()->sizeHint().height() -
                          t.view.horizontalScrollBar()->sizeHint().height()) /
                         t.view.GetRowHeight();
    ASSERT_GT(expected, 1);
    EXPECT_EQ(t.view.GetItemsPerPage(), expected);
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{60, PageCountOf(60, expected)}));
    lwtest::SaveScreenshot(t.view, "FilterTreeViewEx_adaptive");

    // Growing the view refits and reports the new size.
    QSignalSpy sized(&t.view, &CFilterTreeViewEx::SignalSizeChanged);
    t.view.resize(400, 300 + 5 * t.view.GetRowHeight());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return sized.count() >= 1; }));
    EXPECT_EQ(t.view.GetItemsPerPage(), expected + 5);

    // Too small for one row: paging still uses one row per page.
    sized.clear();
    t.view.resize(400, 10);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return sized.count() >= 1; }));
    EXPECT_EQ(t.view.GetItemsPerPage(), 1);
    EXPECT_EQ(t.LastReset(), (QList<QVariant>{60, 60}));
}

// A left double click reports the index under the mouse, also none; a right one does not.
TEST(FilterTreeViewEx, DoubleClicks)
{
    lwtest::UseFixedLook();
    PagedView t(3);
    t.view.resize(300, 300);
    t.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.view));
    QSignalSpy clicks(&t.view, &QAbstractItemView::doubleClicked);
    const QRect first = t.view.visualRect(t.view.model()->index(0, 0));
    QTest::mouseDClick(t.view.viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.last().at(0).toModelIndex().row(), 0);

    QTest::mouseDClick(t.view.viewport(), Qt::LeftButton, {}, QPoint(20, t.view.viewport()->height() - 5));
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_FALSE(clicks.last().at(0).toModelIndex().isValid());

    QTest::mouseDClick(t.view.viewport(), Qt::RightButton, {}, first.center());
    EXPECT_EQ(clicks.count(), 2);
}

// SetCurrentRow selects only rows of the shown page.
TEST(FilterTreeViewEx, SetCurrentRow)
{
    PagedView t(20);
    t.view.SetCurrentRow(17);
    EXPECT_EQ(t.view.currentIndex().row(), 17);
    t.view.SetCurrentRow(18);
    EXPECT_EQ(t.view.currentIndex().row(), 17);
    t.view.SetCurrentRow(-1);
    EXPECT_EQ(t.view.currentIndex().row(), 17);
}

// The health view sorts by the page's role and keeps no pages.
TEST(HealthFilterTreeViewEx, SortsByRoleWithoutPages)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "State"});
    const int rankRole = Qt::UserRole + 5;
    model.insertRows(0, Rows(0, 4));
    for (int row = 0; row < 4; ++row)
        model.setData(model.index(row, 1), 10 - row, rankRole);
    CHealthFilterTreeViewEx view;
    QSignalSpy resets(&view, &CHealthFilterTreeViewEx::SignalPageReset);
    view.SetModel(&model);
    view.SetSortRole(rankRole);
    view.SortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), "row03");
    view.SetItemsPerPage(25);
    EXPECT_EQ(view.GetItemsPerPage(), 25);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_FALSE(model.index(0, 0).data(FilterTagRole).isValid());
}
