/*
 * Builds the operation-log table of the log search page on the shared LogResultRows layout. The
 * constructor sets captions and pixel widths, and CreateRow fills a row with the converter's
 * operation-type text and the acted-on element's name.
 */
#include "ui/ParkingLot/LogSearch/LogSearchOperateResultModel.h"

#include "ui/ParkingLot/LogSearch/LogDataConverter.h"
#include "ui/ParkingLot/LogSearch/LogResultRows.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/Types.h>

namespace ParkingLot {

CLogSearchOperateResultModel::CLogSearchOperateResultModel(QObject* parent) : CorvelGUIToolkit::CTreeViewModel(parent)
{
    // Widths are in pixels, by column, 930 in all.
    LogResultRows::SetHeader(*this,
                             {tr("Operation Time"), tr("User Name"), tr("Operation Type"), tr("Description"),
                              tr("Client IP")},
                             {210, 170, 180, 200, 170});
}

CLogSearchOperateResultModel::~CLogSearchOperateResultModel() = default;

CorvelGUIToolkit::CTreeViewItem* CLogSearchOperateResultModel::CreateRow(const tessel::ParkingLotOperationStruct& log)
{
    // The element's name is the row's edit value; the table shows it all the same.
    return LogResultRows::CreateRow(log, LogDataConverter::GetOperationTypeText(log.minorType),
                                    CorvelGUIToolkit::ConvertToUnicode(log.displayElementName), Qt::EditRole);
}

} // namespace ParkingLot
