#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <QDateTime>
#include <QSize>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace Ui {
class PlateSearchConditionWidgetUI;
}

namespace CorvelGUIToolkit {
class CCheckComboBox;
class CFilterComboBox;
class CFilterLineEdit;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

class CParkingLotDataModel;
struct PLLogQueryStruct;

// The parking-lot side of the record search page: pass records (PL mode,
// "Entrance/Exit") or parking durations (PD mode), each with its own fields,
// checked and written into the search condition the page sends. The form
// places its fields itself, in two or three columns.
class CPlateSearchConditionWidget : public QWidget {
    Q_OBJECT

public:
    explicit CPlateSearchConditionWidget(QWidget* parent = nullptr);
    ~CPlateSearchConditionWidget() override;

    // False, with a notice and the record untouched, for a refused time span.
    bool GetSearchCondition(PLLogQueryStruct& condition);
    // The active mode's defaults; no show, hide or layout.
    void ResetCurrentConditions();
    // Both modes end at `end`; a start more than a month before it follows.
    void UpdateEndTime(const QDateTime& end);
    bool IsPLMode() const;

signals:
    void SingalSearchClicked();
    // The end time of either mode changed.
    void SignalDateTimeChanged(const QDateTime& end);
    // The mode changed: true for PL; sent before the new mode's fields reset.
    void SignalChangeModel(bool plMode);

public slots:
    // Drops the car-park model; the next reset builds a new one.
    void OnClearData();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnResetSearchConditions();
    void OnBtnToggled(bool on);
    void OnPLParkingLotsChanged(int index);
    void OnPDParkingLotsChanged(int index);
    void OnPLParkingTypeChanged(int index);
    void OnPDParkingTypeChanged(int index);

private:
    enum Mode { PL = 0, PD = 1 };

    struct Field {
        const char* name; // untranslated
        QLabel* label;
        QWidget* input;
    };
    // The widgets of one mode.
    struct ModeWidgets {
        CorvelGUIToolkit::CFilterLineEdit* plate;
        CorvelGUIToolkit::CFilterLineEdit* owner;
        QLabel* countryLabel;
        CorvelGUIToolkit::CFilterComboBox* country;
        QComboBox* stopType;
        QComboBox* parkingLot;
        CorvelGUIToolkit::CCheckComboBox* vehicleList;
        QComboBox* direction; // none in PD mode
        QComboBox* entrance;
        QComboBox* releaseRule;
        QDateTimeEdit* start;
        QDateTimeEdit* end;
        // Every field in display order, the country field included.
        std::vector<Field> fields;
    };
    ModeWidgets Widgets(int mode) const;
    bool IsActive(int mode) const;

    void UpdateLayout(int mode);
    void ResetPLConditions();
    void ResetPDConditions();
    void ResetConditions(int mode);
    void ShowPLConditions(bool show);
    void ShowPDConditions(bool show);
    void ShowConditions(int mode, bool show);
    void ResetEntranceBox(int mode);
    void FillParkingLotBox(int mode);
    void FillVehicleListBox(int mode);
    void FillVehicleListBoxOfParkingLot(const std::string& parkingLotId, int mode);
    void SetVehicleListBox(int mode, const std::string& parkingLotId);
    void OnParkingLotsChanged(int mode);
    void OnParkingTypeChanged(int mode);
    void GetParkingLotAndGateway(std::string& parkingLotId, std::string& gatewayId, int mode) const;
    bool IsDisplayCountry() const;
    void CollectVehicleLists();
    // The collected lists whose string `field` (0 key, 1 name, 2 colour,
    // 3 and 4 owning car park) equals `value` byte for byte.
    void FilterVehicleLists(const std::string& value, std::vector<rpc_protobuf::SPMParkingLotVehicleList>& lists,
                            int field) const;

    Ui::PlateSearchConditionWidgetUI* m_pUi;
    CParkingLotDataModel* m_pDataModel = nullptr;
    // At most one list per key, the first car park's; collected again when
    // a box needs them after a reset.
    std::shared_ptr<const std::vector<rpc_protobuf::SPMParkingLotVehicleList>> m_vehicleLists;
    bool m_bVehicleListsStale = true;
    int m_nColumnCount = 0;
    QSize m_size{1200, 250};
};

} // namespace ParkingLot
