// The exception-record page (columns, tool bar and filter form, the return
// button as its only action), the vehicle dialog, and the vehicle search
// container that switches between the record search and exception pages.

#include "ui/ParkingLot/PLSearch/ExceptionRecordFilterCondWidget.h"
#include "ui/ParkingLot/PLSearch/ExceptionRecordModel.h"
#include "ui/ParkingLot/PLSearch/ExceptionRecordWidget.h"
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/PLSearch/VehicleInfo.h"
#include "ui/ParkingLot/PLSearch/VehicleSearchWidget.h"
#include "ui/ParkingLot/Public/FilterTreeView/FilterTreeViewEx.h"
#include "ui/ParkingLot/Public/MutiPageWidget/MutiPageWidget.h"
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include <CorvelGUIToolkit/IConButton.h>
#include <TestSupport/Screenshot.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ParkingLot;

// Unlike lwtest::Child, this version records a failure naming the missing child. Its type defaults
// to QWidget.
template <class T = QWidget>
T* Child(const QObject& parent, const char* name)
{
    auto* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(ExceptionRecordModel, HasEightColumnsAndNoRows)
{
    CExceptionRecordModel model;
    const char* headers[] = {"Plate Number", "NameOwner",  "Email",         "Country",
                             "Direction",    "Pass Time", "Release Rules", "Upload Status"};
    // ASSERT here stops the test before the loop could read past the eight headers.
    ASSERT_EQ(model.columnCount(), 8);
    EXPECT_EQ(model.rowCount(), 0);
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), QString::fromLatin1(headers[column]));
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                  static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
        // Role 164 gives 210 for every column.
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, 164).toInt(), 210);
        const QVariant user = model.headerData(column, Qt::Horizontal, Qt::UserRole);
        // Only the first column carries UserRole data, the value 2.
        if (column == 0)
            EXPECT_EQ(user.toInt(), 2);
        else
            EXPECT_FALSE(user.isValid());
    }
}

TEST(ExceptionRecordWidget, OpensEmptyOnTheImportToolsWithItsFilterForm)
{
    CExceptionRecordWidget page;
    page.resize(883, 441);
    auto* menu = Child<CToolMenuWidget>(page, "m_pToolMenu");
    auto* pager = Child<CMutiPageWidget>(page, "m_pShowRecordWidget");
    // The tool bar opens on its import page.
    EXPECT_EQ(Child<QStackedWidget>(*menu, "m_pStackedWidget")->currentWidget()->objectName(),
              QStringLiteral("m_pageImport"));
    auto* panel = Child(*menu, "m_pSearchConditionWidget");
    auto* form = page.findChild<CExceptionRecordFilterCondWidget*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), panel) << "in the tool bar's condition panel";
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(Child(*menu, "m_pSearchConditionBtn")->isHidden());
    EXPECT_TRUE(Child<QDateTimeEdit>(*form, "m_pStartTime")->calendarPopup());

    QAbstractItemModel* shown = pager->GetTreeView()->model();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->columnCount(), 8);
    EXPECT_EQ(shown->rowCount(), 0);

    auto* back = Child<CorvelGUIToolkit::CIConButton>(page, "m_pBtnReturn");
    EXPECT_EQ(back->GetText(), QStringLiteral("Exception Record"));
    EXPECT_EQ(back->GetSelectedPixmap(), QStringLiteral(":/ParkingLot/Images/ParkingLot/Status_Return.png"));
    int ticking = 0, idle = 0;
    // Only direct children are searched, so timers owned by child widgets are not counted. A timer
    // counts as ticking when it is active, repeating and 1000 ms, and as idle when it is
    // single-shot and inactive.
    for (QTimer* timer : page.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive() && timer->interval() == 1000 && !timer->isSingleShot())
            ++ticking;
        else if (!timer->isActive() && timer->isSingleShot())
            ++idle;
    }
    EXPECT_EQ(ticking, 1) << "the page-update timer";
    EXPECT_EQ(idle, 1) << "the re-search timer, never started";

    page.show();
    lwtest::SaveScreenshot(&page, QStringLiteral("ExceptionRecordWidget"));
}

