/*
 * Runs one lane's monitoring panel, as the exit lane when its object name is m_pWidgetExit and as
 * an entrance lane otherwise. Plate passages and manual-snapshot results come from the data notify
 * controller. They are kept only when they match the lane's gateway, and they wait in a queue
 * while an exit charge is pending. A passage resets the display and fills the owner data; an exit
 * then waits for the charging panel's SignalChargingSettled before it is shown, after which the
 * barrier may open, an LED message is queued, the detail record is emitted and the queue drains.
 * Pass buttons, the key filter or a joystick command drive the barrier, and a single-shot timer
 * paces the LED messages.
 */
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"

#include "ui_ExitWidget.h"

#include "controller/ParkingLot/VehicleMonitoring/ParkingMgrHelp.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/TaskData.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"
#include "ui/ParkingLot/PLSearch/StringConverter.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/EntranceInfoWidget.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Log.h>
#include <Plinth/TimeUtil.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace ParkingLot {

namespace {

const char kLogger[] = "VehicleMonitoring";
const char kExitLaneName[] = "m_pWidgetExit";
// Operation codes for the keyboard config and the key filter, one for each lane kind.
constexpr int kEntrancePassOperation = 29;
constexpr int kExitPassOperation = 30;
// Barrier type for which an opening done here is not reported to the server.
constexpr int kBarrierKindCameraRelay = 3;
// Pass types sent in the server update, for opening and for releasing.
constexpr int kPassTypeOpened = 1;
constexpr int kPassTypeReleased = 2;
// Charge rule meaning free; it is also the reset value, so a passage that was never charged counts
// as free.
constexpr int kFreeRule = 2;
constexpr int kBarrierOperationRight = 20002;
// A snapshot whose plate number contains this text waits for the operator to confirm it.
const char kNoPlate[] = "NoPlate";

CInformationMgr* Info()
{
    return CInformationMgr::Instance();
}

QString Text(const std::string& text)
{
    return CorvelGUIToolkit::ConvertToUnicode(text);
}

QString ChargeText(double dCharge)
{
    // Two decimals, so 12.5 becomes "12.50".
    return QString::number(dCharge, 'f', 2);
}

} // namespace

// The records live behind shared pointers, and ResetDisplay rewrites them in place, because the
// exit's charging panel holds the plate record.
CExitWidget::CExitWidget(QWidget* parent)
    : QWidget(parent),
      m_pUi(std::make_unique<Ui::CExitWidgetUI>()),
      m_pLicensePlateData(std::make_shared<PlateInfo>()),
      m_pVehicleOwnerData(std::make_shared<VehicleOwnerData>()),
      m_pManualSnapInfo(std::make_shared<PlateManualSnapInfo>())
{
    m_pLEDTimer = new QTimer(this);
    // Single shot: every restart is explicit, in OnLEDShow, FinishPassage and SetGateWay.
    m_pLEDTimer->setSingleShot(true);

    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CExitWidget"));
    setAttribute(Qt::WA_StyledBackground);
    m_pUi->m_pBtnCapture->setFixedSize(90, 24);
    m_pUi->m_pFrameInfo->raise();
    m_pUi->m_pFramePassLine->raise();

    connect(m_pLEDTimer, &QTimer::timeout, this, &CExitWidget::OnLEDShow);
    connect(m_pUi->m_pBtnPass, &QPushButton::clicked, this, &CExitWidget::OnPass);
    connect(m_pUi->m_pBtnPass2, &QPushButton::clicked, this, &CExitWidget::OnPass);
    connect(m_pUi->m_pBtnCapture, &QPushButton::clicked, this, &CExitWidget::OnCapture);
    GetVehiclePass()->SetMode(1);

    // The relay's signals come from the notifying thread: queued, so their
    // types are known first.
    RegisterPlateMetaTypes();
    qRegisterMetaType<OuterDeviceControlType>("OuterDeviceControlType");
    CParkingDataNotifyController* relay = CParkingDataNotifyController::Instance();
    connect(relay, &CParkingDataNotifyController::SignalLicensePlateData, this, &CExitWidget::OnLicensePlateData);
    connect(relay, &CParkingDataNotifyController::SignalManualSnapResult, this, &CExitWidget::OnShowManualSnapInfo);
    if (CPublicClientController* client = CPublicClientController::Instance())
        connect(client, &CPublicClientController::SignalJoystickKeyboardCtrlType, this,
                &CExitWidget::OnJoystickKeyboardCtrlType);

    CLicensePlate* plate = GetLicensePlate();
    plate->AdjustForLane();
    connect(plate, &CLicensePlate::SignalLicensePlateChanged, this, &CExitWidget::OnLicensePlateChanged);
    connect(plate, &CLicensePlate::SignalOnlyLicensePlateChanged, GetChargingWidget(),
            &CChargingWidget::OnLicensePlateChanged);
    connect(plate, &CLicensePlate::SignalSnapLicensePlateModify, this, &CExitWidget::OnSnapLicensePlateModify);
    connect(GetChargingWidget(), &CChargingWidget::SignalUpdateChargeAmount, this,
            &CExitWidget::OnUpdateChargeAmount);
    connect(GetChargingWidget(), &CChargingWidget::SignalChargingSettled, this, &CExitWidget::OnChargingSettled);
    connect(GetVehiclePass(), &CVehiclePass::SignalCancelManualSnapResult, this,
            &CExitWidget::OnCancelManualSnapResult);

    // Application-wide filter, removed in the destructor.
    qApp->installEventFilter(this);

    // With the name set above, IsExitLane is false here, so the entrance layout is chosen.
    InitLaneKind();
    // SetSingleLane returns early on an unchanged value, so the flag is forced to true first to
    // make the multi-lane layout apply.
    m_bSingleLane = true;
    SetSingleLane(false);
    Clear();
}

