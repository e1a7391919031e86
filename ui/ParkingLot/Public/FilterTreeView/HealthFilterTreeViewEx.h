#pragma once

#include <CorvelGUIToolkit/TableView.h>

#include <QRect>

namespace ParkingLot {

class CFilterProxyModelEx;

// The table of the status pages: source model -> one filter proxy -> view,
// sorted by a role the page chooses; it offers the fitted rows-per-page count
// but keeps no pages of its own.
class CHealthFilterTreeViewEx : public CorvelGUIToolkit::CTableView {
    Q_OBJECT

public:
    explicit CHealthFilterTreeViewEx(QWidget* parent = nullptr);
    ~CHealthFilterTreeViewEx() override;

    // Any item model: the paged tables hand it their paging proxy.
    void SetModel(QAbstractItemModel* model);
    QAbstractItemModel* GetModel() const { return m_pModel; }
    void SetItemsPerPage(int count);
    int GetItemsPerPage() const { return m_nItemsPerPage; }
    void SetSortRole(int role);
    void SortByColumn(int column, Qt::SortOrder order);
    void ReSort();
    void SetCurrentRow(int row);
    CFilterProxyModelEx* GetFilterProxyModel() const { return m_pProxy; }

public slots:
    void OnSortIndicatorChanged(int column, Qt::SortOrder order);
    void mouseDoubleClickEvent(QMouseEvent* event) override;

signals:
    void SignalPageReset(int rows, int pages);
    void SignalSizeChanged();
    void SignalSortContain(int column, Qt::SortOrder order);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitItemsPerPage();

    QAbstractItemModel* m_pModel = nullptr;
    CFilterProxyModelEx* m_pProxy = nullptr;
    int m_nRowHeight = 1;
    int m_nItemsPerPage = 1;
    bool m_bAdaptive = true;
    QRect m_lastGeometry;
};

} // namespace ParkingLot
