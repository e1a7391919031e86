#include <Datawick/ClientAlarmEventPool.h>

#include <Datawick/LogicModels.h>
#include <Plinth/HandOff.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

namespace Datawick {

CClientAlarmEventPool::CClientAlarmEventPool(const Param& param, QObject* parent) : QObject(parent), m_param(param) {}

CClientAlarmEventPool::~CClientAlarmEventPool() = default;

namespace {

std::atomic<bool> gAlarmListening{false};

// Announces a change of the listening state; false when there was none.
bool SetAlarmListening(bool listening)
{
    return gAlarmListening.exchange(listening) != listening;
}

} // namespace

void CPublicClientController::AnnounceListenStarted()
{
    if (SetAlarmListening(true) && Exists())
        Q_EMIT Instance()->SignalListenStarted();
}

void CPublicClientController::AnnounceListenStopped()
{
    if (SetAlarmListening(false) && Exists())
        Q_EMIT Instance()->SignalListenStopped();
}

bool CPublicClientController::IsAlarmListening()
{
    return gAlarmListening.load();
}

void CPublicClientController::AnnounceClientAlarmEvent(const CClientAlarmEventPool::Param& event)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The copy (its name among it) is made here, before the posting.
    QMetaObject::invokeMethod(
        app,
        Plinth::HandedOff([event] {
            if (!IsAlarmListening() || !Exists())
                return;
            // Receivers take what they need while it is emitted.
            CClientAlarmEventPool pool(event);
            Q_EMIT Instance()->SignalClientAlarmEvent(&pool);
        }),
        Qt::QueuedConnection);
}

} // namespace Datawick