CExitWidget::~CExitWidget()
{
    Clear();
    qApp->removeEventFilter(this);
}

CVehiclePass* CExitWidget::GetVehiclePass() const
{
    return m_pUi->m_pFrameVehiclePass;
}

CLicensePlate* CExitWidget::GetLicensePlate() const
{
    return m_pUi->m_pFrameLicensePlate;
}

CChargingWidget* CExitWidget::GetChargingWidget() const
{
    return m_pUi->m_pPageExitInfoWidget;
}

CEntranceInfoWidget* CExitWidget::GetEntranceInfoWidget() const
{
    return m_pUi->m_pPageEntranceInfoWidget;
}

const PlateInfo& CExitWidget::GetLicensePlateData() const
{
    return *m_pLicensePlateData;
}

const VehicleOwnerData& CExitWidget::GetVehicleOwnerData() const
{
    return *m_pVehicleOwnerData;
}

bool CExitWidget::IsExitLane() const
{
    return objectName() == QLatin1String(kExitLaneName);
}

int CExitWidget::LaneDirection() const
{
    // Exit is direction 1 and entrance 0, the same coding IsOwnPassage expects in passages.
    return IsExitLane() ? 1 : 0;
}

std::string CExitWidget::GatewayOf(const PlateBaseInfo& record)
{
    std::string gateway;
    // The last argument is true for direction-0 passages; when the manager finds no gateway, the
    // entrance GUID stands in for it.
    if (CParkingMgr::Instance().GetGatewayIdByPassage(gateway, record.strParkingLotGUID, record.strEntranceGUID,
                                                      record.nDirection == 0))
        return gateway;
    return record.strEntranceGUID;
}

std::shared_ptr<CEntrance> CExitWidget::Lane(int nDirection, QWidget* pMsgParent) const
{
    std::shared_ptr<CEntrance> lane;
    // The helper may report a failure with pMsgParent as its parent; failure gives null.
    if (!CParkingMgrHelp::GetCurEntrace(lane, nDirection, pMsgParent))
        return nullptr;
    return lane;
}

void CExitWidget::InitLaneKind()
{
    const bool exit = IsExitLane();
    // Stack page 0 is the exit's charging panel and page 1 the entrance info.
    m_pUi->m_pStackedWidget->setCurrentIndex(exit ? 0 : 1);
    m_pUi->m_pFrameInfo->setVisible(m_bSingleLane || exit);
    GetVehiclePass()->SetPictureTabTitle(exit ? tr("ExitPic") : tr("EntrancePic"));
    // Only the exit lane shares the passage record with the charging panel.
    if (exit)
        GetChargingWidget()->SetLicensePlateData(m_pLicensePlateData);
}

void CExitWidget::SetSingleLane(bool bSingle)
{
    if (bSingle == m_bSingleLane)
        return;
    m_bSingleLane = bSingle;
    const bool exit = IsExitLane();
    // The info frame shows on single-lane panels and on every exit lane.
    const bool infoShown = bSingle || exit;
    m_pUi->m_pFrameOperation->setVisible(!bSingle);
    m_pUi->m_pFramePassLine->setVisible(bSingle);
    m_pUi->m_pFrameInfo->setVisible(infoShown);
    m_pUi->m_pGLayoutFramePass->setContentsMargins(0, 5, 0, 0);
    if (bSingle) {
        m_pUi->m_pHLayoutFrameOperation2->setContentsMargins(0, 10, 0, 10);
        m_pUi->m_pHLayoutFrameOperation->setContentsMargins(0, 10, 10, 10);
        if (infoShown) {
            if (exit)
                m_pUi->m_pVLayoutFrameAdjust->setContentsMargins(10, 9, 10, 0);
            else
                m_pUi->m_pVLayoutFrameAdjust->setContentsMargins(10, 10, 10, 0);
        }
    } else {
        m_pUi->m_pVLayoutFrameAdjust->setContentsMargins(10, 9, 10, 0);
        m_pUi->m_pHLayoutFrameOperation2->setContentsMargins(0, 6, 0, 6);
        m_pUi->m_pHLayoutFrameOperation->setContentsMargins(10, 6, 10, 6);
    }
    UpdatePassButtonText();
}

