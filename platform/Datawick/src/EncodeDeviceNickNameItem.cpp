/*
 * A tree row for one encoding device that takes its name, id and serial number from the device and
 * listens to the device's notices. The nested Link observer turns each relevant notice into a
 * CEncodeDeviceEvent and queues it to UpdateDeviceEvent on the row's thread. The destructor
 * removes the observer.
 */
#include <Datawick/EncodeDeviceNickNameItem.h>

#include "RowSupport.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>
#include <Datawick/ResourceKeeper.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/IEncDevice.h>

namespace Datawick {

struct CEncodeDeviceNickNameItem::Link : tessel::IEncDeviceObserver {
    explicit Link(CEncodeDeviceNickNameItem* row) : row(row) {}

    void OnEncDeviceNotify(const Param& param) override
    {
        // Notices that map to no state, given as a negative value, are ignored.
        const int state = StateType::FromEncDeviceNotice(param.kind);
        if (state < 0)
            return;
        const CEncodeDeviceEvent event(state, details::ToQID(param.deviceId), details::ToQID(param.cmsId));
        CEncodeDeviceNickNameItem* target = row;
        // Queued, so the update runs on the row's thread and not on the notifying one.
        QMetaObject::invokeMethod(
            row, [target, event] { target->UpdateDeviceEvent(event); }, Qt::QueuedConnection);
    }

    CEncodeDeviceNickNameItem* const row;
    bool observing = false;
};

CEncodeDeviceNickNameItem::CEncodeDeviceNickNameItem(tessel::IEncDevice* device)
    : m_pDevice(device), m_keep(CResourceKeeper::Hold(device)), m_link(new Link(this))
{
    setData(static_cast<unsigned>(NodeEncDevice), RoleNodeType);
    setData(details::ResourceIcon(details::Icon::Device), RoleItemIcon);
    setData(true, RoleItemEnabled);
    // A null device leaves a generic unnamed row with no observer.
    if (!device)
        return;
    m_id = details::ToQID(device->GetDeviceId());
    setText(CorvelGUIToolkit::ConvertToUnicode(device->GetDeviceName()));
    setData(m_id, RoleEncDeviceId);
    setData(CorvelGUIToolkit::ConvertToUnicode(device->GetSerialNo()), RoleSerialNumber);
    m_link->observing = device->AddObserver(m_link.get());
}

CEncodeDeviceNickNameItem::~CEncodeDeviceNickNameItem()
{
    // The observer is removed before m_link is freed, and only if adding it succeeded.
    if (m_pDevice && m_link->observing)
        m_pDevice->RemoveObserverAndWait(m_link.get());
}

void CEncodeDeviceNickNameItem::UpdateDeviceEvent(const CEncodeDeviceEvent&) {}

} // namespace Datawick
