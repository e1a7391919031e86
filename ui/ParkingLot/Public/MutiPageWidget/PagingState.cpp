/*
 * Holds the paging bar's current page, page count and record total, and turns search results, view
 * resets and typed page numbers into new values that the widget reads back to redraw the bar.
 */
#include "ui/ParkingLot/Public/MutiPageWidget/PagingState.h"

#include <algorithm>

namespace ParkingLot {

int CPagingState::PageCount(int total, int rowsPerPage)
{
    // Zero or negative sizes fall back to 18. For 37 records at 18 a page, (37 - 1) / 18 + 1 = 3
    // pages; 36 records give 2.
    if (rowsPerPage <= 0)
        rowsPerPage = kDefaultRowsPerPage;
    // A total of 0 (or a negative one) still shows one page.
    return total <= 0 ? 1 : (total - 1) / rowsPerPage + 1;
}

bool CPagingState::UpdatePageInfo(int total, int page, int rowsPerPage)
{
    m_nTotal = total;
    const int pages = PageCount(total, rowsPerPage);
    m_nCurrentPage = page > 0 ? page : 1;
    // Compared before m_nPageCount is overwritten, so the result reports whether the count moved.
    const bool changed = pages != m_nPageCount;
    m_nPageCount = pages;
    return changed;
}

void CPagingState::PageReset(int total, int pages)
{
    m_nPageCount = std::max(pages, 1);
    m_nTotal = total;
    m_nCurrentPage = 1;
}

void CPagingState::Reset()
{
    m_nTotal = 0;
    m_nPageCount = 1;
    m_nCurrentPage = 1;
}

CPagingState::Jump CPagingState::JumpTo(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Jump::Restore;
    bool ok = false;
    const int page = trimmed.toInt(&ok);
    if (!ok || page < 1 || page > m_nPageCount)
        return Jump::Restore;
    if (page == m_nCurrentPage)
        return Jump::Same;
    m_nCurrentPage = page;
    return Jump::Moved;
}

} // namespace ParkingLot
