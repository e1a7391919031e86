/*
 * Runs the vehicle monitoring page: two lane widgets, the gateway bar and the strip of recent
 * passages. Picking a gateway or a new screen division clears the lanes and the strip and starts a
 * query of the day's passages on a pool thread. The reply comes back on the GUI thread through
 * OnTodayPassages, which drops it when a later query or a clear has bumped m_nQueryGeneration or
 * the gateway changed. Kept records go behind the live passages the lanes already added. Their
 * picture addresses fill m_mapPicUrl for the image downloader, and each finished picture reaches
 * the strip as a partial update carrying only that picture.
 */
#include "ui/ParkingLot/VehicleMonitoring/VehicleMonitoringWidget.h"

#include "ui_VehicleMonitoringWidget.h"

#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/ParkingLot/VehicleMonitoring/ParkingMgrHelp.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/ParkingLotBar/ParkingLotBarWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"

#include "vuzi_interface.pb.h"
#include "vuzi_message.pb.h"

#include <Plinth/Log.h>
#include <Plinth/Singleton.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QPixmap>
#include <QResizeEvent>
#include <QThreadPool>

#include <ctime>
#include <list>

namespace ParkingLot {

namespace {
const char kVehicleMonitoringWidgetLogger[] = "VehicleMonitoring";
namespace vmi = QUILLON_VUZI_INTERFACE;
namespace vmm = QUILLON_VUZI_MESSAGE;

// -1 when the pair has no such lane.
int CameraOf(const std::shared_ptr<CEntrance>& lane)
{
    return lane ? lane->GetEntranceData().nCameraId : -1;
}
} // namespace

// What a query of the day's passages needs back on the GUI thread.
struct CVehicleMonitoringWidget::TodayQuery {
    // Compared with m_nQueryGeneration on return; any later query or clear makes the reply stale.
    int nGeneration = 0;
    std::string strGateWayGUID;
    std::string strParkingLotName;
    std::string strGatewayName;
    // The pair's camera ids at the time of asking, given to each record by its passage type.
    int nEntranceCamera = -1;
    int nExitCamera = -1;
};

CVehicleMonitoringWidget::CVehicleMonitoringWidget(QWidget* parent)
    : CWorkWidget(parent), m_pUi(new Ui::CVehicleMonitoringWidgetUI)
{
    // The downloader is a child of the page, so it goes with it.
    m_pImageDownloader = new CPLImageDownLoadControllor(this);
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CVehicleMonitoringWidget"));
    setAttribute(Qt::WA_StyledBackground);
    m_pUi->m_pWidgetExit->InitLaneKind();
    m_pUi->m_pWidgetEntrance->InitLaneKind();
    // Created with this page passed in, only when there is no instance yet.
    if (!CParkingMgrHelp::Instance())
        CParkingMgrHelp::CreateInstance(this);

    // The signal is emitted and received in this object's thread, so the connection is direct, and
    // the emit in OnTodayPassages runs OnDownLoadPicByUrl at once.
    connect(this, &CVehicleMonitoringWidget::SignalDownloadPicByUrl, this,
            &CVehicleMonitoringWidget::OnDownLoadPicByUrl);
    // Both lanes feed the strip: a new passage becomes a record in front, and a later change to it
    // arrives as a partial update.
    for (CExitWidget* lane : {m_pUi->m_pWidgetEntrance, m_pUi->m_pWidgetExit}) {
        connect(lane, &CExitWidget::SignalDetailVehicleInfo, m_pUi->m_pFrameBrowse, &CVehicleBrowse::OnAddVehicleInfo);
        connect(lane, &CExitWidget::SignalUpdateDetailVehicleInfo, m_pUi->m_pFrameBrowse,
                &CVehicleBrowse::OnUpdateVehicleInfo);
    }
    connect(m_pUi->m_pFrameBar, &CParkingLotBarWidget::SignalCurrentGateWayGUID, this,
            &CVehicleMonitoringWidget::OnGateWayChanged);
    connect(m_pImageDownloader.data(), &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
            &CVehicleMonitoringWidget::OnDownLoadImageFinish);
    ClearAll();
}

CVehicleMonitoringWidget::~CVehicleMonitoringWidget()
{
    // Also bumps the query generation; a reply still under way is dropped anyway by the QPointer
    // check once the page is gone.
    ClearAll();
}

void CVehicleMonitoringWidget::SetImageDownloader(CPLImageDownLoadControllor* pDownloader)
{
    // The old downloader goes with its connection. A null one leaves none, and the download slots
    // check for that.
    delete m_pImageDownloader.data();
    m_pImageDownloader = pDownloader;
    if (pDownloader) {
        pDownloader->setParent(this); // owned as the page's own one is
        connect(pDownloader, &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
                &CVehicleMonitoringWidget::OnDownLoadImageFinish);
    }
}

CParkingLotBarWidget* CVehicleMonitoringWidget::GetBar() const
{
    return m_pUi->m_pFrameBar;
}

CExitWidget* CVehicleMonitoringWidget::GetEntranceLane() const
{
    return m_pUi->m_pWidgetEntrance;
}

CExitWidget* CVehicleMonitoringWidget::GetExitLane() const
{
    return m_pUi->m_pWidgetExit;
}

CVehicleBrowse* CVehicleMonitoringWidget::GetBrowse() const
{
    return m_pUi->m_pFrameBrowse;
}

bool CVehicleMonitoringWidget::IsVideoBusy() const
{
    return m_pUi->m_pWidgetEntrance->IsVideoBusy() || m_pUi->m_pWidgetExit->IsVideoBusy();
}

void CVehicleMonitoringWidget::StopVideos()
{
    m_pUi->m_pWidgetEntrance->StopVideos();
    m_pUi->m_pWidgetExit->StopVideos();
}

void CVehicleMonitoringWidget::OnUpdateAfterSwitchUser()
{
    // Clearing the page first empties m_strGateWayGUID, so the next gateway signal is not ignored
    // as a repeat.
    ClearAll();
    m_pUi->m_pFrameBar->OnUpdateAfterSwitchUser();
}

void CVehicleMonitoringWidget::OnClearData()
{
    ClearAll();
    m_pUi->m_pFrameBar->OnClearData();
}

void CVehicleMonitoringWidget::ClearAll()
{
    m_pUi->m_pWidgetEntrance->Clear();
    m_pUi->m_pWidgetExit->Clear();
    m_pUi->m_pFrameBrowse->Clear();
    // With the gateway forgotten, the next OnGateWayChanged reloads even for the same gateway.
    m_strGateWayGUID.clear();
    // A query still under way belongs to what was cleared.
    ++m_nQueryGeneration;
}

void CVehicleMonitoringWidget::StopDownload()
{
    if (m_pImageDownloader)
        m_pImageDownloader->StopDownLoad();
}

void CVehicleMonitoringWidget::OnGateWayChanged(QString strGateWayGUID)
{
    const std::string id = strGateWayGUID.toStdString();
    // Selecting the current gateway again does nothing.
    if (id == m_strGateWayGUID)
        return;
    // Downloads of the old gateway's pictures stop before its records are cleared.
    StopDownload();
    m_strGateWayGUID = id;
    for (CExitWidget* lane : {m_pUi->m_pWidgetEntrance, m_pUi->m_pWidgetExit}) {
        lane->Clear();
        lane->SetGateWay(id);
    }
    m_pUi->m_pFrameBrowse->Clear();
    QueryTodayPassages();
}

void CVehicleMonitoringWidget::showEvent(QShowEvent* event)
{
    // Read again on every show, but the lanes are rebuilt only when it changed; m_nScreenDivision
    // holds the last one applied.
    if (const tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig()) {
        const int division = config->GetScreenDivision();
        if (division != m_nScreenDivision) {
            m_nScreenDivision = division;
            ApplyScreenDivision();
            adjustSize();
        }
    }
    CWorkWidget::showEvent(event);
}

void CVehicleMonitoringWidget::ApplyScreenDivision()
{
    CExitWidget* entrance = m_pUi->m_pWidgetEntrance;
    CExitWidget* exit = m_pUi->m_pWidgetExit;
    QGridLayout* top = m_pUi->m_pGLayoutFrameTop;
    switch (m_nScreenDivision) {
    // 0 shows both lanes side by side. 1 shows only the entrance and 2 only the exit, each as a
    // single lane with 242-pixel side margins. Any other value leaves the layout but still
    // reloads.
    case 0:
        top->setContentsMargins(10, 10, 10, 10);
        entrance->SetSingleLane(false);
        entrance->show();
        exit->SetSingleLane(false);
        exit->show();
        break;
    case 1:
        entrance->SetSingleLane(true);
        entrance->show();
        exit->hide();
        top->setContentsMargins(242, 10, 242, 10);
        break;
    case 2:
        entrance->hide();
        exit->SetSingleLane(true);
        exit->show();
        top->setContentsMargins(242, 10, 242, 10);
        break;
    default:
        break;
    }
    // The query's passage type follows the division, so the day's passages are asked again even
    // for the same gateway.
    RefreshLanes();
}

void CVehicleMonitoringWidget::RefreshLanes()
{
    StopDownload();
    for (CExitWidget* lane : {m_pUi->m_pWidgetEntrance, m_pUi->m_pWidgetExit}) {
        lane->Clear();
        lane->SetGateWay(m_strGateWayGUID);
    }
    m_pUi->m_pFrameBrowse->Clear();
    QueryTodayPassages();
}

void CVehicleMonitoringWidget::resizeEvent(QResizeEvent* event)
{
    CExitWidget* entrance = m_pUi->m_pWidgetEntrance;
    // Side by side, the entrance lane is fixed to half the width left after the exit lane's info
    // frame, the column spacing and the margins. A top frame of 1600, info 300, 3 columns with
    // spacing 10 and margins of 10+10 give (1600-300-20-20)/2 = 630. Its height is 20 less than
    // the top frame.
    if (m_nScreenDivision == 0) {
        QGridLayout* top = m_pUi->m_pGLayoutFrameTop;
        const QFrame* info = m_pUi->m_pWidgetExit->findChild<QFrame*>(QStringLiteral("m_pFrameInfo"));
        const QMargins margins = top->contentsMargins();
        const int width = (m_pUi->m_pFrameTop->width() - (info ? info->width() : 0) -
                           top->horizontalSpacing() * (top->columnCount() - 1) - margins.left() - margins.right()) /
                          2;
        entrance->setFixedSize(qMax(width, 0), qMax(m_pUi->m_pFrameTop->height() - 20, 0));
    } else {
        // In a single-lane division the fixed size is lifted again, up to the page's size.
        entrance->setMinimumSize(0, 0);
        entrance->setMaximumSize(event->size());
    }
    CWorkWidget::resizeEvent(event);
}

void CVehicleMonitoringWidget::QueryTodayPassages()
{
    // Picture addresses of an earlier query are dropped, even when no query follows.
    m_mapPicUrl.clear();
    const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace();
    if (!pair)
        return;
    const tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    if (!config)
        return;
    // Division 1 asks only for passage type 0 and division 2 only for type 1, the same types
    // OnTodayPassages maps to the entrance and exit cameras; otherwise -1 goes into the request.
    int passageType = -1;
    switch (config->GetScreenDivision()) {
    case 1: passageType = 0; break;
    case 2: passageType = 1; break;
    default: break;
    }

    vmi::GetVehicleRecordsByPageReq request;
    request.set_page(1);
    // One page of 20, the strip's record limit.
    request.set_page_size(20);
    vmm::ParkingVehicleRecordParam* param = request.mutable_vehicle_record();
    const std::time_t now = std::time(nullptr);
    // The time of day, the last eight characters, is replaced: "...14:35:07" becomes
    // "...00:00:00", so the range runs from midnight to now.
    std::string midnight = Plinth::TimeUtil::TimeT2StrDatetime(now);
    if (midnight.size() >= 8)
        midnight.replace(midnight.size() - 8, 8, "00:00:00");
    param->set_start_time(Plinth::TimeUtil::StrDatetime2TimeT(midnight));
    param->set_end_time(now);
    param->add_parking_lot_id(pair->GetParkingLotId());
    param->set_gateway_id(m_strGateWayGUID);
    param->set_passage_type(static_cast<vmm::PassageType>(passageType));

    TodayQuery query;
    // Each query takes a new generation, which makes any earlier reply stale.
    query.nGeneration = ++m_nQueryGeneration;
    query.strGateWayGUID = m_strGateWayGUID;
    // Names and camera ids are taken now on the GUI thread and travel with the query.
    CParkingMgr::Instance().GetParkingLotName(query.strParkingLotName, pair->GetParkingLotId());
    query.strGatewayName = pair->GetName();
    query.nEntranceCamera = CameraOf(pair->GetEntrance());
    query.nExitCamera = CameraOf(pair->GetExit());

    // The central server may take up to its transport's time-out to answer.
    ++m_nPendingQueries;
    // The worker holds only a QPointer, so a page destroyed meanwhile reads as null and the reply
    // is dropped.
    const QPointer<CVehicleMonitoringWidget> self(this);
    // The blocking call runs on a pool thread with the request and query copied in. The result is
    // queued to the application object, which lives on the GUI thread, so OnTodayPassages runs
    // there.
    QThreadPool::globalInstance()->start([self, query, request] {
        VehicleRecordList list;
        const int result =
            Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetVehicleRecordsByPage(request, list);
        std::vector<VehicleRecordData> records = std::move(list.m_vecData);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, query, result, records] {
                if (self)
                    self->OnTodayPassages(query, result, records);
            },
            Qt::QueuedConnection);
    });
}

