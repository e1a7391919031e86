#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

// The columns of the exception-record list; no rows are ever added.
class CExceptionRecordModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CExceptionRecordModel(QObject* parent = nullptr);
    ~CExceptionRecordModel() override;
};

} // namespace ParkingLot
