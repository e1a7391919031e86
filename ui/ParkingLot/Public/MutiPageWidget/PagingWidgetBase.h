#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/PagingState.h"

#include <QWidget>

#include <map>

class QAbstractItemDelegate;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace CorvelGUIToolkit {
class CLabel;
class CTableView;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

// What the paged tables share: the paging bar, its state and the plain view
// calls. Each table owns its form and its view; the view's own page size and
// what a page change shows are the table's hooks.
class CPagingWidgetBase : public QWidget {
    Q_OBJECT

public:
    // The bar's widgets, named as in the forms.
    struct Bar {
        QComboBox* pPageCmbBox;
        QLineEdit* pPageEdit;
        QPushButton* pHomePageBtn;
        QPushButton* pPreviousBtn;
        QPushButton* pNextBtn;
        QPushButton* pLastPageBtn;
        QPushButton* pJumpBtn;
        CorvelGUIToolkit::CLabel* pSumLabel;
        QLabel* pPageLabel;
        CorvelGUIToolkit::CTableView* pView;
    };

    int GetCurrentPage() const { return m_state.CurrentPage(); }
    int GetPageCount() const { return m_state.PageCount(); }
    int GetItemsPerPage() const { return ViewItemsPerPage(); }
    void SetItemPerPageList(const std::map<int, QString>& list);
    void ResetPageInfo();
    QComboBox* GetItemPerPageComboBox() const { return m_bar.pPageCmbBox; }
    void HideColumn(int column);
    void SetItemDelegateForColumn(int column, QAbstractItemDelegate* delegate);
    void SetIndexWidget(int row, int column, QWidget* widget);
    void EnableSortIndicator();

signals:
    void SignalPageChanged();

public slots:
    void OnUpdatePageInfo(int total, int page);
    void OnPageReset(int total, int pages);
    virtual void OnCurrentPageChanged();
    void OnHomePageClicked();
    void OnPreviousBtnClicked();
    void OnNextBtnClicked();
    void OnLastPageBtnClicked();
    void OnJump();
    void OnItemPerPageChanged(int index);

protected:
    CPagingWidgetBase(const std::map<int, QString>& itemsPerPage, QWidget* parent);
    ~CPagingWidgetBase() override;

    // Once the form is set up: fills the rows-per-page list and wires the bar.
    void InitBar(const Bar& bar);
    // Between the totals and the current page of OnUpdatePageInfo.
    virtual void OnTotalsShown() {}
    virtual int ViewItemsPerPage() const = 0;
    virtual void SetViewItemsPerPage(int count) = 0;

    CPagingState m_state;

private:
    void ConnectItemsPerPage();

    Bar m_bar{};
    std::map<int, QString> m_itemsPerPage;
    QMetaObject::Connection m_comboConnection;
};

} // namespace ParkingLot
