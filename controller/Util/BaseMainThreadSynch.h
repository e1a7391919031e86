#pragma once

#include "controller/Util/IMainThreadSynch.h"

#include <Plinth/NonThreadSafe.h>
#include <zrt/Mutex.h>

#include <QObject>

#include <unordered_map>

namespace ParkingLot {

class CBaseSynchObject;

// The main-thread dispatcher. Created on the GUI thread, which runs its slot;
// ThreadSynch may be called from any thread, Start and Stop only from the GUI
// thread.
class CBaseMainThreadSynch : public QObject, public IMainThreadSynch, public Plinth::CNonThreadSafe {
    Q_OBJECT

public:
    CBaseMainThreadSynch();
    // Does not stop; deletes the auto-delete objects still queued to it.
    ~CBaseMainThreadSynch() override;

    // False when already started.
    bool Start();
    void Stop();

    bool ThreadSynch(CBaseSynchObject* pObject, bool bAutoDelete) override;

Q_SIGNALS:
    void SignalThreadSynch(ParkingLot::CBaseSynchObject* pObject, bool bAutoDelete);

private Q_SLOTS:
    void OnThreadSynch(ParkingLot::CBaseSynchObject* pObject, bool bAutoDelete);

private:
    bool m_bStarted = false;
    ZRT_Mutex m_mutex; // makes the started test and the emission one step
    // Auto-delete objects queued and not yet delivered, with their count:
    // the dispatcher owns them even if it is destroyed before they arrive.
    std::unordered_map<CBaseSynchObject*, int> m_mapQueued;
};

} // namespace ParkingLot
