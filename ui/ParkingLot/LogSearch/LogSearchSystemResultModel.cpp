/*
 * Builds the system-log result table: the constructor gives it five titled columns with fixed
 * widths, and CreateRow turns one log record into a row, with its system type as text from
 * LogDataConverter and its text converted to Unicode, for the caller to insert.
 */
#include "ui/ParkingLot/LogSearch/LogSearchSystemResultModel.h"

#include "ui/ParkingLot/LogSearch/LogDataConverter.h"
#include "ui/ParkingLot/LogSearch/LogResultRows.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/Types.h>

namespace ParkingLot {

CLogSearchSystemResultModel::CLogSearchSystemResultModel(QObject* parent) : CorvelGUIToolkit::CTreeViewModel(parent)
{
    // Titles and widths pair by position, so both lists must keep the same length and order.
    LogResultRows::SetHeader(*this,
                             {tr("Operation Time"), tr("User Name"), tr("System Type"), tr("Description"),
                              tr("Client IP")},
                             {210, 170, 260, 260, 223});
}

CLogSearchSystemResultModel::~CLogSearchSystemResultModel() = default;

CorvelGUIToolkit::CTreeViewItem* CLogSearchSystemResultModel::CreateRow(const tessel::ParkingLotOperationStruct& log)
{
    return LogResultRows::CreateRow(log, LogDataConverter::GetSystemTypeText(log.minorType),
                                    CorvelGUIToolkit::ConvertToUnicode(log.text), Qt::DisplayRole);
}

} // namespace ParkingLot
