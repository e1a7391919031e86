#pragma once

#include <CorvelGUIToolkit/TableView.h>

#include <QList>
#include <QRect>
#include <QStringList>

#include <vector>

namespace CorvelGUIToolkit {
class CTreeViewItem;
class CTreeViewModel;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CFilterProxyModelEx;

// The table of the search pages' paging widget: source model -> filter proxy
// (key word or condition lists, sort) -> page proxy (one page) -> view. With
// its own paging on it cuts the filtered rows into pages by writing page tags
// ("Page001", ...) into FilterTagRole of column 0.
class CFilterTreeViewEx : public CorvelGUIToolkit::CTableView {
    Q_OBJECT

public:
    explicit CFilterTreeViewEx(QWidget* parent = nullptr);
    ~CFilterTreeViewEx() override;

    void SetModel(CorvelGUIToolkit::CTreeViewModel* model);
    CorvelGUIToolkit::CTreeViewModel* GetModel() const { return m_pModel; }
    void SetPagingEnabled(bool enabled) { m_bPaging = enabled; }
    bool IsPagingEnabled() const { return m_bPaging; }
    void SetItemsPerPage(int count);
    int GetItemsPerPage() const { return m_nItemsPerPage; }
    bool IsAdaptive() const { return m_bAdaptive; }
    int GetRowHeight() const { return m_nRowHeight; }
    void GotoPage(int page);
    int GetRowCount() const;
    QVariant GetData(int row, int column) const;
    int GetSourceRow(int row) const;
    void AddItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items);
    void ClearItems();
    void FilterWithKeyWord(const QString& keyWord);
    void FilterWithKeyWords(const std::vector<QStringList>& lists);
    CFilterProxyModelEx* GetFilterProxyModel() const { return m_pFilterProxy; }
    CFilterProxyModelEx* GetPageProxyModel() const { return m_pPageProxy; }
    void SortByColumn(int column, Qt::SortOrder order);
    void ReSort();
    void EnableSorting();
    void SetCurrentRow(int row);
    // Rows at least this high; adaptive paging fits rows of the new height.
    void SetMinimumRowHeight(int height);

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
    void ResetPages();
    void FitItemsPerPage();
    void SortFilterByHeader();

    CorvelGUIToolkit::CTreeViewModel* m_pModel = nullptr;
    CFilterProxyModelEx* m_pPageProxy = nullptr;
    CFilterProxyModelEx* m_pFilterProxy = nullptr;
    int m_nRowHeight = 1;
    int m_nItemsPerPage = 1;
    bool m_bPaging = true;
    bool m_bAdaptive = true;
    QRect m_lastGeometry;
    bool m_bRebuilding = false;
};

} // namespace ParkingLot
