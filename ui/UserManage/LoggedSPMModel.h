#pragma once

#include <CorvelGUIToolkit/StandardItemModel.h>

#include <vector>

namespace ParkingLot {

struct SPMInfoStruct;

// Remembered central servers for the address box: "address:port" entries.
class CLoggedSPMModel : public CorvelGUIToolkit::CStandardItemModel {
    Q_OBJECT

public:
    explicit CLoggedSPMModel(QObject* parent = nullptr);
    ~CLoggedSPMModel() override;

    void SetLoggedSPMs(const std::vector<SPMInfoStruct>& servers);
};

} // namespace ParkingLot
