#pragma once

#include "controller/Public/OuterDeviceControlType.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoStruct.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <variant>

class QTimer;

namespace Ui {
class CExitWidgetUI;
}

namespace ParkingLot {

class CChargingWidget;
class CEntrance;
class CEntranceInfoWidget;
class CLicensePlate;
class CVehiclePass;
// The owner fields of a passage, as the lane takes them from its record.
struct VehicleOwnerData {
    std::string strRecordId;
    std::string strParkingLotId;
    std::string strPhone;
    std::string strDepartment;
    std::string strOwnerName;
    std::string strPlateNo;
    int nReleaseType = 0;
    int nVehicleListType = 2;
    int nGender = 2;
    int nCountry = 0;
};

// One message waiting for an exit lane's LED screen.
struct ExitLEDData {
    std::string strPlateNo;
    std::string strParkingTime;
    std::string strOwnerName;
    double dCharge = 0;
};

// One lane of the vehicle monitoring page, the exit lane when named
// "m_pWidgetExit", an entry lane under any other name. It shows the latest
// passage of its lane of the current gateway (pictures, plate, owner, at the
// exit the fee), opens the barrier on its own or on "Pass" (button, hot key,
// joystick), takes manual snapshots and has them answered, feeds the lane's
// LED screen, and hands every passage, and later changes to it, to the
// page's strip. Passages and snapshot results that come while an exit
// passage's charge waits for the park event server are handled after it, in
// arrival order. GUI thread.
class CExitWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLEDIntervalMs = 10000;

    explicit CExitWidget(QWidget* parent = nullptr);
    ~CExitWidget() override;

    // Once the page has named the lane.
    void InitLaneKind();
    void SetSingleLane(bool bSingle);
    void SetGateWay(const std::string& strGateWayGUID);
    void Clear();
    bool IsVideoBusy() const;
    void StopVideos();

    // How long each LED message stays (kLEDIntervalMs unless a test shortens it).
    void SetLEDInterval(int nMilliseconds) { m_nLEDIntervalMs = nMilliseconds; }
    int GetLEDInterval() const { return m_nLEDIntervalMs; }

    bool IsExitLane() const;
    bool IsSingleLane() const { return m_bSingleLane; }
    const std::string& GetGateWay() const { return m_strGateWayGUID; }
    int GetCameraId() const { return m_nCameraId; }
    // 0 not released, 1 released, 2 manual.
    int GetReleaseType() const { return m_nReleaseType; }
    // The charging rule's kind; 2 (free) on an entry lane.
    int GetChargeType() const { return m_nChargeType; }
    bool IsManualSnapPending() const { return m_bManualSnapPending; }
    const PlateInfo& GetLicensePlateData() const;
    const VehicleOwnerData& GetVehicleOwnerData() const;

    CVehiclePass* GetVehiclePass() const;
    CLicensePlate* GetLicensePlate() const;
    CChargingWidget* GetChargingWidget() const;
    CEntranceInfoWidget* GetEntranceInfoWidget() const;

    // The gateway a passage or snapshot record belongs to: the gateway of the
    // lane it names, or the name itself when it names no lane of its car park.
    static std::string GatewayOf(const PlateBaseInfo& record);

Q_SIGNALS:
    void SignalDetailVehicleInfo(const DetailVehicleInfoStruct& info);
    void SignalUpdateDetailVehicleInfo(const DetailVehicleInfoStruct& info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void OnPass();
    void OnLicensePlateData(const PlateInfo& info);
    void OnShowManualSnapInfo(const PlateManualSnapInfo& info);
    bool DealManualSnap(const PlateManualSnapInfo& info);
    void OnJoystickKeyboardCtrlType(const OuterDeviceControlType& type);
    void OnLicensePlateChanged(const QString& strGuid, const QString& strNewLicensePlate);
    void OnLEDShow();
    void OnCapture();
    void OnSnapLicensePlateModify(const QString& strPlate);
    void OnCancelManualSnapResult();
    void OnUpdateChargeAmount(const double& dChargeAmount);
    void OnChargingSettled();

private:
    std::shared_ptr<CEntrance> Lane(int nDirection, QWidget* pMsgParent) const;
    int LaneDirection() const;
    // Whether a passage or snapshot result is this lane's at all.
    bool IsOwnPassage(const PlateInfo& info) const;
    bool IsOwnSnapshot(const PlateManualSnapInfo& info) const;
    // True when the exit's charge of a passage waits (or others wait behind
    // it): what arrives now is queued.
    bool IsBusyCharging() const;
    void TakePassage(const PlateInfo& info);
    void TakeSnapshot(const PlateManualSnapInfo& info);
    // What came while a charge waited, in arrival order, until one waits again.
    void TakeQueued();
    void ResetDisplay();
    // The lane's own display of the passage; at the exit it starts the charge.
    void UpdateExit();
    void ShowPassage();
    // The screen message, the opening on arrival, the strip record and Pass.
    void FinishPassage();
    void FillVehicleOwnerData();
    void SendDetailVehicleInfo(bool bWithParent);
    bool PassVehicle(bool bOpen, QWidget* pMsgParent);
    // The operator's own barrier command: the gateway's barrier right and the
    // lane's barrier flag, refused with the rights text.
    bool MayDriveBarrier();
    void ConfirmManualSnap(bool bConfirm, std::string strPlate);
    void UpdatePassButtonText();
    void SetPassEnabled(bool bEnabled);
    void EmitChargeUpdate();
    void LoadPictures(const PlateBaseInfo& record);

    std::unique_ptr<Ui::CExitWidgetUI> m_pUi;
    std::string m_strGateWayGUID;
    std::shared_ptr<PlateInfo> m_pLicensePlateData;
    std::shared_ptr<VehicleOwnerData> m_pVehicleOwnerData;
    std::shared_ptr<PlateManualSnapInfo> m_pManualSnapInfo;
    QPixmap m_pixVehicle;
    QPixmap m_pixPlate;
    int m_nReleaseType = 0;
    int m_nChargeType = 2;
    bool m_bSingleLane = false;
    int m_nCameraId = -1;
    QPointer<QTimer> m_pLEDTimer;
    int m_nLEDIntervalMs = kLEDIntervalMs;
    std::list<ExitLEDData> m_listExitLED;
    std::list<std::string> m_listEntranceLED;
    bool m_bLEDDefaultShown = false;
    bool m_bManualSnapPending = false;
    // The exit passage waits for its charge before it goes on.
    bool m_bChargePending = false;
    // Passages and snapshot results that came meanwhile, oldest first.
    std::deque<std::variant<PlateInfo, PlateManualSnapInfo>> m_queued;
    bool m_bTakingQueued = false;
};

} // namespace ParkingLot
