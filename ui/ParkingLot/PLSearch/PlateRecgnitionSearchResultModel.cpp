/*
 * Builds the header of the plate recognition table from a fixed list of column names. It passes a
 * country flag of false and 0 to the shared PLSearchColumns helper, so the header does not depend
 * on the current server.
 */
#include "ui/ParkingLot/PLSearch/PlateRecgnitionSearchResultModel.h"

#include "ui/ParkingLot/PLSearch/PLSearchResultModel.h"

namespace ParkingLot {

namespace {

// Must match the context literal in the QT_TRANSLATE_NOOP entries below, or the names are not
// found in the translations.
const char kPlateRecgnitionSearchResultModelContext[] = "ParkingLot::CPlateRecgnitionSearchResultModel";

} // namespace

CPlateRecgnitionSearchResultModel::CPlateRecgnitionSearchResultModel(QObject* parent) : CTreeViewModel(parent)
{
    // Static and shared by every instance; the entries follow the enum from PlateColumn (1) to
    // TimeColumn (7), and CheckColumn (0) has no entry.
    static const std::vector<PLSearchColumns::Column> columns = {
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Plate Number"), 120},
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Vehicle Color"), 140},
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Vehicle Type"), 144},
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Vehicle Brand"), 140},
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Camera"), 140},
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Vehicle List"), 140},
        {QT_TRANSLATE_NOOP("ParkingLot::CPlateRecgnitionSearchResultModel", "Enter/Exit Time"), 140},
    };
    // The country flag is fixed to false here, while the duration model passes IsDisplayCountry().
    PLSearchColumns::SetHeader(*this, kPlateRecgnitionSearchResultModelContext, columns, false, false, 0);
}

CPlateRecgnitionSearchResultModel::~CPlateRecgnitionSearchResultModel() = default;

} // namespace ParkingLot
