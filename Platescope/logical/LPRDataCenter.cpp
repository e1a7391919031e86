/*
 * Bridges the event-server link to the plate views: the data centre registers itself as the
 * plate-module listener for the current central server, turns each plate message into a pooled
 * CLPRData and fans records and picture notices out to the listeners under m_mutex. Unregistering
 * must happen while the same central server is current, since both calls use its id.
 */
#include "Platescope/logical/LPRDataCenter.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/logical/LPRData.h"
#include "Platescope/logical/LPRDataListener.h"
#include "Platescope/logical/VehicleImage.h"

#include <Linkmoor/EventServerCommWrapper.h>
#include <zrt/Guard.h>

#include <algorithm>
#include <memory>

namespace Platescope {
namespace {

// Register and unregister both reach this one process-wide link instance.
linkmoor::EventServerCommWrapper& Link()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

} // namespace

CLPRDataCenter::CLPRDataCenter() = default;
CLPRDataCenter::~CLPRDataCenter() = default;

bool CLPRDataCenter::RegisterEventServer()
{
    // An id of -1 means no central server is current, so nothing is registered.
    const int cmsId = CInterfaceSet::Instance().GetCurrentCmsID();
    if (cmsId == -1)
        return false;
    Link().RegisterCommListener(static_cast<unsigned>(cmsId), linkmoor::kModuleLPR, this);
    return true;
}

void CLPRDataCenter::UnRegisterEventServer()
{
    const int cmsId = CInterfaceSet::Instance().GetCurrentCmsID();
    if (cmsId != -1)
        Link().UnRegisterCommListener(static_cast<unsigned>(cmsId), linkmoor::kModuleLPR, this);
}

bool CLPRDataCenter::AddListener(CLPRDataListener* listener)
{
    if (!listener)
        return false;
    // This is the notification mutex, so adding waits while a notification runs.
    ZRT_Guard guard(m_mutex);
    m_listListener.push_back(listener);
    return true;
}

bool CLPRDataCenter::RemoveListener(CLPRDataListener* listener)
{
    if (!listener)
        return false;
    ZRT_Guard guard(m_mutex);
    // Removes only the first match; a listener added twice stays registered once.
    const auto it = std::find(m_listListener.begin(), m_listListener.end(), listener);
    if (it == m_listListener.end())
        return false;
    m_listListener.erase(it);
    return true;
}

void CLPRDataCenter::OnLPRData(const linkmoor::EsLPRDataMsg& data)
{
    // Allocated from the class pool and deleted when this returns, after every listener has run;
    // listeners can keep only copies.
    const std::unique_ptr<CLPRData> record(new CLPRData(data.strRecordId, data.strPlateNo, data.nPlateColor,
                                                        data.nVehicleType, data.nVehicleColor, data.nVehicleLogo,
                                                        data.tmCaptureTime, data.nCameraId));
    NotifyLPRData(record.get());
}

void CLPRDataCenter::OnLPRImage(const linkmoor::EsLPRImageMsg& image)
{
    const VehicleImage picture{image.strRecordId, image.strPictureUrl};
    ZRT_Guard guard(m_mutex);
    for (CLPRDataListener* listener : m_listListener)
        listener->OnLPRImage(picture);
}

bool CLPRDataCenter::OnLPRReserved(void*)
{
    return true;
}

void CLPRDataCenter::NotifyLPRData(CLPRData* data)
{
    ZRT_Guard guard(m_mutex);
    for (CLPRDataListener* listener : m_listListener)
        listener->OnLPRData(data);
}

} // namespace Platescope
