#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

// The completed stays of the record search, with their parking duration.
class CParkingDurationSearchResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    // Logical columns.
    enum Column {
        CheckColumn = 0,
        PlatePictureColumn = 1,
        PlateColumn = 2,
        OwnerColumn = 3,
        CountryColumn = 4,
        ParkingTypeColumn = 5,
        ParkingLotColumn = 6,
        VehicleListColumn = 7,
        PassRuleColumn = 8,
        EnterTimeColumn = 9,
        ExitTimeColumn = 10,
        DurationColumn = 11,
    };

    explicit CParkingDurationSearchResultModel(QObject* parent = nullptr);
    ~CParkingDurationSearchResultModel() override;

    // The view column of a logical column, for the server current now.
    int MapColumn(int logical) const;
    static bool IsDisplayCountry();
};

} // namespace ParkingLot
