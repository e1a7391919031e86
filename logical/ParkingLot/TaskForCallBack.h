/*
 * Runs the copied record through the owner's implementation on a worker thread. When a callback is
 * set, it wraps the outcome with the record's id and type in the owner's synch object and passes
 * it to DeliverResult.
 */
#pragma once

#include "logical/ParkingLot/CarParkingTaskParam.h"

#include <Plinth/Task.h>

#include <functional>
#include <utility>

namespace ParkingLot {

// A posted record whose result goes to a callback on the GUI thread.
template <class Owner, class X>
class CTaskForCallBack : public Plinth::CTask {
public:
    using Callback = std::function<void(const CCarParkingTaskParam::Param&)>;

    CTaskForCallBack(Owner& owner, const X& record, Callback callback)
        : m_owner(owner), m_record(record), m_callback(std::move(callback))
    {
    }

    void Run() override
    {
        CCarParkingTaskParam::Param param;
        const bool ok = m_owner.Impl().DoExecute(param.data, m_record);
        // Without a callback the record is still executed; only the delivery is skipped.
        if (!m_callback)
            return;
        param.strTaskId = m_record.strTaskId;
        param.nType = m_record.GetType();
        // Any failed execution reports 1 and success reports 0; what DoExecute wrote stays in
        // param.data.
        param.nError = ok ? 0 : 1;
        m_owner.DeliverResult(new typename Owner::CCarParkingTaskSynchObject(param, m_callback));
    }

private:
    Owner& m_owner;
    X m_record;
    Callback m_callback;
};

} // namespace ParkingLot
