/*
 * Runs the status detection page: an overview of eight pie charts plus server, device and camera
 * health views, switched by four fold buttons. OnUpdateAfterSwitchUser reads the current central
 * server id, starts the dashboard download and builds the server pages. It also marks the device
 * and camera pages to be built on their first open; OnClearData undoes all of this. Chart data
 * comes from the download status manager as a StatusOverviewStruct. OverviewChartElements turns it
 * into slices, drawing negative counts as zero and summing in 64 bits. Clicking the button of the
 * open view returns to the overview.
 */
#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "logical/Common/InterfaceSet.h"
#include "ui/ParkingLot/ResourceMgr/DownloadStatusOverview.h"

#include "ui_StatusDetectionWidget.h"

#include <Plinth/Log.h>
#include <QCoreApplication>
#include <tessel/ICmsManager.h>

#include <cstdint>

namespace ParkingLot {

namespace {

constexpr const char* kLogger = "StatusDetection";
// Work-status job id of the device health page; the same id stops the old job before a new one
// starts.
constexpr int kDevicesWorkStatus = 10001;
// Set on every chart just before its elements in ShowOverviewChartWidget.
constexpr int kChartDrawStyle = 3;

// Slice colours for good, warning and bad shared by all eight charts.
const QColor kGreen(156, 204, 101);
const QColor kOrange(255, 167, 38);
const QColor kRed(255, 82, 82);

// A count as the charts draw it: a negative one, which only a faulty server
// sends, would read as four billion taken unsigned, so it counts as none.
std::int64_t Counted(int count, const char* field)
{
    if (count < 0) {
        PLINTH_LOG_WARN(kLogger, "The dashboard overview reports %d for %s; drawn as 0.", count, field);
        return 0;
    }
    // A valid count widens to 64 bits, so adding three of them in OverviewChartElements cannot
    // overflow.
    return count;
}

} // namespace

CStatusDetectionWidget::CStatusDetectionWidget(QWidget* parent)
    : CWorkWidget(parent), m_pUi(new Ui::CStatusDetectionWidgetClass)
{
    m_pUi->setupUi(this);
    // The overview object's update signal redraws the charts; qOverload picks the no-argument
    // slot, which draws the manager's record rather than the cleared one.
    m_pStatusOverview = new CDownloadStatusOverview(this);
    connect(m_pStatusOverview, &CDownloadStatusOverview::SignalUpdateOverview, this,
            qOverload<>(&CStatusDetectionWidget::ShowOverviewChartWidget));

    connect(m_pUi->m_pBtnOverview, &QPushButton::clicked, this, &CStatusDetectionWidget::OnBtnOverviewClicked);
    connect(m_pUi->m_pBtnServerHealth, &QPushButton::clicked, this, &CStatusDetectionWidget::OnBtnServerHealthClicked);
    connect(m_pUi->m_pBtnCameraHealth, &QPushButton::clicked, this, &CStatusDetectionWidget::OnBtnCameraHealthClicked);
    connect(m_pUi->m_pBtnDeviceHealth, &QPushButton::clicked, this, &CStatusDetectionWidget::OnBtnDeviceHealthClicked);

    // Titles follow the order Charts returns and OverviewChartElements fills, so a new chart needs
    // the same position in all three places.
    m_pUi->m_pSPMStatePie->setTitle(tr("Smart Parking Management Service"));
    m_pUi->m_pSMSStatePie->setTitle(tr("Stream Media Server Status"));
    m_pUi->m_pPESStatusPie->setTitle(tr("Parking Event Server"));
    m_pUi->m_pSSStatePie->setTitle(tr("Central Storage Server Status"));
    m_pUi->m_pDeviceStatePie->setTitle(tr("Device Online State"));
    m_pUi->m_pCameraOnlineStatusPie->setTitle(tr("Camera Online Ratio"));
    m_pUi->m_pRecordSchedulePie->setTitle(tr("Record Schedule Settings"));
    m_pUi->m_pRecordStatusPie->setTitle(tr("Record Status"));

    // The open view's button and the others; the chevron keeps its own room on the right.
    m_strUnfoldStyle = QStringLiteral(
        "QPushButton{border-image:url(:/ParkingLot/Images/ParkingLot/bg_subnav_unfold_nor.png) 0 24 0 0;"
        "border-width:0px 24px 0px 0px;color:#ffffff;text-align:left;padding-left:12px;}"
        "QPushButton:hover{border-image:url(:/ParkingLot/Images/ParkingLot/bg_subnav_unfold_pre.png) 0 24 0 0;}");
    m_strFoldStyle = QStringLiteral(
        "QPushButton{border-image:url(:/ParkingLot/Images/ParkingLot/bg_subnav_fold_nor.png) 0 24 0 0;"
        "border-width:0px 24px 0px 0px;color:#1f2a38;text-align:left;padding-left:12px;}"
        "QPushButton:hover{border-image:url(:/ParkingLot/Images/ParkingLot/bg_subnav_fold_hover.png) 0 24 0 0;}");

    OnBtnOverviewClicked(); // no central server yet: the empty overview
}

CStatusDetectionWidget::~CStatusDetectionWidget() = default;

bool CStatusDetectionWidget::IsVideoBusy() const
{
    // Nothing on this page plays video, so it never reports busy and StopVideos has nothing to do.
    return false;
}

void CStatusDetectionWidget::StopVideos() {}

std::vector<CorvelGUIToolkit::CPieChartGroupBox*> CStatusDetectionWidget::Charts() const
{
    // Position i here receives element list i from OverviewChartElements.
    return {m_pUi->m_pSPMStatePie,     m_pUi->m_pSMSStatePie,           m_pUi->m_pPESStatusPie,
            m_pUi->m_pSSStatePie,      m_pUi->m_pDeviceStatePie,        m_pUi->m_pCameraOnlineStatusPie,
            m_pUi->m_pRecordSchedulePie, m_pUi->m_pRecordStatusPie};
}

void CStatusDetectionWidget::ShowView(View view, QPushButton* open)
{
    // At most one tree shows: the server tree for server health, the group tree for camera health,
    // and the placeholder for overview and device health.
    m_pUi->m_pServerTreeView->setVisible(view == ServerHealth);
    m_pUi->m_pGroupResMgrTreeView->setVisible(view == CameraHealth);
    m_pUi->m_pFramePlaceHolder->setVisible(view == Overview || view == DeviceHealth);
    // The view value is used directly as the stacked page index, so the enum order must match the
    // page order of the form.
    m_pUi->m_pStackedWidget->setCurrentIndex(view);
    // The button that opened the view gets the unfolded style; the other three are folded.
    for (QPushButton* button :
         {m_pUi->m_pBtnOverview, m_pUi->m_pBtnServerHealth, m_pUi->m_pBtnDeviceHealth, m_pUi->m_pBtnCameraHealth})
        button->setStyleSheet(button == open ? m_strUnfoldStyle : m_strFoldStyle);
}

void CStatusDetectionWidget::OnBtnOverviewClicked()
{
    // Every visit asks the manager to refresh and redraws at once from the record it holds.
    ShowView(Overview, m_pUi->m_pBtnOverview);
    RefreshOverview();
    // Status monitoring of the camera page runs only while the camera view is open.
    m_pUi->m_pLogicResourceWidget->SetStatusMonitoring(false);
}

void CStatusDetectionWidget::OnBtnServerHealthClicked()
{
    // The visible server tree marks the server view as open, so a second click folds back to the
    // overview.
    if (!m_pUi->m_pServerTreeView->isHidden()) {
        OnBtnOverviewClicked();
        return;
    }
    // The selected server type's downloads run since the page was set up.
    ShowView(ServerHealth, m_pUi->m_pBtnServerHealth);
    m_pUi->m_pLogicResourceWidget->SetStatusMonitoring(false);
}

void CStatusDetectionWidget::OnBtnDeviceHealthClicked()
{
    // Device health has no tree of its own, so the stacked page index tells whether it is open.
    if (m_pUi->m_pStackedWidget->currentIndex() == DeviceHealth) {
        OnBtnOverviewClicked();
        return;
    }
    // Builds the page only on the first open after a log-in.
    BuildDeviceHealth();
    ShowView(DeviceHealth, m_pUi->m_pBtnDeviceHealth);
    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    // Stopping first restarts the job with the current central server id on each open.
    status.StopWorkStatus(kDevicesWorkStatus);
    status.StartWorkStatus(kDevicesWorkStatus, m_iCmsId);
    m_pUi->m_pLogicResourceWidget->SetStatusMonitoring(false);
    m_pUi->m_pDeviceHealthWidget->ShowSite(m_iCmsId);
}

void CStatusDetectionWidget::OnBtnCameraHealthClicked()
{
    // The visible group tree marks the camera view as open.
    if (!m_pUi->m_pGroupResMgrTreeView->isHidden()) {
        OnBtnOverviewClicked();
        return;
    }
    // Camera rows are built only on the first open after a log-in.
    BuildCameraHealth();
    ShowView(CameraHealth, m_pUi->m_pBtnCameraHealth);
    m_pUi->m_pLogicResourceWidget->SetStatusMonitoring(true);
}

void CStatusDetectionWidget::RefreshOverview()
{
    // The redraw does not wait for the refresh; it draws whatever the manager holds now.
    CDownloadStatusManager::Instance().RefreshDashBoardStatus();
    ShowOverviewChartWidget(false);
}

void CStatusDetectionWidget::OnUpdateAfterSwitchUser()
{
    tessel::CmsStruct cms; // id -1: no current central server
    if (tessel::ICmsManager* manager = CInterfaceSet::Instance().GetCmsManager())
        manager->GetCurrentCmsInfo(cms);
    // Every later download, page and chart call uses this id.
    m_iCmsId = cms.id;

    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    status.StartDashBoardStatus(m_iCmsId); // refused while one runs: that one keeps its id

    // The server pages get the new id before they are created.
    m_pUi->m_pPhysicalResourceWidget->SetServerTypeView(m_pUi->m_pServerTreeView, m_iCmsId);
    m_pUi->m_pPhysicalResourceWidget->CreatePages();
    m_pUi->m_pGroupResMgrTreeView->InitGroupTree();
    // The page below opens on the overview.
    m_bDeviceHealthPending = true;
    m_bCameraHealthPending = true;
    // The camera button takes its text from the camera page.
    m_pUi->m_pBtnCameraHealth->setText(m_pUi->m_pLogicResourceWidget->GetPageName());
    OnBtnOverviewClicked();
    // The online status refresh comes last, after the pages and the overview are set up.
    status.RefreshOnlineStatus();
}

void CStatusDetectionWidget::BuildDeviceHealth()
{
    // Clearing the flag before InitPage means later opens reuse the page as built.
    if (!m_bDeviceHealthPending)
        return;
    m_bDeviceHealthPending = false;
    m_pUi->m_pDeviceHealthWidget->InitPage();
}

void CStatusDetectionWidget::BuildCameraHealth()
{
    if (!m_bCameraHealthPending)
        return;
    // Cleared first, so these steps run once per log-in.
    m_bCameraHealthPending = false;
    CLogicalResourceWidget* cameras = m_pUi->m_pLogicResourceWidget;
    cameras->InitData();
    // The group tree must be handed over before the posted selection is delivered below.
    cameras->SetGroupResourceMgr(m_pUi->m_pGroupResMgrTreeView);
    // The group's selection is handed over queued; here it lands before the
    // page asks for the cameras' status, as when the rows were built at log-in.
    QCoreApplication::sendPostedEvents(cameras, QEvent::MetaCall);
}

void CStatusDetectionWidget::OnClearData()
{
    m_iCmsId = -1;
    // False rather than true: after a clear no page is built again until the next log-in sets the
    // flags.
    m_bDeviceHealthPending = false;
    m_bCameraHealthPending = false;
    // The dashboard download stops before the pages are cleared, and the charts drop to empty
    // last.
    CDownloadStatusManager::Instance().StopDashBoardStatus();
    m_pUi->m_pPhysicalResourceWidget->ClearData();
    m_pUi->m_pDeviceHealthWidget->ClearData();
    m_pUi->m_pLogicResourceWidget->ClearData();
    // true skips the manager and draws the default-constructed record.
    ShowOverviewChartWidget(true);
}

void CStatusDetectionWidget::OnGateWayChanged(QString /*strGateWayGUID*/) {}

void CStatusDetectionWidget::OnShowCameraStatus(tessel::ID idCamera)
{
    // -1 cast to the id type means no camera; nothing opens.
    if (idCamera == static_cast<tessel::ID>(-1))
        return;
    // Opens the camera view only when it is closed, because clicking its button while it is open
    // would fold back to the overview.
    if (m_pUi->m_pGroupResMgrTreeView->isHidden())
        OnBtnCameraHealthClicked();
    // The camera is shown after the camera page has been built and made visible.
    m_pUi->m_pLogicResourceWidget->ShowCamera(idCamera);
}

void CStatusDetectionWidget::ShowOverviewChartWidget()
{
    // The slot form of the redraw; it always draws the manager's current record.
    ShowOverviewChartWidget(false);
}

void CStatusDetectionWidget::ShowOverviewChartWidget(bool bClear)
{
    StatusOverviewStruct overview;
    // A cleared draw never asks the manager, so OnClearData shows an empty record even if the
    // manager still holds one.
    if (!bClear)
        CDownloadStatusManager::Instance().GetStatusOverview(overview, m_iCmsId); // refused: the empty record
    const std::vector<QList<CorvelGUIToolkit::PieChartElement>> elements = OverviewChartElements(overview);
    const std::vector<CorvelGUIToolkit::CPieChartGroupBox*> charts = Charts();
    // Each chart gets its draw style and slices again on every call, paired with its element list
    // by position.
    for (std::size_t i = 0; i < charts.size() && i < elements.size(); ++i) {
        charts[i]->SetDrawStyle(kChartDrawStyle);
        charts[i]->PrepareElements(elements[i]);
    }
}

std::vector<QList<CorvelGUIToolkit::PieChartElement>> CStatusDetectionWidget::OverviewChartElements(
    const StatusOverviewStruct& o)
{
    using Element = CorvelGUIToolkit::PieChartElement;
    // Counts turn into doubles only here, after the 64-bit sums.
    const auto value = [](std::int64_t count) { return static_cast<double>(count); };
    // Three-slice charts: green Normal, orange Warning, red Exception, in that order.
    const auto states = [&](std::int64_t normal, std::int64_t warning, std::int64_t exception) {
        return QList<Element>{{tr("Normal"), kGreen, value(normal)},
                              {tr("Warning"), kOrange, value(warning)},
                              {tr("Exception"), kRed, value(exception)}};
    };
    // Two-slice charts: the green label first, the red one second.
    const auto twoStates = [&](const QString& good, std::int64_t goodCount, const QString& bad, std::int64_t badCount) {
        return QList<Element>{{good, kGreen, value(goodCount)}, {bad, kRed, value(badCount)}};
    };

    std::vector<QList<Element>> charts;
    // Status 0 normal, 2 warning, 1 exception; any other value shows nothing.
    charts.push_back(states(o.nSpmStatus == 0 ? 1 : 0, o.nSpmStatus == 2 ? 1 : 0, o.nSpmStatus == 1 ? 1 : 0));
    // Stream media and park event servers each get their own three-slice chart from their counts.
    charts.push_back(states(Counted(o.nSmsNormal, "sms_normal_count"), Counted(o.nSmsWarning, "sms_warning_count"),
                            Counted(o.nSmsException, "sms_exception_count")));
    charts.push_back(states(Counted(o.nPesNormal, "pes_normal_count"), Counted(o.nPesWarning, "pes_warning_count"),
                            Counted(o.nPesException, "pes_exception_count")));
    // Storage servers, CVRs and NVRs together, summed in 64 bits.
    charts.push_back(states(Counted(o.nSsNormal, "ss_normal_count") + Counted(o.nCvrNormal, "cvr_normal_count") +
                                Counted(o.nNvrNormal, "nvr_server_normal_count"),
                            Counted(o.nSsWarning, "ss_warning_count") + Counted(o.nCvrWarning, "cvr_warning_count") +
                                Counted(o.nNvrWarning, "nvr_server_warning_count"),
                            Counted(o.nSsException, "ss_exception_count") +
                                Counted(o.nCvrException, "cvr_exception_count") +
                                Counted(o.nNvrException, "nvr_server_exception_count")));
    // Encoding devices and cameras have only online and offline slices.
    charts.push_back(twoStates(tr("Online"), Counted(o.nOnlineEncodeDevices, "online_encode_devices"), tr("Offline"),
                               Counted(o.nOfflineEncodeDevices, "offline_encode_devices")));
    charts.push_back(twoStates(tr("Online"), Counted(o.nOnlineCameras, "online_cameras"), tr("Offline"),
                               Counted(o.nOfflineCameras, "offline_cameras")));
    // Configured: every recording, normal or not; the schedule count itself is not drawn.
    charts.push_back(twoStates(tr("Configed"),
                               Counted(o.nNormalVideos, "normal_videos") + Counted(o.nAbnormalVideos, "abnormal_videos"),
                               tr("UnConfig"), Counted(o.nNoVideoPrograms, "no_video_programs")));
    // Normal and abnormal videos are used twice: summed for the schedule chart and split here, so
    // that chart's Configed slice equals this chart's total.
    charts.push_back(twoStates(tr("Normal"), Counted(o.nNormalVideos, "normal_videos"), tr("Exception"),
                               Counted(o.nAbnormalVideos, "abnormal_videos")));
    return charts;
}

} // namespace ParkingLot
