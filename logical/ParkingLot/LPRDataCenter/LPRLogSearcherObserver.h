#pragma once

#include <tessel/IBaseObserver.h>

#include <QMetaType>

namespace ParkingLot {

// Hears of a plate-record search: its start and its end.
class CLPRLogSearcherObserver : public tessel::IBaseObserver {
public:
    struct Param {
        int nState = 0;    // 0 recognition search started, 3 pass search started, 1 succeeded, 2 failed
        int nModule = 100; // the central server
        int nResult = 0;   // 0, or the error code of the failure
    };

    ~CLPRLogSearcherObserver() override = default;
    virtual void OnLPRLogSearcherState(const Param& param) = 0;
};

} // namespace ParkingLot

Q_DECLARE_METATYPE(ParkingLot::CLPRLogSearcherObserver::Param)

namespace ParkingLot {

// Registers the meta-type "CLPRLogSearcherObserver::Param" for queued signals.
inline int RegisterLPRLogSearcherParamMetaType()
{
    return qRegisterMetaType<CLPRLogSearcherObserver::Param>("CLPRLogSearcherObserver::Param");
}

} // namespace ParkingLot
