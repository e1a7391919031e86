// The toolkit parts of the search condition forms: the check-box list with
// its root, the tree picker whose clear() keeps its tree, the choice box with
// item tool tips, and the date field that holds only 32-bit times.

#include <CorvelGUIToolkit/CheckComboBox.h>
#include <CorvelGUIToolkit/DateTimeEdit.h>
#include <CorvelGUIToolkit/FilterComboBox.h>
#include <CorvelGUIToolkit/MultilevelComboBox.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace CorvelGUIToolkit;

QStringList Texts(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values)
        texts << value.toString();
    return texts;
}

// The root ticks all; the root follows the others; the data of the ticked
// items come in list order.
TEST(CheckComboBox, TheRootTicksAllAndFollowsTheOthers)
{
    CCheckComboBox box;
    EXPECT_TRUE(box.IsAllChecked()) << "nothing to tick";
    box.AddRootItem("All");
    EXPECT_TRUE(box.IsAllChecked()) << "only the root";
    EXPECT_TRUE(box.GetAllCheckedRoleValue().isEmpty());
    box.AddItem("Staff", "VL-1");
    box.AddItem("Visitors", "VL-2");
    box.AddItem("Fleet", "VL-3");
    box.SetCurrentIndex(0);
    EXPECT_TRUE(box.IsAllChecked()) << "new items follow the ticked root";
    EXPECT_EQ(Texts(box.GetAllCheckedRoleValue()), (QStringList{"VL-1", "VL-2", "VL-3"}));
    EXPECT_EQ(box.GetCheckedText(), "All");

    QSignalSpy changed(&box, &CCheckComboBox::SignalCheckedChanged);
    box.SetItemChecked(2, false);
    EXPECT_FALSE(box.IsAllChecked());
    EXPECT_FALSE(box.IsItemChecked(0)) << "the root is no longer ticked";
    EXPECT_EQ(Texts(box.GetAllCheckedRoleValue()), (QStringList{"VL-1", "VL-3"}));
    EXPECT_EQ(box.GetCheckedText(), "Staff,Fleet");
    EXPECT_EQ(changed.count(), 1);

    box.SetItemChecked(0, true);
    EXPECT_TRUE(box.IsAllChecked()) << "the root ticks all";
    box.SetItemChecked(0, false);
    EXPECT_TRUE(box.GetAllCheckedRoleValue().isEmpty()) << "the root unticks all";
    EXPECT_EQ(box.GetCheckedText(), "");
    box.AddItem("Late", "VL-4");
    EXPECT_FALSE(box.IsItemChecked(4)) << "new items follow the unticked root";
    box.SetItemChecked(0, true);
    EXPECT_TRUE(box.IsAllChecked());

    box.Clear();
    EXPECT_EQ(box.count(), 0);
    box.AddItem("Alone", "VL-9");
    EXPECT_TRUE(box.IsItemChecked(0)) << "without a root new items come ticked";
}

// A click in the pop-up ticks the item and leaves the pop-up open.
TEST(CheckComboBox, TheOperatorTicksInTheOpenPopup)
{
    CCheckComboBox box;
    box.AddRootItem("All");
    box.AddItem("Staff", "VL-1");
    box.AddItem("Visitors", "VL-2");
    box.resize(200, 24);
    box.show();
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    const QRect second = list->visualRect(box.model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(box.IsItemChecked(2));
    EXPECT_TRUE(list->isVisible()) << "the pop-up stays open";
    list->setCurrentIndex(box.model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(box.IsItemChecked(2));
    EXPECT_TRUE(box.IsItemChecked(0));
    box.hidePopup();
}

// The click that opens the pop-up ticks nothing. Its press and release come
// through the window system as the pointer gives them: the pop-up opens
// under the pointer on the press (the kind of pop-up that opens over the
// box, as a style sheet may ask), and Qt hands it the release.
TEST(CheckComboBox, TheOpeningClickTicksNothing)
{
    CCheckComboBox box;
    box.setStyleSheet(QStringLiteral("combobox-popup: 1;"));
    box.AddRootItem("All");
    box.AddItem("Staff", "VL-1");
    box.AddItem("Visitors", "VL-2");
    box.SetCurrentIndex(0);
    box.resize(200, 24);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &CCheckComboBox::SignalCheckedChanged);
    QAbstractItemView* list = box.view();
    const QPoint at = box.rect().center();
    QTest::mousePress(box.windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->indexAt(list->viewport()->mapFromGlobal(box.mapToGlobal(at))).row(), 0)
        << "the pop-up opened with the root under the pointer";
    QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(list->isVisible()) << "the pop-up stays open";
    EXPECT_TRUE(box.IsItemChecked(0));
    EXPECT_TRUE(box.IsAllChecked());
    EXPECT_EQ(changed.count(), 0);

    // A click on the list ticks; a press on one item released on another does not.
    const auto centre = [&](int row) { return list->visualRect(box.model()->index(row, 0)).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(1));
    EXPECT_FALSE(box.IsItemChecked(1));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(2));
    EXPECT_FALSE(box.IsItemChecked(1));
    EXPECT_TRUE(box.IsItemChecked(2));
    EXPECT_EQ(changed.count(), 1);
    box.hidePopup();
}

