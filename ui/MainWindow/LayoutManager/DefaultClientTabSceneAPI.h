/*
 * Answers fixed values: 2 for the first and 0 for the second.
 */
#pragma once

#include "ui/MainWindow/LayoutManager/IClientTabSceneAPI.h"

namespace ParkingLot {

class CDefaultClientTabSceneAPI : public IClientTabSceneAPI {
public:
    int GetFirstValue() override { return 2; }
    int GetSecondValue() override { return 0; }
};

} // namespace ParkingLot