TEST(ExceptionRecordWidget, OnlyTheReturnButtonActs)
{
    CExceptionRecordWidget page;
    QSignalSpy request(&page, &CExceptionRecordWidget::SignalChangeToPageIndex);
    auto* menu = Child<CToolMenuWidget>(page, "m_pToolMenu");
    auto* pager = Child<CMutiPageWidget>(page, "m_pShowRecordWidget");
    auto* form = page.findChild<CExceptionRecordFilterCondWidget*>();
    ASSERT_NE(form, nullptr);
    QSignalSpy filter(form, &CExceptionRecordFilterCondWidget::SignalFilterClicked);
    QSignalSpy reset(form, &CExceptionRecordFilterCondWidget::SignalResetClicked);
    const int rowsPerPage = pager->GetItemsPerPage();

    struct Action {
        const char* name;
        std::function<void()> act;
    };
    // Each action is expected to leave the page unchanged: no page request, no rows and the same
    // rows per page.
    const Action actions[] = {
        {"Add", [&] { Child<QAbstractButton>(*menu, "m_pBtnAdd")->click(); }},
        {"Delete", [&] { Child<QAbstractButton>(*menu, "m_pBtnDel")->click(); }},
        {"Upload", [&] { Child<QAbstractButton>(*menu, "m_pBtnUpload")->click(); }},
        {"Import", [&] { Child<QAbstractButton>(*menu, "m_pBtnImport")->click(); }},
        {"Filter button", [&] { Child<QPushButton>(*form, "m_pSearchBtn")->click(); }},
        {"Reset button", [&] { Child<QPushButton>(*form, "m_pResetBtn")->click(); }},
        {"the form's filter signal", [&] { emit form->SignalFilterClicked(); }},
        {"the form's reset signal", [&] { emit form->SignalResetClicked(); }},
        {"a row", [&] { emit pager->GetTreeView()->clicked(QModelIndex()); }},
        {"next page", [&] { pager->OnNextBtnClicked(); }},
        {"last page", [&] { pager->OnLastPageBtnClicked(); }},
        {"rows per page", [&] { pager->GetItemPerPageComboBox()->setCurrentIndex(2); }},
        {"timer ticks",
         [&] {
             // Invoking timeout through the meta-object fires every timer's signal at once without
             // waiting.
             for (QTimer* timer : page.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
                 QMetaObject::invokeMethod(timer, "timeout");
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        action.act();
        EXPECT_EQ(request.count(), 0);
        // The form's buttons raise neither signal; only a direct emit counts once. The spies are
        // cleared each round so every count covers a single action.
        EXPECT_EQ(filter.count(), action.name == std::string("the form's filter signal") ? 1 : 0);
        filter.clear();
        EXPECT_EQ(reset.count(), action.name == std::string("the form's reset signal") ? 1 : 0);
        reset.clear();
        EXPECT_EQ(pager->GetTreeView()->model()->rowCount(), 0);
        EXPECT_EQ(pager->GetItemsPerPage(), rowsPerPage) << "the pager's own rows-per-page handler is gone";
    }

    Child<CorvelGUIToolkit::CIConButton>(page, "m_pBtnReturn")->click();
    ASSERT_EQ(request.count(), 1);
    // The return button asks for page 0, the record search in the container.
    EXPECT_EQ(request.at(0).at(0).toInt(), 0);
}

TEST(VehicleInfo, AddAcceptsUnfilledCancelRejectsUploadStays)
{
    QWidget owner;
    struct Row {
        const char* button;
        bool open;
        int result;
    };
    // Add and Cancel close the dialog and record its result. Upload leaves it open, with the -1
    // set before the click.
    const Row rows[] = {
        {"m_pBtnAdd", false, QDialog::Accepted},
        {"cancelButton", false, QDialog::Rejected},
        {"m_pBtnUpload", true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        CVehicleInfo dialog(&owner);
        EXPECT_EQ(dialog.parent(), nullptr) << "always a window of its own";
        // Presetting -1 makes a button that does not finish the dialog show as an unchanged
        // result.
        dialog.setResult(-1);
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);
        Child<QPushButton>(dialog, row.button)->click();
        EXPECT_EQ(dialog.isVisible(), row.open);
        EXPECT_EQ(dialog.result(), row.result);
        EXPECT_EQ(finished.count(), row.open ? 0 : 1);
        if (row.open)
            lwtest::SaveScreenshot(&dialog, QStringLiteral("VehicleInfo"));
    }

    // The field beside "Country:" is m_pEntryRule, the one beside "Entry Rule" m_pCountry.
    CVehicleInfo dialog;
    CExceptionRecordFilterCondWidget filterForm;
    EXPECT_EQ(dialog.size(), QSize(402, 577));
    auto* grid = Child<QGridLayout>(dialog, "gridLayout");
    // rowOf gives the grid row holding the widget, or stays -1 if it is not in the grid.
    auto rowOf = [&](QWidget* w) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return row;
    };
    EXPECT_EQ(Child<QLabel>(dialog, "label_7")->text(), QStringLiteral("Country:"));
    EXPECT_EQ(rowOf(Child(dialog, "label_7")), rowOf(Child(dialog, "m_pEntryRule")));
    EXPECT_EQ(Child<QLabel>(dialog, "label_8")->text(), QStringLiteral("Entry Rule"));
    EXPECT_EQ(rowOf(Child(dialog, "label_8")), rowOf(Child(dialog, "m_pCountry")));

    // Labels of a fixed width show what fits and keep the whole text in the tool tip.
    for (const QWidget* form : {static_cast<const QWidget*>(&dialog), static_cast<const QWidget*>(&filterForm)})
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->maximumWidth());
        }
    const QLabel* plate = Child<QLabel>(dialog, "label");
    // This is the same rule as lwtest::Caption: an elided label keeps its whole text in the tool
    // tip.
    EXPECT_EQ(plate->toolTip().isEmpty() ? plate->text() : plate->toolTip(), QStringLiteral("*Plate Number"));
}

