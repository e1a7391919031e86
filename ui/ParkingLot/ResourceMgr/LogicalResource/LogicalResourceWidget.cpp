/*
 * Runs the Camera Health page. The group tree's report picks which camera list models feed the
 * table, and the table reaches the paged view through a sort-filter model that applies the search
 * text, the abnormal-only filter and the page window. InitData must run before a group choice
 * shows rows, because OnGroupResourceItemClicked and ShowCamera need the logic model; ClearData
 * frees that model again. Every change of page or rows per page first clears both filters through
 * ResetFilter. When monitoring is on, the work-status download restarts for each newly chosen
 * group.
 */
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicalResourceWidget.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "logical/Common/InterfaceSet.h"
#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupListModel.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupResourceMgr.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/ResMgrLogicModelFactory.h"

#include "ui_HealthMutiPageWidgetUi.h"

#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <Datawick/ResourceListModel.h>
#include <tessel/ICamera.h>

#include <QHeaderView>

namespace ParkingLot {

using Datawick::QID;

CLogicalResourceWidget::CLogicalResourceWidget(QWidget* parent) : CHealthMutiPageWidget(parent)
{
    // Value 0 stands for adaptive. It is the combo's first entry, the one OnViewSizeChanged tests
    // for.
    SetItemPerPageList({{0, tr("adaptive")},
                        {10, QStringLiteral("10")},
                        {20, QStringLiteral("20")},
                        {30, QStringLiteral("30")},
                        {50, QStringLiteral("50")},
                        {100, QStringLiteral("100")}});

    m_pTableModel = new CGroupListModel(this);
    m_pFilterModel = new CorvelGUIToolkit::CMultiPageSecondarySortFilterModel(this);
    m_pFilterModel->setSourceModel(m_pTableModel);
    // Column -1 lets the search text match any column.
    m_pFilterModel->setFilterKeyColumn(-1);
    SetModel(m_pFilterModel);

    if (CHealthFilterTreeViewEx* view = GetTreeView()) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // Column 1 keeps its default width.
        const std::pair<int, int> widths[] = {{0, 120}, {2, 140}, {3, 220}, {4, 100}, {5, 130}, {6, 90}};
        for (const auto& width : widths)
            view->setColumnWidth(width.first, width.second);
        connect(view, &CHealthFilterTreeViewEx::SignalSizeChanged, this, &CLogicalResourceWidget::OnViewSizeChanged);
        view->SetSortRole(Datawick::RoleSortKey);
        // Unsorted until a header is clicked: the site's order.
        view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    }

    // The pager's own rows-per-page handler gives way to the page's.
    QComboBox* pages = GetItemPerPageComboBox();
    // This drops every connection from the signal, including the base pager's own.
    disconnect(pages, qOverload<int>(&QComboBox::currentIndexChanged), nullptr, nullptr);
    connect(pages, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLogicalResourceWidget::OnSizePerPageChanged);
    connect(this, &CHealthMutiPageWidget::SignalPageChanged, this, &CLogicalResourceWidget::OnPageChanged);

    GetUi()->pSearchEdit->setValidator(
        new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::NameKind, GetUi()->pSearchEdit));
    ConnectFilters();
}

CLogicalResourceWidget::~CLogicalResourceWidget() = default;

void CLogicalResourceWidget::ConnectFilters()
{
    // The connections are kept so that ResetFilter can cut them while it empties the controls.
    m_abnormalConnection = connect(GetUi()->pChkAbnOnly, &QCheckBox::stateChanged, this,
                                   &CLogicalResourceWidget::OnChkAbnOnlyStateChanged);
    m_searchConnection = connect(GetUi()->pSearchEdit, &CorvelGUIToolkit::CFilterLineEdit::SignalFilterChanged, this,
                                 [this](const QString& text, const QString&) { OnSearchGroup(text); });
}

QString CLogicalResourceWidget::GetPageName() const
{
    return tr("Camera Health");
}

void CLogicalResourceWidget::InitData()
{
    InitData(CInterfaceSet::Instance().GetCmsManager());
}

void CLogicalResourceWidget::InitData(tessel::ICmsManager* cms)
{
    // A second log-in without a clear replaces what the first one built.
    delete m_pFactory;
    // Only m_pAllCameraModel is nulled, because it is rebuilt only after the cameras are read and
    // a camera factory is made. The factory and logic model are replaced just below.
    delete m_pAllCameraModel;
    delete m_pLogicModel;
    m_pAllCameraModel = nullptr;

    m_pFactory = new CResMgrLogicModelFactory(this);
    Datawick::LogicNodeParam param;
    param.leading[0] = true;
    param.leading[2] = true;
    param.further[1] = true;
    m_pLogicModel = new Datawick::CLogicModel(param, cms, m_pFactory, this);
    std::vector<tessel::ICamera*> cameras;
    // If the cameras cannot be read, the all-camera model stays null and choosing the site shows
    // no rows.
    if (!m_pLogicModel->GetAllCameras(cameras))
        return;
    if (Datawick::CStandardCameraModelFactory* cameraFactory = m_pFactory->CreatCameraModelFactory())
        m_pAllCameraModel = new Datawick::CAllCameraListModel(param, cameras, cameraFactory, this);
}

