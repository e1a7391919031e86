#pragma once

#include "logical/log/BaseLogSearchObject.h"

namespace ParkingLot {

struct ParkingLotLogSearchParamStruct;

// The log search page's operation and system log search.
class CLogSearchObject : public CBaseLogSearchObject {
    Q_OBJECT

public:
    explicit CLogSearchObject(QObject* parent = nullptr);
    ~CLogSearchObject() override;

    // False while a search of this object's runs, or when the log manager
    // refuses it (the object stays idle).
    bool StartSearch(const ParkingLotLogSearchParamStruct& param);
};

} // namespace ParkingLot
