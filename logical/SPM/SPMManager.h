#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/SPM/SPM.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <memory>
#include <shared_mutex>
#include <string>

namespace tessel {
struct WebServiceInfo;
}

namespace ParkingLot {

// The central servers the console knows, by id, and the current one.
// Process-wide; called from any thread. It also tells the web client where
// the service URL comes from.
class CSPMManager final
    : public CManagerTemplate<unsigned, CSPM, CSPMManager, CThreadSafe, -1, Plinth::CSingleton<CSPMManager>>,
      public CBaseManager {
    friend class Plinth::CSingleton<CSPMManager>;
    CSPMManager();

public:
    ~CSPMManager() override;
    using Plinth::CSingleton<CSPMManager>::Instance;

    // The service URL of the most recently remembered central server (the
    // highest ID of "LoggedCMS"); false, with the assertion reported and the
    // text unchanged, when no held server has that id.
    bool GetServiceUrl(std::string& strUrl) const;
    // Empty when no central server is current (before a log-in, after a log-out).
    std::shared_ptr<CSPM> GetCurrentSPM() const;
    int GetCurrentSPMId() const; // -1 when none is current
    // False, with the record untouched, when no central server is current.
    bool GetWebServiceInfo(tessel::WebServiceInfo& info) const;

private:
    bool DoInit() override;
    bool DoUninit() override;

    mutable CThreadSafe::SharedMutex m_mutexCurrent;
    std::shared_ptr<CSPM> m_spCurrentSPM;
};

} // namespace ParkingLot
