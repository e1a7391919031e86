/*
 * A fresh four-row, two-column source and a new proxy are built for each case. The test checks
 * which rows a key word, the condition lists, a tag or ReFilter let through, and which filter kind
 * GetFilterKind then reports. Shown reads column 1 in proxy order, so each expected list names the
 * rows that passed. A last test checks that sorting ignores case and keeps equal rows in source
 * order.
 */
#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/ItemDataRole.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>

using ParkingLot::CFilterProxyModelEx;
using ParkingLot::FilterTagRole;

namespace {

// Four rows: date, text, tag of column 0 (empty: none).
QStandardItemModel* MakeSource(QObject* parent)
{
    // The model belongs to parent, so the caller's owner object deletes it.
    auto* model = new QStandardItemModel(parent);
    const struct {
        const char* date;
        const char* text;
        const char* tag;
    } rows[] = {{"2015-01-01", "xaby", ""}, {"2015-01-31", "xABy", "Page002"}, {"2015-02-01", "car", "Page001"},
                {"2015-01-15", "ab", ""}};
    for (const auto& row : rows) {
        auto* date = new QStandardItem(QString::fromLatin1(row.date));
        // The first character decides: an empty tag string sets no FilterTagRole data, so rows
        // "xaby" and "ab" carry no tag.
        if (*row.tag)
            date->setData(QString::fromLatin1(row.tag), FilterTagRole);
        model->appendRow({date, new QStandardItem(QString::fromLatin1(row.text))});
    }
    return model;
}

// The proxy row order is kept, so a test also sees the sort order.
QStringList Shown(const CFilterProxyModelEx& proxy)
{
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
        texts << proxy.index(row, 1).data().toString();
    return texts;
}

} // namespace

// Each filter call, alone or after another, shows exactly the rows its rule lets through.
TEST(FilterProxyModelEx, RowTestsAndReFilter)
{
    using L = std::vector<QStringList>;
    // The kind is 1 after a key word and 0 otherwise. An empty tag passes the two untagged rows. A
    // tag passes rows whose tag matches plus the untagged ones, so Page002 keeps xaby, xABy and
    // ab. Range ends are inclusive, so 01-01..01-31 keeps rows 0, 1 and 3. In a later list, "x"
    // must match a whole text, so xaby fails.
    const struct {
        const char* name;
        std::function<void(CFilterProxyModelEx&)> apply;
        QStringList shown;
        int kind;
    } cases[] = {
        {"fresh proxy runs the tag test with an empty tag", [](CFilterProxyModelEx&) {}, {"xaby", "ab"}, 0},
        {"key word is case-sensitive", [](CFilterProxyModelEx& p) { p.FilterWithKeyWord("ab"); }, {"xaby", "ab"}, 1},
        {"key word matches any column", [](CFilterProxyModelEx& p) { p.FilterWithKeyWord("02-01"); }, {"car"}, 1},
        {"empty key word passes every row", [](CFilterProxyModelEx& p) { p.FilterWithKeyWord(""); },
         {"xaby", "xABy", "car", "ab"}, 1},
        {"both range ends belong to column 0's range",
         [](CFilterProxyModelEx& p) { p.FilterWithKeyWords(L{{"2015-01-01", "2015-01-31"}}); },
         {"xaby", "xABy", "ab"}, 0},
        {"an empty later list drops every row",
         [](CFilterProxyModelEx& p) { p.FilterWithKeyWords(L{{"2015-01-01", "2015-01-31"}, {}}); }, {}, 0},
        {"a later list matches whole texts",
         [](CFilterProxyModelEx& p) { p.FilterWithKeyWords(L{{"2015-01-01", "2015-12-31"}, {"ab", "car", "x"}}); },
         {"car", "ab"}, 0},
        {"an empty column-0 list passes every row", [](CFilterProxyModelEx& p) { p.FilterWithKeyWords(L{{}}); },
         {"xaby", "xABy", "car", "ab"}, 0},
        {"no lists pass every row", [](CFilterProxyModelEx& p) { p.FilterWithKeyWords(L{}); },
         {"xaby", "xABy", "car", "ab"}, 0},
        {"tag test after a key word keeps the key-word kind",
         [](CFilterProxyModelEx& p) {
             p.FilterWithKeyWord("x");
             // The tag test replaces the rows shown, but the kind stays 1 from the key word.
             p.FilterByTag("Page002");
         },
         {"xaby", "xABy", "ab"}, 1},
        {"ReFilter leaves the tag test for the key word",
         [](CFilterProxyModelEx& p) {
             p.FilterWithKeyWord("x");
             p.FilterByTag("Page002");
             // ReFilter reruns the key word "x": only xaby and xABy contain a lower-case x, and
             // the tag is forgotten.
             p.ReFilter();
         },
         {"xaby", "xABy"}, 1},
        {"ReFilter returns to the condition lists",
         [](CFilterProxyModelEx& p) {
             // 2015-01-20..2015-02-01 keeps 01-31 (xABy) and 02-01 (car), the end date included.
             p.FilterWithKeyWords(L{{"2015-01-20", "2015-02-01"}});
             p.FilterByTag("Page001");
             p.ReFilter();
         },
         {"xABy", "car"}, 0},
        {"ReFilter on a fresh proxy passes every row", [](CFilterProxyModelEx& p) { p.ReFilter(); },
         {"xaby", "xABy", "car", "ab"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The owner is declared before the proxy, so the proxy is destroyed first and never holds
        // a deleted source.
        QObject owner;
        CFilterProxyModelEx proxy;
        proxy.setSourceModel(MakeSource(&owner));
        c.apply(proxy);
        EXPECT_EQ(Shown(proxy), c.shown);
        EXPECT_EQ(proxy.GetFilterKind(), c.kind);
    }
}

// Sorting ignores case and keeps equal rows in their source order.
TEST(FilterProxyModelEx, SortsCaseInsensitivelyAndStably)
{
    QStandardItemModel model;
    for (const char* text : {"beta", "Alpha", "alpha", "Beta", "ALPHA"})
        model.appendRow({new QStandardItem(QString::fromLatin1(text)), new QStandardItem(QString::fromLatin1(text))});
    CFilterProxyModelEx proxy;
    proxy.setSourceModel(&model);
    // An empty key word passes every row, so all five reach the sort.
    proxy.FilterWithKeyWord(QString());
    proxy.sort(0, Qt::AscendingOrder);
    // The Alpha variants (source rows 1, 2, 4) keep their order, and so do the beta variants (rows
    // 0, 3).
    EXPECT_EQ(Shown(proxy), (QStringList{"Alpha", "alpha", "ALPHA", "beta", "Beta"}));
}
