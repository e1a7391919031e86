#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/TableView.h>
#include <CorvelGUIToolkit/MultilevelComboBox.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/TreeViewModel.h>

#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTest>

#include <gtest/gtest.h>

using namespace CorvelGUIToolkit;

namespace {
constexpr int kTagRole = 132;

QStringList Names(const CTreeViewModel& model, const QModelIndex& parent = {})
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}
} // namespace

// Rows go in as item lists at a position and come out by range; roles are kept apart.
TEST(TreeViewModel, InsertRemoveAndRoles)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Plate", "Lane"});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Lane");

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    EXPECT_TRUE(model.insertRows(0, {new CTreeViewItem({"A1", "1"}), new CTreeViewItem({"C3", "3"})}));
    EXPECT_TRUE(model.insertRows(1, {new CTreeViewItem({"B2", "2"})}));
    EXPECT_TRUE(model.insertRows(99, {new CTreeViewItem({"D4", "4"})})) << "a row past the end appends";
    EXPECT_FALSE(model.insertRows(0, QList<CTreeViewItem*>{}));
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(Names(model), (QStringList{"A1", "B2", "C3", "D4"}));

    const QModelIndex cell = model.index(1, 0);
    EXPECT_TRUE(model.setData(cell, "Page001", kTagRole));
    EXPECT_EQ(cell.data(kTagRole).toString(), "Page001");
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), "B2") << "edit falls back to display";
    model.setData(model.index(1, 1), 2, Qt::EditRole);
    EXPECT_EQ(model.index(1, 1).data(Qt::EditRole), QVariant(2));
    EXPECT_EQ(model.index(1, 1).data(Qt::DisplayRole).toString(), "2");
    EXPECT_FALSE(model.index(1, 2).isValid());

    EXPECT_FALSE(model.removeRows(3, 2));
    EXPECT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(Names(model), (QStringList{"A1", "D4"}));

    auto* parent = new CTreeViewItem({"P"});
    model.insertRows(2, {parent});
    const QModelIndex p = model.index(2, 0);
    model.insertRows(0, {new CTreeViewItem({"child"})}, p);
    EXPECT_EQ(Names(model, p), QStringList{"child"});
    EXPECT_EQ(model.parent(model.index(0, 0, p)), p);
}

// A cell's picture and its text report clicks as the picture; the rest of
// the cell, and cells without pictures, as text; the removal picture as such.
TEST(TableView, ClicksNameThePartOfTheCell)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Name", "Operation"});
    model.setHeaderData(1, Qt::Horizontal, 200, HeaderWidthRole);
    model.insertRows(0, {new CTreeViewItem({"first", QString()})});
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    model.setData(model.index(0, 1), picture, ItemPixmapRole);
    model.setData(model.index(0, 1), QStringLiteral("Detail"), ItemPixmapTextRole);
    model.setData(model.index(0, 1), picture, ItemDeletePixmapRole);
    CTableView view;
    view.SetPixmapLeftMargin(7);
    view.resize(400, 200);
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicks(&view, &CTableView::SignalClicked);
    const QRect cell = view.visualRect(model.index(0, 1));
    const struct {
        const char* part;
        QPoint at;
        CItemDataRole role;
    } cases[] = {
        {"margin", QPoint(cell.left() + 3, cell.center().y()), ItemTextRole},
        {"picture", QPoint(cell.left() + 7 + 8, cell.center().y()), ItemPixmapRole},
        {"its text", QPoint(cell.left() + 7 + 16 + 4 + 5, cell.center().y()), ItemPixmapRole},
        {"other cell", view.visualRect(model.index(0, 0)).center(), ItemTextRole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        clicks.clear();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, c.at);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.at(0).at(1).value<CItemDataRole>(), c.role);
    }
    const int textEnd = cell.left() + 7 + 16 + 4 + view.fontMetrics().horizontalAdvance("Detail");
    EXPECT_EQ(view.PartAt(model.index(0, 1), QPoint(textEnd + 4 + 8, cell.center().y())), ItemDeletePixmapRole);

    clicks.clear();
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(clicks.count(), 0) << "left clicks only";
}

