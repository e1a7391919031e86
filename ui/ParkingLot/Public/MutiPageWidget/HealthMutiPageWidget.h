#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/PagingState.h"

#include <QWidget>

#include <map>
#include <memory>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QComboBox;

namespace Ui {
class HealthMutiPageWidgetUi;
}

namespace ParkingLot {

class CHealthFilterTreeViewEx;

// The paged table of the health tabs: a title row (title, "Abnormal Only",
// search edit), a CHealthFilterTreeViewEx and the paging bar. The tabs page
// their own proxy and report each result through OnUpdatePageInfo.
class CHealthMutiPageWidget : public QWidget {
    Q_OBJECT

public:
    explicit CHealthMutiPageWidget(QWidget* parent = nullptr);
    CHealthMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent = nullptr);
    ~CHealthMutiPageWidget() override;

    virtual QString GetTitleText() = 0;
    virtual void ResetFilter() = 0;

    int GetCurrentPage() const { return m_state.CurrentPage(); }
    int GetPageCount() const { return m_state.PageCount(); }
    int GetItemsPerPage() const;
    void SetItemPerPageList(const std::map<int, QString>& list);
    void ResetPageInfo();
    // The source of the view's sorting proxy; null is ignored.
    void SetModel(QAbstractItemModel* model);
    // Rows per page of the view; 0 fits them to its height.
    void SetItemsPerPage(int count);
    QComboBox* GetItemPerPageComboBox() const;
    CHealthFilterTreeViewEx* GetTreeView() const;
    void HideColumn(int column);
    void SetItemDelegateForColumn(int column, QAbstractItemDelegate* delegate);
    void SetIndexWidget(int row, int column, QWidget* widget);
    void EnableSortIndicator();

    Ui::HealthMutiPageWidgetUi* GetUi() const { return m_pUi.get(); }

signals:
    void SignalPageChanged();

public slots:
    void OnUpdatePageInfo(int total, int page);
    void OnPageReset(int total, int pages);
    void OnCurrentPageChanged();
    void OnHomePageClicked();
    void OnPreviousBtnClicked();
    void OnNextBtnClicked();
    void OnLastPageBtnClicked();
    void OnJump();
    void OnItemPerPageChanged(int index);

private:
    void Init();

    std::unique_ptr<Ui::HealthMutiPageWidgetUi> m_pUi;
    CPagingState m_state;
    bool m_bLocalPaging = true;
    std::map<int, QString> m_itemsPerPage;
    QMetaObject::Connection m_comboConnection;
};

} // namespace ParkingLot
