#pragma once

#include "logical/log/BaseLogSearchObject.h"

namespace ParkingLot {

struct ParkingLotAlarmLogSearchParamStruct;

// The alarm page's alarm and event log search.
class CAlarmSearchObject : public CBaseLogSearchObject {
    Q_OBJECT

public:
    explicit CAlarmSearchObject(QObject* parent = nullptr);
    ~CAlarmSearchObject() override;

    // False while a search of this object's runs, or when the log manager
    // refuses it (the object stays idle).
    bool StartSearch(const ParkingLotAlarmLogSearchParamStruct& param);
};

} // namespace ParkingLot