TEST(VehicleSearchWidget, ShowsTheRecordSearchFirstAndThePageAskedFor)
{
    CVehicleSearchWidget container;
    auto* stack = Child<QStackedWidget>(container, "m_pStackedWidget");
    ASSERT_EQ(stack->count(), 2);
    auto* search = qobject_cast<CPLSearchWidget*>(stack->widget(0));
    auto* exceptions = qobject_cast<CExceptionRecordWidget*>(stack->widget(1));
    ASSERT_TRUE(search && exceptions);
    EXPECT_EQ(search->objectName(), QStringLiteral("pagePLSearchWidget"));
    EXPECT_EQ(exceptions->objectName(), QStringLiteral("pagExceptionRecordWidget"));
    EXPECT_EQ(container.GetCurrentIndex(), 0) << "although the form makes page 1 current";

    // The search page's signal alone switches the container to the exception page.
    emit search->SignalChangeToPageIndex(1);
    EXPECT_EQ(container.GetCurrentIndex(), 1);
    // Indices outside 0 and 1 are ignored and the current page stays.
    for (int invalid : {2, -1}) {
        container.OnChangeToPageIndex(invalid);
        EXPECT_EQ(container.GetCurrentIndex(), 1) << invalid;
    }
    // The exception page's return button brings the container back to page 0.
    Child<CorvelGUIToolkit::CIConButton>(*exceptions, "m_pBtnReturn")->click();
    EXPECT_EQ(container.GetCurrentIndex(), 0);
    container.OnChangeToPageIndex(5);
    EXPECT_EQ(container.GetCurrentIndex(), 0);
}

} // namespace
