/*
 * Tests ParkingLot's filter combo box. CComboBoxModel turns each "text*main type" string into a
 * checkable row tagged for filtering, and CComboBoxEx narrows the shown rows to given main types
 * through a sort-filter proxy, sums up the checked rows in its edit text, and refreshes that text
 * when its popup closes. The helpers read the proxy, set checks on the source model by text, and
 * read the header's check state.
 */
#include "ui/ParkingLot/Public/FilterComboBox/ComboBoxEx.h"
#include "ui/ParkingLot/Public/FilterComboBox/ComboBoxModel.h"
#include "ui/ParkingLot/Public/ItemDataRole.h"

#include "WidgetLook.h"

#include <CorvelGUIToolkit/FilterViewContainer.h>
#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TableView.h>

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTest>

#include <gtest/gtest.h>

using ParkingLot::CComboBoxEx;
using ParkingLot::CComboBoxModel;
using ParkingLot::FilterTagRole;

namespace {

QStringList ShownTexts(const CComboBoxEx& combo)
{
    QStringList texts;
    // Reads the list filter in its own row order, so rows the filter hides are left out.
    const QSortFilterProxyModel* filter = combo.GetListFilter();
    for (int row = 0; row < filter->rowCount(); ++row)
        texts << filter->index(row, 0).data().toString();
    return texts;
}

void SetChecked(CComboBoxEx& combo, const QString& text, bool checked)
{
    // Matches source-model rows by displayed text, so the blank row is reached as "(Blank)", and
    // every row with that text changes.
    QStandardItemModel* model = combo.GetListModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->item(row)->text() == text)
            model->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

Qt::CheckState HeaderState(const CComboBoxEx& combo)
{
    return static_cast<Qt::CheckState>(
        combo.GetListModel()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt());
}

// The empty string becomes the untagged blank row, and the last main type holds regex-special
// characters.
const std::vector<QString> kItems = {"Truck*Vehicle", "Car*Vehicle", "Man*Person", "", "Cone*Obj(1)+x.y"};

} // namespace

// A list string splits at "*" into the row's text and an "All|<main type>" tag.
TEST(ComboBoxModel, SetItemsSplitsTextAndMainType)
{
    const struct {
        const char* name;
        QString input;
        QString text;
        QVariant tag;
    } cases[] = {
        {"text and main type", "Truck*Vehicle", "Truck", "All|Vehicle"},
        {"a main type alone tags itself", "Vehicle", "Vehicle", "All|Vehicle"},
        {"empty string is the blank row", "", "(Blank)", QVariant()},
        {"only stars stay as written", "**", "**", QVariant()},
        {"empty parts are dropped", "*Car*", "Car", "All|Car"},
        {"the last part is the main type", "a*b*c", "a", "All|c"},
    };
    CComboBoxModel model;
    // A fresh model titles its column "All", shows a header check box and starts unchecked.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "All");
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal, CorvelGUIToolkit::HeaderCheckBoxRole).toBool());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
    std::vector<QString> inputs;
    for (const auto& c : cases)
        inputs.push_back(c.input);
    // Setting items twice checks that SetItems replaces the old row rather than appending after
    // it.
    model.SetItems({"old"});
    model.SetItems(inputs);
    ASSERT_EQ(model.rowCount(), static_cast<int>(std::size(cases)));
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.name);
        const QStandardItem* item = model.item(row);
        EXPECT_EQ(item->text(), c.text);
        EXPECT_EQ(item->data(FilterTagRole), c.tag);
        EXPECT_EQ(item->checkState(), Qt::Checked);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isEditable());
    }
    // Every new row starts checked, and the header follows to Checked.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), Qt::Checked);
}

// The sub-type list narrows to the checked main types; names are matched as written.
TEST(ComboBoxEx, FilterByMainType)
{
    const struct {
        const char* name;
        QString mainTypes;
        QStringList shown;
    } cases[] = {
        {"empty text shows none", "", {}},
        {"\";\" alone shows every row, the blank one too", ";", {"Truck", "Car", "Man", "(Blank)", "Cone"}},
        {"\"All\" shows every tagged row", "All", {"Truck", "Car", "Man", "Cone"}},
        {"two types", "Vehicle;Person", {"Truck", "Car", "Man"}},
        {"a type with pattern characters", "Obj(1)+x.y", {"Cone"}},
        {"pattern characters do not widen the match", "Obj(1)+x.y;V.hicle", {"Cone"}},
    };
    // The cases run in order on one combo box, and each OnFilterByMainType replaces the filter
    // before it. ";" also shows the untagged blank row, while "All" shows only tagged rows.
    CComboBoxEx combo;
    combo.GetListModel()->SetItems(kItems);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        combo.OnFilterByMainType(c.mainTypes);
        EXPECT_EQ(ShownTexts(combo), c.shown);
    }
    // MainTypePattern joins the ";"-separated types with "|".
    EXPECT_EQ(ParkingLot::MainTypePattern("Vehicle;Person"), "Vehicle|Person");
}