void CVehicleMonitoringWidget::OnTodayPassages(const TodayQuery& query, int nResult,
                                               const std::vector<VehicleRecordData>& records)
{
    // Counted down first, so stale and failed replies count too.
    --m_nPendingQueries;
    // A reply for an older query, or for a gateway no longer selected, is dropped.
    if (query.nGeneration != m_nQueryGeneration || query.strGateWayGUID != m_strGateWayGUID)
        return;
    // A failed call is only logged; the strip keeps the live passages it has.
    if (nResult != 0) {
        PLINTH_LOG_INFO(kVehicleMonitoringWidgetLogger, "[%s][GetVehicleRecordsByPage failed]", __PRETTY_FUNCTION__);
        return;
    }
    CVehicleBrowse* strip = m_pUi->m_pFrameBrowse;
    QList<DetailVehicleInfoStruct> infos;
    for (const VehicleRecordData& record : records) {
        DetailVehicleInfoStruct info;
        info.strGuid = record.m_strRecordId;
        info.strLicensePlate = record.m_strPlate;
        info.strPhone = record.m_strContact;
        info.strDepartment = record.m_strDepartment;
        info.strOwnerName = record.m_strOwnerName;
        info.qstrGender = CPLDataConverter::GenderToString(record.m_nGender);
        info.qstrReleaseType = CPLDataConverter::ReleaseTypeToString(record.m_nReleaseRule);
        info.qstrVehicleColor = CPLDataConverter::VehicleColorToString(record.m_nColor);
        info.struRecognition.qstrVehicleColor = info.qstrVehicleColor;
        info.qstrCountry = CPLDataConverter::CountryToString(record.m_nCountry);
        info.qstrVehicleListType = CPLDataConverter::VehicleListTypeToString(record.m_nVehicleType);
        info.strParkingLotId = record.m_strParkingLotId;
        info.strGatewayId = record.m_strGatewayId;
        info.strParkingLotName = query.strParkingLotName;
        info.strGatewayName = query.strGatewayName;
        info.tmPassTime = record.m_llPassTime;
        info.strChargeAmount = record.m_strCharge;
        info.nDirection = record.m_nPassageType;
        // Passage type 0 takes the entrance camera, 1 the exit camera, anything else -1.
        info.nCameraId = record.m_nPassageType == 0 ? query.nEntranceCamera
                         : record.m_nPassageType == 1 ? query.nExitCamera
                                                      : -1;
        infos.append(info);
        // A record without a picture address has nothing to download; an
        // address two records share goes to the one nearer the front.
        if (!record.m_strVehicleImageUrl.empty())
            m_mapPicUrl.emplace(record.m_strVehicleImageUrl, PicDownloadTarget{record.m_strRecordId, 1});
        // Kind 1 marks a vehicle picture, 0 a plate picture.
        if (!record.m_strPlateImageUrl.empty())
            m_mapPicUrl.emplace(record.m_strPlateImageUrl, PicDownloadTarget{record.m_strRecordId, 0});
    }
    // Live passages that came meanwhile stay in front, each passage once.
    strip->AppendEarlierVehicleInfos(infos);
    // Runs OnDownLoadPicByUrl at once through the direct self-connection.
    if (!m_mapPicUrl.empty())
        emit SignalDownloadPicByUrl();
}