void CLogicalResourceWidget::SetGroupResourceMgr(CGroupResourceMgr* tree)
{
    m_pGroupTree = tree;
    // QID travels as a queued signal argument, so it must be registered.
    qRegisterMetaType<Datawick::QID>("Datawick::QID");
    // Only one tree's reports reach the page at a time.
    disconnect(m_groupConnection);
    if (!tree)
        return;
    m_groupConnection = connect(tree, &CGroupResourceMgr::SignalGroupResourceItemClicked, this,
                                &CLogicalResourceWidget::OnGroupResourceItemClicked, Qt::QueuedConnection);
    // The tree's report is queued, so the first group loads after this returns.
    tree->EmitCurrentSelection();
}

void CLogicalResourceWidget::OnGroupResourceItemClicked(Datawick::QID siteId, Datawick::QID areaId, int row)
{
    // The table is emptied before any check, so an ignored report still leaves it empty. A row
    // below a group, such as (kNoID, 7, 3), ends here with no rows.
    m_pTableModel->RemoveAllModels();
    m_iSiteId = static_cast<int>(siteId);
    m_iAreaId = static_cast<int>(areaId);
    if ((m_iSiteId == -1 && m_iAreaId == -1) || !m_pLogicModel || row != -1)
        return;
    if (m_bMonitoring)
        SetStatusMonitoring(true); // the download follows the group

    int count = 0;
    if (m_iSiteId != -1) {
        // The site wins: the area is set to -1, and the whole site's camera list is shown.
        m_iAreaId = -1;
        count = m_pAllCameraModel ? m_pAllCameraModel->rowCount() : 0;
        m_pTableModel->AddCameraListModel(m_pAllCameraModel);
    } else {
        // Each of the area's camera lists is added, and their row counts are summed into the
        // pager's total.
        AddAreaCameraModels(m_pLogicModel->FindAreaModelByAreaID(areaId), &count);
    }
    m_iTotal = count;
    m_nItemsPerPage = 0;
    m_nCurrentPage = 1;
    ResetPageInfo(); // back on "adaptive", through OnSizePerPageChanged when it stood elsewhere
    SetItemsPerPage(0);
    OnViewSizeChanged();
}

void CLogicalResourceWidget::AddAreaCameraModels(Datawick::CAreaModel* area, int* count)
{
    if (!area)
        return;
    for (Datawick::CCameraListModel* list : area->GetAllCameraListModels()) {
        if (!list)
            continue;
        *count += list->rowCount();
        m_pTableModel->AddCameraListModel(list);
    }
}

void CLogicalResourceWidget::SetStatusMonitoring(bool monitoring)
{
    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    // Stopping first means turning monitoring off stops the download, and turning it on restarts
    // it for the current group.
    status.StopCameraWorkStatus();
    m_bMonitoring = monitoring;
    if (!monitoring)
        return;
    int resourceId = -1;
    int kind = 0;
    // Area 7 alone starts (7, 0). A site starts (-1, 2) whatever the area holds. With neither set,
    // it starts (-1, 0).
    if (m_iAreaId != -1) {
        resourceId = m_iAreaId;
        kind = 0;
    }
    if (m_iSiteId != -1) {
        resourceId = -1;
        kind = 2;
    }
    status.StartCameraWorkStatus(resourceId, kind); // refused while one runs: no updates until the next start
}

void CLogicalResourceWidget::OnSearchGroup(QString text)
{
    // Literal: what the operator types matches itself, dots and stars included.
    m_pFilterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pFilterModel->setFilterFixedString(text.trimmed());
    if (CHealthFilterTreeViewEx* view = GetTreeView())
        view->SetCurrentRow(0);
    OnUpdatePageInfo(m_iTotal, static_cast<int>(m_nCurrentPage));
}

void CLogicalResourceWidget::OnChkAbnOnlyStateChanged(int state)
{
    // "true" keeps only rows whose abnormal flag is set, and an empty pattern removes the filter.
    m_pFilterModel->SetSecondaryFilterRole(Datawick::RoleCameraAbnormal);
    m_pFilterModel->SetSecondaryFilterRegExp(state == Qt::Checked ? QStringLiteral("true") : QString());
    OnUpdatePageInfo(m_iTotal, static_cast<int>(m_nCurrentPage));
}

void CLogicalResourceWidget::OnSizePerPageChanged(int index)
{
    // Both filters are cleared before the new page size takes effect.
    ResetFilter();
    // Item data 0 means adaptive.
    SetItemsPerPage(GetItemPerPageComboBox()->itemData(index).toInt());
    m_nCurrentPage = 1;
    ResetPage(1);
}

