/*
 * Builds the header of the table of completed stays and maps its logical columns to view columns.
 * The constructor passes a fixed list of column names to the shared PLSearchColumns helper,
 * together with the current server's country flag and the plate-picture column. MapColumn hands
 * the same flag to the helper for each logical-to-view lookup.
 */
#include "ui/ParkingLot/PLSearch/ParkingDurationSearchResultModel.h"

#include "ui/ParkingLot/PLSearch/PLSearchResultModel.h"

namespace ParkingLot {

namespace {

// Must match the context literal in the QT_TRANSLATE_NOOP entries below, or the header names are
// not found in the translations.
const char kParkingDurationSearchResultModelContext[] = "ParkingLot::CParkingDurationSearchResultModel";

} // namespace

CParkingDurationSearchResultModel::CParkingDurationSearchResultModel(QObject* parent) : CTreeViewModel(parent)
{
    // Static, so it is built on the first construction and shared by every instance. The entries
    // follow the enum from PlatePictureColumn (1) to DurationColumn (11); CheckColumn (0) has no
    // entry here.
    static const std::vector<PLSearchColumns::Column> columns = {
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Plate Picture"), 150},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Plate Number"), 120},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Owner"), 120},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Country"), 100},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Parking Type"), 90},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Parking Lot"), 160},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Vehicle List"), 80},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Pass Rule"), 80},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Enter Time"), 144},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Exit Time"), 144},
        {QT_TRANSLATE_NOOP("ParkingLot::CParkingDurationSearchResultModel", "Parking Duration"), 144},
    };
    // The country flag is read once, when the model is built.
    PLSearchColumns::SetHeader(*this, kParkingDurationSearchResultModelContext, columns, true, IsDisplayCountry(), PlatePictureColumn);
}

CParkingDurationSearchResultModel::~CParkingDurationSearchResultModel() = default;

int CParkingDurationSearchResultModel::MapColumn(int logical) const
{
    // The flag is read again on each call, so the mapping follows whichever server is current at
    // call time, not the one current when the header was built.
    return PLSearchColumns::ViewColumn(logical, IsDisplayCountry());
}

bool CParkingDurationSearchResultModel::IsDisplayCountry()
{
    return PLSearchColumns::IsDisplayCountry();
}

} // namespace ParkingLot