void CVehicleMonitoringWidget::OnDownLoadPicByUrl()
{
    // Without a downloader the addresses stay in the map unused.
    if (!m_pImageDownloader)
        return;
    std::list<std::string> urls;
    for (const auto& entry : m_mapPicUrl)
        urls.push_back(entry.first);
    // All addresses go to the downloader in one batch.
    m_pImageDownloader->StartDownLoad(urls);
}

void CVehicleMonitoringWidget::OnDownLoadImageFinish()
{
    if (!m_pImageDownloader)
        return;
    // Every address is looked up on each finish signal. One not yet downloaded, empty or not
    // decodable as an image is skipped.
    for (const auto& entry : m_mapPicUrl) {
        ImageData image;
        if (!m_pImageDownloader->GetImage(image, entry.first) || !image.pData || image.nDataLen == 0)
            continue;
        QPixmap picture;
        if (!picture.loadFromData(reinterpret_cast<const uchar*>(image.pData), image.nDataLen))
            continue;
        // The update flags only the picture it carries, so OnUpdateVehicleInfo changes that
        // picture alone on the stored record and any card showing it.
        DetailVehicleInfoStruct update;
        update.strGuid = entry.second.strGuid;
        if (entry.second.nKind == 1) {
            update.pixVehicle = picture;
            update.bVehiclePicChanged = true;
        } else {
            update.pixPlate = picture;
            update.bPlatePicChanged = true;
        }
        m_pUi->m_pFrameBrowse->OnUpdateVehicleInfo(update);
    }
}

} // namespace ParkingLot
