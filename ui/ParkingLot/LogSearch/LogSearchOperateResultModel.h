#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace tessel {
struct ParkingLotOperationStruct;
}

namespace ParkingLot {

// The log search page's table of operation logs: time, user, operation type,
// the element acted on, client IP.
class CLogSearchOperateResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CLogSearchOperateResultModel(QObject* parent = nullptr);
    ~CLogSearchOperateResultModel() override;

    // One row of an operation-log entry; the caller owns it.
    static CorvelGUIToolkit::CTreeViewItem* CreateRow(const tessel::ParkingLotOperationStruct& log);
};

} // namespace ParkingLot
