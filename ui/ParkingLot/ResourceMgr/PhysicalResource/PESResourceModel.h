#pragma once

#include <CorvelGUIToolkit/Combination_Model.h>

namespace ParkingLot {

// The columns of the park event server table: alias, address, the two ports,
// network state, CPU load and memory usage.
class CPESResourceModel : public CorvelGUIToolkit::CCombination_Model {
    Q_OBJECT

public:
    explicit CPESResourceModel(QObject* parent);
    ~CPESResourceModel() override;
};

} // namespace ParkingLot