// A list longer than the pop-up shows its scroll bar, so the operator sees
// there is more to tick; also under a skin's style sheet.
TEST(CheckComboBox, AListLongerThanItsPopupShowsItsScrollBar)
{
    struct Skin {
        Skin() { qApp->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 8px; }")); }
        ~Skin() { qApp->setStyleSheet(QString()); }
    } skin;
    CCheckComboBox box;
    box.AddRootItem("All");
    for (int i = 1; i <= 30; ++i)
        box.AddItem(QStringLiteral("Vehicle list %1").arg(i), i);
    box.resize(200, 24);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_LT(list->viewport()->height(), 31 * list->visualRect(box.model()->index(0, 0)).height());
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    box.hidePopup();
}

// A pending fill runs once, when the items are first needed; until then the
// box reads as if they were there.
TEST(CheckComboBox, APendingFillRunsWhenTheItemsAreFirstNeeded)
{
    int fills = 0;
    const auto pending = [&fills](CCheckComboBox& box) {
        box.Clear();
        box.AddRootItem("All");
        box.SetPendingFill([&fills, &box] {
            ++fills;
            box.AddItem("Staff", "VL-1");
            box.AddItem("Visitors", "VL-2");
        });
    };
    CCheckComboBox box;
    pending(box);
    EXPECT_TRUE(box.IsAllChecked());
    EXPECT_EQ(box.GetCheckedText(), "All");
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(fills, 0);
    box.resize(200, 24);
    box.show();
    box.showPopup();
    EXPECT_EQ(box.count(), 3);
    box.hidePopup();
    box.showPopup();
    box.hidePopup();
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(box.IsItemChecked(2)) << "filled items follow the ticked root";

    // Reading or ticking an item fills too; Clear drops a fill not yet run.
    pending(box);
    EXPECT_EQ(Texts(box.GetAllCheckedRoleValue()), (QStringList{"VL-1", "VL-2"}));
    pending(box);
    box.SetItemChecked(1, false);
    EXPECT_EQ(box.GetCheckedText(), "Visitors");
    pending(box);
    box.AddItem("Late", "VL-3");
    EXPECT_EQ(Texts(box.GetAllCheckedRoleValue()), (QStringList{"VL-1", "VL-2", "VL-3"})) << "in order";
    pending(box);
    box.Clear();
    EXPECT_EQ(fills, 4);
    EXPECT_EQ(box.count(), 0);
}

class MultilevelComboBoxTest : public ::testing::Test {
protected:
    MultilevelComboBoxTest()
    {
        site->appendRow(area);
        area->appendRow(camera);
        site->appendRow(empty);
        tree.appendRow(site);
    }

    QStandardItemModel tree;
    QStandardItem* site = new QStandardItem("Site");
    QStandardItem* area = new QStandardItem("Area 1");
    QStandardItem* camera = new QStandardItem("Camera 7");
    QStandardItem* empty = new QStandardItem("Area 2");
};

// clear() forgets the current node but keeps the tree, and says so.
TEST_F(MultilevelComboBoxTest, ClearKeepsTheTree)
{
    CMultilevelComboBox box;
    QSignalSpy changed(&box, &CMultilevelComboBox::SignalCurrentIndexChanged);
    box.SetModel(&tree);
    EXPECT_EQ(box.GetCurrentIndex(), tree.indexFromItem(site));
    box.SetCurrentIndex(tree.indexFromItem(camera));
    EXPECT_EQ(box.currentText(), "Camera 7");
    box.SetCurrentIndex(tree.indexFromItem(camera));
    ASSERT_EQ(changed.count(), 2) << "the same node again says nothing";
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>(), tree.indexFromItem(camera));

    box.clear();
    EXPECT_FALSE(box.GetCurrentIndex().isValid());
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(box.model(), &tree);
    EXPECT_EQ(tree.rowCount(), 1);
    EXPECT_EQ(site->rowCount(), 2);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_FALSE(changed.at(2).at(0).value<QModelIndex>().isValid());
    box.clear();
    EXPECT_EQ(changed.count(), 3);

    box.SetCurrentIndex(tree.indexFromItem(empty));
    EXPECT_EQ(box.GetCurrentIndex(), tree.indexFromItem(empty));
}

