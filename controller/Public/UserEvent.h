#pragma once

#include <Plinth/HandOff.h>

#include <QEvent>

#include <memory>
#include <typeinfo>

namespace ParkingLot {

// A posted Qt event with one event type per payload type T. The event owns
// its payload (a T on the heap, or null for the kinds without one) and
// deletes it with itself, so the payload lives exactly as long as Qt keeps
// the event. Post it through CPublicClientController::PostEvent; catchers
// filter events on the controller and compare the type with EventType().
template <class T>
class CUserEvent : public QEvent {
public:
    explicit CUserEvent(T* payload) : QEvent(static_cast<QEvent::Type>(EventType())), m_pData(payload) {}
    // An event posted from another thread and dropped undelivered goes with
    // its payload on the GUI thread: ordered after the posting (PostEvent).
    ~CUserEvent() override { Plinth::HandOffAcquire(static_cast<const QEvent*>(this)); }

    // The number registered for T on first use; fixed for the run. The
    // function-local static makes two first calls on two threads safe.
    static int EventType()
    {
        static const int type = QEvent::registerEventType(-1);
        return type;
    }

    // A copy of the payload. Throws T's type name (a C string) when the event
    // carries none.
    T GetData() const
    {
        if (!m_pData)
            throw typeid(T).name();
        return *m_pData;
    }

private:
    std::unique_ptr<T> m_pData;
};

} // namespace ParkingLot
