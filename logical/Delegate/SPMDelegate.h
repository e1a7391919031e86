#pragma once

#include <tessel/ICms.h>

#include <memory>

namespace ParkingLot {

class CSPM;

// One central server offered through tessel::ICms. Owned by whoever asked
// the central-server manager's adapter for it.
class CSPMDelegate : public tessel::ICms {
public:
    explicit CSPMDelegate(std::shared_ptr<CSPM> spSPM);
    ~CSPMDelegate() override;
    CSPMDelegate(const CSPMDelegate&) = delete;
    CSPMDelegate& operator=(const CSPMDelegate&) = delete;

    int GetCmsId() override;
    std::string GetCmsName() override;
    std::string GetAddress() override;
    std::string GetServiceAddress() override;
    std::uint16_t GetPort() override;
    bool GetWebServiceInfo(tessel::WebServiceInfo& info) override;
    int GetTimeDifference() override;
    bool IsLogin() override;
    bool IsLoggingIn() override;
    tessel::CmsStruct GetCmsInfo() override;
    bool CmsReserved11(void* param) override;
    // A central server has no observer list of its own: refused.
    bool AddObserver(tessel::ICmsObserver* observer) override;
    bool RemoveObserver(tessel::ICmsObserver* observer) override;
    bool RemoveObserverAndWait(tessel::ICmsObserver* observer) override;

private:
    std::shared_ptr<CSPM> m_spSPM;
};

} // namespace ParkingLot