void CExitWidget::SetGateWay(const std::string& strGateWayGUID)
{
    // The same gateway again leaves every state as it is.
    if (strGateWayGUID == m_strGateWayGUID)
        return;
    // A passage of the previous gateway still waiting for its charge goes,
    // and so does what waited behind it.
    m_queued.clear();
    if (m_bChargePending)
        ResetDisplay();
    m_strGateWayGUID = strGateWayGUID;
    if (const std::shared_ptr<CEntrance> lane = Lane(LaneDirection(), this)) {
        m_nCameraId = lane->GetEntranceData().nCameraId;
        // Capture needs a camera; -1 means the lane has none.
        m_pUi->m_pBtnCapture->setEnabled(m_nCameraId != -1);
        CVehiclePass* pass = GetVehiclePass();
        pass->Clear();
        pass->SetCameraId(m_nCameraId);
        pass->setEnabled(true);
        m_listExitLED.clear();
        m_listEntranceLED.clear();
        m_bLEDDefaultShown = false;
        m_pLEDTimer->stop();
        // A zero delay runs OnLEDShow next, and with the message lists empty it shows the idle
        // text. When no lane is found, the camera and LED state stay as they were.
        m_pLEDTimer->start(0); // the idle text at once
    }
    if (IsExitLane())
        GetChargingWidget()->ShowCharging();
    UpdatePassButtonText();
}

void CExitWidget::Clear()
{
    m_queued.clear();
    // With no gateway, IsOwnPassage and IsOwnSnapshot reject everything until SetGateWay runs.
    m_strGateWayGUID.clear();
    m_nCameraId = -1;
    CVehiclePass* pass = GetVehiclePass();
    pass->Clear();
    pass->SetCameraId(-1);
    pass->setEnabled(false);
    GetLicensePlate()->Clear();
    ResetDisplay();
}

bool CExitWidget::IsVideoBusy() const
{
    return GetVehiclePass()->IsPlayingVideo();
}

void CExitWidget::StopVideos()
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    VehiclePassData data;
    data.pixPicture = m_pixVehicle;
    data.strPlate = passage.strPlateNo;
    data.tmPassTime = passage.tmPassTime;
    GetVehiclePass()->SetVehiclePassData(data, false);
}

void CExitWidget::ResetDisplay()
{
    // The queue is kept; pass buttons stay disabled until a passage is finished.
    SetPassEnabled(false);
    if (IsExitLane())
        GetChargingWidget()->ResetCharging();
    else if (m_bSingleLane)
        GetEntranceInfoWidget()->ClearEntranceInfo();
    // Rewritten in place: the charging panel shares the passage record.
    *m_pLicensePlateData = PlateInfo();
    *m_pVehicleOwnerData = VehicleOwnerData();
    *m_pManualSnapInfo = PlateManualSnapInfo();
    m_pixVehicle = QPixmap();
    m_pixPlate = QPixmap();
    // Release type 0 means the barrier has not been driven for this passage; see OnPass.
    m_nReleaseType = 0;
    m_nChargeType = kFreeRule;
    m_bChargePending = false;
}

void CExitWidget::LoadPictures(const PlateBaseInfo& record)
{
    m_pixVehicle = QPixmap();
    // The pictures arrive as raw bytes in strings; an empty or unreadable one gives a null pixmap
    // and an event message.
    m_pixVehicle.loadFromData(reinterpret_cast<const uchar*>(record.strVehiclePicture.data()),
                              static_cast<uint>(record.strVehiclePicture.size()));
    if (m_pixVehicle.isNull())
        Info()->ShowEventInformation(tr("VehiclePicture mount failed!"));
    m_pixPlate = QPixmap();
    m_pixPlate.loadFromData(reinterpret_cast<const uchar*>(record.strPlatePicture.data()),
                            static_cast<uint>(record.strPlatePicture.size()));
    if (m_pixPlate.isNull())
        Info()->ShowEventInformation(tr("LicensePlatePicture mount failed!"));
}

bool CExitWidget::IsOwnPassage(const PlateInfo& info) const
{
    const PlateBaseInfo& base = info.struPlateBaseInfo;
    // A lane without a gateway takes nothing.
    if (base.nSkipFlag != 0 || m_strGateWayGUID.empty() || GatewayOf(base) != m_strGateWayGUID)
        return false;
    const bool exit = IsExitLane();
    // The exit lane rejects direction 0 and an entrance lane direction 1, so any other direction
    // value passes both.
    return !((exit && base.nDirection == 0) || (!exit && base.nDirection == 1));
}

bool CExitWidget::IsOwnSnapshot(const PlateManualSnapInfo& info) const
{
    const PlateBaseInfo& snap = info.struSnapPlateInfo;
    // Direction is checked later, in TakeSnapshot.
    return !snap.strGuid.empty() && !m_strGateWayGUID.empty() && GatewayOf(snap) == m_strGateWayGUID;
}

