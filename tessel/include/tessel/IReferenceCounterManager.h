/*
 * An interface of seven pure virtual calls that take one or two ints and answer a bool. An
 * implementation must override every one of them before it can be instantiated.
 */
#pragma once

#include <tessel/Export.h>

namespace tessel {

class TESSEL_API IReferenceCounterManager {
public:
    virtual ~IReferenceCounterManager();
    virtual bool ReferenceCounterReserved1(int value1, int value2) = 0;
    virtual bool ReferenceCounterReserved2(int value1, int value2) = 0;
    virtual bool ReferenceCounterReserved3(int value) = 0;
    virtual bool ReferenceCounterReserved4(int value) = 0;
    virtual bool ReferenceCounterReserved5(int value) = 0;
    virtual bool ReferenceCounterReserved6(int value) = 0;
    virtual bool ReferenceCounterReserved7(int value) = 0;
};

} // namespace tessel