// A cell's picture text is drawn whole where the cell has room for it: its
// width is not rounded down below what the drawing measures ("Det...").
TEST(TableView, APictureTextShowsWholeWhereItsCellHasRoom)
{
    const QStringList texts = {QStringLiteral("Detail"), QStringLiteral("Details"), QStringLiteral("Operation"),
                               QStringLiteral("Confirm alarm")};
    ASSERT_TRUE(lwtest::LoadSkin());
    CTreeViewModel model;
    model.SetHeaderLabels({"Operation"});
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGray);
    for (int row = 0; row < texts.size(); ++row) {
        model.insertRows(row, {new CTreeViewItem({QString()})});
        model.setData(model.index(row, 0), picture, ItemPixmapRole);
        model.setData(model.index(row, 0), texts[row], ItemPixmapTextRole);
    }
    CTableView view;
    view.SetPixmapLeftMargin(7);
    view.resize(400, 200);
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(QModelIndex());
    lwtest::LookOptions cells;
    cells.itemViews = true;
    EXPECT_EQ("", lwtest::LookProblems(&view, cells).join(QLatin1Char('\n')).toStdString());
}

// When rows first show, every column fits its caption and texts (a cell's
// picture and picture text too) and the last one takes the rest of the page;
// the operator's widths then stay while the same columns are shown again.
TEST(TableView, ColumnsFitTheirTextsOnFirstFill)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Alias", "Record Status", "Operation", "Remark"});
    for (int column = 0; column < 4; ++column)
        model.setHeaderData(column, Qt::Horizontal, 40, HeaderWidthRole);
    CTableView view;
    view.SetPixmapLeftMargin(11);
    view.resize(900, 300);
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ("", lwtest::TableProblems(&view).join(QLatin1Char('\n')).toStdString()) << "an empty table shows its captions";

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    model.insertRows(0, {new CTreeViewItem({"Encoder 12 camera 3 at the south gate", "Recording", QString(), "-"}),
                         new CTreeViewItem({"Encoder 2 camera 1", "Not recording", QString(), "-"})});
    for (int row = 0; row < 2; ++row) {
        model.setData(model.index(row, 2), picture, ItemPixmapRole);
        model.setData(model.index(row, 2), QStringLiteral("Details"), ItemPixmapTextRole);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ("", lwtest::TableProblems(&view).join(QLatin1Char('\n')).toStdString());
    const QHeaderView* header = view.header();
    EXPECT_EQ(header->length(), view.viewport()->width()) << "the last column fills the page";
    EXPECT_GT(view.columnWidth(2), 11 + 16 + view.fontMetrics().horizontalAdvance("Details"));

    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::Interactive) << column;
    view.setColumnWidth(0, 500);
    // A paged table puts its rows back through a fresh model attachment.
    view.setModel(nullptr);
    view.setModel(&model);
    view.setColumnWidth(0, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.columnWidth(0), 500) << "the same columns are not fitted again";

    // Emptied and filled again (a new search): the columns fit the new texts.
    const auto refill = [&](const QString& alias) {
        model.removeRows(0, model.rowCount());
        model.insertRows(0, {new CTreeViewItem({alias, "Recording", QString(), "-"})});
        QCoreApplication::processEvents();
    };
    refill(QStringLiteral("Encoder 12"));
    const int fitted = view.columnWidth(0);
    EXPECT_LT(fitted, 500);
    EXPECT_EQ("", lwtest::TableProblems(&view).join(QLatin1Char('\n')).toStdString());

    // The operator drags the first column wider: that width stays through
    // the next fill.
    QWidget* handles = header->viewport();
    const QPoint edge(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, header->height() / 2);
    const auto mouse = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handles->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(handles, &event);
    };
    mouse(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    mouse(QEvent::MouseMove, edge + QPoint(120, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, edge + QPoint(120, 0), Qt::NoButton);
    const int dragged = view.columnWidth(0);
    EXPECT_GT(dragged, fitted + 60);
    refill(QStringLiteral("Encoder 3"));
    EXPECT_EQ(view.columnWidth(0), dragged);

    CTreeViewModel other;
    other.SetHeaderLabels({"Time", "Description"});
    other.insertRows(0, {new CTreeViewItem({"2026-12-15 04:05:06", "x"})});
    view.setModel(&other);
    QCoreApplication::processEvents();
    EXPECT_EQ("", lwtest::TableProblems(&view).join(QLatin1Char('\n')).toStdString()) << "other columns fit anew";
}

// A table narrower than the widths its page gave (a panel opened beside it):
// the columns give up what their captions and texts do not need, the last
// one stays in view, and they get their widths back when the table widens.
TEST(TableView, ColumnsGiveWayWhenTheTableNarrowsAndTakeTheirWidthsBack)
{
    CTreeViewModel model;
    model.SetHeaderLabels({"Plate Number", "Owner", "Parking Lot", "Parking Duration"});
    for (int column = 0; column < 3; ++column)
        model.setHeaderData(column, Qt::Horizontal, 300, HeaderWidthRole);
    CTableView view;
    view.resize(1200, 300);
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    model.insertRows(0, {new CTreeViewItem({"B-DO 7242", "Owner B-DO 7242", "Car park 1", "01:28:54"})});
    QCoreApplication::processEvents();
    const QHeaderView* header = view.header();
    const QVector<int> roomy{view.columnWidth(0), view.columnWidth(1), view.columnWidth(2)};
    EXPECT_EQ(roomy, (QVector<int>{300, 300, 300}));

    view.resize(600, 300);
    QCoreApplication::processEvents();
    EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSizeHint(3), view.viewport()->width())
        << "the last column in view";
    EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSize(3), view.viewport()->width());
    EXPECT_EQ("", lwtest::TableProblems(&view).join(QLatin1Char('\n')).toStdString());

    view.resize(1200, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ((QVector<int>{view.columnWidth(0), view.columnWidth(1), view.columnWidth(2)}), roomy);
}

