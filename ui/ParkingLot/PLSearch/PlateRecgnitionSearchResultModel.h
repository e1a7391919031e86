#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

// The plate recognitions of the VUZI search; no country column, no mapping.
class CPlateRecgnitionSearchResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    enum Column {
        CheckColumn = 0,
        PlateColumn = 1,
        VehicleColorColumn = 2,
        VehicleTypeColumn = 3,
        VehicleBrandColumn = 4,
        CameraColumn = 5,
        VehicleListColumn = 6,
        TimeColumn = 7,
    };

    explicit CPlateRecgnitionSearchResultModel(QObject* parent = nullptr);
    ~CPlateRecgnitionSearchResultModel() override;
};

} // namespace ParkingLot
