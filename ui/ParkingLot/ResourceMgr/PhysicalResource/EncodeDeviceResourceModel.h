#pragma once

#include <CorvelGUIToolkit/Combination_Model.h>

namespace ParkingLot {

// The columns of the encoding-device table: name, address or domain, serial
// number, network state and disk state.
class CEncodeDeviceResourceModel : public CorvelGUIToolkit::CCombination_Model {
    Q_OBJECT

public:
    explicit CEncodeDeviceResourceModel(QObject* parent);
    ~CEncodeDeviceResourceModel() override;
};

} // namespace ParkingLot