void CLogicalResourceWidget::OnPageChanged()
{
    ResetFilter();
    m_nCurrentPage = static_cast<unsigned>(GetCurrentPage());
    ResetPage(static_cast<int>(m_nCurrentPage));
}

void CLogicalResourceWidget::OnViewSizeChanged()
{
    // The page is laid out again only in adaptive mode, the combo's first entry.
    if (GetItemPerPageComboBox()->currentIndex() != 0 || !m_pFilterModel)
        return;
    m_nCurrentPage = 1;
    ResetPage(1);
}

void CLogicalResourceWidget::ResetPage(int page)
{
    CHealthFilterTreeViewEx* view = GetTreeView();
    if (!view)
        return;
    // A page of 0 or below becomes 1.
    m_nCurrentPage = page < 1 ? 1u : static_cast<unsigned>(page);
    m_nItemsPerPage = GetItemsPerPage();
    // The filter model shows only this page's window of rows; the view re-sorts afterwards.
    m_pFilterModel->SetMultiPageParam(m_nCurrentPage, m_nItemsPerPage);
    view->ReSort();
    OnUpdatePageInfo(m_iTotal, static_cast<int>(m_nCurrentPage));
}

QString CLogicalResourceWidget::GetTitleText()
{
    // The group's cameras, as the pager's total counts them; the rows a
    // filter leaves on the page while one is set.
    const bool filtered = GetUi()->pChkAbnOnly->isChecked() || !GetUi()->pSearchEdit->text().trimmed().isEmpty();
    return QStringLiteral("Camera(%1)").arg(filtered ? m_pFilterModel->rowCount() : m_iTotal);
}

void CLogicalResourceWidget::ResetFilter()
{
    // With the slots cut, clearing the check box and the search edit does not call
    // OnChkAbnOnlyStateChanged or OnSearchGroup. The model's filters are therefore cleared
    // directly here.
    disconnect(m_abnormalConnection);
    disconnect(m_searchConnection);
    m_pFilterModel->SetSecondaryFilterRegExp(QString());
    m_pFilterModel->setFilterFixedString(QString());
    GetUi()->pChkAbnOnly->setChecked(false);
    GetUi()->pSearchEdit->clear();
    GetUi()->pSumLabel->SetStrText(QStringLiteral("0"));
    // Reconnecting at the end restores the filters for what the operator types next.
    ConnectFilters();
}

void CLogicalResourceWidget::ShowCamera(unsigned cameraId)
{
    // Nothing happens for kNoID or before InitData.
    if (cameraId == Datawick::kNoID || !m_pLogicModel)
        return;
    tessel::ICamera* camera = m_pLogicModel->FindCameraByCameraID(cameraId);
    if (!camera)
        return;
    const int areaId = camera->GetAreaId();
    if (m_pGroupTree) {
        // The tree's own report of this choice arrives later (queued) and loads the group again.
        disconnect(m_groupConnection);
        m_pGroupTree->SelectGroup(camera->GetCmsId(), areaId);
        m_groupConnection = connect(m_pGroupTree.data(), &CGroupResourceMgr::SignalGroupResourceItemClicked, this,
                                    &CLogicalResourceWidget::OnGroupResourceItemClicked, Qt::QueuedConnection);
    }
    // The camera's area loads at once, without waiting for the tree, so the search below can find
    // the camera. A site of kNoID makes this take the area branch.
    OnGroupResourceItemClicked(Datawick::kNoID, static_cast<QID>(areaId), -1);

    // The search starts at the first row of column 0 and stops at the first hit, among the rows
    // the filter model exposes.
    const QModelIndexList hits = m_pFilterModel->match(m_pFilterModel->index(0, 0), Datawick::RoleCameraId,
                                                       QVariant::fromValue(static_cast<QID>(cameraId)), 1,
                                                       Qt::MatchExactly);
    CHealthFilterTreeViewEx* view = GetTreeView();
    if (hits.isEmpty() || !view)
        return;
    // The view's own filter proxy sits over m_pFilterModel, so the hit is mapped through it once
    // more.
    view->setCurrentIndex(view->GetFilterProxyModel()->mapFromSource(hits.front()));
}

void CLogicalResourceWidget::ClearData()
{
    // The download is stopped before the models it reports into are freed.
    CDownloadStatusManager::Instance().StopCameraWorkStatus();
    if (m_pGroupTree)
        m_pGroupTree->ClearModel();
    delete m_pFactory;
    m_pFactory = nullptr;
    delete m_pAllCameraModel;
    m_pAllCameraModel = nullptr;
    delete m_pLogicModel;
    m_pLogicModel = nullptr;

    m_pTableModel->RemoveAllModels();
    ResetFilter();
    GetUi()->pLabelTitle->clear();
    GetUi()->pSumLabel->SetStrText(QStringLiteral("0"));
    // Page 1 with one row per page is what the filter model keeps until the next ResetPage.
    m_pFilterModel->SetMultiPageParam(1, 1);
}

} // namespace ParkingLot