bool CExitWidget::IsBusyCharging() const
{
    return m_bChargePending || !m_queued.empty();
}

void CExitWidget::OnLicensePlateData(const PlateInfo& info)
{
    if (!IsOwnPassage(info))
        return;
    // The previous exit is finished first: nothing of it may be lost.
    if (IsBusyCharging()) {
        m_queued.emplace_back(info);
        return;
    }
    TakePassage(info);
}

void CExitWidget::TakeQueued()
{
    // TakePassage or TakeSnapshot can call back into here through OnChargingSettled; the flag
    // keeps a single loop draining.
    if (m_bTakingQueued)
        return; // a passage taken below settled at once: the loop goes on
    m_bTakingQueued = true;
    const QPointer<CExitWidget> self(this);
    // The loop stops as soon as a taken exit passage leaves its charge pending again.
    while (!m_bChargePending && !m_queued.empty()) {
        const std::variant<PlateInfo, PlateManualSnapInfo> next = std::move(m_queued.front());
        m_queued.pop_front();
        if (const PlateInfo* passage = std::get_if<PlateInfo>(&next)) {
            // Queued passages are checked again against the lane's gateway and direction;
            // snapshots are checked inside TakeSnapshot.
            if (IsOwnPassage(*passage))
                TakePassage(*passage);
        } else {
            TakeSnapshot(std::get<PlateManualSnapInfo>(next));
        }
        // If a take deleted this widget, the loop must not touch members again.
        if (!self)
            return;
    }
    m_bTakingQueued = false;
}

void CExitWidget::TakePassage(const PlateInfo& info)
{
    const bool exit = IsExitLane();
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    if (!config)
        return;
    // A snapshot still waiting for the operator is cancelled before the new passage replaces it.
    if (m_bManualSnapPending)
        ConfirmManualSnap(false, std::string());
    const int division = config->GetScreenDivision();
    if (exit) {
        // Depending on the screen division setting, the exit lane ignores passages when it is 1
        // and the entrance lane when it is 2.
        if (division == 1)
            return;
        GetChargingWidget()->DisableSearch();
    } else if (division == 2) {
        return;
    }

    ResetDisplay();
    *m_pLicensePlateData = info;
    LoadPictures(m_pLicensePlateData->struPlateBaseInfo);

    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    std::shared_ptr<CParking> parking;
    // With an unknown parking lot, the new record and pictures stay loaded but nothing is shown
    // and no charge is pending.
    if (!CParkingMgr::Instance().Find(parking, passage.strParkingLotGUID) || !parking) {
        Info()->ShowEventInformation(tr("Incorrect parameter."));
        PLINTH_LOG_INFO(kLogger, "[%s], strParkingLotGUID = %s", __PRETTY_FUNCTION__,
                        passage.strParkingLotGUID.c_str());
        return;
    }
    FillVehicleOwnerData();
    // Release type 1 makes FinishPassage open the barrier, subject to the charge rule on exits.
    m_nReleaseType = passage.nExtra1;
    // The exit's charge may wait for the park event server: the passage
    // goes on when the charging panel has settled it.
    m_bChargePending = exit;
    UpdateExit();
    if (!exit)
        FinishPassage();
}

void CExitWidget::OnChargingSettled()
{
    // A settlement with no passage waiting is ignored.
    if (!m_bChargePending)
        return;
    m_bChargePending = false;
    // The rule is read before FinishPassage, which decides on it whether to open automatically.
    m_nChargeType = GetChargingWidget()->GetChargeRuleType();
    ShowPassage();
    FinishPassage();
    // Settling frees the lane, so the passages and snapshots that waited are taken now.
    TakeQueued();
}

void CExitWidget::FinishPassage()
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    const bool exit = IsExitLane();
    if (exit) {
        // LED messages are queued only when the lane is found.
        if (Lane(1, nullptr)) {
            CChargingWidget* charging = GetChargingWidget();
            ExitLEDData message;
            message.strPlateNo = passage.strPlateNo;
            // The entry time stands where the screen's template says parking time.
            const std::int64_t entered = charging->GetEntranceTime();
            // An entry time of zero or less leaves the parking time empty.
            if (entered > 0)
                message.strParkingTime = Plinth::TimeUtil::TimeT2StrDatetime(entered);
            message.strOwnerName = charging->GetOwnerName();
            message.dCharge = charging->GetChargeAmount();
            m_listExitLED.push_back(message);
            // A running timer is still spacing an earlier message; this one waits its turn.
            if (!m_pLEDTimer->isActive())
                m_pLEDTimer->start(0);
        }
    } else if (Lane(0, nullptr)) {
        // Only the count of entries matters: OnLEDShow pops one and shows an empty message for it.
        m_listEntranceLED.push_back(passage.strParkingLotGUID);
        // Idle text can be replaced at once, while a message being shown keeps its interval.
        if (m_bLEDDefaultShown) {
            m_bLEDDefaultShown = false;
            m_pLEDTimer->stop();
            m_pLEDTimer->start(0);
        } else if (!m_pLEDTimer->isActive()) {
            m_pLEDTimer->start(0);
        }
    }

    // Example: a release type of 1 opens the barrier at every entrance, but at an exit only when
    // the rule is free; a charged exit waits for the operator's pass.
    if (m_nReleaseType == 1 && (!exit || m_nChargeType == kFreeRule))
        PassVehicle(true, nullptr);
    // No message parent, so a missing lane emits nothing and raises no dialog.
    SendDetailVehicleInfo(false);
    SetPassEnabled(true);
}

