#pragma once

#include <Linkmoor/LPRCommListener.h>
#include <Plinth/NonThreadSafe.h>
#include <Plinth/Singleton.h>
#include <zrt/Mutex.h>

#include <list>

namespace Platescope {

class CLPRData;
class CLPRDataListener;

// The plug-in's only receiver of plate records: the listener of its module
// on the event-server link. Each plate record and picture notice goes, on
// the link's thread, to every listener in order of registration, under one
// mutex held for the whole notification: a listener being removed is never
// called after RemoveListener has returned, and RemoveListener waits while
// a notification runs.
class CLPRDataCenter : public Plinth::CSingleton<CLPRDataCenter>,
                       public linkmoor::LPRCommListener,
                       public Plinth::CNonThreadSafe {
    friend class Plinth::CSingleton<CLPRDataCenter>;
    CLPRDataCenter();

public:
    ~CLPRDataCenter() override;

    // Registers with the link as the plate module's listener of the current
    // central server; false when there is none (the link's own answer is
    // not looked at).
    bool RegisterEventServer();
    // The opposite, for the current central server; nothing when none.
    void UnRegisterEventServer();

    // False for null. A listener added twice is notified twice.
    bool AddListener(CLPRDataListener* listener);
    // Removes one registration; false for null or one not added.
    bool RemoveListener(CLPRDataListener* listener);

    // The link's thread.
    void OnLPRData(const linkmoor::EsLPRDataMsg& data) override;
    void OnLPRImage(const linkmoor::EsLPRImageMsg& image) override;
    bool OnLPRReserved(void* param) override;

private:
    void NotifyLPRData(CLPRData* data);

    std::list<CLPRDataListener*> m_listListener;
    ZRT_Mutex m_mutex;
};

} // namespace Platescope
