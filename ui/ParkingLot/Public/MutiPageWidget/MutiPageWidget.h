#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/PagingWidgetBase.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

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
class CMutiPageWidget : public CPagingWidgetBase {
    Q_OBJECT

public:
    explicit CMutiPageWidget(QWidget* parent = nullptr);
    CMutiPageWidget(const std::map<int, QString>& itemsPerPage, QWidget* parent = nullptr);
    ~CMutiPageWidget() override;

    void SetLocalPagingEnabled(bool on);
    // Stores and shows the page without emitting anything (for owners that
    // build their pages themselves).
    void SetCurrentPage(int page);
    int GetRecordCount() const;
    void Clear();
    void SetModel(CorvelGUIToolkit::CTreeViewModel* model);
    void AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items);
    void FilterWithKeyWord(const QString& keyWord);
    void FilterWithKeyWords(std::vector<QStringList>& lists);
    void GotoPage(int page);
    QVariant GetData(int row, int column) const;
    int GetSourceRow(int row) const;
    CFilterTreeViewEx* GetTreeView() const;
    void SetColumnHidden(int column, bool hide);
    void EnableSorting();

    Ui::SimpleMutiPageWidgetUi* GetUi() const { return m_pUi.get(); }

signals:
    void SignalSortText(int column, Qt::SortOrder order);

public slots:
    // Besides the bar, the view turns to the page.
    void OnCurrentPageChanged() override;

private:
    void Init();
    int ViewItemsPerPage() const override;
    void SetViewItemsPerPage(int count) override;

    std::unique_ptr<Ui::SimpleMutiPageWidgetUi> m_pUi;
    bool m_bLocalPaging = true;
    QMetaObject::Connection m_localConnection;
};

} // namespace ParkingLot
