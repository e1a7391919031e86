#pragma once

#include "logical/ParkingLot/CarParkingTaskParam.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoStruct.h"

#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class DetailVehicleInfo;
}

namespace ParkingLot {

class CLicensePlate;
class CVehiclePass;

// One pass record in full: the pass panel (picture and "Playback" tab) over
// the plate strip with its in-place correction, and the details of a car-park
// passage (owner, car park, gateway, direction, pass time, release rule,
// country, vehicle-list kind) or of a plate recognition. The vehicle card
// shows it in a dialog in the horizontal layout, the record search embeds it
// in the vertical layout. Plate corrections made in it come out as
// SignalLicensePlateChanged. GUI thread.
class CDetailVehicleInfoWidget : public QWidget, public CCarParkingTaskParam {
    Q_OBJECT

public:
    explicit CDetailVehicleInfoWidget(QWidget* parent = nullptr);
    ~CDetailVehicleInfoWidget() override;

    void SetDetailVehicleInfo(const DetailVehicleInfoStruct& struDetailVehicleInfo, bool vertical);
    // A default record in the vertical layout; the pass panel and strip emptied.
    void ClearData();
    void SetTopMargin(int pixels);
    // The pass panel previews or plays back.
    bool IsBusy() const;
    void Stop();
    // The current central server shows plate countries.
    static bool IsDisplayCountry();

    bool IsVerticalLayout() const { return m_bVertical; }
    CVehiclePass* GetVehiclePass() const;
    CLicensePlate* GetLicensePlate() const;

public Q_SLOTS:
    // The charge row is not shown.
    void OnChargingShow();

Q_SIGNALS:
    void SignalLicensePlateChanged(QString strGuid, QString strNewLicensePlate);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetVertical(bool vertical);
    void ShowPictureAndPlate(const DetailVehicleInfoStruct& record);
    void AdjustToScrollArea();

    std::unique_ptr<Ui::DetailVehicleInfo> m_pUi;
    std::string m_strGuid;
    std::string m_strLicensePlate;
    std::string m_strParkingLotId;
    std::string m_strGatewayId;
    int m_nDirection = 0;
    bool m_bVertical = true;
};

} // namespace ParkingLot
