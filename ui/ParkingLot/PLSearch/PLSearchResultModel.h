#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

#include <vector>

namespace ParkingLot {

// What the three record search tables share: the check-box column 0, the
// header roles, and the column mapping of the two parking-lot tables.
namespace PLSearchColumns {

// A parking-lot table's view column of a logical column: 0 to 4 stay where
// they are; from 5 on one place to the left unless the country column shows.
int ViewColumn(int logical, bool country);
// The current central server shows plate countries; false without one.
bool IsDisplayCountry();

struct Column {
    const char* caption; // untranslated, in the model's context
    int width;           // pixels
};
// Sets the header of `model` from its logical columns (0 is the check-box
// column). `mapped`: a parking-lot table, whose logical column 4 (country)
// exists only with `country`. The picture column carries 2 in Qt::UserRole.
void SetHeader(CorvelGUIToolkit::CTreeViewModel& model, const char* context, const std::vector<Column>& columns,
               bool mapped, bool country, int pictureColumn);

} // namespace PLSearchColumns

// The entrance and exit passages of the record search.
class CPLSearchResultModel : public CorvelGUIToolkit::CTreeViewModel {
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
        LotAndEntranceColumn = 6,
        VehicleListColumn = 7,
        PassRuleColumn = 8,
        PassingTimeColumn = 9,
    };

    explicit CPLSearchResultModel(QObject* parent = nullptr);
    ~CPLSearchResultModel() override;

    // The view column of a logical column, for the server current now.
    int MapColumn(int logical) const;
    static bool IsDisplayCountry();
};

} // namespace ParkingLot