// A nested node picked in the pop-up is announced once, as that node: a
// listener never hears of the top-level row of the same number.
TEST_F(MultilevelComboBoxTest, APickInThePopupIsAnnouncedAsTheNodePicked)
{
    CMultilevelComboBox box;
    box.SetModel(&tree);
    box.resize(200, 24);
    box.show();
    QSignalSpy changed(&box, &CMultilevelComboBox::SignalCurrentIndexChanged);
    QSignalSpy pressed(&box, &CMultilevelComboBox::SignalPressed);
    QSignalSpy picked(&box, &CMultilevelComboBox::SignalNodePicked);
    box.showPopup();
    QTreeView* view = box.GetTreeView();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex target = tree.indexFromItem(camera);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(target).center());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<QModelIndex>(), target);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), target);
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(box.GetCurrentIndex(), target);
    EXPECT_EQ(box.currentText(), "Camera 7");

    // Pressing the current node again is heard, though nothing changes.
    box.showPopup();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(target).center());
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(changed.count(), 1);
}

// A listener that clears the box when the site is picked leaves it cleared.
TEST_F(MultilevelComboBoxTest, AListenerMayClearTheBoxOnAPick)
{
    CMultilevelComboBox box;
    box.SetModel(&tree);
    box.SetCurrentIndex(tree.indexFromItem(area));
    box.resize(200, 24);
    box.show();
    QObject::connect(&box, &CMultilevelComboBox::SignalCurrentIndexChanged, &box, [&](const QModelIndex& index) {
        if (index == tree.indexFromItem(site))
            box.clear();
    });
    box.showPopup();
    QTreeView* view = box.GetTreeView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(tree.indexFromItem(site)).center());
    EXPECT_FALSE(box.GetCurrentIndex().isValid());
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(tree.rowCount(), 1);
}

TEST(FilterComboBox, ItemsCarryTheirTextAsToolTip)
{
    CFilterComboBox box;
    box.addItem("Czech Republic", 1);
    EXPECT_FALSE(box.itemData(0, Qt::ToolTipRole).isValid());
    box.ShowItemToolTip();
    EXPECT_EQ(box.itemData(0, Qt::ToolTipRole).toString(), "Czech Republic");
    EXPECT_EQ(box.toolTip(), "Czech Republic");
    box.addItem("United Kingdom of Great Britain", 2);
    EXPECT_EQ(box.itemData(1, Qt::ToolTipRole).toString(), "United Kingdom of Great Britain");
    box.setCurrentIndex(1);
    EXPECT_EQ(box.toolTip(), "United Kingdom of Great Britain");
    box.ShowItemToolTip(false);
    EXPECT_FALSE(box.itemData(1, Qt::ToolTipRole).isValid());
}

// Times outside 1970-01-01 00:00:00 to 2106-02-07 06:28:15 UTC cannot be set.
TEST(DateTimeEdit, HoldsOnlyWhatThirtyTwoUnsignedBitsCarry)
{
    CDateTimeEdit edit;
    EXPECT_EQ(edit.displayFormat(), "yyyy-MM-dd hh:mm:ss");
    EXPECT_TRUE(edit.calendarPopup());
    edit.setDateTime(QDateTime::fromSecsSinceEpoch(-1, Qt::UTC));
    EXPECT_EQ(edit.dateTime().toSecsSinceEpoch(), 0);
    edit.setDateTime(QDateTime::fromSecsSinceEpoch(4294967296LL, Qt::UTC));
    EXPECT_EQ(edit.dateTime().toSecsSinceEpoch(), 4294967295LL);
    edit.setDateTime(QDateTime::fromSecsSinceEpoch(1706659200, Qt::UTC));
    EXPECT_EQ(edit.dateTime().toSecsSinceEpoch(), 1706659200);
}

} // namespace