void CExitWidget::FillVehicleOwnerData()
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    VehicleOwnerData& owner = *m_pVehicleOwnerData;
    owner.strRecordId = passage.strGuid;
    owner.strParkingLotId = passage.strParkingLotGUID;
    // Owner text arrives as UTF-8 in the extra fields and is stored converted to ANSI.
    owner.strPhone = CorvelGUIToolkit::ConvertUtf8ToAnsi(passage.strExtra2);
    owner.strDepartment = CorvelGUIToolkit::ConvertUtf8ToAnsi(passage.strExtra3);
    owner.strOwnerName = CorvelGUIToolkit::ConvertUtf8ToAnsi(passage.strExtra1);
    owner.strPlateNo = CorvelGUIToolkit::ConvertUtf8ToAnsi(passage.strPlateNo);
    owner.nReleaseType = passage.nExtra1;
    owner.nVehicleListType = passage.nParkingType;
    owner.nGender = passage.nExtra3;
    owner.nCountry = passage.nExtra2;
}

void CExitWidget::UpdateExit()
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    const VehicleOwnerData& owner = *m_pVehicleOwnerData;
    // Entrance info is filled only on a single-lane entrance panel.
    if (!IsExitLane() && m_bSingleLane) {
        EntranceInfoStruct info;
        info.qstrOwnerName = Text(owner.strOwnerName);
        info.qstrPhone = Text(owner.strPhone);
        info.qstrGender = CPLDataConverter::GenderToString(owner.nGender);
        info.qstrDepartment = Text(owner.strDepartment);
        std::string name;
        if (CParkingMgrHelp::GetCurParkingLotName(name, nullptr))
            info.qstrParkingLotName = Text(name);
        if (const std::shared_ptr<CEntrance> lane = Lane(0, nullptr))
            info.qstrGatewayName = Text(lane->GetEntranceData().strGatewayName);
        if (passage.tmPassTime > 0)
            info.qstrEntranceTime = QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(passage.tmPassTime));
        else
            PLINTH_LOG_INFO(kLogger, "[%s][m_pLicensePlateData->struPlateBaseInfo.tmPassTime <= 0]",
                            __PRETTY_FUNCTION__);
        info.qstrCountry = CPLDataConverter::CountryToString(owner.nCountry);
        info.qstrParkingType = CPLDataConverter::VehicleListTypeToString(owner.nVehicleListType);
        GetEntranceInfoWidget()->SetEntranceInfo(info);
    }
    if (IsExitLane()) {
        // The exit returns here; ShowPassage runs later, in OnChargingSettled.
        GetChargingWidget()->StartCharging(); // goes on in OnChargingSettled
        return;
    }
    ShowPassage();
}

void CExitWidget::ShowPassage()
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    VehiclePassData pass;
    pass.pixPicture = m_pixVehicle;
    pass.strPlate = passage.strPlateNo;
    pass.tmPassTime = passage.tmPassTime;
    GetVehiclePass()->SetVehiclePassData(pass, false);
    LicensePlateInfo plate;
    plate.pixPlate = m_pixPlate;
    plate.qstrPlate = Text(passage.strPlateNo);
    plate.strParkingLotId = passage.strParkingLotGUID;
    plate.nDirection = passage.nDirection;
    plate.strGuid = passage.strGuid;
    plate.nMode = 0;
    GetLicensePlate()->SetPlateInfo(plate, true);
}

void CExitWidget::SendDetailVehicleInfo(bool bWithParent)
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    // The lane follows the passage's direction; when it is not found, no detail is emitted.
    const std::shared_ptr<CEntrance> lane = Lane(passage.nDirection, bWithParent ? this : nullptr);
    if (!lane)
        return;
    const VehicleOwnerData& owner = *m_pVehicleOwnerData;
    DetailVehicleInfoStruct info;
    info.strGuid = passage.strGuid;
    info.strLicensePlate = passage.strPlateNo;
    info.tmPassTime = passage.tmPassTime;
    info.nDirection = passage.nDirection;
    info.strGatewayId = GatewayOf(passage);
    info.nCameraId = m_nCameraId;
    std::string name;
    if (CParkingMgrHelp::GetCurParkingLotName(name, nullptr))
        info.strParkingLotName = name;
    info.strGatewayName = lane->GetEntranceData().strGatewayName;
    info.pixVehicle = m_pixVehicle;
    info.pixPlate = m_pixPlate;
    // The amount is read from the charging panel on entrance lanes too.
    info.strChargeAmount = ChargeText(GetChargingWidget()->GetChargeAmount()).toStdString();
    info.strParkingLotId = passage.strParkingLotGUID;
    info.strOwnerName = owner.strOwnerName;
    info.strPhone = owner.strPhone;
    info.strDepartment = owner.strDepartment;
    info.qstrGender = CPLDataConverter::GenderToString(owner.nGender);
    info.qstrCountry = CPLDataConverter::CountryToString(owner.nCountry);
    info.qstrVehicleListType = CPLDataConverter::VehicleListTypeToString(owner.nVehicleListType);
    info.qstrReleaseType = CPLDataConverter::ReleaseTypeToString(m_nReleaseType);
    emit SignalDetailVehicleInfo(info);
}