// The filter edit reports the new text first, then the one it replaced.
// A column takes its header width when it first appears; a model of as many
// columns shown later keeps the widths the header has.
TEST(TableView, ColumnsStartAtTheirHeaderWidth)
{
    CTreeViewModel first;
    first.SetHeaderLabels({"Time", "User", "Type"});
    first.setHeaderData(0, Qt::Horizontal, 210, HeaderWidthRole);
    first.setHeaderData(2, Qt::Horizontal, 180, HeaderWidthRole);
    CTableView view;
    view.setModel(&first);
    EXPECT_EQ(210, view.columnWidth(0));
    EXPECT_EQ(180, view.columnWidth(2));
    const int plain = view.columnWidth(1);

    view.setColumnWidth(2, 333);
    CTreeViewModel second;
    second.SetHeaderLabels({"Time", "User", "Type"});
    second.setHeaderData(2, Qt::Horizontal, 99, HeaderWidthRole);
    view.setModel(&second);
    EXPECT_EQ(333, view.columnWidth(2));
    EXPECT_EQ(plain, view.columnWidth(1));
}

TEST(FilterLineEdit, ReportsNewThenOld)
{
    CFilterLineEdit edit;
    QSignalSpy spy(&edit, &CFilterLineEdit::SignalFilterChanged);
    edit.setText("ab");
    QTest::keyClick(&edit, Qt::Key_C);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0), (QList<QVariant>{"ab", ""}));
    EXPECT_EQ(spy.at(1), (QList<QVariant>{"abc", "ab"}));
}

// A label shows its text followed by its punctuation.
TEST(Label, TextAndPunctuation)
{
    CLabel label;
    label.setProperty("strText", "Total");
    label.setProperty("strPunctuation", ":");
    EXPECT_EQ(label.text(), "Total:");
    label.SetStrText("12");
    EXPECT_EQ(label.text(), "12:");
}

