#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/LogicalResource/AreaElement.h"
#include "logical/PhysicalResource/DeviceElementImpl.h"
#include "logical/PhysicalResource/Entity.h"

#include <Plinth/NonThreadSafe.h>
#include <tessel/IAlarmInput.h>
#include <tessel/IPhysiAlarmInputObserver.h>
#include <tessel/Types.h>

#include <atomic>
#include <memory>
#include <string>

namespace ParkingLot {
class CPhysiAlarmInput;
}

// Instantiated once, where the element's class is complete.
extern template class tessel::CDeviceElementImpl<std::shared_ptr<ParkingLot::CPhysiAlarmInput>>;

namespace ParkingLot {

class CArea;

// The logical view of one alarm input of a device: its area, its record,
// and its physical input's notifications passed on to its own observers.
// Registered with the physical input from construction until Detach.
class CAlarmInput : public CEntity<unsigned>,
                    public CAreaElement,
                    public tessel::CDeviceElementImpl<std::shared_ptr<CPhysiAlarmInput>>,
                    public CObserverableWrap<CAlarmInput, tessel::IAlarmInputObserver>,
                    public tessel::IPhysiAlarmInputObserver,
                    public Plinth::CNonThreadSafe {
public:
    // The area may be empty.
    CAlarmInput(std::shared_ptr<CPhysiAlarmInput> input, std::shared_ptr<CArea> area);
    // Leaves the physical input's list if still there.
    ~CAlarmInput() override;

    CAlarmInput(const CAlarmInput&) = delete;
    CAlarmInput& operator=(const CAlarmInput&) = delete;

    // The area part is always empty.
    tessel::AlarmInputStruct GetAlarmInputStruct() const;
    int GetChannelNo() const; // the input's number on its device
    std::string GetName() const;
    // The physical input's further values, unchanged.
    int GetFirstValue() const;
    bool IsOnline() const;
    int GetStatusValue() const;
    int GetLastValue() const;
    // The stream media server of the input's area at construction; -1 without area.
    int GetSMSId() const { return m_nSMSId; }

    // Leaves the physical input's observer list, waiting for a running
    // notification of it to end. Not from inside such a notification.
    void Detach();

    const std::shared_ptr<CPhysiAlarmInput>& GetPhysiAlarmInput() const { return m_srPhysiAlarmInput; }

    // Kinds 0 to 3 pass unchanged, the others are dropped.
    void OnPhysiAlarmInputNotify(const tessel::IPhysiAlarmInputObserver::Param& param) override;

private:
    const std::shared_ptr<CPhysiAlarmInput> m_srPhysiAlarmInput;
    const int m_nSMSId;
    std::atomic<bool> m_bAttached{false};
};

} // namespace ParkingLot
