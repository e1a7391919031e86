/*
 * Runs the paged, filterable health table shared by the physical resource tabs. A subclass's
 * ShowSite hands its column model to ShowLists, which attaches it behind the paging proxy through
 * SetSourceModel. Page moves, rows-per-page choices and resizes in adaptive mode all end in
 * ResetPage, which sets the proxy's page window and refreshes the pager text. The search box and
 * the Abnormal Only box filter through the same proxy, and their connections are stored so
 * ResetFilter can detach them while it resets the controls.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPhysicalResTabWidget.h"

#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"

#include "ui_HealthMutiPageWidgetUi.h"

#include <CorvelGUIToolkit/Combination_Model.h>
#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>
#include <Datawick/ItemDataRoles.h>

#include <QHeaderView>

namespace ParkingLot {

CAbstractPhysicalResTabWidget::CAbstractPhysicalResTabWidget(QWidget* parent) : CHealthMutiPageWidget(parent)
{
    // Each entry's value is the row count a page: 0 is the adaptive entry, and the entry 30 gives
    // 30 rows a page.
    SetItemPerPageList({{0, tr("adaptive")},
                        {10, QStringLiteral("10")},
                        {20, QStringLiteral("20")},
                        {30, QStringLiteral("30")},
                        {50, QStringLiteral("50")},
                        {100, QStringLiteral("100")}});

    m_pPagingProxy = new CorvelGUIToolkit::CMultiPageSecondarySortFilterModel(this);
    // Column -1 makes the text filter match any column, while the secondary filter tests the role
    // that carries each row's exception flag.
    m_pPagingProxy->setFilterKeyColumn(-1);
    m_pPagingProxy->setDynamicSortFilter(true);
    m_pPagingProxy->SetSecondaryFilterRole(Datawick::RoleExceptionFlag);

    if (CHealthFilterTreeViewEx* view = GetTreeView()) {
        connect(view, &CHealthFilterTreeViewEx::SignalSizeChanged, this,
                &CAbstractPhysicalResTabWidget::OnViewSizeChanged);
        view->SetSortRole(Datawick::RoleSortKey);
        // Unsorted until a header is clicked: the rows keep their lists' order
        // (central storage: CVRs, NVRs, then storage servers).
        view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    }

    // The pager's own rows-per-page handler gives way to the tab's.
    QComboBox* pages = GetItemPerPageComboBox();
    // A null receiver and slot remove every handler on this signal, the pager's own included, so a
    // change runs only OnSizePerPageChanged.
    disconnect(pages, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(pages, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CAbstractPhysicalResTabWidget::OnSizePerPageChanged);

    connect(this, &CHealthMutiPageWidget::SignalPageChanged, this, &CAbstractPhysicalResTabWidget::OnPageChanged);
    ConnectFilters();
}

CAbstractPhysicalResTabWidget::~CAbstractPhysicalResTabWidget() = default;

void CAbstractPhysicalResTabWidget::ConnectFilters()
{
    m_abnormalConnection = connect(GetUi()->pChkAbnOnly, &QAbstractButton::clicked, this,
                                   &CAbstractPhysicalResTabWidget::OnShowException);
    m_searchConnection = connect(GetUi()->pSearchEdit, &CorvelGUIToolkit::CFilterLineEdit::SignalFilterChanged, this,
                                 [this](const QString& text, const QString&) { OnChangeFilterText(text); });
}

void CAbstractPhysicalResTabWidget::SetSourceModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    // The total is counted once, at attach time, and the pager shows that figure until the next
    // attach.
    m_nTotalRows = model->rowCount();
    m_pPagingProxy->setSourceModel(model);
    SetModel(m_pPagingProxy);
}

void CAbstractPhysicalResTabWidget::ResetPage(int iStartPage)
{
    CHealthFilterTreeViewEx* view = GetTreeView();
    if (!view)
        return;
    // Pages below 1 are clamped, so 0 or -2 both give page 1.
    m_nCurrentPage = iStartPage < 1 ? 1u : static_cast<unsigned>(iStartPage);
    m_nItemsPerPage = view->GetItemsPerPage();
    m_pPagingProxy->SetMultiPageParam(m_nCurrentPage, m_nItemsPerPage);
    // The view sorts again once the proxy has its new window.
    view->ReSort();
    OnUpdatePageInfo(m_nTotalRows, static_cast<int>(m_nCurrentPage));
}

void CAbstractPhysicalResTabWidget::OnPageChanged()
{
    ResetFilter();
    ResetPage(GetCurrentPage());
}

void CAbstractPhysicalResTabWidget::OnSizePerPageChanged(int iIndex)
{
    ResetFilter();
    // The combo entry's data is the row count: index 0 yields 0 (adaptive) and index 4 yields 50.
    const int rows = GetItemPerPageComboBox()->itemData(iIndex).toInt();
    if (CHealthFilterTreeViewEx* view = GetTreeView()) {
        view->SetItemsPerPage(rows);
        ResetPage(1);
    }
}

void CAbstractPhysicalResTabWidget::OnViewSizeChanged()
{
    // Only the adaptive entry, index 0, re-pages on a resize and returns to page 1; a fixed row
    // count keeps its page.
    if (GetItemPerPageComboBox()->currentIndex() == 0)
        ResetPage(1);
}

void CAbstractPhysicalResTabWidget::OnShowException(bool bShowException)
{
    // The pattern true is matched against each row's exception flag; an empty pattern lets every
    // row through.
    m_pPagingProxy->SetSecondaryFilterRegExp(bShowException ? QStringLiteral("true") : QString());
    OnUpdatePageInfo(m_nTotalRows, static_cast<int>(m_nCurrentPage));
}

void CAbstractPhysicalResTabWidget::OnChangeFilterText(QString strFilter)
{
    // Literal: what the operator types matches itself, dots and stars included.
    m_pPagingProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pPagingProxy->setFilterKeyColumn(-1);
    // Surrounding spaces are dropped, so " cam 1 " searches for "cam 1".
    m_pPagingProxy->setFilterFixedString(strFilter.trimmed());
    if (CHealthFilterTreeViewEx* view = GetTreeView())
        view->SetCurrentRow(0);
    OnUpdatePageInfo(m_nTotalRows, static_cast<int>(m_nCurrentPage));
}

void CAbstractPhysicalResTabWidget::ResetFilter()
{
    // Both handlers are detached first, so unticking the box and clearing the edit cannot run
    // OnShowException or OnChangeFilterText. ConnectFilters re-attaches them at the end.
    disconnect(m_abnormalConnection);
    disconnect(m_searchConnection);
    m_pPagingProxy->SetSecondaryFilterRegExp(QString());
    m_pPagingProxy->setFilterFixedString(QString());
    GetUi()->pChkAbnOnly->setChecked(false);
    GetUi()->pSearchEdit->clear();
    ConnectFilters();
}

void CAbstractPhysicalResTabWidget::Clear()
{
    m_nCurrentPage = 1;
    m_nItemsPerPage = 0;
    m_nTotalRows = 0;
    ResetFilter();
    GetUi()->pLabelTitle->clear();
    GetUi()->pSumLabel->SetStrText(QStringLiteral("0"));
    // The proxy holds page 1 with one row a page until ResetPage sets the real window.
    m_pPagingProxy->SetMultiPageParam(1, 1);
}

QString CAbstractPhysicalResTabWidget::GetTitleText()
{
    // The proxy's row count is the page window after both filters: a 20-row page with 3 flagged
    // rows and Abnormal Only ticked gives Device(3) on an encoding-device tab. An unknown type
    // gets an empty title.
    const int rows = m_pPagingProxy->rowCount();
    switch (GetResourceType()) {
    case EncodeDevice: return QStringLiteral("Device(%1)").arg(rows);
    case StreamMediaServer: return QStringLiteral("Stream Media Server(%1)").arg(rows);
    case CentralStorageServer: return QStringLiteral("Central Storage Server(%1)").arg(rows);
    case ParkEventServer: return QStringLiteral("Parking Terminal Server(%1)").arg(rows);
    default: return QString();
    }
}

void CAbstractPhysicalResTabWidget::ShowLists(CorvelGUIToolkit::CCombination_Model& columns,
                                              const std::vector<QAbstractItemModel*>& lists,
                                              const std::function<void()>& watch, const std::vector<int>& widths)
{
    // The previous site's lists are removed before these are added, in the given order.
    columns.RemoveAllModels();
    for (QAbstractItemModel* list : lists)
        columns.AddModel(list);
    watch();
    SetSourceModel(&columns);
    if (CHealthFilterTreeViewEx* view = GetTreeView())
        for (std::size_t column = 0; column < widths.size(); ++column)
            view->setColumnWidth(static_cast<int>(column), widths[column]);
    ResetPageInfo(); // back on "adaptive", through OnSizePerPageChanged when it stood elsewhere
    // Zero rows a page is the adaptive setting, so OnViewSizeChanged then re-pages from page 1 at
    // the view's current size.
    SetItemsPerPage(0);
    OnViewSizeChanged();
}

} // namespace ParkingLot
