// The models of the paged health tables: several list models as one table
// with mapped columns, and the page window with its text and secondary
// filters; the same two filters without pages.
#include <CorvelGUIToolkit/Combination_Model.h>
#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>
#include <CorvelGUIToolkit/SecondarySortFilterModel.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CorvelGUIToolkit::CCombination_Model;
using CorvelGUIToolkit::CMultiPageSecondarySortFilterModel;
using CorvelGUIToolkit::CSecondarySortFilterModel;

// Three distinct item roles; the tests only rely on their being different from each other and from
// Qt::DisplayRole.
constexpr int kAddressRole = 636;
constexpr int kFlagRole = 1149;
constexpr int kSortRole = 172;

// A list of rows named "<prefix><n>" with an address and, for the listed
// rows, the exception flag.
std::unique_ptr<QStandardItemModel> List(const QString& prefix, int rows, const std::vector<int>& abnormal = {})
{
    auto list = std::make_unique<QStandardItemModel>();
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(prefix + QString::number(row));
        item->setData(QStringLiteral("10.0.0.%1").arg(row), kAddressRole);
        // Listed rows get the string "true" and all others an empty string, so a secondary pattern
        // of "true" selects exactly the listed rows.
        item->setData(std::find(abnormal.begin(), abnormal.end(), row) != abnormal.end() ? QStringLiteral("true")
                                                                                      : QString(),
                      kFlagRole);
        list->appendRow(item);
    }
    return list;
}

// Two columns: the name (sorted by name) and the address.
void MapColumns(CCombination_Model& table)
{
    // The column count is set before the headers and mappings; a header beyond it is refused, as
    // the combination test checks for column 2.
    table.SetColumnCount(2);
    table.setHeaderData(0, Qt::Horizontal, QStringLiteral("Alias"));
    table.setHeaderData(1, Qt::Horizontal, QStringLiteral("IP Address"));
    // Keeps 120 under header role 164 of column 1, read back later through headerData.
    table.setHeaderData(1, Qt::Horizontal, 120, 164);
    // Arguments are column, table role, source role. Column 0 answers display and sort roles from
    // the source's display text; column 1 answers display from the source's address role.
    table.AddMapping(0, Qt::DisplayRole, Qt::DisplayRole);
    table.AddMapping(0, kSortRole, Qt::DisplayRole);
    table.AddMapping(1, Qt::DisplayRole, kAddressRole);
}

