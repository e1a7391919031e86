/*
 * Registers CCustomEvent with Qt's meta-type system under "CCustomEvent&". The plain constructors
 * call RegisterOnce, whose function-local static runs the registration just once and reuses an id
 * already known by that name. The two helpers let the meta type create, copy and delete events on
 * the heap.
 */
#include "ui/MainWindow/CustomEvent.h"

#include <QMetaType>

namespace ParkingLot {

namespace {

void Destruct(void* p)
{
    delete static_cast<CCustomEvent*>(p);
}

void* Construct(const void* copy)
{
    return copy ? new CCustomEvent(*static_cast<const CCustomEvent*>(copy)) : new CCustomEvent();
}

int RegisterOnce()
{
    static const int id = [] {
        const int existing = QMetaType::type("CCustomEvent&");
        if (existing != QMetaType::UnknownType)
            return existing;
        return QMetaType::registerType("CCustomEvent&", Destruct, Construct);
    }();
    return id;
}

} // namespace

CCustomEvent::CCustomEvent()
    : QEvent(QEvent::User)
{
    RegisterOnce();
}

CCustomEvent::CCustomEvent(QEvent::Type type)
    : QEvent(type)
{
    RegisterOnce();
}

// The copy constructor does not register, since the event it copies already did.
CCustomEvent::CCustomEvent(const CCustomEvent& other)
    : QEvent(other), CorvelGUIToolkit::CMultiPairData(other)
{
}

CCustomEvent::~CCustomEvent() = default;

int CCustomEvent::MetaTypeId()
{
    return RegisterOnce();
}

} // namespace ParkingLot
