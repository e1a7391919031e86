#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API ICmsObserver : public IBaseObserver {
public:
    struct Param {
        int kind = 0;
        int cmsId = -1;
    };

    ~ICmsObserver() override;
    virtual void OnCmsNotify(const Param& param) = 0;
};

// One central management server.
class TESSEL_API ICms {
public:
    virtual ~ICms();
    virtual int GetCmsId() = 0;
    virtual std::string GetCmsName() = 0;
    virtual std::string GetAddress() = 0;        // as entered
    virtual std::string GetServiceAddress() = 0; // the one the service addresses are built from
    virtual std::uint16_t GetPort() = 0;
    virtual bool GetWebServiceInfo(WebServiceInfo& info) = 0;
    virtual int GetTimeDifference() = 0; // seconds to add to the local clock
    virtual bool IsLogin() = 0;
    virtual bool IsLoggingIn() = 0;
    virtual CmsStruct GetCmsInfo() = 0;
    virtual bool CmsReserved11(void* param) = 0;
    virtual bool AddObserver(ICmsObserver* observer) = 0;
    virtual bool RemoveObserver(ICmsObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(ICmsObserver* observer) = 0;
};

} // namespace tessel
