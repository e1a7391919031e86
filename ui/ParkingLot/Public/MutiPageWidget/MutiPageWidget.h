#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/PagingState.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QAbstractItemDelegate;
class QComboBox;

namespace CorvelGUIToolkit {
class CTreeViewItem;
class CTreeViewModel;
} // namespace CorvelGUIToolkit

namespace Ui {
class SimpleMutiPageWidgetUi;
}

namespace ParkingLot {

class CFilterTreeViewEx;

// A paged table of the search pages: a CFilterTreeViewEx over a paging bar
// (total, rows per page, first/previous/next/last, page edit, "/N", "Go").
// Pages either locally (the view cuts its rows) or for its owner, which
// fetches one page per search on SignalPageChanged.
class CMutiPageWidget : public QWidget {
    Q_OBJECT

public:
    explicit CMutiPageWidget(QWidget* parent = nullptr);
    CMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent = nullptr);
    ~CMutiPageWidget() override;

    void SetLocalPagingEnabled(bool on);
    int GetCurrentPage() const { return m_state.CurrentPage(); }
    // Stores and shows the page without emitting anything (for owners that
    // build their pages themselves).
    void SetCurrentPage(int page);
    int GetPageCount() const { return m_state.PageCount(); }
    int GetRecordCount() const;
    int GetItemsPerPage() const;
    void SetItemPerPageList(const std::map<int, QString>& list);
    void ResetPageInfo();
    void Clear();
    void SetModel(CorvelGUIToolkit::CTreeViewModel* model);
    void AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items);
    void FilterWithKeyWord(const QString& keyWord);
    void FilterWithKeyWords(std::vector<QStringList>& lists);
    void GotoPage(int page);
    QVariant GetData(int row, int column) const;
    int GetSourceRow(int row) const;
    QComboBox* GetItemPerPageComboBox() const;
    CFilterTreeViewEx* GetTreeView() const;
    void SetColumnHidden(int column, bool hide);
    void HideColumn(int column);
    void SetItemDelegateForColumn(int column, QAbstractItemDelegate* delegate);
    void SetIndexWidget(int row, int column, QWidget* widget);
    void EnableSortIndicator();
    void EnableSorting();

    Ui::SimpleMutiPageWidgetUi* GetUi() const { return m_pUi.get(); }

signals:
    void SignalPageChanged();
    void SignalSortText(int column, Qt::SortOrder order);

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

    std::unique_ptr<Ui::SimpleMutiPageWidgetUi> m_pUi;
    CPagingState m_state;
    bool m_bLocalPaging = true;
    std::map<int, QString> m_itemsPerPage;
    QMetaObject::Connection m_comboConnection;
    QMetaObject::Connection m_localConnection;
};

} // namespace ParkingLot