// Reads each row's display text in one column, so a test compares what a view would show, in
// order.
QStringList Column(const QAbstractItemModel& model, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

// The table lists the models' rows in turn and answers only the roles its columns map.
TEST(CombinationModel, ListsRowsInTurnThroughTheMapping)
{
    auto cvrs = List(QStringLiteral("cvr"), 2);
    auto nvrs = List(QStringLiteral("nvr"), 3);
    CCombination_Model table;
    // In Fatal mode the tester aborts on any breach of the item model rules, both now and during
    // the changes that follow.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    MapColumns(table);
    table.AddModel(cvrs.get());
    table.AddModel(nvrs.get());
    // Adding the same list again and adding null are both ignored, so the count stays at 2 and
    // GetModel(2) is null.
    table.AddModel(nvrs.get()); // once only
    table.AddModel(nullptr);

    EXPECT_EQ(2, table.GetModelCount());
    EXPECT_EQ(nvrs.get(), table.GetModel(1));
    EXPECT_EQ(nullptr, table.GetModel(2));
    // Rows follow the order the lists were added: two cvr rows, then three nvr rows, so table row
    // 4 is nvr row 2 with address 10.0.0.2.
    EXPECT_EQ(QStringList({"cvr0", "cvr1", "nvr0", "nvr1", "nvr2"}), Column(table));
    EXPECT_EQ(QStringLiteral("10.0.0.2"), table.index(4, 1).data().toString());
    EXPECT_EQ(QStringLiteral("nvr2"), table.index(4, 0).data(kSortRole).toString());
    // A role that a column does not map gives an invalid value, even where the source has that
    // role.
    EXPECT_FALSE(table.index(4, 1).data(kSortRole).isValid()); // not mapped in column 1
    EXPECT_FALSE(table.index(0, 0).data(kAddressRole).isValid());
    EXPECT_EQ(QStringLiteral("10.0.0.1"), table.GetRowData(1, kAddressRole).toString());
    // Row 5 is one past the last of the five rows, so GetRowData gives an invalid value.
    EXPECT_FALSE(table.GetRowData(5, kAddressRole).isValid());
    EXPECT_EQ(QStringLiteral("IP Address"), table.headerData(1, Qt::Horizontal).toString());
    EXPECT_EQ(120, table.headerData(1, Qt::Horizontal, 164).toInt());
    EXPECT_FALSE(table.setHeaderData(2, Qt::Horizontal, QStringLiteral("beyond")));
}

// Rows the lists gain, lose or change show where they belong, with every column told.
TEST(CombinationModel, FollowsItsListsAndLetsGoOfThoseThatGo)
{
    auto first = List(QStringLiteral("a"), 2);
    auto second = List(QStringLiteral("b"), 2);
    CCombination_Model table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    MapColumns(table);
    table.AddModel(first.get());
    table.AddModel(second.get());

    // The row is appended to the first list as its row 2, and it enters the table at row 2, ahead
    // of the second list's rows.
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    first->appendRow(new QStandardItem(QStringLiteral("a2")));
    ASSERT_EQ(1, inserted.count());
    EXPECT_EQ(2, inserted.at(0).at(1).toInt());
    EXPECT_EQ(QStringList({"a0", "a1", "a2", "b0", "b1"}), Column(table));

    second->removeRow(0);
    EXPECT_EQ(QStringList({"a0", "a1", "a2", "b1"}), Column(table));

    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    // After the removal, the second list's row 0 is b1 at table row 3. The single dataChanged runs
    // from (3, 0) to (3, 1), so both mapped columns hear of an address change.
    second->item(0)->setData(QStringLiteral("10.9.9.9"), kAddressRole);
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(table.index(3, 0), changed.at(0).at(0).value<QModelIndex>());
    EXPECT_EQ(table.index(3, 1), changed.at(0).at(1).value<QModelIndex>());
    EXPECT_EQ(QStringLiteral("10.9.9.9"), table.index(3, 1).data().toString());

    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    // Deleting a list resets the table and drops that list, leaving only b1.
    first.reset();
    EXPECT_EQ(1, reset.count());
    EXPECT_EQ(1, table.GetModelCount());
    EXPECT_EQ(QStringList({"b1"}), Column(table));

    table.RemoveAllModels();
    EXPECT_EQ(0, table.rowCount());
    // After RemoveAllModels the table no longer follows the list, so the new row does not show.
    second->appendRow(new QStandardItem(QStringLiteral("b2"))); // no longer heard
    EXPECT_EQ(0, table.rowCount());
}

// The page window cuts unfiltered source positions; both filters work inside it.
TEST(MultiPageSecondarySortFilterModel, PageWindowsAndFiltersWithinThePage)
{
    // 25 rows, flagged at 3, 12, 13 and 24; row 14 becomes "Server*14" so the cases can show the
    // text filter treats dots and stars as plain characters.
    auto list = List(QStringLiteral("Server."), 25, {3, 12, 13, 24});
    list->item(14)->setText(QStringLiteral("Server*14"));
    CCombination_Model table;
    MapColumns(table);
    table.AddModel(list.get());

    // Pages cut source rows before filtering: page 3 of 10 is rows 20 to 24, so it holds five. A
    // page of 0 counts as page 1, and 0 rows per page counts as 1, so page 2 is source row 1
    // alone. On page 2, which is rows 10 to 19, the text "server.1" matches every row except
    // "Server*14", and the flag keeps only 12 and 13.
    const struct {
        const char* name;
        unsigned page;
        int rows;
        QString text;
        QString secondary;
        QStringList shown;
    } cases[] = {
        {"first page of ten", 1, 10, "", "", {"Server.0", "Server.1", "Server.2", "Server.3", "Server.4", "Server.5",
                                              "Server.6", "Server.7", "Server.8", "Server.9"}},
        {"last page holds the rest", 3, 10, "", "", {"Server.20", "Server.21", "Server.22", "Server.23", "Server.24"}},
        {"beyond the last page: nothing", 4, 10, "", "", {}},
        {"page 0 is page 1", 0, 2, "", "", {"Server.0", "Server.1"}},
        {"no rows per page is one row", 2, 0, "", "", {"Server.1"}},
        {"abnormal only, within page 2", 2, 10, "", "true", {"Server.12", "Server.13"}},
        {"text within the page, any case", 2, 10, "server.1", "", {"Server.10", "Server.11", "Server.12",
                                                                    "Server.13", "Server.15", "Server.16",
                                                                    "Server.17", "Server.18", "Server.19"}},
        {"a dot matches a dot only", 2, 10, "r.14", "", {}},
        {"a star matches a star only", 2, 10, "*", "", {"Server*14"}},
        {"the address column counts", 1, 10, "10.0.0.7", "", {"Server.7"}},
        {"both filters", 3, 10, "24", "true", {"Server.24"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMultiPageSecondarySortFilterModel proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setSourceModel(&table);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.SetSecondaryFilterRole(kFlagRole);
        // Page number first, then rows per page.
        proxy.SetMultiPageParam(c.page, c.rows);
        proxy.setFilterFixedString(c.text);
        proxy.SetSecondaryFilterRegExp(c.secondary);
        EXPECT_EQ(c.shown, Column(proxy));
    }
}

// Rows added later show when they fall in the window, and the window moves with them.
TEST(MultiPageSecondarySortFilterModel, DynamicRowsAndUnpagedStart)
{
    auto list = List(QStringLiteral("row"), 3, {1});
    CMultiPageSecondarySortFilterModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setDynamicSortFilter(true);
    proxy.SetSecondaryFilterRole(kFlagRole);
    proxy.setSourceModel(list.get());
    // With no page set, the page window does not limit rows.
    EXPECT_EQ(3, proxy.rowCount()); // no page set yet: every row
    proxy.SetSecondaryFilterRegExp(QStringLiteral("true")); // read from column 0 of a plain source
    EXPECT_EQ(QStringList({"row1"}), Column(proxy));
    proxy.SetSecondaryFilterRegExp(QString());

    // Page 2 of 2 is source rows 2 and 3; only row 2 exists yet.
    proxy.SetMultiPageParam(2, 2);
    EXPECT_EQ(QStringList({"row2"}), Column(proxy));
    // The new source row 3 falls inside the window, so it shows.
    list->appendRow(new QStandardItem(QStringLiteral("row3")));
    EXPECT_EQ(QStringList({"row2", "row3"}), Column(proxy));
    // Inserting at the front shifts every source row down by one, so the window's rows 2 and 3 now
    // hold row1 and row2.
    list->insertRow(0, new QStandardItem(QStringLiteral("first")));
    EXPECT_EQ(QStringList({"row1", "row2"}), Column(proxy));
    list->removeRow(0);
    EXPECT_EQ(QStringList({"row2", "row3"}), Column(proxy));

    // A flag that changes re-filters the row.
    proxy.SetSecondaryFilterRegExp(QStringLiteral("true"));
    // Neither row2 nor the appended row3 has the flag, so nothing in the window passes.
    EXPECT_EQ(0, proxy.rowCount());
    // item(3) is row3; giving it the flag makes it pass without another call to the proxy.
    list->item(3)->setData(QStringLiteral("true"), kFlagRole);
    EXPECT_EQ(QStringList({"row3"}), Column(proxy));
}

// Without pages: both filters over every row, and the proxy's own sort.
TEST(SecondarySortFilterModel, BothFiltersOverAllRowsAndItsOwnSort)
{
    // 12 rows flagged at 3, 10 and 11, with no page window.
    auto list = List(QStringLiteral("Server."), 12, {3, 10, 11});
    CCombination_Model table;
    MapColumns(table);
    table.AddModel(list.get());

    // The secondary pattern is tried against the flag role and not against column 1's address, so
    // "^10\.0\.0\.1$" matches nothing. The text "SERVER.1" ignores case and matches Server.1,
    // Server.10 and Server.11. Server.2 has no flag, so the last case shows nothing.
    const struct {
        const char* name;
        QString text;
        QString secondary;
        QStringList shown;
    } cases[] = {
        {"no filter: every row", "", "", {"Server.0", "Server.1", "Server.2", "Server.3", "Server.4", "Server.5",
                                          "Server.6", "Server.7", "Server.8", "Server.9", "Server.10", "Server.11"}},
        {"abnormal only", "", "true", {"Server.3", "Server.10", "Server.11"}},
        {"the row item's role, not a column's", "", "^10\\.0\\.0\\.1$", {}},
        {"text only, any case", "SERVER.1", "", {"Server.1", "Server.10", "Server.11"}},
        {"both filters", "server.1", "true", {"Server.10", "Server.11"}},
        {"no row passes both", "Server.2", "true", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSecondarySortFilterModel proxy;
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setSourceModel(&table);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.SetSecondaryFilterRole(kFlagRole);
        proxy.setFilterFixedString(c.text);
        proxy.SetSecondaryFilterRegExp(c.secondary);
        // The getter returns the pattern exactly as it was given.
        EXPECT_EQ(c.secondary, proxy.GetSecondaryFilterRegExp());
        EXPECT_EQ(c.shown, Column(proxy));
    }

    // A plain source: the role of column 0; a changed flag re-filters; sorting
    // orders what passes.
    auto plain = List(QStringLiteral("row"), 3, {0, 2});
    CSecondarySortFilterModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(plain.get());
    proxy.SetSecondaryFilterRole(kFlagRole);
    EXPECT_EQ(kFlagRole, proxy.GetSecondaryFilterRole());
    proxy.SetSecondaryFilterRegExp(QStringLiteral("true"));
    EXPECT_EQ(QStringList({"row0", "row2"}), Column(proxy));
    // Descending sort on column 0 orders the rows that passed: row2, then row0.
    proxy.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(QStringList({"row2", "row0"}), Column(proxy));
    // Setting row1's flag re-filters it in, and the dynamic sort places it between row2 and row0.
    plain->item(1)->setData(QStringLiteral("true"), kFlagRole);
    EXPECT_EQ(QStringList({"row2", "row1", "row0"}), Column(proxy));
    // An empty pattern turns the secondary filter off, so all three rows show.
    proxy.SetSecondaryFilterRegExp(QString());
    EXPECT_EQ(3, proxy.rowCount());
}
