#pragma once

#include "logical/ParkingLot/TaskData.h"

#include <Plinth/Task.h>

namespace ParkingLot {

// A posted record whose result nobody waits for.
template <class Owner, class X>
class CTaskNoCallBack : public Plinth::CTask {
public:
    CTaskNoCallBack(Owner& owner, const X& record) : m_owner(owner), m_record(record) {}

    void Run() override
    {
        TaskReturnData data;
        (void)m_owner.Impl().DoExecute(data, m_record);
    }

private:
    Owner& m_owner;
    X m_record;
};

} // namespace ParkingLot
