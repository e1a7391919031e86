#pragma once

#include <CorvelGUIToolkit/Combination_Model.h>

namespace ParkingLot {

// The columns of the central storage table (CVRs, NVRs and storage servers
// in one): alias, address, type, network state and recording state.
class CStorageServerResourceModel : public CorvelGUIToolkit::CCombination_Model {
    Q_OBJECT

public:
    explicit CStorageServerResourceModel(QObject* parent);
    ~CStorageServerResourceModel() override;
};

} // namespace ParkingLot
