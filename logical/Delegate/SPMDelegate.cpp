/*
 * Forwards each tessel::ICms query to one shared CSPM, converting only its id to int and its info
 * record to tessel::CmsStruct.
 */
#include "logical/Delegate/SPMDelegate.h"

#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMInfoStruct.h"

#include <Plinth/Assert.h>

#include <utility>

namespace ParkingLot {

// No null check: every method dereferences m_spSPM, so the server passed in must be non-null.
CSPMDelegate::CSPMDelegate(std::shared_ptr<CSPM> spSPM) : m_spSPM(std::move(spSPM)) {}

CSPMDelegate::~CSPMDelegate() = default;

int CSPMDelegate::GetCmsId()
{
    return static_cast<int>(m_spSPM->GetID());
}

std::string CSPMDelegate::GetCmsName()
{
    return m_spSPM->GetName();
}

std::string CSPMDelegate::GetAddress()
{
    return m_spSPM->GetAddress();
}

std::string CSPMDelegate::GetServiceAddress()
{
    // The service addresses are built from the address as remembered.
    return m_spSPM->GetAddress();
}

std::uint16_t CSPMDelegate::GetPort()
{
    return m_spSPM->GetPort();
}

bool CSPMDelegate::GetWebServiceInfo(tessel::WebServiceInfo& info)
{
    return m_spSPM->GetWebServiceInfo(info);
}

int CSPMDelegate::GetTimeDifference()
{
    return m_spSPM->GetTimeDifference();
}

bool CSPMDelegate::IsLogin()
{
    return m_spSPM->IsLogin();
}

bool CSPMDelegate::IsLoggingIn()
{
    return m_spSPM->IsLoginRequested();
}

tessel::CmsStruct CSPMDelegate::GetCmsInfo()
{
    // Same field mapping as ToCmsStruct in the manager adapter; a field added to one should be
    // added to both.
    SPMInfoStruct info;
    m_spSPM->GetSPMInfo(info);
    tessel::CmsStruct cms;
    cms.id = static_cast<int>(info.id);
    cms.name = info.name;
    cms.address = info.address;
    cms.port = info.port;
    cms.extraText = info.extraText;
    return cms;
}

bool CSPMDelegate::CmsReserved11(void*)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CSPMDelegate::AddObserver(tessel::ICmsObserver* observer)
{
    // Forwarded to the server, whose result is returned unchanged; the remove calls below work the
    // same way.
    return m_spSPM->AddObserver(observer);
}

bool CSPMDelegate::RemoveObserver(tessel::ICmsObserver* observer)
{
    return m_spSPM->RemoveObserver(observer);
}

bool CSPMDelegate::RemoveObserverAndWait(tessel::ICmsObserver* observer)
{
    return m_spSPM->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
