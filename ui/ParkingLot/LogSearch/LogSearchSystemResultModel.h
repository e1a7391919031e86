#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace tessel {
struct ParkingLotOperationStruct;
}

namespace ParkingLot {

// The log search page's table of system logs: time, user, system type, the
// log text, client IP.
class CLogSearchSystemResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CLogSearchSystemResultModel(QObject* parent = nullptr);
    ~CLogSearchSystemResultModel() override;

    // One row of a system-log entry; the caller owns it.
    static CorvelGUIToolkit::CTreeViewItem* CreateRow(const tessel::ParkingLotOperationStruct& log);
};

} // namespace ParkingLot