// The edit text summarises the checked rows; the blank row reads "(Blank)".
TEST(ComboBoxEx, UpdateEditTextAndCheckedItems)
{
    CComboBoxEx combo;
    combo.GetListModel()->SetItems({"", "Car", "Truck", "Bus"});
    combo.OnFilterByMainType(";");
    combo.UpdateEditText();
    // With every shown row checked the text reads "All". After two rows are unchecked the header
    // reads Unchecked, not partial, and the text lists the rest. The blank row is shown as
    // "(Blank)" but reported as an empty string.
    EXPECT_EQ(combo.currentText(), "All");

    SetChecked(combo, "Truck", false);
    SetChecked(combo, "Bus", false);
    EXPECT_EQ(HeaderState(combo), Qt::Unchecked);
    combo.UpdateEditText();
    EXPECT_EQ(combo.currentText(), "(Blank);Car");
    EXPECT_EQ(combo.GetCheckedItems(), (QStringList{"", "Car"}));

    // Rows the list filter hides are never reported.
    combo.OnFilterByMainType("All");
    // Filtering to "All" hides the untagged blank row, so its check is no longer reported.
    EXPECT_EQ(combo.GetCheckedItems(), (QStringList{"Car"}));

    SetChecked(combo, "Car", false);
    combo.OnFilterByMainType(";");
    SetChecked(combo, "(Blank)", false);
    combo.UpdateEditText();
    // With nothing checked the edit text is empty.
    EXPECT_EQ(combo.currentText(), "");
}

// Checking by list: all shown rows listed reads "All", otherwise the list itself.
TEST(ComboBoxEx, SetCheckedItems)
{
    CComboBoxEx combo;
    combo.GetListModel()->SetItems({"Car*Vehicle", "Truck*Vehicle", "Man*Person"});
    combo.OnFilterByMainType("Vehicle");

    // The edit text shows the list as given, even a name with no row, while GetCheckedItems
    // reports only rows that exist and are shown.
    combo.SetCheckedItems({"Truck", "Ghost"});
    EXPECT_EQ(combo.currentText(), "Truck;Ghost");
    EXPECT_EQ(combo.GetCheckedItems(), QStringList{"Truck"});

    // Listing every shown row (Man is filtered out) checks the header and makes the text "All".
    combo.SetCheckedItems({"Car", "Truck"});
    EXPECT_EQ(HeaderState(combo), Qt::Checked);
    EXPECT_EQ(combo.currentText(), "All");

    // An empty list over an empty visible list: edit cleared, header checked.
    combo.Reset();
    // Reset leaves no shown rows. An empty list over them clears the text yet leaves the header
    // Checked.
    EXPECT_TRUE(ShownTexts(combo).isEmpty());
    combo.SetCheckedItems({});
    EXPECT_EQ(combo.currentText(), "");
    EXPECT_EQ(HeaderState(combo), Qt::Checked);
}

// Closing the popup updates the edit text; the hide event stops at the combo box.
TEST(ComboBoxEx, PopupHideUpdatesEditText)
{
    lwtest::UseFixedLook();
    QWidget window;
    window.resize(260, 220);
    auto* combo = new CComboBoxEx(&window);
    combo->setGeometry(10, 10, 200, 26);
    combo->GetListModel()->SetItems({"Car*Vehicle", "Truck*Vehicle", "Man*Person"});
    combo->OnFilterByMainType("All");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    combo->showPopup();
    CorvelGUIToolkit::CFilterViewContainer* popup = combo->GetPopupContainer();
    ASSERT_TRUE(popup->isVisible());
    // The popup is expected to match the combo box's 200-pixel width and to be a Qt::Popup window.
    EXPECT_EQ(popup->size(), QSize(200, 150));
    EXPECT_TRUE(popup->windowFlags() & Qt::Popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    lwtest::SaveScreenshot(*popup, "ComboBoxEx_popup");

    // The header box unchecks every shown row.
    QHeaderView* header = combo->GetListView()->header();
    // x = 8 at half the header's height lands on the header check box, which toggles every shown
    // row.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(8, header->height() / 2));
    EXPECT_EQ(HeaderState(*combo), Qt::Unchecked);
    EXPECT_TRUE(combo->GetCheckedItems().isEmpty());
    SetChecked(*combo, "Man", true);

    combo->hidePopup();
    EXPECT_FALSE(popup->isVisible());
    // hidePopup rebuilds the edit text from the checked rows.
    EXPECT_EQ(combo->currentText(), "Man");

    // Clicking the header box again checks them all, and the header follows.
    combo->showPopup();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(8, header->height() / 2));
    EXPECT_EQ(HeaderState(*combo), Qt::Checked);
    // Hiding the container directly, not through hidePopup, updates the text as well.
    popup->hide();
    EXPECT_EQ(combo->currentText(), "All");
}