bool CExitWidget::PassVehicle(bool bOpen, QWidget* pMsgParent)
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    bool ok = false;
    if (const std::shared_ptr<CEntrance> lane = Lane(passage.nDirection, pMsgParent)) {
        // Opening is the lane's automatic path and releasing the operator's; success sets release
        // type 1 or 2.
        ok = bOpen ? lane->OpenBarrier() : lane->ReleaseBarrier();
        if (ok) {
            m_nReleaseType = bOpen ? 1 : 2;
            // The camera relay's server knows of its own opening.
            if (!bOpen || lane->GetEntranceData().nBarrierType != kBarrierKindCameraRelay) {
                UpdatePassTypeToCMSData record;
                record.strTaskId = passage.strGuid;
                record.strParkingLotId = passage.strParkingLotGUID;
                record.nDirection = passage.nDirection;
                record.nPassType = bOpen ? kPassTypeOpened : kPassTypeReleased;
                record.strVehicleId = passage.strGuid;
                TaskReturnData out;
                if (!CCarParkingTask::Instance().Execute(out, record)) {
                    // A failed server update resets release type to 0, so the next OnPass drives
                    // the barrier again.
                    m_nReleaseType = 0;
                    Info()->ShowInfoAtRightBottomANDAddEvent(tr("UpdatePassType failed!"), this);
                }
            }
        } else {
            const QString text =
                CStringConverter::BarrierCtrlTypeToString(-1) + QLatin1Char(' ') + tr("Operate failed!");
            if (pMsgParent)
                Info()->ShowInfoAtRightBottomANDAddEvent(text, pMsgParent);
            else
                Info()->ShowEventInformation(text);
            m_nReleaseType = 0;
        }
    }
    // The update goes out in every case, also when no lane was found and the release type is
    // unchanged.
    DetailVehicleInfoStruct update;
    update.strGuid = passage.strGuid;
    update.qstrReleaseType = CPLDataConverter::ReleaseTypeToString(m_nReleaseType);
    update.nDirection = passage.nDirection;
    update.bReleaseTypeChanged = true;
    emit SignalUpdateDetailVehicleInfo(update);
    return ok;
}

bool CExitWidget::MayDriveBarrier()
{
    const std::shared_ptr<CEntrance> lane = Lane(m_pLicensePlateData->struPlateBaseInfo.nDirection, nullptr);
    if (!lane)
        return true; // the command itself reports the missing lane
    if (CPublicClientController::CheckResourceOperRight(kBarrierOperationRight, m_strGateWayGUID, this, 0) &&
        lane->IsBarrierEnabled())
        return true;
    // The same no-privilege text is shown whether the right check or the barrier's enabled state
    // failed.
    Info()->ShowInfoAtRightBottomANDAddEvent(CClientUserRightController::GetNoPrivilegeText(kBarrierOperationRight),
                                             this);
    return false;
}

void CExitWidget::OnPass()
{
    // A vehicle the lane opened for and that pays nothing gets no second command.
    if (m_nReleaseType == 0 || m_nChargeType != kFreeRule) {
        if (!MayDriveBarrier())
            return;
        PassVehicle(false, this);
    }
    // A true result from the charging panel means the charge changed, so the amount is sent again.
    if (IsExitLane() && GetChargingWidget()->OnPass())
        EmitChargeUpdate();
}

void CExitWidget::EmitChargeUpdate()
{
    const PlateBaseInfo& passage = m_pLicensePlateData->struPlateBaseInfo;
    DetailVehicleInfoStruct update;
    update.strGuid = passage.strGuid;
    update.nDirection = passage.nDirection;
    update.strChargeAmount = ChargeText(GetChargingWidget()->GetChargeAmount()).toStdString();
    update.bChargeChanged = true;
    emit SignalUpdateDetailVehicleInfo(update);
}

void CExitWidget::OnUpdateChargeAmount(const double& /*dChargeAmount*/)
{
    EmitChargeUpdate();
}

