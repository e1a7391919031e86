#pragma once

#include <CorvelGUIToolkit/Combination_Model.h>

namespace ParkingLot {

// The columns of the stream media server table: alias, address, the three
// stream counts, network state, CPU load and memory usage.
class CSMSResourceModel : public CorvelGUIToolkit::CCombination_Model {
    Q_OBJECT

public:
    explicit CSMSResourceModel(QObject* parent);
    ~CSMSResourceModel() override;
};

} // namespace ParkingLot
