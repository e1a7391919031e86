#pragma once

#include <QString>

namespace ParkingLot {

// The numbers behind a paging bar and the rules that move them; the widgets
// only show the result.
class CPagingState {
public:
    // Rows per page used when the view reports 0 (adaptive, not yet fitted).
    static constexpr int kDefaultRowsPerPage = 18;

    // Pages for `total` records; never below 1.
    static int PageCount(int total, int rowsPerPage);

    // A search result from the owner. The current page is not limited to the
    // page count. True when the page count changed (the page edit is then
    // emptied).
    bool UpdatePageInfo(int total, int page, int rowsPerPage);
    // The view cut its rows anew: page 1 of `pages`.
    void PageReset(int total, int pages);
    // An empty result: 0 records, page 1 of 1.
    void Reset();

    bool CanGoBack() const { return m_nCurrentPage != 1; }
    bool CanGoForward() const { return m_nCurrentPage != m_nPageCount; }

    void Home() { m_nCurrentPage = 1; }
    void Previous() { --m_nCurrentPage; }
    void Next() { ++m_nCurrentPage; }
    void Last() { m_nCurrentPage = m_nPageCount; }

    enum class Jump { Restore, Same, Moved };
    // The page edit's text on "Go": blank, not a number or outside 1..page
    // count restores the edit; the current page's number does nothing.
    Jump JumpTo(const QString& text);

    void SetCurrentPage(int page) { m_nCurrentPage = page; }
    int CurrentPage() const { return m_nCurrentPage; }
    int PageCount() const { return m_nPageCount; }
    int Total() const { return m_nTotal; }
    // "/N" of the page label.
    QString PageLabel() const { return QStringLiteral("/%1").arg(m_nPageCount); }

private:
    int m_nCurrentPage = 1;
    int m_nPageCount = 1;
    int m_nTotal = 0;
};

} // namespace ParkingLot