void CExitWidget::OnLicensePlateChanged(const QString& strGuid, const QString& strNewLicensePlate)
{
    DetailVehicleInfoStruct update;
    update.strGuid = CorvelGUIToolkit::ConvertFromUnicode(strGuid);
    update.strLicensePlate = CorvelGUIToolkit::ConvertFromUnicode(strNewLicensePlate);
    update.bPlateChanged = true;
    emit SignalUpdateDetailVehicleInfo(update);
}

bool CExitWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: key presses only, cheaply.
    if (event->type() != QEvent::KeyPress || !isVisible() || !CPublicClientController::Instance())
        return QWidget::eventFilter(watched, event);
    // The controller decides whether the key matches either pass operation; true consumes the
    // event.
    if (CPublicClientController::KeyEventFilter(event, QList<int>{kEntrancePassOperation, kExitPassOperation}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CExitWidget::OnJoystickKeyboardCtrlType(const OuterDeviceControlType& type)
{
    const auto usable = [](const QPushButton* button) { return button->isVisible() && button->isEnabled(); };
    // Commands are ignored while neither pass button is visible and enabled.
    if (!usable(m_pUi->m_pBtnPass) && !usable(m_pUi->m_pBtnPass2))
        return;
    // Only the command of this lane kind triggers a pass.
    if ((IsExitLane() && type == OuterDeviceExitPass) || (!IsExitLane() && type == OuterDeviceEntrancePass))
        OnPass();
}

void CExitWidget::showEvent(QShowEvent* event)
{
    UpdatePassButtonText();
    QWidget::showEvent(event);
}

void CExitWidget::UpdatePassButtonText()
{
    m_pUi->m_pBtnPass->setFixedSize(110, 24);
    QString text = tr("Pass");
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    tessel::CKeyboardConfig* keyboard = CSystemManager::Instance().GetKeyboardConfig();
    // When the lane's key is enabled and named, the label becomes Pass followed by the key name in
    // parentheses; both buttons get the same text.
    if (config && keyboard && (IsExitLane() ? config->GetEnableExitKey() : config->GetEnableEnterKey())) {
        const std::string key = keyboard->GetKeyName(IsExitLane() ? kExitPassOperation : kEntrancePassOperation);
        if (!key.empty())
            text += QStringLiteral(" (") + Text(key) + QLatin1Char(')');
    }
    m_pUi->m_pBtnPass->setText(text);
    m_pUi->m_pBtnPass2->setText(text);
}

void CExitWidget::SetPassEnabled(bool bEnabled)
{
    m_pUi->m_pBtnPass->setEnabled(bEnabled);
    m_pUi->m_pBtnPass2->setEnabled(bEnabled);
}

void CExitWidget::OnCapture()
{
    const std::shared_ptr<CEntrance> lane = Lane(LaneDirection(), this);
    const EntranceData data = lane ? lane->GetEntranceData() : EntranceData();
    // A lane without a parking lot or passage ID cannot capture.
    if (!lane || data.strParkingLotId.empty() || data.strPassageId.empty()) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Manual Snap failed!"), this);
        return;
    }
    if (m_bManualSnapPending)
        ConfirmManualSnap(false, std::string());
    ManualSnapCtrlData record;
    record.strParkingLotId = data.strParkingLotId;
    record.strGatewayId = data.strGatewayId;
    record.nDirection = data.nDirection;
    TaskReturnData out;
    // A sent request only triggers the snapshot; its result arrives through OnShowManualSnapInfo.
    if (!CCarParkingTask::Instance().Execute(out, record)) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Manual Snap failed!"), this);
        m_bManualSnapPending = false;
    }
}

void CExitWidget::OnShowManualSnapInfo(const PlateManualSnapInfo& info)
{
    if (!IsOwnSnapshot(info))
        return;
    // Shown after the exit passage whose charge waits, as it came after it.
    if (IsBusyCharging()) {
        m_queued.emplace_back(info);
        return;
    }
    TakeSnapshot(info);
}

void CExitWidget::TakeSnapshot(const PlateManualSnapInfo& info)
{
    const PlateBaseInfo& snap = info.struSnapPlateInfo;
    // Checked again because queued snapshots arrive here through TakeQueued.
    if (!IsOwnSnapshot(info))
        return;
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    if (!config) {
        m_bManualSnapPending = false;
        return;
    }
    // A snapshot for the other direction is dropped silently.
    if (snap.nDirection != LaneDirection())
        return;
    // DealManualSnap has already reset the display and stored the snapshot before this check.
    if (!DealManualSnap(info))
        return;
    const int division = config->GetScreenDivision();
    // The same screen division rule as in TakePassage.
    if ((IsExitLane() && division == 1) || (!IsExitLane() && division == 2))
        return;

    LoadPictures(snap);
    VehiclePassData pass;
    pass.pixPicture = m_pixVehicle;
    pass.strPlate = snap.strPlateNo;
    pass.tmPassTime = snap.tmPassTime;
    GetVehiclePass()->SetVehiclePassData(pass, true);
    LicensePlateInfo plate;
    plate.pixPlate = m_pixPlate;
    plate.qstrPlate = Text(snap.strPlateNo);
    plate.strParkingLotId = snap.strParkingLotGUID;
    plate.nDirection = snap.nDirection;
    plate.strGuid = snap.strGuid;
    // Mode 1 marks the plate as a snapshot, so an edit comes back through
    // SignalSnapLicensePlateModify.
    plate.nMode = 1;
    GetLicensePlate()->SetPlateInfo(plate, true);
}

