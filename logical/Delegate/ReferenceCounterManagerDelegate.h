#pragma once

#include <tessel/IReferenceCounterManager.h>

namespace ParkingLot {

// The console counts no references: the two operations the live-view and
// playback libraries call succeed without effect, the others are
// unsupported.
class CReferenceCounterManagerDelegate final : public tessel::IReferenceCounterManager {
public:
    CReferenceCounterManagerDelegate() = default;
    ~CReferenceCounterManagerDelegate() override;

    bool ReferenceCounterReserved1(int value1, int value2) override;
    bool ReferenceCounterReserved2(int value1, int value2) override;
    bool ReferenceCounterReserved3(int value) override;
    bool ReferenceCounterReserved4(int value) override;
    bool ReferenceCounterReserved5(int value) override;
    bool ReferenceCounterReserved6(int value) override;
    bool ReferenceCounterReserved7(int value) override;
};

} // namespace ParkingLot
