/*
 * Lays out the parking-lot search tables' columns. SetHeader writes the captions, widths, the
 * check box of view column 0 and the picture mark into a model's header. ViewColumn turns a
 * logical column into a view column and drops logical 4 when the current central server does not
 * show countries. CPLSearchResultModel builds its nine captioned columns once, in its constructor,
 * from the country setting read at that moment, while MapColumn reads that setting again on each
 * call.
 */
#include "ui/ParkingLot/PLSearch/PLSearchResultModel.h"

#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"

#include <CorvelGUIToolkit/ItemRoles.h>

#include <QCoreApplication>
#include <QStringList>

namespace ParkingLot {

namespace PLSearchColumns {

namespace {

constexpr int kLastFixedColumn = 4;
constexpr int kCheckColumnWidth = 50;
constexpr int kPictureColumnMark = 2;

} // namespace

int ViewColumn(int logical, bool country)
{
    // Without the country column, logical 4 stays at view 4, but logical 5 also moves to view 4,
    // so no cell may be written to logical 4 then. Logical 9 becomes view 8.
    if (logical <= kLastFixedColumn)
        return logical;
    return logical - 1 + (country ? 1 : 0);
}

bool IsDisplayCountry()
{
    const std::shared_ptr<CSPM> current = CSPMManager::Instance().GetCurrentSPM();
    return current && current->IsDisplayCountry();
}

void SetHeader(CorvelGUIToolkit::CTreeViewModel& model, const char* context, const std::vector<Column>& columns,
               bool mapped, bool country, int pictureColumn)
{
    // Captions in view order; column 0 (the check box) has none.
    QStringList captions;
    QList<int> widths;
    captions << QString();
    widths << kCheckColumnWidth;
    // columns[i] is logical column i+1, because column 0 has no entry in the vector. Each kept
    // caption and width takes the next view position, so skipping logical 4 keeps the header in
    // step with ViewColumn.
    for (int logical = 1; logical <= static_cast<int>(columns.size()); ++logical) {
        if (mapped && logical == kLastFixedColumn && !country)
            continue;
        const Column& column = columns[static_cast<size_t>(logical - 1)];
        captions << QCoreApplication::translate(context, column.caption);
        widths << column.width;
    }
    model.SetHeaderLabels(captions);
    const QVariant alignment = static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    // Every view column, the check column included, gets left alignment and its width in the
    // toolkit's width role.
    for (int view = 0; view < captions.size(); ++view) {
        model.setHeaderData(view, Qt::Horizontal, alignment, Qt::TextAlignmentRole);
        model.setHeaderData(view, Qt::Horizontal, widths[view], CorvelGUIToolkit::HeaderWidthRole);
    }
    model.setHeaderData(0, Qt::Horizontal, static_cast<int>(Qt::Unchecked), Qt::CheckStateRole);
    model.setHeaderData(0, Qt::Horizontal, true, CorvelGUIToolkit::HeaderCheckBoxRole);
    // Only a positive picture column gets the mark. Logical 1 maps to view 1 with or without the
    // country column.
    if (pictureColumn > 0)
        model.setHeaderData(mapped ? ViewColumn(pictureColumn, country) : pictureColumn, Qt::Horizontal,
                            kPictureColumnMark, Qt::UserRole);
}

} // namespace PLSearchColumns

namespace {

const char kPLSearchResultModelContext[] = "ParkingLot::CPLSearchResultModel";

} // namespace

CPLSearchResultModel::CPLSearchResultModel(QObject* parent) : CTreeViewModel(parent)
{
    // One list is shared by every instance, and entry i is logical column i+1. QT_TRANSLATE_NOOP
    // only marks the captions; SetHeader translates them in the same context.
    static const std::vector<PLSearchColumns::Column> columns = {
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Plate Picture"), 150},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Plate Number"), 120},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Owner"), 120},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Country"), 100},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Parking Type"), 90},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Parking Lot -- Entrance/Exit"), 160},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Vehicle List"), 80},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Pass Rule"), 80},
        {QT_TRANSLATE_NOOP("ParkingLot::CPLSearchResultModel", "Passing Time"), 144},
    };
    PLSearchColumns::SetHeader(*this, kPLSearchResultModelContext, columns, true, IsDisplayCountry(), PlatePictureColumn);
}

CPLSearchResultModel::~CPLSearchResultModel() = default;

int CPLSearchResultModel::MapColumn(int logical) const
{
    return PLSearchColumns::ViewColumn(logical, IsDisplayCountry());
}

bool CPLSearchResultModel::IsDisplayCountry()
{
    return PLSearchColumns::IsDisplayCountry();
}

} // namespace ParkingLot