bool CExitWidget::DealManualSnap(const PlateManualSnapInfo& info)
{
    // Any passage on display is cleared, and its charge stops pending.
    ResetDisplay();
    *m_pManualSnapInfo = info;
    m_bManualSnapPending = true;
    // A non-zero result is a failed capture; nothing is shown.
    if (info.nSnapResult != 0) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Device Snap failed!"), nullptr);
        m_bManualSnapPending = false;
        return false;
    }
    // Only plate numbers containing the no-plate text are shown, so the operator can confirm a
    // plate or cancel.
    if (info.struSnapPlateInfo.strPlateNo.find(kNoPlate) != std::string::npos)
        return true; // the operator answers
    // A readable plate is confirmed at once, and false keeps TakeSnapshot from showing it.
    ConfirmManualSnap(true, std::string());
    return false;
}

void CExitWidget::ConfirmManualSnap(bool bConfirm, std::string strPlate)
{
    const std::shared_ptr<CEntrance> lane = Lane(LaneDirection(), this);
    if (!lane)
        return;
    const EntranceData data = lane->GetEntranceData();
    // On these early returns the snapshot stays pending.
    if (data.strParkingLotId.empty() || data.strPassageId.empty()) {
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Manual Snap failed!"), this);
        return;
    }
    const PlateBaseInfo& snap = m_pManualSnapInfo->struSnapPlateInfo;
    ManualSnapConfirm record;
    record.strParkingLotId = snap.strParkingLotGUID;
    // The gateway is taken from the snapshot's entrance GUID, without GatewayOf.
    record.strGatewayId = snap.strEntranceGUID;
    record.strVehicleId = snap.strGuid;
    // An empty plate confirms the one the device read.
    if (!strPlate.empty())
        record.strPlateNo = std::move(strPlate);
    record.nConfirm = bConfirm ? 1 : 0;
    TaskReturnData out;
    if (!CCarParkingTask::Instance().Execute(out, record))
        Info()->ShowInfoAtRightBottomANDAddEvent(tr("Manual Snap Confirm failed!"), this);
    // Cancelling clears the picture and plate, keeping the plate view in snapshot mode.
    if (!bConfirm) {
        GetVehiclePass()->SetVehiclePassData(VehiclePassData(), false);
        LicensePlateInfo empty;
        empty.nMode = 1;
        GetLicensePlate()->SetPlateInfo(empty, true);
    }
    m_bManualSnapPending = false;
}

void CExitWidget::OnSnapLicensePlateModify(const QString& strPlate)
{
    // The edited plate is sent as UTF-8.
    ConfirmManualSnap(true, strPlate.toUtf8().toStdString());
}

void CExitWidget::OnCancelManualSnapResult()
{
    ConfirmManualSnap(false, std::string());
}

void CExitWidget::OnLEDShow()
{
    const std::shared_ptr<CEntrance> lane = Lane(LaneDirection(), this);
    if (!lane)
        return;
    if (IsExitLane()) {
        // With no messages left, the exit shows its default text and does not restart the timer,
        // so it stays until FinishPassage queues more.
        if (m_listExitLED.empty()) {
            lane->ShowDefaultLED(0, 0);
            return;
        }
        if (m_pLEDTimer->isActive())
            return;
        const ExitLEDData message = m_listExitLED.front();
        m_listExitLED.pop_front();
        lane->ShowLED(message.strPlateNo, message.strParkingTime, message.dCharge, message.strOwnerName);
        // Each message holds the screen for m_nLEDIntervalMs before the next one.
        m_pLEDTimer->start(m_nLEDIntervalMs);
        return;
    }
    if (m_pLEDTimer->isActive())
        return;
    if (m_listEntranceLED.empty()) {
        // The flag lets FinishPassage replace the idle text at once.
        m_bLEDDefaultShown = true;
        int total = 0;
        int free = 0;
        std::shared_ptr<CParking> parking;
        if (CParkingMgr::Instance().Find(parking, CParkingMgr::Instance().GetCurParkingLotId()) && parking)
            parking->GetParkingSpace(total, free);
        // Space counts are clamped: total -1 with free 5 shows 0 of 0, and total 100 with free 120
        // shows 100 of 100.
        total = std::max(total, 0);
        free = std::min(std::max(free, 0), total);
        lane->ShowDefaultLED(free, total);
    } else {
        m_listEntranceLED.pop_front();
        lane->ShowLED(std::string(), std::string(), 0, std::string());
    }
    // Restarted in both entrance branches, so the idle text is refreshed every interval.
    m_pLEDTimer->start(m_nLEDIntervalMs);
}

} // namespace ParkingLot