// The tree picker shows and hands out nested nodes, not only top-level rows.
TEST(MultilevelComboBox, PicksAnyNodeOfTheTree)
{
    QStandardItemModel tree;
    auto* site = new QStandardItem("Site");
    auto* area = new QStandardItem("Area 1");
    auto* camera = new QStandardItem("Camera 7");
    area->appendRow(camera);
    site->appendRow(area);
    site->appendRow(new QStandardItem("Area 2"));
    tree.appendRow(site);
    tree.appendRow(new QStandardItem("Other site"));

    CMultilevelComboBox box;
    EXPECT_FALSE(box.GetCurrentIndex().isValid());
    box.SetModel(&tree);
    EXPECT_EQ(box.GetCurrentIndex(), tree.indexFromItem(site)) << "the first row becomes current";

    box.SetCurrentIndex(tree.indexFromItem(camera));
    EXPECT_EQ(box.GetCurrentIndex(), tree.indexFromItem(camera));
    EXPECT_EQ(box.currentText(), "Camera 7");

    // Picked in the pop-up, as the operator does it.
    QSignalSpy picked(&box, &CMultilevelComboBox::SignalNodePicked);
    box.showPopup();
    QTreeView* view = box.GetTreeView();
    EXPECT_TRUE(view->isExpanded(tree.indexFromItem(area)));
    view->setCurrentIndex(tree.indexFromItem(site->child(1)));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(box.GetCurrentIndex(), tree.indexFromItem(site->child(1)));
    EXPECT_EQ(box.currentText(), "Area 2");

    // Keys on the closed box open the pop-up instead of stepping through the top rows.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.GetCurrentIndex(), tree.indexFromItem(site->child(1)));
    box.hidePopup();

    QStandardItemModel other;
    other.appendRow(new QStandardItem("x"));
    box.SetCurrentIndex(other.index(0, 0));
    EXPECT_FALSE(box.GetCurrentIndex().isValid()) << "a node of another model is no node";

    box.SetCurrentIndex(tree.indexFromItem(camera));
    tree.removeRow(0);
    EXPECT_EQ(box.GetCurrentIndex(), tree.index(0, 0)) << "the node went with its site: the box shows another";
    EXPECT_EQ(box.currentText(), "Other site");

    box.SetModel(nullptr);
    EXPECT_FALSE(box.GetCurrentIndex().isValid());
    EXPECT_EQ(box.count(), 0);
}

// A reset of the tree (a site reloaded) leaves its first row current.
// A narrow box opens a pop-up wide enough for its deepest name.
TEST(MultilevelComboBox, ThePopupFitsTheDeepestName)
{
    QStandardItemModel tree;
    auto* site = new QStandardItem("Site");
    auto* area = new QStandardItem("Area 1");
    const QString name = QStringLiteral("Encoder 12 camera 16 at the north gate");
    area->appendRow(new QStandardItem(name));
    site->appendRow(area);
    tree.appendRow(site);
    CMultilevelComboBox box;
    box.SetModel(&tree);
    box.setFixedWidth(80);
    box.show();
    box.showPopup();
    QTreeView* view = box.GetTreeView();
    const QModelIndex camera = tree.indexFromItem(area->child(0));
    EXPECT_GE(view->viewport()->width(), view->visualRect(camera).left() + view->fontMetrics().horizontalAdvance(name));
    box.hidePopup();
}

TEST(MultilevelComboBox, AResetTreeHasItsFirstRowCurrent)
{
    QStandardItemModel tree;
    auto* site = new QStandardItem("Site");
    site->appendRow(new QStandardItem("Area"));
    tree.appendRow(site);
    CMultilevelComboBox box;
    box.SetModel(&tree);
    box.SetCurrentIndex(tree.indexFromItem(site->child(0)));
    tree.clear();
    tree.appendRow(new QStandardItem("New site"));
    EXPECT_EQ(box.GetCurrentIndex(), tree.index(0, 0));
    EXPECT_EQ(box.currentText(), "New site");
}
