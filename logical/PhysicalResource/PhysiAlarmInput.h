/*
 * Declares an alarm input of an encoding device that has an unsigned id, is bound to its device
 * and notifies tessel alarm-input observers. Name, first value and input number can change through
 * Update and sit under m_mutexConfig. The online flag and status value are atomics, and the last
 * value is fixed at construction. Changes reach observers asynchronously through PostNotify and
 * DoNotify.
 */
#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/EncDeviceElement.h"
#include "logical/PhysicalResource/Entity.h"

#include <Plinth/NonThreadSafe.h>
#include <Plinth/RunnableMethod.h>
#include <tessel/IPhysiAlarmInputObserver.h>
#include <tessel/Types.h>
#include <zrt/Mutex.h>

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>

namespace ParkingLot {

// One alarm input of an encoding device.
class CPhysiAlarmInput : public CEntity<unsigned>,
                         public CEncDeviceElement,
                         public CObserverableWrap<CPhysiAlarmInput, tessel::IPhysiAlarmInputObserver>,
                         public Plinth::CNonThreadSafe {
public:
    CPhysiAlarmInput(unsigned id, int firstValue, const std::string& name, int inputNo, bool online,
                     int statusValue, int lastValue, std::shared_ptr<CEncDevice> device);
    ~CPhysiAlarmInput() override;

    int GetFirstValue() const;
    std::string GetName() const;
    int GetChannelNo() const; // the input's number on its device
    bool IsOnline() const { return m_bOnline.load(); }
    int GetStatusValue() const { return m_nStatusValue.load(); }
    int GetLastValue() const { return m_nLastValue; }

    void UpdateOnlineStatus(bool online, int statusValue);
    // Takes over the other input's name, first value and number.
    bool Update(const std::shared_ptr<CPhysiAlarmInput>& other);
    tessel::PhysiAlarmInputStruct GetPhysiAlarmInputStruct() const;
    void NotifyLoginResult(bool success);

private:
    void PostNotify(int kind);
    void DoNotify(const tessel::IPhysiAlarmInputObserver::Param& param);

    // Guards name, first value and input number; readers share it and Update writes under it.
    mutable std::shared_mutex m_mutexConfig;
    int m_nFirstValue;
    std::string m_strName;
    int m_nInputNo;

    // Read without a lock by IsOnline and GetPhysiAlarmInputStruct.
    std::atomic<bool> m_bOnline;
    std::atomic<int> m_nStatusValue;
    // Passed to StoreOnlineState together with the online flag and status when the online status
    // is updated.
    ZRT_Mutex m_mutexStatus;
    const int m_nLastValue;

    // Bound to this input; the destructor revokes its tasks before any member is destroyed.
    Plinth::CScopedRunnableMethodFactory<CPhysiAlarmInput> m_notifyFactory{this};
};

} // namespace ParkingLot
